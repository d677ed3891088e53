#pragma once
#include "game/locations/ELocation.h"

// "house_out": the front of the house where the heroine arrives by car. The first visit
// gives the objective to find the map and asks whether the player wants the tutorial; the
// car leads to the glove box, and once map and key are taken ("gotohouse") the house itself
// leads to the porch.
class Scene_House_Out : public ELocation {
public:
    explicit Scene_House_Out(ESceneDirectorServices* lpSceneDirector);
    ~Scene_House_Out() override;

    void Init() override;
    void Logic() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    void Callback(const std::string& szParam) override;

    // The answer of the tutorial question: -1 while none is pending, else 1 (yes) or 0 (no).
    int _nTutorialAnswer = -1;

private:
    void FirstVisit();
    void WatchZeppelins();
};
