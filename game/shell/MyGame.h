#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/app/KGame.h"
#include "game/shell/StateFolderLock.h"

class EGameWindows;
class ELoader;
class KUIElement;
struct EOptionsWindow;
class KGraphic;
class KSound;
struct KEvent;
struct KUIMessage;

// The game: "settings.ini", the game window, the main loop with its frame cycle, the order
// of start-up and shutdown, the window's event callback and the box for an asset that
// cannot be loaded. The scene director does the game's work inside each frame. Main thread.
class MyGame : public KGame {
public:
    static constexpr const char* kDefaultPlayer = "Clqokz Vadudi";  // no settings file
    static constexpr const char* kSettingsPlayer = "clqokz";        // a file without a name

    MyGame();
    ~MyGame() override;

    const char* getGameName() override { return "Brumewold Nocturne"; }
    const char* getGameShortName() override { return "Brumewold"; }
    const char* getDeveloperName() override { return "Varnhollow"; }
    const char* getGameVersion() override { return "1.0.2"; }
    KWindow* createGameWindow() override;
    void Run() override;
    void destroyGameWindow(KWindow* lpWindow) override;
    // The loader threads stop after the item they are on.
    void onEndRequested() override;
    // A data file that cannot be read ends the game; when "files.pak" could not be opened, or
    // was opened and does not give the file, the message names "files.pak" and what is wrong.
    void reportFileError(const char* szFileName) override;

    // Adds "files.pak" to the resources (window creation starts with it); what it gave is
    // kept for the message above.
    void OpenArchive();
    // The text of that message; "" when the archive is not to blame (it was never asked for).
    static std::string ArchiveProblem(int nOpenResult, const std::string& archive, const char* szFileName);

    // 0 after a normal end; 1 when the game could not start (no window, the state folder in
    // use or unusable).
    int getExitStatus() const { return _nExitStatus; }

    // The main loop in its three parts, so that a test can run the frames one by one: the
    // set-up, one pass of the frame cycle (false once the window asked to quit and the loop
    // is over) and the teardown. What the first frame does not show (the mini-games' shared
    // assets, the options and player windows) is made from the second frame on, once the
    // first scene is on screen and the fonts it loads are decoded (a few frames at most), a
    // piece at the start of each frame; until then the game is still starting
    // (isStartFinished false).
    void SetUp();
    bool Frame();
    void ShutDown();
    bool isStartFinished() const { return _nLateStart == kLateStartDone; }
    // The pictures the set-up waits for before the first frame (in "pictures/"), in the order
    // it asks; the set-up queues them for the picture thread right behind the splash.
    static std::span<const char* const> FirstFramePictures();
    // The start makes the textures of its pictures this many at most between two frames
    // shown: the splash and the first scene go on being presented while they are made.
    static constexpr int kStartTexturesPerFrame = 4;

    static bool EventHandler(KEvent* lpEvent);
    static void UICallback(KUIMessage* lpMessage);

    // The options window (MyGameOptions.cpp): built once under the options root, opened
    // and closed with its animations, driven once a frame; its two fonts released at the
    // end of the run.
    static EOptionsWindow* CreateOptionsWindow(KUIElement* lpParent, bool bWindowed, float fMusic, float fSfx);
    static void OpenOptionsWindow(EOptionsWindow* lpState);
    static void CloseOptionsWindow(EOptionsWindow* lpState);
    static void OptionsLogic(EOptionsWindow* lpState);
    static void ReleaseOptionsFonts(EOptionsWindow* lpState);

    // "settings.ini": read at window creation (false when the file cannot be read: the
    // construction values stay and no player is made), written whole at window destruction.
    // A link in its place is neither read nor replaced; the set-up tells the player.
    bool ReadSettings(const char* szPath);
    std::string SettingsText() const;
    // False when the file was not written; the log and the terminal then say why.
    bool WriteSettings();
    // The settings written when the display goes while the window is being made and the game
    // ends at once.
    static void SaveSettingsAtAbruptEnd();
    bool EndsBeforeItsWindow();
    std::string SettingsWriteProblem(int nErrno) const;

    bool _bWindowed = false;
    bool _bSystemCursor = false;
    float _fMusicVolume = 0.8f;
    float _fSfxVolume = 1.0f;
    std::string _szSettingsPath;
    bool _bSettingsLinked = false;

protected:
    // The archive opened at window creation: "files.pak" in the data folder. A test that
    // runs from another folder points it at the built archive.
    std::string _szArchivePath;
    // What opening the archive gave (a KResourceResult); -1 before it was tried.
    int _nArchiveResult = -1;
    int _nExitStatus = 0;

private:
    // Held from the window's creation to the game's end: no second game writes this one's saves.
    statefolder::Lock _stateLock;
    bool CheckStateFolder();
    bool TakeStateFolder();
    void RefuseToStart(const std::string& text);
    // The loader threads and their queues, the game's own: made and started by the set-up,
    // the threads stopped by the shutdown, the loader ended with the game (after the banks
    // it served are emptied).
    std::unique_ptr<ELoader> _lpLoader;

protected:
    // The late part of the start (the frames from the second on run it a piece each); a host
    // that needs everything made before any frame (the test driver) may run it at once after
    // the set-up.
    void FinishStart();

private:
    void ApplyVolumes();
    void ApplyCursorChoice();
    void QueueFirstFramePictures();
    // The late start is due and the textures of its pictures are made (or it has waited long
    // enough).
    bool LateStartReady();
    // The next piece of the late start; the start is finished after the last.
    void RunLateStartPiece();
    // Shows the splash picture and gives it.
    KGraphic* ShowSplash();
    void PresentSplash(KGraphic* lpSplash);
    bool KeepSplashShown(KGraphic* lpSplash);
    void MakeFirstFrameTextures(KGraphic* lpSplash);
    void StartFirstScene();
    void BuildWindows();
    void HandleEscape();
    void ShowSettledBoxes();
    void TellFinalSaveFailure();
    void InputPass();
    void RunLogicTicks();
    // The end was asked for (the loop ends): the pickups of the scene are purged.
    bool QuitRequested();

    EGameWindows* _lpWindows = nullptr;
    KSound* _lpClickSound = nullptr;
    // The Escape press being held closed a window or the notebook.
    bool _bEscapeSpent = false;
    bool _bSetUp = false;
    // The late part of the start: waiting for the first frame, due, done.
    static constexpr int kLateStartWaiting = 0, kLateStartDue = 1, kLateStartDone = 2;
    int _nLateStart = kLateStartDone;
    // The pictures the set-up takes (with the pages of its fonts), decoded ahead.
    std::vector<std::string> _firstFramePictures;
    // The late start's pictures (the pages of the fonts it loads, the windows' and the
    // mini-games' pictures), decoded ahead, the next whose texture is to be made, and when
    // one was last made.
    std::vector<std::string> _lateStartPictures;
    size_t _nLateStartNext = 0;
    uint32_t _nLateStartProgressMs = 0;
    // The next piece of the late start to run.
    int _nLateStartPiece = 0;
};

// Set by the UI callback: the next frame plays the "click" sample once.
extern bool g_bPlayClick;
