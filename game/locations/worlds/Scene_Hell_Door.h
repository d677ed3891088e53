#pragma once
#include "game/locations/ELocation.h"

// "hell_door": the door back to the house; the match-three game opens it, and the dark
// tunnel takes the heroine back to the attic. Entered once the door is open (the menu or a
// restart came before the tunnel), it sends her on at once.
class Scene_Hell_Door : public ELocation {
public:
    explicit Scene_Hell_Door(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    void GoBackToTheAttic();
};
