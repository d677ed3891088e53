#include "tests/house2/LivingDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/KGame.h"
#include "game/player/ENotebook.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneSequencer.h"
#include "game/scene/ESequenceTalk.h"
#include "game/scene/ESequenceVoiceOver.h"
#include "game/scene/SceneObjectImage.h"
#include "game/scene/SceneObjectText.h"

namespace livingtest {

namespace {
EScene* front(gamedriver::GameDriver& game) {
    ESceneDirector* lpDirector = game.director();
    return lpDirector && lpDirector->_lpVignetteCurrent ? lpDirector->_lpVignetteCurrent : game.scene();
}
}  // namespace

void Living::record() {
    ESceneDirector* lpDirector = game_.director();
    ESceneSequencer* lpSequencer = lpDirector ? lpDirector->_lpSceneSequencer : nullptr;
    ESequenceBase* lpStep = lpSequencer ? lpSequencer->getRunningStep() : nullptr;
    std::string text;
    if (auto* lpTalk = dynamic_cast<ESequenceTalk*>(lpStep)) text = lpTalk->_szText;
    if (auto* lpVoice = dynamic_cast<ESequenceVoiceOver*>(lpStep)) text = lpVoice->_szText;
    if (!text.empty() && (heard_.empty() || heard_.back() != text)) heard_.push_back(text);
}

void Living::settle(int nMaxFrames) {
    for (int i = 0; i < 4; i++) {
        idle(nMaxFrames);
        ESceneDirector* lpDirector = game_.director();
        if (!lpDirector->_lpNotebook || !lpDirector->_lpNotebook->_bOpen) return;
        // A piece of the envelope opens the diary: a click beside the book closes it.
        game_.clickAt(40, 400);
        game_.runFor(800);
    }
}

void Living::idle(int nMaxFrames) {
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

bool Living::runUntilScene(const std::string& scene, int nMaxFrames) {
    return game_.runUntil(
        [&] {
            record();
            return game_.sceneId() == scene;
        },
        nMaxFrames);
}

void Living::enter(const std::string& scene, const std::string& additional) {
    game_.director()->GoToScene(scene.c_str(), additional.c_str(), false);
    ASSERT_TRUE(runUntilScene(scene)) << scene;
    settle();
}

void Living::click(const std::string& object) {
    ASSERT_TRUE(game_.clickObject(object)) << object << " in " << game_.sceneId();
    settle();
}

void Living::use(const std::string& item, const std::string& object) {
    ASSERT_TRUE(game_.useItemOn(item, object)) << item << " on " << object << " in " << game_.sceneId();
    settle();
}

void Living::combine(const std::string& held, const std::string& target) {
    ASSERT_TRUE(game_.combineItems(held, target)) << held << " with " << target;
    settle();
}

void Living::winPuzzle() {
    ASSERT_NE(game_.director()->_lpMiniGameScene, nullptr) << "no puzzle open over " << game_.sceneId();
    ASSERT_TRUE(game_.winMiniGameBySkip()) << "no puzzle closed from " << game_.sceneId();
    settle();
}

void Living::cancelPuzzle() {
    ESceneDirector* lpDirector = game_.director();
    ASSERT_NE(lpDirector->_lpMiniGameScene, nullptr) << "no puzzle open over " << game_.sceneId();
    ASSERT_TRUE(game_.runUntil([&] { return lpDirector->_lpMiniGameScene->_nFadeState == SCENEFADE_NONE; }, 600));
    ASSERT_TRUE(game_.clickObject("cancelzone"));
    ASSERT_TRUE(game_.runUntil([&] { return lpDirector->_lpMiniGameScene == nullptr; }, 2000));
    settle();
}

bool Living::heard(const char* szTextId) const {
    const char* szText = g_lpGame ? g_lpGame->getString(szTextId) : nullptr;
    const std::string text = szText ? szText : szTextId;
    return std::find(heard_.begin(), heard_.end(), text) != heard_.end();
}

bool Living::shown(const std::string& object) {
    EScene* lpScene = front(game_);
    SceneObjectImage* lpObject = lpScene ? lpScene->GetImageObject(object) : nullptr;
    return lpObject && lpObject->_bVisible;
}

bool Living::textShown(const std::string& object) {
    EScene* lpScene = front(game_);
    SceneObjectText* lpText = lpScene ? lpScene->GetTextObject(object) : nullptr;
    return lpText && lpText->isVisible();
}

gamedriver::Options longFrames() {
    gamedriver::Options options;
    options.fFrameMs = 100;
    return options;
}

Values endOfFirstChapter() {
    return {{"__mode_adventure__", "1"},
            {"__tutorial__", "0"},
            {"__reply_tutorial__", "1"},
            {"minijeu_tuto_help", "1"},
            {"task_out_firstvisit", "1"},
            {"task_house_hall_light", "1"},
            {"task_house_hall_escape_nathan", "1"},
            {"task_gethexagramme", "1"},
            {"task_house_openliving", "1"},
            {"task_house_findfirstghost", "0"},
            {"objective_house_contactyumanco", "0"},
            {"hall_tuto_guide", "1"},
            {"house_statuette_part_head2", "1"},
            {"__envelope__", "2"},
            {"__inventory__", inventory({"inv_house_zippo_empty", "inv_house_cordon", "inv_house_statuette_part_head2",
                                         "inv_house_knife", "inv_house_zippo_fluid"})}};
}

Values profile(const std::string& scene, Values values) {
    values.push_back({"__lastscene__", scene});
    values.push_back({"__lastadditionalname__", ""});
    return values;
}

std::string inventory(const std::vector<std::string>& items) {
    std::string value;
    for (const std::string& item : items) value += item + ",house,1,1;";
    return value;
}

}  // namespace livingtest
