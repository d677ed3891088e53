#pragma once
#include "game/locations/ELocation.h"

// "house_atticdoor": the locked attic door, Isaac before it and the attic's envelope piece.
// The chalk draws the pentagram (the pentagram riddle); the flask poured on the glowing
// pentagram opens the door.
class SceneAtticDoor : public ELocation {
public:
    explicit SceneAtticDoor(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    void OpenDoor();
};
