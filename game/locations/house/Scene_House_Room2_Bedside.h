#pragma once
#include "game/locations/ELocation.h"

// "house_room2_bedside": the bedside table of bedroom 2. Opening its drawer lights the lamp
// and calls the priest up in the room.
class Scene_House_Room2_Bedside : public ELocation {
public:
    explicit Scene_House_Room2_Bedside(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
};
