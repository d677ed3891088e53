#include "tests/house4/UpstairsDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/KGame.h"
#include "game/player/ENotebook.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneSequencer.h"
#include "game/scene/ESequenceTalk.h"
#include "game/scene/SceneObjectImage.h"

namespace upstairstest {

namespace {
std::string textOf(const char* szTextId) {
    const char* szText = g_lpGame ? g_lpGame->getString(szTextId) : nullptr;
    return szText ? szText : szTextId;
}
}  // namespace

void Upstairs::startIn(const std::string& scene, Values values) {
    values.push_back({"__lastscene__", scene});
    values.push_back({"__lastadditionalname__", ""});
    values.push_back({"minijeu_tuto_help", "1"});
    ASSERT_TRUE(game_.startFromProfile(values)) << scene;
    settle();
}

void Upstairs::record() {
    ESceneDirector* lpDirector = game_.director();
    ESceneSequencer* lpSequencer = lpDirector ? lpDirector->_lpSceneSequencer : nullptr;
    auto* lpTalk = lpSequencer ? dynamic_cast<ESequenceTalk*>(lpSequencer->getRunningStep()) : nullptr;
    // Each talk step counts once, so a line said twice in a row is counted twice.
    if (lpTalk && lpTalk != lastTalk_) heard_.push_back(lpTalk->_szText);
    lastTalk_ = lpTalk;
}

void Upstairs::settle(int nMaxFrames) {
    const bool bIdle = game_.runUntil(
        [&] {
            record();
            ESceneDirector* lpDirector = game_.director();
            if (lpDirector && lpDirector->_bMessageBoxShown && !lpDirector->_bChangingScene)
                lpDirector->CloseMessageBox();
            return game_.isIdle();
        },
        nMaxFrames);
    EXPECT_TRUE(bIdle) << "the game did not settle in " << game_.sceneId();
    // A piece of the envelope opens the diary: a click beside the book closes it.
    ESceneDirector* lpDirector = game_.director();
    for (int i = 0; i < 3 && lpDirector->_lpNotebook && lpDirector->_lpNotebook->_bOpen; i++) {
        game_.clickAt(40, 400);
        game_.runFor(800);
    }
}

bool Upstairs::runUntilScene(const std::string& scene, int nMaxFrames) {
    return game_.runUntil(
        [&] {
            record();
            return game_.sceneId() == scene;
        },
        nMaxFrames);
}

void Upstairs::enter(const std::string& scene, const std::string& arrival) {
    game_.director()->GoToScene(scene.c_str(), arrival.c_str(), false);
    ASSERT_TRUE(game_.runUntilScene(scene)) << scene;
    settle();
}

void Upstairs::click(const std::string& object) {
    ASSERT_TRUE(game_.clickObject(object)) << object << " in " << game_.sceneId();
    settle();
}

void Upstairs::use(const std::string& item, const std::string& object) {
    ASSERT_TRUE(game_.useItemOn(item, object)) << item << " on " << object << " in " << game_.sceneId();
    settle();
}

bool Upstairs::puzzleOpen() { return game_.director()->_lpMiniGameScene != nullptr; }

void Upstairs::winPuzzle() {
    ASSERT_TRUE(puzzleOpen()) << "no puzzle open over " << game_.sceneId();
    ASSERT_TRUE(game_.winMiniGameBySkip()) << "no puzzle closed from " << game_.sceneId();
    settle();
}

void Upstairs::abandonPuzzle() {
    ASSERT_TRUE(puzzleOpen()) << "no puzzle open over " << game_.sceneId();
    game_.director()->CloseMiniGame();
    ASSERT_TRUE(game_.runUntil([&] { return !puzzleOpen(); }, 600));
    settle();
}

bool Upstairs::heard(const char* szTextId) const { return timesHeard(szTextId) > 0; }

int Upstairs::timesHeard(const char* szTextId) const {
    return static_cast<int>(std::count(heard_.begin(), heard_.end(), textOf(szTextId)));
}

bool Upstairs::shown(const std::string& object) {
    ESceneDirector* lpDirector = game_.director();
    EScene* lpScene = lpDirector && lpDirector->_lpVignetteCurrent ? lpDirector->_lpVignetteCurrent : game_.scene();
    SceneObjectImage* lpObject = lpScene ? lpScene->GetImageObject(object) : nullptr;
    return lpObject && lpObject->_bVisible;
}

gamedriver::Options options() {
    gamedriver::Options options;
    options.fFrameMs = 50;
    return options;
}

std::string inventory(const std::vector<std::string>& items) {
    std::string value;
    for (const std::string& item : items) value += item + ",house,0,1;";
    return value;
}

}  // namespace upstairstest
