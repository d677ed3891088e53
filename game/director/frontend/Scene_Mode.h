#pragma once
#include <string>

#include "game/scene/EScene.h"

// The choice of the game mode ("mode"): casual or adventure, then the opening video on a
// first game, else the scene to resume; or back to the menu.
class Scene_Mode : public EScene {
public:
    explicit Scene_Mode(ESceneDirectorServices* lpSceneDirector) : EScene(lpSceneDirector) {}

    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool isGameScene() override { return false; }

private:
    bool Continue();
};
