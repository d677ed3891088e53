#include "tests/support/StoryDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/KGame.h"
#include "game/player/ENotebook.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneSequencer.h"
#include "game/scene/ESequenceTalk.h"
#include "game/scene/ESequenceVoiceOver.h"
#include "game/scene/ETutoBox.h"
#include "game/scene/SceneObjectImage.h"
#include "game/scene/SceneObjectText.h"
#include "platform/window/TestHooks.h"

namespace storytest {

namespace {

bool diaryOpen(ESceneDirector* lpDirector) { return lpDirector->_lpNotebook && lpDirector->_lpNotebook->_bOpen; }

// A tutorial box or a message box waits for the player's answer.
bool waitsForPlayer(ESceneDirector* lpDirector) {
    const bool bBox = ETutoBox::_lpShown && !ETutoBox::_lpShown->_bClosing;
    return bBox || lpDirector->_bMessageBoxShown;
}

}  // namespace

void Story::start(const std::string& scene, Values values, const std::string& additional) {
    values.push_back({"minijeu_tuto_help", "1"});
    ASSERT_TRUE(game_.startFromProfile(profile(scene, std::move(values), additional))) << "the game did not reach "
                                                                                        << scene;
    settle();
    // The inventory bar slides in a moment after the first scene; the moves need it.
    game_.runUntil([&] { return game_.director()->isIHMShown(); }, 300);
}

void Story::listen() {
    ESceneDirector* lpDirector = game_.director();
    ESceneSequencer* lpSequencer = lpDirector ? lpDirector->_lpSceneSequencer : nullptr;
    ESequenceBase* lpStep = lpSequencer ? lpSequencer->getRunningStep() : nullptr;
    std::string line;
    if (auto* lpTalk = dynamic_cast<ESequenceTalk*>(lpStep)) line = lpTalk->_szText;
    if (auto* lpVoiceOver = dynamic_cast<ESequenceVoiceOver*>(lpStep)) line = lpVoiceOver->_szText;
    // Each step counts once, so a line said twice in a row is heard twice.
    if (!line.empty() && (lpStep != lastStep_ || heard_.empty() || heard_.back() != line)) heard_.push_back(line);
    lastStep_ = line.empty() ? nullptr : lpStep;
}

bool Story::idle() {
    ESceneDirector* lpDirector = game_.director();
    if (!lpDirector) return false;
    if (waitsForPlayer(lpDirector)) return true;
    EScene* lpCloseUp = lpDirector->_lpVignetteCurrent;
    const bool bBanner = lpDirector->_lpNotebook && lpDirector->_lpNotebook->getNewObjectiveBanner();
    return game_.isIdle() && (!lpCloseUp || lpCloseUp->_nFadeState == SCENEFADE_NONE) && !bBanner;
}

void Story::settle(int nMaxFrames) {
    for (int i = 0; i < 4; i++) {
        const bool bIdle = runUntil([&] { return idle(); }, nMaxFrames);
        EXPECT_TRUE(bIdle) << "the game did not settle in " << game_.sceneId();
        if (!bIdle || !diaryOpen(game_.director())) return;
        // A piece of an envelope opens the diary: a click beside the book closes it.
        game_.clickAt(40, 400);
        game_.runFor(800);
    }
}

bool Story::runUntil(const std::function<bool()>& condition, int nMaxFrames) {
    return game_.runUntil(
        [&] {
            listen();
            return condition();
        },
        nMaxFrames);
}

bool Story::runUntilScene(const std::string& scene, int nMaxFrames) {
    return runUntil([&] { return game_.sceneId() == scene && game_.scene()->_nFadeState == SCENEFADE_NONE; },
                    nMaxFrames);
}

void Story::enter(const std::string& scene, const std::string& additional) {
    game_.director()->GoToScene(scene.c_str(), additional.c_str(), false);
    ASSERT_TRUE(runUntilScene(scene)) << scene;
    settle();
}

void Story::escapeAndResume() {
    game_.pressKey(platform::window::testing::usage::kEscape, 3);
    ASSERT_TRUE(runUntilScene("menu"));
    const std::string scene = game_.global("__lastscene__");
    const std::string additional = game_.global("__lastadditionalname__");
    game_.director()->GoToScene(scene.c_str(), additional.c_str(), true);
    ASSERT_TRUE(runUntilScene(scene)) << scene;
}

void Story::restartAndResume() {
    game_.restart();
    ASSERT_TRUE(game_.running());
    game_.frame(5);
    game_.clickAt(512, 384);
    ASSERT_TRUE(runUntilScene("menu", 4000)) << "the menu did not open after the restart";
    const std::string scene = game_.global("__lastscene__");
    ASSERT_FALSE(scene.empty()) << "the profile says nowhere to resume";
    ASSERT_TRUE(game_.clickObject("but_play"));
    ASSERT_TRUE(runUntilScene(scene, 4000)) << "the game did not resume in " << scene;
    settle();
    game_.runUntil([&] { return game_.director()->isIHMShown(); }, 300);
}

void Story::click(const std::string& object) {
    ASSERT_TRUE(game_.clickObject(object)) << object << " in " << game_.sceneId();
    settle();
}

void Story::use(const std::string& item, const std::string& object) {
    ASSERT_TRUE(game_.useItemOn(item, object)) << item << " on " << object << " in " << game_.sceneId();
    settle();
}

void Story::combine(const std::string& held, const std::string& target) {
    ASSERT_TRUE(game_.combineItems(held, target)) << held << " with " << target;
    settle();
}

void Story::winPuzzle() {
    ASSERT_NE(game_.director()->_lpMiniGameScene, nullptr) << "no puzzle open over " << game_.sceneId();
    ASSERT_TRUE(game_.winMiniGameBySkip()) << "no puzzle closed from " << game_.sceneId();
    settle();
}

void Story::cancelPuzzle() {
    ESceneDirector* lpDirector = game_.director();
    ASSERT_NE(lpDirector->_lpMiniGameScene, nullptr) << "no puzzle open over " << game_.sceneId();
    ASSERT_TRUE(runUntil([&] { return lpDirector->_lpMiniGameScene->_nFadeState == SCENEFADE_NONE; }, 600));
    ASSERT_TRUE(game_.clickObject("cancelzone"));
    ASSERT_TRUE(runUntil([&] { return lpDirector->_lpMiniGameScene == nullptr; }, 2000));
    settle();
}

int Story::timesHeard(const char* szTextId) const {
    const char* szText = g_lpGame ? g_lpGame->getString(szTextId) : nullptr;
    const std::string text = szText ? szText : szTextId;
    return static_cast<int>(std::count(heard_.begin(), heard_.end(), text));
}

EScene* Story::closeUp() { return game_.director() ? game_.director()->_lpVignetteCurrent : nullptr; }

bool Story::shown(const std::string& object) {
    EScene* lpScene = closeUp() ? closeUp() : game_.scene();
    SceneObjectImage* lpObject = lpScene ? lpScene->GetImageObject(object) : nullptr;
    return lpObject && lpObject->_bVisible;
}

bool Story::textShown(const std::string& object) {
    EScene* lpScene = closeUp() ? closeUp() : game_.scene();
    SceneObjectText* lpText = lpScene ? lpScene->GetTextObject(object) : nullptr;
    return lpText && lpText->isVisible();
}

std::string Story::additional() { return game_.scene() ? game_.scene()->GetAdditionalName() : ""; }

std::string Story::arrival() { return game_.director() ? game_.director()->_szAdditionalName : ""; }

gamedriver::Options longFrames() {
    gamedriver::Options options;
    options.fFrameMs = 100;
    options.bWaitForLoaders = true;
    options.bPullSound = true;  // the voices end, and the lines waiting for them
    return options;
}

Values profile(const std::string& scene, Values values, const std::string& additional) {
    values.push_back({"__lastscene__", scene});
    values.push_back({"__lastadditionalname__", additional});
    return values;
}

std::string inventory(const std::vector<std::string>& items, const std::string& world) {
    std::string value;
    for (const std::string& item : items) value += item + "," + world + ",0,1;";
    return value;
}

}  // namespace storytest
