#pragma once
#include "game/scene/EScene.h"

class KGraphic;

// The animation and emitter test scene ("pirate"): a crab walks along the beach, smoke rises
// from the ship; it answers no input.
class SceneTest : public EScene {
public:
    explicit SceneTest(ESceneDirectorServices* lpSceneDirector) : EScene(lpSceneDirector) {}

    void Init() override;
    void Check() override;
    void Close() override;

private:
    KGraphic* _lpButtons = nullptr;  // the picture bank's
};
