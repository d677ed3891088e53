#include "tests/house3/RoomsDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/KGame.h"
#include "engine/media/KSound.h"
#include "game/scene/EMusicBank.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneSequencer.h"
#include "game/scene/ESequenceTalk.h"
#include "game/scene/ESequenceVoiceOver.h"
#include "game/scene/SceneObjectImage.h"

namespace roomstest {

void Rooms::record() {
    ESceneDirector* lpDirector = game_.director();
    ESceneSequencer* lpSequencer = lpDirector ? lpDirector->_lpSceneSequencer : nullptr;
    ESequenceBase* lpStep = lpSequencer ? lpSequencer->getRunningStep() : nullptr;
    const char* szText = nullptr;
    if (auto* lpTalk = dynamic_cast<ESequenceTalk*>(lpStep)) szText = lpTalk->_szText;
    if (auto* lpVoiceOver = dynamic_cast<ESequenceVoiceOver*>(lpStep)) szText = lpVoiceOver->_szText;
    if (szText && (heard_.empty() || heard_.back() != szText)) heard_.push_back(szText);
}

void Rooms::settle(int nMaxFrames) {
    const bool bIdle = game_.runUntil(
        [&] {
            record();
            ESceneDirector* lpDirector = game_.director();
            return game_.isIdle() && !lpDirector->_bClosingVignette &&
                   (!lpDirector->_lpVignetteCurrent ||
                    lpDirector->_lpVignetteCurrent->_nFadeState == SCENEFADE_NONE);
        },
        nMaxFrames);
    EXPECT_TRUE(bIdle) << "the game did not settle in " << game_.sceneId();
}

bool Rooms::runUntilScene(const std::string& scene, int nMaxFrames) {
    return game_.runUntil(
        [&] {
            record();
            return game_.sceneId() == scene;
        },
        nMaxFrames);
}

void Rooms::enter(const std::string& scene, const std::string& additional) {
    game_.director()->GoToScene(scene.c_str(), additional.c_str(), false);
    ASSERT_TRUE(game_.runUntilScene(scene)) << scene;
    settle();
}

void Rooms::click(const std::string& object) {
    ASSERT_TRUE(game_.clickObject(object)) << object << " in " << game_.sceneId();
    settle();
}

void Rooms::use(const std::string& item, const std::string& object) {
    ASSERT_TRUE(game_.useItemOn(item, object)) << item << " on " << object << " in " << game_.sceneId();
    settle();
}

void Rooms::combine(const std::string& held, const std::string& target) {
    ASSERT_TRUE(game_.combineItems(held, target)) << held << " with " << target;
    settle();
}

void Rooms::winPuzzle() {
    ESceneDirector* lpDirector = game_.director();
    ASSERT_NE(lpDirector->_lpMiniGameScene, nullptr) << "no puzzle open over " << game_.sceneId();
    ASSERT_TRUE(game_.winMiniGameBySkip()) << "no puzzle closed from " << game_.sceneId();
    settle();
}

bool Rooms::heard(const char* szTextId) const {
    const char* szText = g_lpGame ? g_lpGame->getString(szTextId) : nullptr;
    const std::string text = szText ? szText : szTextId;
    return std::find(heard_.begin(), heard_.end(), text) != heard_.end();
}

bool Rooms::runUntilHeard(const char* szTextId, int nMaxFrames) {
    return game_.runUntil(
        [&] {
            record();
            return heard(szTextId);
        },
        nMaxFrames);
}

bool Rooms::shown(const std::string& object) {
    ESceneDirector* lpDirector = game_.director();
    EScene* lpScene = lpDirector && lpDirector->_lpVignetteCurrent ? lpDirector->_lpVignetteCurrent : game_.scene();
    SceneObjectImage* lpObject = lpScene ? lpScene->GetImageObject(object) : nullptr;
    return lpObject && lpObject->_bVisible;
}

std::vector<std::pair<std::string, std::string>> profile(const std::string& scene,
                                                         std::vector<std::pair<std::string, std::string>> values,
                                                         const std::string& additional) {
    values.push_back({"__lastscene__", scene});
    values.push_back({"__lastadditionalname__", additional});
    values.push_back({"minijeu_tuto_help", "1"});
    return values;
}

gamedriver::Options options() {
    gamedriver::Options options;
    options.fFrameMs = 50;
    return options;
}

std::pair<std::string, std::string> inventory(const std::vector<std::string>& items) {
    std::string value;
    for (const std::string& item : items) value += item + ",house,1,1;";
    return {"__inventory__", value};
}

bool Rooms::murmurPlaying(const char* szWorld) {
    KSound* lpStream = EMusicBank::getMusic((std::string("ghost_longvoice_") + szWorld).c_str());
    return lpStream && lpStream->isPlaying();
}

void Rooms::openCloseUp(const std::string& scene) {
    game_.director()->GoToVignette(scene.c_str(), "");
    settle();
}

}  // namespace roomstest
