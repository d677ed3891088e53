#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/locations/ELocation.h"

// "egypt_tomb_connect": the gods' door. Seven places on its ledge take the seven god
// figurines; in their order they open the door on the wire game that purifies the tomb.
class Scene_Egypt_Tomb_Connect : public ELocation {
public:
    explicit Scene_Egypt_Tomb_Connect(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    void Draw() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

    // The god (1 to 7) standing on a place (1 to 7); 0 for an empty place and for a value
    // that names no god.
    static int GodOnPlace(int nPlace);

    // How far each wing has slid (pixels, 0 to 75) and whether they are sliding.
    std::unique_ptr<KEasedValue> _lpDoorCounter;
    bool _bDoorOpening = false;

private:
    void PlaceGods(bool bHideAll);
    // The place that holds the god (1 to 7), or 0.
    int FindZoneOfGod(int nGod);
    void CheckGodsOrder();
    void OpenDoors();
    void DoorsOpened();
};
