#pragma once
#include "game/scene/EScene.h"

// "room1": bedroom 1. Its objects are served by its scene file alone; the class only sets
// the house music.
class SceneRoom1 : public EScene {
public:
    explicit SceneRoom1(ESceneDirectorServices* lpSceneDirector) : EScene(lpSceneDirector) {}

    void Init() override;
};
