#pragma once
#include "game/scene/EScene.h"

// "closet": the bulb and the lighter fluid.
class SceneCloset : public EScene {
public:
    explicit SceneCloset(ESceneDirectorServices* lpSceneDirector) : EScene(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
};
