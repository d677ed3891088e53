// The main loop: its set-up, the frame cycle and its teardown, and the window's destruction.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/KEasedValue.h"
#include "engine/core/KPlatform.h"
#include "engine/media/KSound.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KInputState.h"
#include "engine/render/KWindow.h"
#include "engine/ui/KUIElement.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/assets/EFont.h"
#include "game/player/EFancyStringAnim.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EPlayerList.h"
#include "game/player/ETextBox.h"
#include "game/player/EUserProfile.h"
#include "game/player/UserProfileMgt.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EResourceError.h"
#include "game/director/EMusicArranger.h"
#include "game/assets/EMusicBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/KeyPresses.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ESequenceContainer.h"
#include "game/assets/ESoundBank.h"
#include "game/director/EWatchDog.h"
#include "game/assets/ELoader.h"
#include "game/assets/ThreadLoader.h"
#include "game/player/EInventory.h"
#include "game/player/EMap.h"
#include "game/player/ENotebook.h"
#include "game/shell/GameHooks.h"
#include "game/shell/MyGame.h"
#include "game/shell/EGameWindows.h"

namespace {
KUIElement* g_lpOptionsRoot = nullptr;

// Save-failure boxes asked for during a frame, shown once the scene is on screen behind them.
std::vector<std::pair<std::string, std::string>> g_pendingBoxes;
int g_nBoxWaitFrames = 0;
// Frames a box waits at most for its scene to settle.
constexpr int kMaxBoxWaitFrames = 120;

void queueSaveBox(const char* szBodyId, const char* szName) {
    g_pendingBoxes.emplace_back(szBodyId ? szBodyId : "", szName ? szName : "");
}

// At the end no later scene saves again: a folder that refused the last save is told with
// the words for the end.
void tellSaveFailureAtQuit(const char* szBodyId, const char* szName) {
    const bool bFolder = szBodyId && std::string(szBodyId) == "ERR_SAVE";
    ShowErrorBox(bFolder ? "ERR_SAVE_QUIT" : szBodyId, szName);
}

void showPendingBoxes(void (*lpTell)(const char*, const char*) = ShowErrorBox) {
    std::vector<std::pair<std::string, std::string>> boxes;
    boxes.swap(g_pendingBoxes);
    g_nBoxWaitFrames = 0;
    for (const auto& [id, name] : boxes) lpTell(id.c_str(), name.c_str());
}

const char* const kSplashPicture = "splash_normal.jpg";
const char* const kSplashFolder = "l10n/";

// What the set-up waits for, in the order it asks (the director's interface, pointer, diary,
// map and inventory bar, then the title splash scene); all in "pictures/". Queued for the
// picture thread before its start-up list, so that each is decoded before it is asked for and
// no wait sits behind a decode the first frame does not need.
const char* const kFirstFramePictures[] = {
    "ihm_main.png", "ihm_pentacle.png", "ihm_pentacle_blue.png", "ihm_pentacle_purple.png",
    "ihm_pentacle_yellow.png", "ihm_pentacle_red.png", "ihm_pentacle_green.png", "arrow_point.png",
    "arrow_walk.png", "arrow_walkback.png", "arrow_door.png", "arrow_action.png", "arrow_look.png",
    "arrow_info.png", "arrow_talk.png", "arrow_take.png", "arrow_wait.png", "arrow_puzzle.png",
    "character_ihm_house.png", "character_ihm_house_dialog.png", "character_ihm_universe_dialog.png",
    "character_ihm_island.png", "character_ihm_japan.png", "character_ihm_inca.png", "character_ihm_egypt.png",
    "character_ihm_middleage.png", "character_ihm_hell.png", "dialog_cache.png", "inventory_combine.png",
    "glitter_sheet.png", "particule-etoile2.png", "diary/diary_arrow_left.png", "diary/diary_arrow_right.png",
    "diary/house_diary_croped.png", "logo-for-notepad.png", "diary/onglet_diary_close.png",
    "diary/onglet_diary_simple.png", "interrogation.png", "map/house_map_closebutton.png",
    "map/house_map_house.png", "map/house_map_cross.png", "map/house_map_universe_inca_noVisited.png",
    "map/house_map_universe_inca.png", "map/house_map_universe_japan_noVisited.png",
    "map/house_map_universe_japan.png", "map/house_map_universe_middleage_noVisited.png",
    "map/house_map_universe_middleage.png", "map/house_map_universe_island_noVisited.png",
    "map/house_map_universe_island.png", "map/house_map_universe_egypt_noVisited.png",
    "map/house_map_universe_egypt.png", "inventorybuttons.png", "menubutton.png", "ihm_minibutton.png",
    "ihm_envelope.png", "ihm_diary_closed.png", "dialogbox_halo.png", "dialogbox.png", "dialogboxYN.png",
    "ihm_diary_open.png", "splash_varnhollow.jpg", "splash_tuv_normal.jpg", "splash_tuv_morvane.jpg",
    "splash_dunmarsh.jpg",
};

// The fonts the set-up loads (the director, the diary, the map, the splash scene) and those
// the late start loads (the mini-games' shared assets, the options and player windows) or that
// the loading scene and the main menu load, each built in the frame after a fade: their
// pictures are decoded ahead by the picture thread, after the first frame's pictures, and the
// textures of those pages are made a few each frame, so that loading the fonts decodes and
// makes nothing. A size of 0 names a bitmap font.
struct StartFont {
    const char* szName;
    int nSize;
};
const StartFont kFirstFrameFonts[] = {
    {"tahoma.ttf", 12},    {"tahoma.ttf", 15},         {"armadillo.ttf", 28}, {"armadillo.ttf", 16},
    {"armadillo.ttf", 20}, {"armadillo.ttf", 24},      {"tahoma.ttf", 16},    {"OldNewspaperTypes.ttf", 15},
    {"NITECLUB.TTF", 28},  {"OldNewspaperTypes18", 0}, {"NITECLUB.TTF", 25},  {"OldNewspaperTypes.ttf", 12},
    {"NITECLUB.TTF", 35},  {"jancient22", 0},
};
const StartFont kLateStartFonts[] = {
    {"NITECLUB.TTF", 100}, {"NITECLUB.TTF", 32}, {"NITECLUB.TTF", 60}, {"NITECLUB.TTF", 42}, {"tahoma.ttf", 42},
    {"tahoma.ttf", 20},    {"jancient.ttf", 46}, {"tahoma.ttf", 30},
};
// The other pictures the late start takes (the mini-games' victory background, the options
// and player windows), in "pictures/", queued behind those fonts.
const char* const kLateStartPictures[] = {
    "mg_victory_bg.jpg",    "options_box.png",        "options_button_white.png", "options_slider.png",
    "options_checkbox.png", "options_button.png",     "menu_playermenu.jpg",      "menu_butlist.png",
    "menu_butmainnew.png",  "menu_butmaindelete.png", "menu_butmainok.png",       "menu_deleteplayer.png",
    "menu_butnew.png",      "menu_butname.png",       "menu_butok.png",           "menu_butcancel.png",
    "menu_newplayer.png",
};
// The time the late start waits at most with none of those pictures decoded meanwhile: then it
// loads what is missing itself. Counted in time, not frames: a frame that draws little takes
// almost none, and a picture thread that merely shares a busy machine is not stalled.
constexpr uint32_t kMaxLateStartWaitMs = 2000;
// The time a frame of the start spends at most on making textures, once it has made one.
constexpr uint32_t kStartTextureBudgetMs = 8;
// The time the splash waits at most for the next of the first frame's pictures to be decoded:
// then the set-up goes on and waits for them itself.
constexpr uint32_t kMaxSplashWaitMs = 10000;

// The menu asked for the options or the player list, or the loading scene for a first player:
// a window is wanted now.
bool isWindowAsked() {
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    if (!lpDirector) return false;
    const ESceneDirectorRequests& requests = lpDirector->requests();
    return requests.isOptionsAsked() || requests.isPlayerListAsked() || requests.isFirstPlayerNeeded();
}

std::vector<std::string> picturePaths(std::span<const char* const> names, const char* szFolder) {
    std::vector<std::string> paths;
    for (const char* szName : names) {
        std::string path;
        EImageBank::MakePath(szFolder, szName, "png", path);
        paths.push_back(path);
    }
    return paths;
}

}  // namespace

