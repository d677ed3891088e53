/*
 * Wins the open mini-game the way a player would, with its own moves: the step is opened in the
 * story's log, a harness and solver play the puzzle to its win, its texts are read at start and
 * end, and it must close with result 1 before the story settles again.
 */
#include <gtest/gtest.h>

#include "game/director/ESceneDirector.h"
#include "game/minigames/EMiniJeuBase.h"
#include "tests/playthrough/PlayThrough.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/MiniGameSolvers.h"

namespace playthrough {

void winByMoves(storytest::Story& story) {
    gamedriver::GameDriver& game = story.game();
    ASSERT_NE(game.director()->getMiniGameScene(), nullptr) << "no puzzle open over " << game.sceneId();
    const std::string step = "win the puzzle over " + game.sceneId() + " by its moves";
    story.beginStep(step);
    {
        minigameharness::MiniGameHarness puzzle(game);
        // Its texts read at its start and at its win, its title shown.
        story.readTexts();
        ASSERT_TRUE(minigamesolvers::solve(puzzle)) << "the puzzle over " << game.sceneId() << " was not won";
        // Only when the game reports its ending within 200 is it run 1000 longer and its end texts
        // read; otherwise that read is skipped.
        if (EMiniJeuBase* lpGame = puzzle.game(); lpGame && puzzle.runUntil([&] { return lpGame->IsEnding(); }, 200)) {
            puzzle.runFor(1000);
            story.readTexts();
        }
        ASSERT_TRUE(puzzle.finish()) << "the won puzzle over " << game.sceneId() << " did not close";
        EXPECT_EQ(puzzle.doneResult(), 1) << "the puzzle over " << game.sceneId();
    }
    // The harness's block closes before this, so settling starts only once the puzzle is closed.
    story.settle();
    story.endStep(step);
}

}  // namespace playthrough
