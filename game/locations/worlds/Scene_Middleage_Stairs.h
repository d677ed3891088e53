#pragma once
#include "game/locations/ELocation.h"

// "middleage_stairs": the stairs, where the sickle lies.
class Scene_Middleage_Stairs : public ELocation {
public:
    explicit Scene_Middleage_Stairs(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
};
