#pragma once
#include "game/scene/EScene.h"

// PLACEHOLDER for a scene class that is not built yet (a location, a close-up, a mini-game
// scene, a front-end or debug scene): a plain scene built from its scene file, which knows
// the name of the class it stands for and whether that class is a game scene. The scene
// factory makes one wherever the real class is still missing.
class ScenePlaceholder : public EScene {
public:
    ScenePlaceholder(ESceneDirectorServices* lpDirector, const char* szClassName, bool bGameScene)
        : EScene(lpDirector), _szClassName(szClassName), _bGameScene(bGameScene) {}

    bool isGameScene() override { return _bGameScene; }
    // The class this placeholder stands for, as the scene factory's table names it.
    const char* getClassName() const { return _szClassName; }

private:
    const char* _szClassName;
    bool _bGameScene;
};