std::span<const char* const> MyGame::FirstFramePictures() { return kFirstFramePictures; }

// Ordinary preloads: the picture thread takes them in this order, behind the splash (a
// priority request, so the first decode) and ahead of its own start-up list, which it queues
// once it runs. They are not urgent: the sound thread goes on with its own list meanwhile.
void MyGame::QueueFirstFramePictures() {
    EImageBank::getImage(kSplashPicture, "", true, false, true, kSplashFolder);
    for (const char* szName : kFirstFramePictures) EImageBank::getImage(szName, "", true, false, false, "pictures/");
    _firstFramePictures = picturePaths(kFirstFramePictures, "pictures/");
    for (const StartFont& font : kFirstFrameFonts)
        _firstFramePictures.push_back(EFontBank::Prefetch(font.szName, font.nSize));
    // The late start's pictures: the fonts' pages, the others, then the mini-games' shared ones
    // (queued by the set-up).
    _lateStartPictures.clear();
    for (const StartFont& font : kLateStartFonts)
        _lateStartPictures.push_back(EFontBank::Prefetch(font.szName, font.nSize));
    for (const char* szName : kLateStartPictures) EImageBank::getImage(szName, "", true, false, false, "pictures/");
    for (const std::string& path : picturePaths(kLateStartPictures, "pictures/")) _lateStartPictures.push_back(path);
    for (const std::string& path : picturePaths(EMiniJeuBase::CommonPictures(), "pictures/"))
        _lateStartPictures.push_back(path);
    _nLateStartNext = 0;
}

