#pragma once
#include <memory>

#include "game/scene/placeholders/ScenePlaceholder.h"

class KEasedValue;
class KSound;

// PLACEHOLDERS for the front-end scenes, until they are built: just enough of their flow
// for the game to start. The splash shows its pictures and goes to the loading screen after
// 8 seconds or at a click; the loading screen goes to the menu after 5 seconds once a player
// exists, and otherwise raises the director's new-player request; the menu plays its music
// and starts the frame-rate watchdog. Without the sequencer they act directly.

class SplashScreenPlaceholder : public ScenePlaceholder {
public:
    explicit SplashScreenPlaceholder(ESceneDirectorServices* lpDirector);
    ~SplashScreenPlaceholder() override;
    void Init() override;
    void Check() override;
    void Draw() override;
    void Close() override;

private:
    void Leave();
    std::unique_ptr<KEasedValue> _lpTimer;
    KSound* _lpMusic = nullptr;
    int _nShown = 1;
    bool _bLeaving = false;
};

class LoadingScreenPlaceholder : public ScenePlaceholder {
public:
    explicit LoadingScreenPlaceholder(ESceneDirectorServices* lpDirector);
    ~LoadingScreenPlaceholder() override;
    void Init() override;
    void Draw() override;

private:
    std::unique_ptr<KEasedValue> _lpTimer;
    bool _bLeaving = false;
};

class MenuPlaceholder : public ScenePlaceholder {
public:
    explicit MenuPlaceholder(ESceneDirectorServices* lpDirector) : ScenePlaceholder(lpDirector, "SceneMenu", false) {}
    void Init() override;
};
