#pragma once

class EScene;
class ESceneMiniGame;
class ESceneSequencer;

// The director's scenes and modes as a place, a mini-game or a step asks for them: which
// scene and close-up are shown, the story modes (narration, cut-scene, interface lock), the
// way to another scene, close-up or mini-game, the music and the sequencer. Main thread only.
class EDirectorNavigation {
public:
    EDirectorNavigation() = default;
    EDirectorNavigation(const EDirectorNavigation&) = delete;
    EDirectorNavigation& operator=(const EDirectorNavigation&) = delete;

    // ---- scenes
    // The current scene's name (changes only with a scene change).
    virtual const char* getSceneName() = 0;
    virtual EScene* getCurrentScene() = 0;
    // The open close-up, or null.
    virtual EScene* getVignette() = 0;
    // Whether the fade-in of the current scene (of the open close-up) has completed; true
    // when there is none.
    virtual bool isSceneFadeInDone() = 0;
    virtual bool isVignetteFadeInDone() = 0;

    // ---- modes
    virtual bool isNarration() = 0;
    virtual bool isCutscene() = 0;
    virtual bool isSystemCursor() = 0;
    virtual bool isVignetteOpen() = 0;  // a close-up is open
    virtual bool isMiniGameOpen() = 0;  // a mini-game host scene is open
    virtual void BeginNarration() = 0;
    virtual void EndNarration() = 0;
    virtual void BeginCutscene() = 0;
    // Clears the cut-scene flag alone.
    virtual void EndCutscene() = 0;
    virtual void LockIHM() = 0;
    // Clears the interface-lock flag alone.
    virtual void UnlockIHM() = 0;
    // The end of a scene file's reading.
    virtual void EndLoading() = 0;
    // The scene (close-up, mini-game host) of that name cannot be played from its file, at
    // that path: the file could not be read, or lacks what its place asks for. The player is
    // told at the next tick and chooses to go back or to quit.
    virtual void NoteUnreadableScene(const char* szSceneName, const char* szPath) = 0;

    // ---- navigation
    virtual void GoToScene(const char* szSceneName, const char* szAdditionalName, bool bWalkSound) = 0;
    // The view zoom drawn with the next scene change.
    virtual void SetExitZoom(bool bExitZoom) = 0;
    virtual void SetWalkSound(bool bWalkSound) = 0;
    virtual void GoToVignette(const char* szSceneName, const char* szAdditionalName) = 0;
    virtual void CloseVignette() = 0;
    // The game object belongs to the director from here on. Purges the sequencer's queue
    // (and so destroys the step that calls it).
    virtual void GoToMiniGame(const char* szGameName, ESceneMiniGame* lpMiniGame, const char* szHostScene) = 0;
    virtual void CloseMiniGame() = 0;
    virtual void SetMusic(int nMusic, bool bImmediate) = 0;

    // The director's sequencer: never null (one that does nothing when there is none).
    virtual ESceneSequencer* getSequencer() = 0;

protected:
    virtual ~EDirectorNavigation() = default;
};