// A few of the late start's textures each frame, in order, as their pictures are decoded; the
// late start itself runs in the frame after the last of them and makes none of them.
bool MyGame::LateStartReady() {
    if (_nLateStartNext >= _lateStartPictures.size()) return true;
    const int nMade = EImageBank::UploadDecodedInOrder(_lateStartPictures, _nLateStartNext, kStartTexturesPerFrame,
                                                       kStartTextureBudgetMs);
    if (nMade > 0) _nLateStartProgressMs = KPlatform::getTickMs();
    return nMade == 0 && KPlatform::getTickMs() - _nLateStartProgressMs >= kMaxLateStartWaitMs;
}

// The textures of the first frame's pictures, a few each frame in the order the set-up asks
// for them, with the splash presented again between: the set-up then finds them made, and the
// splash does not stand still while they are.
void MyGame::MakeFirstFrameTextures(KGraphic* lpSplash) {
    const std::vector<std::string>& paths = _firstFramePictures;
    size_t nNext = 0;
    uint32_t nProgressMs = KPlatform::getTickMs();
    while (nNext < paths.size() && !endRequested()) {
        const int nMade = EImageBank::UploadDecodedInOrder(paths, nNext, kStartTexturesPerFrame, kStartTextureBudgetMs);
        if (nMade > 0) nProgressMs = KPlatform::getTickMs();
        else if (KPlatform::getTickMs() - nProgressMs >= kMaxSplashWaitMs) return;
        if (nNext >= paths.size()) return;
        PresentSplash(lpSplash);
    }
}

void MyGame::Run() {
    SetUp();
    while (Frame()) {
    }
    ShutDown();
}

// ---- Set-up ------------------------------------------------------------------------------

