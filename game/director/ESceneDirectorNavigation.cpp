// ESceneDirector: scene changes, close-ups, mini-game hosting, the music and the diary.
#include <cstring>
#include <string>

#include "engine/core/KEasedValue.h"
#include "engine/core/KPlatform.h"
#include "engine/media/KSound.h"
#include "engine/render/KWindow.h"
#include "game/player/EGlobalBank.h"
#include "game/player/UserProfileMgt.h"
#include "game/scene/EMiniGameHost.h"
#include "game/director/EMusicArranger.h"
#include "game/scene/EObjectContainer.h"
#include "game/assets/EResourceError.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "game/scene/ESceneMiniGame.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ThreadLoader.h"
#include "game/player/EMap.h"
#include "game/player/ENotebook.h"

namespace {

constexpr double kFadeMs = 100;

// A fade-out from the scene's opaque side to its transparent side over 100 ms.
void startFadeOut(EScene* lpScene) {
    lpScene->_nFadeState = SCENEFADE_OUT;
    if (lpScene->_bBlendFade)
        lpScene->_lpFadeOut->start(1, 0, 0, kFadeMs, K_EASE_IN);
    else
        lpScene->_lpFadeOut->start(0, 1, 0, kFadeMs, K_EASE_IN);
}

// The music tracks by EMusicId; 0 is none.
const char* const kMusic[] = {"",
                              "music_cinematic",
                              "music_menu",
                              "music_house",
                              "music_poltergeist",
                              "music_island",
                              "music_japan",
                              "music_inca",
                              "music_island_dive",
                              "music_egypt",
                              "music_hell",
                              "music_middleage",
                              "music_mg_house",
                              "music_mg_hell",
                              "music_mg_island",
                              "music_mg_egypt",
                              "music_mg_inca",
                              "music_mg_middleage",
                              "music_mg_japan"};
constexpr int kMusicCount = sizeof kMusic / sizeof kMusic[0];

struct UniverseMusic {
    const char* szUniverse;
    int nScene;
    int nMiniGame;
};
const UniverseMusic kUniverseMusic[] = {
    {"house", 3, 12}, {"japan", 6, 18},  {"inca", 7, 16},  {"middleage", 11, 17},
    {"egypt", 9, 15}, {"island", 5, 14}, {"hell", 10, 13},
};

}  // namespace

void ESceneDirector::StartFadeIn(EScene* lpScene) {
    lpScene->_nFadeState = SCENEFADE_IN;
    if (lpScene->_bBlendFade)
        lpScene->_lpFadeIn->start(0, 1, 0, kFadeMs, K_EASE_IN);
    else
        lpScene->_lpFadeIn->start(1, 0, 0, kFadeMs, K_EASE_IN);
}

// ---- Notebook and map ----------------------------------------------------------------------

void ESceneDirector::CloseNotebook() {
    if (!_lpSceneSequencer->isQueueEmpty()) return;
    _bNotebookFromIHM = false;
    if (_lpNotebook->IsShown()) _lpNotebook->Close();  // with its "book_pageturn"
}

// Escape closes the open book the way its own Close does: the diary at any time, the
// objectives page when no step is queued (as its close line). The key is then the book's.
bool ESceneDirector::CloseNotebookByKey() {
    if (!_lpNotebook->IsShown()) return false;
    if (_lpNotebook->_nPage == ENotebook::kPageDiary) {
        ShowDiary(false);
        return true;
    }
    if (!_lpSceneSequencer->isQueueEmpty()) return false;
    CloseNotebook();
    return true;
}

void ESceneDirector::CloseMap() {
    _bMapFromIHM = false;
    _lpMap->StartClosing();
}

void ESceneDirector::OpenMap() {
    _lpMap->StartOpening();
    _bMapFromIHM = true;
    PlaySample("mapopen");
}

// ---- Scenes --------------------------------------------------------------------------------

void ESceneDirector::StoreLastScene() {
    EGlobalBank::addValue("__lastscene__", _names.current(), false);
    EGlobalBank::addValue("__lastadditionalname__", _names.additional(), false);
}

