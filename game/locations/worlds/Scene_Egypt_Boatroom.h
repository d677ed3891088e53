#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/locations/ELocation.h"

// "egypt_boatroom": where the maze ends. The boat waits for its figurines; the boat's key,
// put into the slot of the tomb door, makes the door slide aside.
class Scene_Egypt_Boatroom : public ELocation {
public:
    explicit Scene_Egypt_Boatroom(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    void Draw() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void Callback(const std::string& szParam) override;

    // How far the door has slid (pixels, 0 to -82) and whether it is sliding.
    std::unique_ptr<KEasedValue> _lpDoorCounter;
    bool _bDoorOpening = false;

private:
    bool SendCloser(const std::string& szItemName, const std::string& szObjectName);
    void ShowKeySlot(bool bShown);
    void OpenDoor();
    void DoorOpened();
};
