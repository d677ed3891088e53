/*
 * Drives the island scenes for tests. Each action (entering a scene, clicking an object, using or
 * combining items, winning a puzzle) first asserts that the driver accepted it, then settles.
 * Settling runs frames until the game is idle, and record samples the sequencer's running talk
 * step on every frame. The heard_ log built this way is what heard searches, so a line spoken only
 * outside settle or runUntilScene is never captured. shown reads visibility from the open vignette
 * when there is one, otherwise from the current scene.
 */
#include "tests/island/IslandDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/KGame.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneSequencer.h"
#include "game/scene/ESequenceTalk.h"
#include "game/scene/SceneObjectImage.h"
#include "game/minigames/EMiniJeuBase.h"

namespace islandtest {

// Appends the running talk step's text only when it differs from the last entry, so a line held on
// screen for many frames is stored once. The same line spoken twice in a row also collapses into
// one entry.
void Island::record() {
    ESceneDirector* lpDirector = game_.director();
    ESceneSequencer* lpSequencer = lpDirector ? lpDirector->_lpSceneSequencer : nullptr;
    auto* lpTalk = lpSequencer ? dynamic_cast<ESequenceTalk*>(lpSequencer->getRunningStep()) : nullptr;
    if (lpTalk && (heard_.empty() || heard_.back() != lpTalk->_szText)) heard_.push_back(lpTalk->_szText);
}

// Marks the test failed without stopping it when the game is not idle within nMaxFrames. record
// runs before the idle check, so the talk on the settling frame is caught too.
void Island::settle(int nMaxFrames) {
    const bool bIdle = game_.runUntil(
        [&] {
            record();
            return game_.isIdle();
        },
        nMaxFrames);
    EXPECT_TRUE(bIdle) << "the game did not settle in " << game_.sceneId();
}

bool Island::runUntilScene(const std::string& scene, int nMaxFrames) {
    return game_.runUntil(
        [&] {
            record();
            return game_.sceneId() == scene;
        },
        nMaxFrames);
}

// Waits through the driver's own runUntilScene, which records no talk; lines said during the
// transition are only seen once settle starts.
void Island::enter(const std::string& scene, const std::string& additional) {
    game_.director()->GoToScene(scene.c_str(), additional.c_str(), false);
    ASSERT_TRUE(game_.runUntilScene(scene)) << scene;
    settle();
}

void Island::click(const std::string& object) {
    ASSERT_TRUE(game_.clickObject(object)) << object << " in " << game_.sceneId();
    settle();
}

void Island::use(const std::string& item, const std::string& object) {
    ASSERT_TRUE(game_.useItemOn(item, object)) << item << " on " << object << " in " << game_.sceneId();
    settle();
}

void Island::combine(const std::string& held, const std::string& target) {
    ASSERT_TRUE(game_.combineItems(held, target)) << held << " with " << target;
    settle();
}

// The check on the director's mini-game scene makes a call with no puzzle open fail with the
// scene's id instead of at the skip.
void Island::winPuzzle() {
    ESceneDirector* lpDirector = game_.director();
    ASSERT_NE(lpDirector->_lpMiniGameScene, nullptr) << "no puzzle open over " << game_.sceneId();
    ASSERT_TRUE(game_.winMiniGameBySkip()) << "no puzzle closed from " << game_.sceneId();
    settle();
}

// Compares against the localized string when the game exists and resolves the id, otherwise
// against the id itself. heard_ holds displayed texts, so an id the game does not resolve matches
// only when the displayed text equals the id.
bool Island::heard(const char* szTextId) const {
    const char* szText = g_lpGame ? g_lpGame->getString(szTextId) : nullptr;
    const std::string text = szText ? szText : szTextId;
    return std::find(heard_.begin(), heard_.end(), text) != heard_.end();
}

// A vignette open over the scene takes precedence, so objects of the scene below it read as not
// shown while the vignette is open.
bool Island::shown(const std::string& object) {
    ESceneDirector* lpDirector = game_.director();
    EScene* lpScene = lpDirector && lpDirector->_lpVignetteCurrent ? lpDirector->_lpVignetteCurrent : game_.scene();
    SceneObjectImage* lpObject = lpScene ? lpScene->GetImageObject(object) : nullptr;
    return lpObject && lpObject->_bVisible;
}

// Appends the scene to start in and an empty additional name after the caller's values.
std::vector<std::pair<std::string, std::string>> profile(const std::string& scene,
                                                         std::vector<std::pair<std::string, std::string>> values) {
    values.push_back({"__lastscene__", scene});
    values.push_back({"__lastadditionalname__", ""});
    return values;
}

}  // namespace islandtest