// An arrival code ("start", "light", "backfrombeyond"...) makes a place play what happens as
// the player arrives. Once the steps it queued have all run, the place stands in the state the
// bank records, and the code is forgotten: Menu then Play, a restart or a closing close-up
// enter the place as an ordinary entry instead of playing the arrival again. A code under
// which a place queues nothing (a maze room's number) is where the player stands and stays.
void ESceneDirector::WatchArrival(bool bEntered) {
    _szArrivalSeen = _lpSceneCurrent ? _lpSceneCurrent->GetAdditionalName() : "";
    // A place may empty its own copy in Init once read; the code it was entered with counts.
    const bool bCode = !_szArrivalSeen.empty() || (bEntered && _names.additional()[0] != 0);
    // Front-end scenes (a video, the credits) are chosen by their code for their whole life.
    _bArrivalPlaying = bCode && _lpSceneCurrent && _lpSceneCurrent->isGameScene() &&
                       !_lpSceneSequencer->isQueueEmpty();
}

void ESceneDirector::SpendArrival() {
    if (!_lpSceneCurrent || _bChangingScene) return;
    // A place that gives itself a new code and builds itself again (the basement's light).
    if (_lpSceneCurrent->GetAdditionalName() != _szArrivalSeen) WatchArrival(false);
    if (!_bArrivalPlaying) return;
    if (!_lpSceneSequencer->isQueueEmpty() || _lpVignetteCurrent || _lpMiniGameScene || isTravellingItem()) return;
    _bArrivalPlaying = false;
    _szArrivalSeen.clear();
    _lpSceneCurrent->SetAdditionalName("");
    _names.ForgetAdditional();
    EGlobalBank::addValue("__lastadditionalname__", "", false);
}

void ESceneDirector::ReapplyModes() {
    if (_bNarration) BeginNarration();
    if (_bCutscene) BeginCutscene();
}

void ESceneDirector::GoToScene(const char* szSceneName, const char* szAdditionalName, bool bWalkSound) {
    KPlatform::writeLog("ESceneDirector::GoToScene(%s,%s)", szSceneName ? szSceneName : "(null)",
                        szAdditionalName ? szAdditionalName : "(null)");
    K_ASSERT(szSceneName != nullptr);
    K_ASSERT(szSceneName[0] != 0);
    if (!szAdditionalName) szAdditionalName = "";
    _szWentBackFrom.clear();
    CloseNotebook();
    CloseMap();
    _lpMap->SetZoneVisited(szSceneName, true);
    // The item in hand goes back to the bar on the way to the menu, whichever way leads
    // there: held on, it would be drawn over the menu and its first click would use it.
    if (strcmp(szSceneName, "menu") == 0) ReleaseHandItem();

    if (strcmp(szSceneName, _names.current()) == 0 && _lpSceneCurrent) {
        _lpSceneCurrent->SetAdditionalName(szAdditionalName);
        // Only a new name, no arrival played here: it stays.
        _szArrivalSeen = szAdditionalName;
        _bArrivalPlaying = false;
        if (_lpVignetteCurrent) CloseVignette();
        return;
    }
    if (_lpSceneCurrent) {
        if (_lpSceneCurrent->_nFadeState == SCENEFADE_OUT) return;
        Loader::SetIndiceScene();
        _lpSceneCurrent->SetInfoText("", "");
        if (!_lpSceneCurrent->canLeave()) return;
        _bChangingScene = true;
        // A window asked for by the scene being left would open over the next one.
        _requests.ClearOptions();
        _requests.ClearPlayerList();
        // A question the place asked is asked again when the player comes back.
        if (_lpHud->DismissYesNo()) _bMessageBoxShown = _lpHud->isAnyBoxOpen();
        _lpZoom->start(1.0f, 1.4f, 0, 1000, K_EASE_IN);
        startFadeOut(_lpSceneCurrent);
        // The next scene's pictures decode while this one fades out, instead of after the fade
        // on a black screen while its build waits for them. The same request the build makes
        // (which then finds it taken), after the scene index has moved on, so the preload
        // clean-up keeps what it asks for; also when that scene was preloaded last (the scene
        // to resume, which the loading scene preloads).
        Loader::LoadChangeTarget(szSceneName);
        if (_bWalkSound || bWalkSound) {
            _lpSceneCurrent->PlayWalkSound();
            _bWalkSound = false;
        }
        _names.BeginChange(szSceneName, szAdditionalName);
        return;
    }

    // The first scene of the run is built at once.
    Loader::SetIndiceScene();
    EScene* lpScene = nullptr;
    if (!CreateScene(szSceneName, szAdditionalName, this, &lpScene)) return;
    _names.StartAt(szSceneName, szAdditionalName);
    _lpSceneCurrent = lpScene;
    if (lpScene->isGameScene()) {
        StoreLastScene();
        _lpNotebook->SaveDiary();
        // The disk's flushes are not the first frame's: written on the profile's own thread.
        SaveProfileInBackground();
    }
    _bChangingScene = false;
    WatchArrival(true);
    ReapplyModes();
}