void MyGame::SetUp() {
    // This run's loader: its queues take requests from here on; it ends with the game.
    _lpLoader = std::make_unique<ELoader>();
    const std::string strings = KPlatform::makeDataPath("l10n/tradfile.txt");
    loadStringsTable(strings.c_str());
    if (_bSettingsLinked) ShowErrorBox("ERR_STATE_LINK", _szSettingsPath.c_str());
    KUIElement::initialize(_lpGameWindow);
    // The fancy strings' reveals are paced by the game window's frame time.
    EFancyStringAnim::SetFrameWindow(_lpGameWindow);
    InstallGameHooks();
    // Text boxes keep their own copy of the game's fonts.
    ETextBox::SetFontCopier([](KTextFace* lpFont) -> KTextFace* { return new EFont(*static_cast<EFont*>(lpFont)); });
    // The splash is the picture thread's first decode, ahead of the start-up lists: it is
    // what the player sees while the rest of the start runs. What the first frame shows comes
    // next.
    QueueFirstFramePictures();
    Loader::StartThread();
    KGraphic* lpSplash = ShowSplash();
    MakeFirstFrameTextures(lpSplash);
    // Asked to end during the start: no further step begins (each is checked for below), and
    // the teardown saves what Quit saves of what the start has made.
    if (endRequested()) return;
    new ESceneDirector();
    // The director's construction and the first scene's each take a frame of their own.
    if (!KeepSplashShown(lpSplash)) return;
    // The mini-games' shared assets are made after the first frame (the late start); their
    // pictures are queued for the picture thread now.
    EMiniJeuBase::PreloadCommon();
    ESoundBank::getSound("click", false, true, false);
    ApplyVolumes();
    ApplyCursorChoice();

    // The player's state, restored whole or not at all: a save at the end writes only what a
    // whole restore gave (before it no player is counted, and nothing is saved).
    if (!g_lpCurrentPlayer) {
        g_lpCurrentPlayer = new EUserProfile(kDefaultPlayer);
        g_lpCurrentPlayer->_bSelected = 1;
    }
    RestoreProfile(".pro");
    // The players on disk are known from the first scene on: the loading scene decides by
    // their count whether to ask for a first player, and the player windows that scan for
    // them again are built only in the late start, which a slow frame can put after that.
    ScanProfiles();
    SCENEDIRECTOR->getInventory()->Restore();
    SCENEDIRECTOR->getNotebook()->RestoreDiary();
    SCENEDIRECTOR->getMap()->Restore();

    _lpClickSound = ESoundBank::getSound("click", false, false, false);
    if (!KeepSplashShown(lpSplash)) return;

    restartFrameClock();
    Loader::Current()._bStarted = true;
    // The desktop's pointer only when the player chose it: otherwise the game draws its own
    // from the first screen on (the player windows of a first run take clicks before the
    // menu ever starts the frame-rate watch).
    if (_bSystemCursor) KInputState::showCursor();
    StartFirstScene();
    // A save that fails during play is told over the game's picture, not over a fade's black.
    SetSaveFailureTeller(queueSaveBox);
    _bSetUp = true;
    // The late start begins only in a game that goes on.
    if (endRequested()) return;
    _nLateStart = kLateStartWaiting;
    _nLateStartProgressMs = KPlatform::getTickMs();
    _nLateStartNext = 0;
    _nLateStartPiece = 0;
}

// The rest of the start at once, in the order of the set-up.
void MyGame::FinishStart() {
    if (_nLateStart == kLateStartDone) return;
    while (_nLateStart != kLateStartDone && !endRequested()) RunLateStartPiece();
    // The time spent here is not the scene's: its animations go on from where they were.
    restartFrameClock();
}

