#pragma once
#include "game/scene/EScene.h"

// The scene a mini-game is played in, as the director drives it: the game makes it
// (ESceneMiniGame::CreateHost), the director shows it, and asks it for the result once it
// closes it.
class EMiniGameHost : public EScene {
public:
    using EScene::EScene;

    // Only the skip bar is offered (the poltergeist's host).
    virtual void SetSkipBarOnly() = 0;
    // The director closes the host: the game's end sequence is run on; true when it is over
    // and the game was won.
    virtual bool CloseWithResult() = 0;
};