void ESceneDirector::SwitchScene() {
    KPlatform::writeLog("ESceneDirector::Logic() -> Closing current scene");
    EScene* lpOld = _lpSceneCurrent;
    const std::string oldName = lpOld->GetName();
    lpOld->Close();
    EObjectContainer::CleanUpScene(oldName.c_str());
    _lpSceneSequencer->PurgeScene(oldName);
    _lpSceneSequencer->Purge();
    _lpSceneCurrent = nullptr;
    delete lpOld;
    // The HUD stays during the fade-out: a panel or a question opened from it since the change
    // began belongs to the place left. Over the next place (the menu has no HUD to close them)
    // it would take every click.
    CloseNotebook();
    CloseMap();
    if (_lpHud->DismissYesNo()) _bMessageBoxShown = _lpHud->isAnyBoxOpen();

    _names.FinishChange();
    EScene* lpScene = nullptr;
    const bool bBuilt = CreateScene(_names.current(), _names.additional(), this, &lpScene);
    K_ASSERT(bBuilt && lpScene != nullptr);
    _lpSceneCurrent = lpScene;
    if (lpScene->isGameScene()) {
        _lpNotebook->SaveDiary();
        StoreLastScene();
        // The frame after the fade does not wait for the disk's flushes.
        SaveProfileInBackground();
    } else {
        // A scene without the bar (the menu) has no use for an item taken from the bar during
        // the fade-out: it goes back.
        ReleaseHandItem();
    }
    _bChangingScene = false;
    WatchArrival(true);
    ReapplyModes();
}

// ---- A scene that could not be loaded -------------------------------------------------------

void ESceneDirector::NoteUnreadableScene(const char* szSceneName, const char* szPath) {
    KPlatform::writeLog("ESceneDirector: the scene %s could not be loaded from %s, ERROR", szSceneName ? szSceneName : "",
                        szPath ? szPath : "");
    _szUnreadableScene = szSceneName ? szSceneName : "";
    _szUnreadableScenePath = szPath ? szPath : "";
}

