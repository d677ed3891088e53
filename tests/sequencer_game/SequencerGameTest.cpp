// The sequencer in the real game, through the game test driver: a talk that blocks the
// scene with a scene change queued behind it, and a tutorial box. A suite of its own: it
// draws through Mesa, whose leaks cannot be told from ours.
#include <gtest/gtest.h>

#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ESequenceTalk.h"
#include "game/sequencer/ETutoBox.h"
#include "tests/support/GameDriver.h"

namespace {

gamedriver::Options withPlayer() {
    gamedriver::Options options;
    options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
    options.players = {"Ada"};
    return options;
}

TEST(SequencerInGame, ATalkRunsUntilClickedThenTheSceneChangeQueuedBehindIt) {
    gamedriver::GameDriver game(withPlayer());
    game.start();
    game.director()->GoToScene("pirate", "", false);
    ASSERT_TRUE(game.runUntilScene("pirate"));
    game.runFor(300);

    ESceneSequencer* lpSequencer = game.director()->getSequencer();
    game.clearLog();
    lpSequencer->Talk(nullptr, 500, 300, "Ahoy there!", "", false, false, nullptr);
    lpSequencer->GotoScene(nullptr, "menu", "", false);
    game.runFor(1000);
    auto* lpTalk = dynamic_cast<ESequenceTalk*>(lpSequencer->getRunningStep());
    ASSERT_NE(lpTalk, nullptr);
    EXPECT_TRUE(game.logHas("ESceneSequencer::getNextSequence() return type 1"));
    EXPECT_TRUE(game.logHas("EFontBank: getFont('jancient22',-1)"));
    EXPECT_FALSE(lpTalk->_bLetInput);
    EXPECT_TRUE(lpTalk->_lpReading != nullptr) << "reading after the fade-in";

    // A click ends the reading; after the fade-out the scene change runs and its arrival
    // leaves the queue empty.
    game.clickAt(600, 400);
    ASSERT_TRUE(game.runUntilScene("menu", 200));
    EXPECT_TRUE(game.logHas("ESceneSequencer::getNextSequence() return type 11"));
    EXPECT_TRUE(lpSequencer->isQueueEmpty());
    EXPECT_EQ(lpSequencer->getRunningStep(), nullptr);
}

TEST(SequencerInGame, ATutorialBoxStepClosesOnAPress) {
    gamedriver::GameDriver game(withPlayer());
    game.start();
    game.director()->GoToScene("pirate", "", false);
    ASSERT_TRUE(game.runUntilScene("pirate"));
    game.runFor(300);
    ESceneSequencer* lpSequencer = game.director()->getSequencer();
    lpSequencer->Tutobox(nullptr, "Look around.", -1, -1, 0, 0);
    game.runFor(200);
    ASSERT_NE(ETutoBox::Shown(), nullptr);
    game.clickAt(900, 100);
    game.runFor(500);
    EXPECT_EQ(ETutoBox::Shown(), nullptr);
    EXPECT_TRUE(lpSequencer->isQueueEmpty());
}

}  // namespace
