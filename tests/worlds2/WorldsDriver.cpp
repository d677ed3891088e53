/*
 * Helpers for world story tests driven through a GameDriver. They provide story options, check
 * whether a particle emitter is running or a talk step is showing a given line, build inventory
 * strings, use items, and go back through the menu to play again. Each check tolerates a missing
 * scene, director, sequencer or game by returning false.
 */
#include "tests/worlds2/WorldsDriver.h"

#include <gtest/gtest.h>


#include "engine/app/KGame.h"
#include "game/player/ENotebook.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneSequencer.h"
#include "game/scene/ESequenceTalk.h"
#include "game/scene/SceneObjectParticleEmitter.h"
#include "platform/window/TestHooks.h"

namespace worldstest {

gamedriver::Options storyOptions() { return storytest::longFrames(); }

bool emitterOn(gamedriver::GameDriver& game, const std::string& emitter) {
    // A missing scene or an unknown emitter gives false.
    SceneObjectParticleEmitter* lpEmitter = game.scene() ? game.scene()->GetEmitterObject(emitter) : nullptr;
    return lpEmitter && lpEmitter->_bRunning;
}

bool speaking(gamedriver::GameDriver& game, const char* szTextId) {
    ESceneDirector* lpDirector = game.director();
    ESceneSequencer* lpSequencer = lpDirector ? lpDirector->_lpSceneSequencer : nullptr;
    // Only a running step that is an ESequenceTalk counts.
    auto* lpTalk = lpSequencer ? dynamic_cast<ESequenceTalk*>(lpSequencer->getRunningStep()) : nullptr;
    const char* szText = g_lpGame ? g_lpGame->getString(szTextId) : nullptr;
    // The line is compared with the game's string for the id, or with the id itself when the game
    // has no such string.
    return lpTalk && std::string(lpTalk->_szText) == (szText ? szText : szTextId);
}

std::string inventory(const char* szWorld, const std::vector<const char*>& items) {
    std::string value;
    // Each item becomes "item,world,0,1;", so {"key"} in "w1" gives "key,w1,0,1;".
    for (const char* szItem : items) value += std::string(szItem) + "," + szWorld + ",0,1;";
    return value;
}

bool useItem(gamedriver::GameDriver& game, const std::string& item, const std::string& object) {
    return game.useItemOn(item, object);
}

void World::use(const std::string& item, const std::string& object) {
    // A failed ASSERT_TRUE returns from use, so settle runs only after a successful use.
    ASSERT_TRUE(useItem(game_, item, object)) << item << " on " << object << " in " << game_.sceneId();
    settle();
}

bool escapeAndPlayAgain(gamedriver::GameDriver& game) {
    game.pressKey(platform::window::testing::usage::kEscape, 3);
    // This returns false if the menu scene is not reached within 4000; otherwise it runs 300 more
    // and clicks the play button.
    if (!game.runUntilScene("menu", 4000)) return false;
    game.runFor(300);
    return game.clickObject("but_play");
}

}  // namespace worldstest