void ESceneDirector::ServeUnreadableScene() {
    const std::string name = std::move(_szUnreadableScene);
    const std::string path = std::move(_szUnreadableScenePath);
    _szUnreadableScene.clear();
    _szUnreadableScenePath.clear();
    // The file's name below the data folder, as the pak knows it.
    const std::string dataPath = KPlatform::getDataPath() ? std::string(KPlatform::getDataPath()) + "/" : "";
    const std::string shown = path.compare(0, dataPath.size(), dataPath) == 0 ? path.substr(dataPath.size()) : path;

    const bool bVignette = _lpVignetteCurrent && _lpVignetteCurrent->GetName() == name;
    const bool bMiniGame = _lpMiniGameScene && _lpMiniGameScene->GetName() == name;
    const bool bScene = !bVignette && !bMiniGame && _lpSceneCurrent && _lpSceneCurrent->GetName() == name;
    if (!bVignette && !bMiniGame && (!bScene || _bChangingScene)) {
        // Noted while the player was leaving it: the player is not there to go back from it.
        KPlatform::writeLog("ESceneDirector: the scene %s that could not be loaded is being left", name.c_str());
        return;
    }
    // Back leads to the previous scene, unless that is the one the player just went back from.
    const bool bBackRound = !_szWentBackFrom.empty() && _szWentBackFrom == _names.previous();
    const bool bCanGoBack = bVignette || bMiniGame ||
                            (bScene && _names.previous()[0] != 0 && name != _names.previous() && !bBackRound);
    if (!AskResourceErrorBackOrQuit(shown.c_str(), bCanGoBack)) {
        KPlatform::writeLog("ESceneDirector: the player quits after the scene %s could not be loaded", name.c_str());
        if (KWindow* lpWindow = KPlatform::getCurrentWindow()) lpWindow->setQuit(true);
        return;
    }
    KPlatform::writeLog("ESceneDirector: the player goes back after the scene %s could not be loaded", name.c_str());
    if (bVignette) {
        CloseVignette();
    } else if (bMiniGame) {
        CloseMiniGame();
    } else if (bScene) {
        const std::string back = _names.previous();
        GoToScene(back.c_str(), "", false);
        _szWentBackFrom = name;
    }
}

// ---- Close-ups -----------------------------------------------------------------------------

void ESceneDirector::GoToVignette(const char* szSceneName, const char* szAdditionalName) {
    KPlatform::writeLog("GoToVignette(%s,%s,%d", szSceneName ? szSceneName : "(null)",
                        szAdditionalName ? szAdditionalName : "(null)", 1);
    K_ASSERT(szSceneName != nullptr);
    K_ASSERT(szSceneName[0] != 0);
    if (_lpVignetteCurrent && _lpVignetteCurrent->GetName() == szSceneName) {
        KPlatform::writeLog("ESceneDirector::GoToVignette return -> szSceneName == _lpVignetteCurrent->GetName()");
        return;
    }
    EScene* lpScene = nullptr;
    const bool bBuilt = CreateScene(szSceneName, szAdditionalName ? szAdditionalName : "", this, &lpScene);
    K_ASSERT(bBuilt && lpScene != nullptr);
    K_ASSERT(_lpVignetteCurrent == nullptr);
    _lpVignetteCurrent = lpScene;
    lpScene->SetVignetteMode(true);
    ReapplyModes();
}

void ESceneDirector::CloseVignette() {
    if (!_lpVignetteCurrent) {
        KPlatform::writeLog("Close vignette not existing");
        return;
    }
    startFadeOut(_lpVignetteCurrent);
    PlayUniverseMusic(_lpSceneCurrent);
    _bClosingVignette = true;
}

void ESceneDirector::FinishCloseVignette() {
    EScene* lpVignette = _lpVignetteCurrent;
    const std::string name = lpVignette->GetName();
    lpVignette->Close();
    _bClosingVignette = false;
    EObjectContainer::CleanUpScene(name.c_str());
    _lpSceneSequencer->PurgeScene(name);
    _lpVignetteCurrent = nullptr;
    delete lpVignette;
    // The scene shows what changed in the close-up.
    if (_lpSceneCurrent) _lpSceneCurrent->Init();
}

// ---- Mini-games ----------------------------------------------------------------------------

