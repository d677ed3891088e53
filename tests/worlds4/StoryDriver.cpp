#include "tests/worlds4/StoryDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/KGame.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneSequencer.h"
#include "game/scene/ESequenceTalk.h"
#include "game/scene/ESequenceVoiceOver.h"
#include "game/scene/SceneObjectImage.h"

namespace worlds4test {

void Story::start(const std::string& scene, Values values) {
    values.push_back({"__lastscene__", scene});
    values.push_back({"__lastadditionalname__", ""});
    values.push_back({"minijeu_tuto_help", "1"});
    ASSERT_TRUE(game_.startFromProfile(values)) << "the game did not reach " << scene;
    settle();
}

void Story::record() {
    ESceneDirector* lpDirector = game_.director();
    ESceneSequencer* lpSequencer = lpDirector ? lpDirector->_lpSceneSequencer : nullptr;
    ESequenceBase* lpStep = lpSequencer ? lpSequencer->getRunningStep() : nullptr;
    std::string line;
    if (auto* lpTalk = dynamic_cast<ESequenceTalk*>(lpStep)) line = lpTalk->_szText;
    if (auto* lpVoiceOver = dynamic_cast<ESequenceVoiceOver*>(lpStep)) line = lpVoiceOver->_szText;
    if (!line.empty() && (heard_.empty() || heard_.back() != line)) heard_.push_back(line);
}

void Story::settle(int nMaxFrames) {
    const bool bIdle = game_.runUntil(
        [&] {
            record();
            ESceneDirector* lpDirector = game_.director();
            return game_.isIdle() &&
                   (!lpDirector->_lpVignetteCurrent || lpDirector->_lpVignetteCurrent->_nFadeState == SCENEFADE_NONE);
        },
        nMaxFrames);
    EXPECT_TRUE(bIdle) << "the game did not settle in " << game_.sceneId();
}

bool Story::runUntil(const std::function<bool()>& condition, int nMaxFrames) {
    return game_.runUntil(
        [&] {
            record();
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

EScene* Story::closeUp() { return game_.director() ? game_.director()->_lpVignetteCurrent : nullptr; }

void Story::wonder(const std::string& target, const std::string& symbol1, const std::string& symbol2) {
    use("inv_inca_statuette", target);
    ASSERT_NE(closeUp(), nullptr) << "the statuette did not open on " << target;
    const std::pair<const char*, std::string> slots[] = {{"inca_statuette_slot1", symbol1},
                                                         {"inca_statuette_slot2", symbol2}};
    for (const auto& [szSlot, symbol] : slots) {
        const std::string wanted = "inca_statuette_symbol_" + symbol;
        if (value(szSlot) != wanted) click(value(szSlot));
        ASSERT_EQ(value(szSlot), wanted);
    }
    click("inca_statuette_eye_zone");
    ASSERT_TRUE(game_.runUntil([&] { return closeUp() == nullptr; }, 2000)) << "the close-up stayed open";
    settle();
}

bool Story::heard(const char* szTextId) const {
    const char* szText = g_lpGame ? g_lpGame->getString(szTextId) : nullptr;
    const std::string text = szText ? szText : szTextId;
    return std::find(heard_.begin(), heard_.end(), text) != heard_.end();
}

bool Story::shown(const std::string& object) {
    EScene* lpScene = closeUp() ? closeUp() : game_.scene();
    SceneObjectImage* lpObject = lpScene ? lpScene->GetImageObject(object) : nullptr;
    return lpObject && lpObject->_bVisible;
}

gamedriver::Options storyOptions() {
    gamedriver::Options options;
    options.fFrameMs = 100;
    return options;
}

std::string inventory(const std::vector<std::string>& items, const std::string& world) {
    std::string text;
    for (const std::string& item : items) text += item + "," + world + ",0,1;";
    return text;
}

}  // namespace worlds4test
