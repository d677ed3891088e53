#pragma once
#include "game/locations/ELocation.h"

// "closet": the bulb and the lighter fluid.
class SceneCloset : public ELocation {
public:
    explicit SceneCloset(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
};