void ESceneDirector::GoToMiniGame(const char* szGameName, ESceneMiniGame* lpMiniGame, const char* szSceneName) {
    if (!szGameName) szGameName = "";
    if (!szSceneName) szSceneName = "minijeu";
    KPlatform::writeLog("ESceneDirector::GoToMiniGame(szGameName=%s, szSceneName=%s)", szGameName, szSceneName);
    _bLoading = true;
    CloseNotebook();
    CloseMap();
    if (_lpSceneCurrent && _lpSceneCurrent->_lpSoundDesign) _lpSceneCurrent->_lpSoundDesign->stopStream();
    ClearInfoTexts();

    K_ASSERT(lpMiniGame != nullptr);
    EMiniGameHost* lpHost = lpMiniGame->CreateHost(this);
    K_ASSERT(lpHost != nullptr);
    lpHost->SetName(szSceneName);
    lpHost->SetAdditionalName(szGameName);
    const std::string path = KPlatform::makeDataPath((std::string(szSceneName) + ".scn").c_str());
    if (!lpHost->parseSceneFile(path.c_str())) lpHost->NoteDamagedFile();
    lpHost->SetUniverse(_lpSceneCurrent ? _lpSceneCurrent->GetUniverse() : "none");

    if (strcmp(szSceneName, "poltergeist") == 0) {
        lpHost->SetSkipBarOnly();
        SetMusic(4, false);
    } else {
        for (const UniverseMusic& music : kUniverseMusic)
            if (lpHost->GetUniverse() == music.szUniverse) SetMusic(music.nMiniGame, false);
    }
    _lpSceneSequencer->Purge();
    lpHost->Init();
    SetMousePointer(POINTER_POINT);
    StartFadeIn(lpHost);
    K_ASSERT(_lpMiniGameScene == nullptr);
    _lpMiniGameScene = lpHost;
}

void ESceneDirector::CloseMiniGame() {
    if (!_lpMiniGameScene) return;
    _bClosingMiniGame = true;
    startFadeOut(_lpMiniGameScene);
    PlayUniverseMusic(_lpSceneCurrent);
}

void ESceneDirector::FinishCloseMiniGame() {
    KPlatform::writeLog("ESceneDirector::Logic() -> Closing minigame");
    _bClosingMiniGame = false;
    EScene* lpHost = _lpMiniGameScene;
    const std::string name = lpHost->GetName();
    const std::string game = lpHost->GetAdditionalName();
    lpHost->Close();
    EObjectContainer::CleanUpScene(name.c_str());
    _lpSceneSequencer->PurgeScene(name);
    _lpSceneSequencer->Purge();

    // Only a mini-game's host is ever opened as the mini-game scene.
    const bool bWon = static_cast<EMiniGameHost*>(lpHost)->CloseWithResult();
    if (_lpVignetteCurrent) {
        _lpVignetteCurrent->MiniGameDone(game, bWon);
    } else if (_lpSceneCurrent) {
        _lpSceneCurrent->MiniGameDone(game, bWon);
        StartFadeIn(_lpSceneCurrent);
        _lpSceneCurrent->PlaySoundDesign();
    }
    _lpMiniGameScene = nullptr;
    delete lpHost;
}

// ---- Music ---------------------------------------------------------------------------------

void ESceneDirector::SetMusic(int nMusic, bool bImmediate) {
    if (nMusic == _nMusic) return;
    if (nMusic == 0) {
        _lpMusicArranger->_szPending.clear();
        _lpMusicArranger->Stop(bImmediate);
    } else if (nMusic > 0 && nMusic < kMusicCount) {
        _lpMusicArranger->Play(kMusic[nMusic], false);
    }
    _nMusic = nMusic;
}

void ESceneDirector::PlayUniverseMusic(EScene* lpScene) {
    if (!lpScene) return;
    const std::string universe = lpScene->GetUniverse();
    for (const UniverseMusic& music : kUniverseMusic)
        if (universe == music.szUniverse) return SetMusic(music.nScene, false);
    if (universe == "none" && _nMusic != 0) {
        _lpMusicArranger->_szPending.clear();
        _lpMusicArranger->Stop(false);
        _nMusic = 0;
    }
}

// ---- Diary ---------------------------------------------------------------------------------

void ESceneDirector::ShowDiary(bool bShow) {
    PlaySample("book_pageturn");
    if (bShow) {
        if (!_lpNotebook->IsOpen(ENotebook::kPageDiary)) PlaySample("book_pageturn");
        _lpNotebook->ShowDiaryPage();
    } else {
        if (_lpNotebook->IsShown()) PlaySample("book_pageturn");
        _lpNotebook->HideDiaryPage();
    }
}
