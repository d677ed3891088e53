#pragma once
#include "game/scene/EScene.h"

// "stairsdown": the stairs down to the basement. Over the way back to the corridor the
// pointer is the walk-back arrow.
class SceneStairsDown : public EScene {
public:
    explicit SceneStairsDown(ESceneDirectorServices* lpSceneDirector) : EScene(lpSceneDirector) {}

    bool ObjectOver(const std::string& szObjectName, float x, float y) override;
};
