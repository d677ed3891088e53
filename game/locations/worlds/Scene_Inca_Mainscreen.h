#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/locations/ELocation.h"

// "inca_mainscreen": before the temple. The spear in six pieces (the last in the box of
// cubes), the guard who wants it back, and the stone door the statuette raises.
class Scene_Inca_Mainscreen : public ELocation {
public:
    explicit Scene_Inca_Mainscreen(ESceneDirectorServices* lpSceneDirector);
    ~Scene_Inca_Mainscreen() override;

    void Init() override;
    void Draw() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    void GuardRitual();
    void RaiseDoor();
    void DoorRisen();

    bool _bDoorOpening = false;
    std::unique_ptr<KEasedValue> _lpDoorCounter;  // how far the door has risen (0 to -210 pixels)
};
