/*
 * A developer scene that builds every id of the build-test list in turn. The constructor switches
 * the watchdog off, draws a first countdown of 0 to 119 and appends the ids to the static list.
 * Check reads the keys and sets the test flags. While the scene test runs, Draw alternates between
 * BuildNextScene, which creates the next scene and starts its fade-in, and DrawTestScene, which
 * draws it, counts down, fades it out and deletes it. Logic forwards to the scene under test. The
 * destructor frees that scene and turns the loader's preload and the watchdog back on.
 */
#include "game/director/debug/Scene_Debug_Preload.h"

#include "engine/core/KEasedValue.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "engine/render/KInputState.h"
#include "game/assets/KeyPresses.h"
#include "game/assets/EEmitterBank.h"
#include "game/assets/EImageBank.h"
#include "game/scene/EObjectContainer.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/EUtil.h"
#include "game/director/EWatchDog.h"
#include "game/assets/ThreadLoader.h"
#include "game/director/frontend/FrontEndHelpers.h"

const char* const Scene_Debug_Preload::kBuildTestIds[kBuildTestCount] = {
    "menu", "mode", "title", "title_splashscreen", "island_dive", "house_out", "house_out_car", "parvis", "hall",
    "house_hall", "halldoor", "corridor", "keyhole", "stairsdown", "house_livingroom", "house_livingroom_table",
    "house_livingroom_box", "house_livingroom_piano", "house_incabook", "house_diningroom", "closet", "kitchen",
    "basement", "basement_grid", "firstfloor", "room1", "house_room2", "house_room2_bedside", "house_room2_mirror",
    "bathroom", "bathroom_tub", "bathroom_cabinet", "house_atticdoor", "house_attic", "house_attic_pentacle",
    "island_beach", "island_cave", "island_creek", "vignette_island_safe", "japan_mainscreen", "japan_garden",
    "japan_bedroom", "inca_mainscreen", "inca_passage", "inca_stairs", "inca_final", "inca_autel",
    "vignette_inca_statuette", "middleage_mainscreen", "middleage_cloister", "middleage_stairs", "middleage_jail",
    "egypt_land", "egypt_shop", "egypt_mazeentry", "egypt_keyroom", "egypt_keyroom_zoom", "egypt_maze", "egypt_boat",
    "egypt_boatroom", "egypt_tomb", "egypt_tomb_connect", "hell_mainscreen", "hell_vale", "hell_styx", "hell_door",
    "vignette_spirit", "vignette_diningroom_clock", "vignette_diningroom_boat", "vignette_diningroom_book",
    "vignette_diningroom_lib", "vignette_diningroom_picture", "vignette_cinematic", "minigames"};

std::vector<std::string> Scene_Debug_Preload::_lstBuildTest;

namespace {
// The fade length in milliseconds, used for both fade-in and fade-out.
constexpr double kFadeMs = 100;
bool held(int nKey) { return keypresses::isDown(nKey); }
}  // namespace

Scene_Debug_Preload::Scene_Debug_Preload(ESceneDirectorServices* lpSceneDirector) : EScene(lpSceneDirector) {
    EWatchDog::_bEnabled = false;
    // With next between 0 and 32767, the countdown is 0 to 119 frames.
    _nCountdown = KRandom15::next() * 120 / 32768;
    for (const char* szId : kBuildTestIds) _lstBuildTest.emplace_back(szId);
}

Scene_Debug_Preload::~Scene_Debug_Preload() {
    if (_bSceneTest || _bMiniGameTest) KPlatform::writeLog("SCENE_DEBUG_PRELOAD: fin des tests");
    FreeTestScene();
    // This undoes F5, which cleared _bStarted.
    Loader::Current()._bStarted = true;
    EWatchDog::Start();
}

void Scene_Debug_Preload::FreeTestScene() {
    if (!_lpTestScene) return;
    // Queued sequencer steps are purged before the scene is closed and deleted.
    if (ESceneSequencer* lpSequencer = frontend::Sequencer()) lpSequencer->Purge();
    _lpTestScene->Close();
    delete _lpTestScene;
    _lpTestScene = nullptr;
}

void Scene_Debug_Preload::Close() {
    // The object container's entries under the last tested id are removed before the scene is
    // freed.
    if (!_szTestId.empty()) EObjectContainer::CleanUpScene(_szTestId.c_str());
    FreeTestScene();
}

