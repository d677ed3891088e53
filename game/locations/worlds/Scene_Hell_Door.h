#pragma once
#include "game/locations/ELocation.h"

// "hell_door": the door back to the house; the match-three game opens it, and the dark
// tunnel takes the heroine back to the attic.
class Scene_Hell_Door : public ELocation {
public:
    explicit Scene_Hell_Door(ESceneDirectorServices* lpSceneDirector);

    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;
};
