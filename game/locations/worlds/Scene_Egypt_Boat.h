#pragma once
#include "game/locations/ELocation.h"

// "egypt_boat": nine places for the nine figurines of the maze; the full boat shows the key
// of the tomb door.
class Scene_Egypt_Boat : public ELocation {
public:
    explicit Scene_Egypt_Boat(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    void Check() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;

private:
    // Runs on entry and after every input pass; acts once, when the ninth figurine stands.
    void CheckBoatComplete();
};