void Scene_Debug_Preload::Check() {
    EScene::Check();
    // F4 or Escape is checked on every frame, even during a test; setting _bSceneTest makes the
    // destructor log the end of the tests.
    if (held(K_VK_F1 + 3) || held(K_VK_ESCAPE)) {
        _bSceneTest = true;
        if (SCENEDIRECTOR) SCENEDIRECTOR->GoToScene("menu", "", true);
        return;
    }
    // Zeroing the countdown lets the current scene start its fade-out on the next Draw once it has
    // faded in.
    if (held(K_VK_0)) {
        _nCountdown = 0;
        return;
    }
    if (held(K_VK_0 + 1)) {
        _bRandomOrder = true;
        return;
    }
    if (held(K_VK_0 + 2)) {
        _bRandomOrder = false;
        return;
    }
    // Once a test has started, the start keys are ignored.
    if (_bSceneTest || _bMiniGameTest) return;
    if (held(K_VK_F1 + 4)) {
        _bSceneTest = true;
        // F5 turns the loader's preload off for the rest of this scene's life.
        Loader::Current()._bStarted = false;
        KPlatform::writeLog("SCENE_DEBUG_PRELOAD: test de chargement de scene lancer, preload desactivé");
    } else if (held(K_VK_F1 + 5)) {
        _bSceneTest = true;
        KPlatform::writeLog("SCENE_DEBUG_PRELOAD: test de chargement de scene lancer");
    } else if (held(K_VK_F1 + 6)) {
        KPlatform::writeLog("SCENE_DEBUG_PRELOAD: test de chargement de minijeu lancer");
        _bMiniGameTest = true;
    }
}

void Scene_Debug_Preload::Logic() {
    EScene::Logic();
    if (_lpTestScene) _lpTestScene->Logic();
}

void Scene_Debug_Preload::Draw() {
    EScene::Draw();
    if (!_bSceneTest) return;
    if (_lpTestScene)
        DrawTestScene();
    else
        BuildNextScene();
}

void Scene_Debug_Preload::DrawTestScene() {
    EScene* lpScene = _lpTestScene;
    lpScene->Draw();
    // The countdown drops once per Draw, and so once per frame, but only after the fade-in has
    // finished.
    if (lpScene->_nFadeState == SCENEFADE_IN || _nCountdown > 0) {
        _nCountdown--;
        return;
    }
    if (lpScene->_nFadeState == SCENEFADE_NONE) {
        // The fade-out runs the opposite way to the fade-in: 1 to 0 for blend fades, 0 to 1
        // otherwise.
        lpScene->_nFadeState = SCENEFADE_OUT;
        if (lpScene->_bBlendFade)
            lpScene->_lpFadeOut->start(1, 0, 0, kFadeMs, K_EASE_IN);
        else
            lpScene->_lpFadeOut->start(0, 1, 0, kFadeMs, K_EASE_IN);
    } else if (lpScene->_lpFadeOut->isCompleted()) {
        // After the fade-out, the scene is deleted and the next Draw builds the next id. The new
        // wait is RandomFloat(30, 120) truncated to an int.
        lpScene->Close();
        delete lpScene;
        _lpTestScene = nullptr;
        _nCountdown = static_cast<int>(RandomFloat(30, 120));
    }
}

void Scene_Debug_Preload::BuildNextScene() {
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    if (!lpDirector || _lstBuildTest.empty()) return;
    lpDirector->ChangeCharacter(6);
    // Half the time, the scene index is set before the build.
    if (KRandom15::next() % 2 == 0) {
        KPlatform::writeLog("SCENE_DEBUG_PRELOAD: changement de scene schedulé");
        Loader::SetIndiceScene();
    }
    if (!_szTestId.empty()) EObjectContainer::CleanUpScene(_szTestId.c_str());
    if (ESceneSequencer* lpSequencer = frontend::Sequencer()) lpSequencer->Purge();
    const int nLength = static_cast<int>(_lstBuildTest.size());
    // In order, the index advances by one and wraps: with 74 ids, 73 + 1 gives 0. Since _nIndex
    // starts at 0, the first build in order is index 1, "mode".
    const int nNext = _bRandomOrder ? KRandom15::next() * nLength / 32768 : _nIndex + 1;
    _nIndex = nNext % nLength;
    _szTestId = _lstBuildTest[static_cast<size_t>(_nIndex)];
    KPlatform::writeLog("SCENE_DEBUG_PRELOAD: chargement de la scene: %s", _szTestId.c_str());
    // CreateScene stores the new scene in _lpTestScene, and the following lines use it directly.
    ESceneDirector::CreateScene(_szTestId.c_str(), "", lpDirector, &_lpTestScene);
    EScene* lpScene = _lpTestScene;
    lpScene->_nFadeState = SCENEFADE_IN;
    if (lpScene->_bBlendFade)
        lpScene->_lpFadeIn->start(0, 1, 0, kFadeMs, K_EASE_IN);
    else
        lpScene->_lpFadeIn->start(1, 0, 0, kFadeMs, K_EASE_IN);
    // The image, sound and emitter banks are purged only after the new scene is built.
    EImageBank::Purge();
    ESoundBank::Purge();
    EEmitterBank::Purge();
}