// The rest of the start, once the first scene is on screen, a piece a frame in the order of
// the set-up: the mini-games' shared assets in their pieces (each title alone), then the
// options and player windows. Each piece is short enough to leave the frame its pace. It
// still belongs to the start: what it takes from the banks stays for the whole run.
void MyGame::RunLateStartPiece() {
    Loader::StartUpRequests startUp;
    if (_nLateStartPiece < EMiniJeuBase::kSharedPieces) {
        EMiniJeuBase::InitSharedPiece(_nLateStartPiece++);
        return;
    }
    EImageBank::getImage("options_box.png", "", false, false, false, "pictures/");
    BuildWindows();
    _nLateStart = kLateStartDone;
}

// The options root with the options window and the three player windows, hidden.
void MyGame::BuildWindows() {
    g_lpOptionsRoot = new KUIElement(KUIElement::getRootElement());
    g_lpOptionsRoot->setPosition(0, 0);
    g_lpOptionsRoot->setSize(1024, 768);
    g_lpOptionsRoot->setMessageCallback(&MyGame::UICallback);
    _lpWindows = new EGameWindows(g_lpOptionsRoot, _bWindowed, _fMusicVolume, _fSfxVolume);
}

KGraphic* MyGame::ShowSplash() {
    KGraphic* lpSplash = EImageBank::getImage(kSplashPicture, "", false, false, false, kSplashFolder);
    restartFrameClock();
    endFrame();
    PresentSplash(lpSplash);
    return lpSplash;
}

// Between two steps of the set-up: the splash again, unless the end was asked for (before or
// while it is presented): false then, and the set-up ends there.
bool MyGame::KeepSplashShown(KGraphic* lpSplash) {
    if (endRequested()) return false;
    PresentSplash(lpSplash);
    return !endRequested();
}

void MyGame::PresentSplash(KGraphic* lpSplash) {
    if (endRequested()) return;
    beginFrame();
    if (lpSplash) lpSplash->drawRegionBlended(0, 0, 1024, 768, 0, 0, false, false);
    endFrame();
}

void MyGame::ApplyVolumes() {
    const int nMusic = static_cast<int>(_fMusicVolume * 100);
    const int nSfx = static_cast<int>(_fSfxVolume * 100);
    KSound::setGlobalVolumes(nMusic, nSfx);
    EMusicArranger* lpArranger = SCENEDIRECTOR->getMusicArranger();
    lpArranger->_nVolume = nMusic;
    for (EMusicArranger::Channel& channel : lpArranger->_channel)
        if (channel._lpStream && channel._nState == EMusicArranger::kPlaying) channel._lpStream->setVolume(nMusic);
}

// The settings' choice of pointer, applied whether or not it differs from the director's:
// without the system's pointer the game's is drawn at once.
void MyGame::ApplyCursorChoice() {
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    lpDirector->SetSystemCursor(_bSystemCursor);
    if (_bSystemCursor)
        KInputState::showCursor();
    else
        KInputState::hideCursor();
}

void MyGame::StartFirstScene() {
    SCENEDIRECTOR->GoToScene("title_splashscreen", "", true);
    // The splash is already on screen: the first scene shows without its fade-in.
    EScene* lpScene = SCENEDIRECTOR->getCurrentScene();
    if (!lpScene) return;
    lpScene->_nFadeState = SCENEFADE_NONE;
    if (!lpScene->_lpFadeIn->isCompleted()) lpScene->_lpFadeIn->move(800);
}

// ---- The frame cycle ----------------------------------------------------------------------

