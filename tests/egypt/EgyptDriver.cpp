#include "tests/egypt/EgyptDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/KGame.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneSequencer.h"
#include "game/scene/ESequenceTalk.h"
#include "game/scene/ESequenceVoiceOver.h"
#include "game/scene/SceneObjectImage.h"
#include "platform/window/TestHooks.h"

namespace egypttest {

namespace {
constexpr int kReadOnX = 512, kReadOnY = 110;
}  // namespace

void Egypt::start(const std::string& scene, Values values, const std::string& additional) {
    values.push_back({"__lastscene__", scene});
    values.push_back({"__lastadditionalname__", additional});
    values.push_back({"minijeu_tuto_help", "1"});
    ASSERT_TRUE(game_.startFromProfile(values)) << scene;
    settle();
    // The inventory bar slides in a moment after the first scene; the moves need it.
    game_.runUntil([&] { return game_.director()->isIHMShown(); }, 300);
}

void Egypt::listen() {
    ESceneDirector* lpDirector = game_.director();
    ESceneSequencer* lpSequencer = lpDirector ? lpDirector->_lpSceneSequencer : nullptr;
    ESequenceBase* lpStep = lpSequencer ? lpSequencer->getRunningStep() : nullptr;
    const char* szText = nullptr;
    if (auto* lpTalk = dynamic_cast<ESequenceTalk*>(lpStep)) szText = lpTalk->_szText;
    if (auto* lpVoiceOver = dynamic_cast<ESequenceVoiceOver*>(lpStep)) szText = lpVoiceOver->_szText;
    if (szText && (heard_.empty() || heard_.back() != szText)) heard_.push_back(szText);
}

void Egypt::settle(int nMaxFrames) {
    // A player reads a line and clicks on: after a few frames each line is clicked away, at a
    // point where no place of Egypt has an object.
    constexpr int kReadFrames = 5;
    const ESequenceBase* lpLastStep = nullptr;
    int nFramesOnStep = 0;
    for (int i = 0; i < nMaxFrames && game_.running(); i++) {
        listen();
        ESceneDirector* lpDirector = game_.director();
        ESceneSequencer* lpSequencer = lpDirector ? lpDirector->_lpSceneSequencer : nullptr;
        ESequenceBase* lpStep = lpSequencer ? lpSequencer->getRunningStep() : nullptr;
        if (lpSequencer && lpSequencer->isQueueEmpty() && !lpStep && !lpDirector->_bChangingScene &&
            !lpDirector->isTravellingItem() && game_.scene() && game_.scene()->_nFadeState == SCENEFADE_NONE)
            return;
        nFramesOnStep = lpStep == lpLastStep ? nFramesOnStep + 1 : 0;
        lpLastStep = lpStep;
        if (dynamic_cast<ESequenceTalk*>(lpStep) && nFramesOnStep >= kReadFrames) {
            game_.clickAt(kReadOnX, kReadOnY);
            nFramesOnStep = 0;
        } else {
            game_.frame();
        }
    }
    ADD_FAILURE() << "the game did not settle in " << game_.sceneId();
}

bool Egypt::runUntilScene(const std::string& scene, int nMaxFrames) {
    return game_.runUntil(
        [&] {
            listen();
            return game_.sceneId() == scene;
        },
        nMaxFrames);
}

void Egypt::enter(const std::string& scene, const std::string& additional) {
    game_.director()->GoToScene(scene.c_str(), additional.c_str(), false);
    // The director only renames a scene entered again under its own id.
    ASSERT_TRUE(game_.director()->_bChangingScene) << "already in " << scene;
    settle();
    ASSERT_EQ(game_.sceneId(), scene);
}

void Egypt::click(const std::string& object) {
    ASSERT_TRUE(game_.clickObject(object)) << object << " in " << game_.sceneId();
    settle();
}

void Egypt::use(const std::string& item, const std::string& object) {
    ASSERT_TRUE(game_.useItemOn(item, object)) << item << " on " << object << " in " << game_.sceneId();
    settle();
}

void Egypt::winPuzzle() {
    ASSERT_NE(game_.director()->_lpMiniGameScene, nullptr) << "no puzzle open over " << game_.sceneId();
    ASSERT_TRUE(game_.winMiniGameBySkip()) << "no puzzle closed from " << game_.sceneId();
    settle();
}

void Egypt::escapeAndResume() {
    game_.pressKey(platform::window::testing::usage::kEscape, 3);
    ASSERT_TRUE(game_.runUntilScene("menu"));
    const std::string scene = game_.global("__lastscene__");
    const std::string additional = game_.global("__lastadditionalname__");
    game_.director()->GoToScene(scene.c_str(), additional.c_str(), true);
    ASSERT_TRUE(runUntilScene(scene)) << scene;
}

bool Egypt::heard(const char* szTextId) const {
    const char* szText = g_lpGame ? g_lpGame->getString(szTextId) : nullptr;
    const std::string text = szText ? szText : szTextId;
    return std::find(heard_.begin(), heard_.end(), text) != heard_.end();
}

bool Egypt::shown(const std::string& object) {
    SceneObjectImage* lpObject = game_.scene() ? game_.scene()->GetImageObject(object) : nullptr;
    return lpObject && lpObject->_bVisible;
}

std::string Egypt::additional() { return game_.scene() ? game_.scene()->GetAdditionalName() : ""; }

std::string Egypt::arrival() { return game_.director() ? game_.director()->_szAdditionalName : ""; }

gamedriver::Options options() {
    gamedriver::Options options;
    options.fFrameMs = kFrameMs;
    return options;
}

std::string inventory(const std::vector<std::string>& items) {
    std::string value;
    for (const std::string& item : items) value += item + ",egypt,0,1;";
    return value;
}

}  // namespace egypttest
