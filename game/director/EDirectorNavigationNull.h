#pragma once
#include "game/scene/EDirectorNavigation.h"

// Navigation that does nothing: no scene, no close-up, no mode; every move is dropped, a game
// handed over is destroyed, and the sequencer is the idle one. Test doubles derive from it and
// override what they watch.
class EDirectorNavigationNull : public virtual EDirectorNavigation {
public:
    const char* getSceneName() override { return ""; }
    EScene* getCurrentScene() override { return nullptr; }
    EScene* getVignette() override { return nullptr; }
    bool isSceneFadeInDone() override { return true; }
    bool isVignetteFadeInDone() override { return true; }
    bool isNarration() override { return false; }
    bool isCutscene() override { return false; }
    bool isSystemCursor() override { return false; }
    bool isVignetteOpen() override { return false; }
    bool isMiniGameOpen() override { return false; }
    void BeginNarration() override {}
    void EndNarration() override {}
    void BeginCutscene() override {}
    void EndCutscene() override {}
    void LockIHM() override {}
    void UnlockIHM() override {}
    void EndLoading() override {}
    void NoteUnreadableScene(const char*, const char*) override {}
    void GoToScene(const char*, const char*, bool) override {}
    void SetExitZoom(bool) override {}
    void SetWalkSound(bool) override {}
    void GoToVignette(const char*, const char*) override {}
    void CloseVignette() override {}
    // The game is destroyed (nothing hosts it).
    void GoToMiniGame(const char* szGameName, ESceneMiniGame* lpMiniGame, const char* szHostScene) override;
    void CloseMiniGame() override {}
    void SetMusic(int, bool) override {}
    ESceneSequencer* getSequencer() override;
};