bool MyGame::Frame() {
    // Asked to end (in the last frame's present, or by a signal since): nothing more is made,
    // drawn or presented; the loop ends here.
    if (QuitRequested()) return false;
    if (_nLateStart == kLateStartDue && LateStartReady()) RunLateStartPiece();
    // The windows are built by the late start, which a busy machine puts seconds after the
    // menu. A window asked for meanwhile would open only then, over whatever is on screen,
    // and take the clicks meant for that: the rest of the start is made at once.
    if (_nLateStart != kLateStartDone && isWindowAsked()) FinishStart();
    // A scene's arrival saved in the background: its failure is told once its write has ended.
    FinishBackgroundSave(false);
    beginFrame();
    if (QuitRequested()) return false;
    KUIElement::updateAll();
    keypresses::TakeNext();
    HandleEscape();
    // No options or player window exists before the start is finished: none is shown.
    if (_lpWindows) _lpWindows->OptionsLogic();
    if (g_bPlayClick) {
        if (_lpClickSound) _lpClickSound->playSample();
        g_bPlayClick = false;
    }
    if (_lpWindows) _lpWindows->ServePlayerWindows();
    if (!_lpWindows || (!_lpWindows->isOptionsShown() && !_lpWindows->isPlayerWindowShown())) {
        InputPass();
    } else {
        // The presses made on a window are the window's: none reaches the scene once it has gone.
        // Escape presses wait on: each closes one window.
        EPointer::ForgetPresses();
        keypresses::KeepOnly(K_VK_ESCAPE);
        SCENEDIRECTOR->ShowWindowPointer();
    }
    RunLogicTicks();
    SCENEDIRECTOR->Draw();
    if (_lpWindows && _lpWindows->isOptionsShown()) {
        _bWindowed = _lpWindows->isWindowed();
        if (_fSfxVolume != _lpWindows->getSfxVolume()) _fSfxVolume = _lpWindows->getSfxVolume();
        if (_fMusicVolume != _lpWindows->getMusicVolume()) _fMusicVolume = _lpWindows->getMusicVolume();
    }
    EWatchDog::EndFrame();
    // Presented only while the end is not asked for.
    endFrame();
    if (QuitRequested()) return false;
    ShowSettledBoxes();
    if (_nLateStart == kLateStartWaiting) _nLateStart = kLateStartDue;
    return !QuitRequested();
}

// The boxes a frame asked for, once the frame on screen shows the scene settled (no scene
// change, no fade), or after a while whatever it shows.
void MyGame::ShowSettledBoxes() {
    if (g_pendingBoxes.empty()) return;
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    EScene* lpScene = lpDirector->getCurrentScene();
    const bool bSettled = !lpDirector->isChangingScene() && lpScene && lpScene->_nFadeState == SCENEFADE_NONE;
    if (!bSettled && ++g_nBoxWaitFrames <= kMaxBoxWaitFrames) return;
    showPendingBoxes();
    // The time the box was up is not the scene's: no burst of logic ticks after it.
    restartFrameClock();
}

void MyGame::HandleEscape() {
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    // A tap shorter than a frame is up again by now: its press still counts.
    const bool bPressed = keypresses::isPressed(K_VK_ESCAPE);
    const bool bEscape = keypresses::isDown(K_VK_ESCAPE);
    // A press that closed a window or the notebook is spent until the key is let go: held on,
    // it would go on to the menu. A new press is never spent. A window (even one on its way
    // out) takes the key before anything else: the game never leaves the menu from under it.
    if (!bEscape || bPressed) _bEscapeSpent = false;
    if (!bEscape || _bEscapeSpent) return;
    if ((_lpWindows && _lpWindows->CancelByEscape()) ||
        (!lpDirector->isMessageBoxShown() && lpDirector->CloseNotebookByKey())) {
        _bEscapeSpent = true;
        return;
    }
    if (lpDirector->isMessageBoxShown() || lpDirector->isVignetteOpen() ||
        lpDirector->isMiniGameOpen())
        return;
    lpDirector->ReleaseHandItem();
    if (std::string(lpDirector->names().current()) == "menu") return;
    lpDirector->EndCutscene();
    lpDirector->EndNarration();
    lpDirector->GoToScene("menu", "", false);
}

void MyGame::InputPass() {
    EPointer::UpdateInput();
    SCENEDIRECTOR->Check();
    EPointer::ConsumeClick();
}

void MyGame::RunLogicTicks() {
    for (int i = 0; i < _nLogicTicks; i++) {
        // The buttons and the position again; the previous states stay as the input pass
        // left them.
        EPointer::Update();
        SCENEDIRECTOR->Logic();
    }
}

bool MyGame::QuitRequested() {
    if (!endRequested()) return false;
    _lpGameWindow->setQuit(false);
    if (ESceneDirector* lpDirector = SCENEDIRECTOR)
        if (EScene* lpScene = lpDirector->getCurrentScene())
            ESequenceContainer::PurgePickup(lpScene->GetName().c_str());
    _lpGameWindow->setQuit(true);
    return true;
}

// The end asked for, seen the first time: nothing more is loaded, and nothing waits for a load.
void MyGame::onEndRequested() { Loader::TellThreadsToStop(); }

// ---- Teardown -----------------------------------------------------------------------------

void MyGame::ShutDown() {
    KPlatform::writeLog("MyGame::Run() -- Main Loop exited !");
    // Nothing more is loaded on the way out: the threads end after their current item, while
    // the progress is saved.
    Loader::TellThreadsToStop();
    // From here on a failed save is told at once: there is no later frame.
    SetSaveFailureTeller(tellSaveFailureAtQuit);
    showPendingBoxes(tellSaveFailureAtQuit);
    // A start ended before the director was made has nothing of the player's to save.
    if (ESceneDirector* lpDirector = SCENEDIRECTOR) {
        _bSystemCursor = lpDirector->isSystemCursor();
        if (EScene* lpScene = lpDirector->getCurrentScene()) lpScene->Close();
        lpDirector->SetMusic(0, false);
        delete lpDirector;  // saves the progress a last time
        TellFinalSaveFailure();
    }

    KPlatform::writeLog("MyGame::Run() -- Loader::CloseThread() -- Before");
    // Joined here, before anything they load into is freed; the loader itself ends with the
    // game.
    Loader::CloseThread();
    KPlatform::writeLog("MyGame::Run() -- Loader::CloseThread() -- After");

    delete g_lpOptionsRoot;
    g_lpOptionsRoot = nullptr;
    KPlatform::writeLog("MyGame::Run() -- THE END");
    if (_lpWindows) _lpWindows->FreeFonts();
    delete _lpWindows;
    _lpWindows = nullptr;
    _lpClickSound = nullptr;
    _bSetUp = false;
    _nLateStart = kLateStartDone;
}

// The last save failed: the terminal and the log say so and where, whatever the player saw.
void MyGame::TellFinalSaveFailure() {
    const std::string& where = LastSaveFailure();
    if (where.empty()) return;
    const char* szPlayer = g_lpCurrentPlayer ? g_lpCurrentPlayer->_szName : "";
    KPlatform::writeLog("MyGame -- the progress of %s could not be saved in %s, ERROR", szPlayer, where.c_str());
    fprintf(stderr, "%s: the progress of %s could not be saved in %s\n", getGameName(), szPlayer, where.c_str());
    fflush(stderr);
}

void MyGame::destroyGameWindow(KWindow* lpWindow) {
    KPlatform::writeLog("MyGame::destroyGameWindow() -- Start");
    // Nothing may read the window's frame time once it is gone.
    EFancyStringAnim::SetFrameWindow(nullptr);
    if (lpWindow) {
        lpWindow->requestQuit();
        delete lpWindow;
    }
    WriteSettings();
    delete g_lpCurrentPlayer;
    g_lpCurrentPlayer = nullptr;

    KUIElement::cleanup();
    ESceneSequencer::CleanUp();
    FreeAllSceneObjects();
    ClearPlayers();
    EMiniJeuBase::FreeShared();
    ESoundBank::CleanUp();
    EMusicBank::CleanUp();
    FreeEmitterBank();
    EGlobalBank::CleanUp();
    EImageBank::CleanUp();
    EFontBank::CleanUp();
    KPlatform::writeLog("MyGame::destroyGameWindow() -- End");
}
