// The table's one test: a row's game hosted from its factory entry and played to its end.
#include <gtest/gtest.h>

#include <string>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "tests/puzzles/PuzzleTable.h"
#include "tests/support/MiniGameHarness.h"

namespace puzzletable {

using minigameharness::HarnessOptions;

TEST_P(HostedPuzzle, PlaysToItsEnd) {
    const PuzzleRow& row = GetParam();
    const EMiniJeuFactory::Entry* lpEntry = EMiniJeuFactory::Find(row.nEntry);
    ASSERT_NE(lpEntry, nullptr) << "no factory entry " << row.nEntry;
    HarnessOptions options = entry(row.nEntry, row.nSeed);
    options.fFrameMs = row.fFrameMs;
    MiniGameHarness h(options);
    EMiniJeuBase* g = h.game();
    ASSERT_NE(g, nullptr);
    // Runs a row's optional moves and reports whether the test may go on; a fatal assertion inside
    // the moves only returns from them, so every step's result is checked before the next step.
    auto step = [&](const Moves& moves) {
        if (moves) moves(h);
        return !HasFatalFailure();
    };

    if (row.lose) {
        if (!step(row.lose)) return;
        EXPECT_EQ(h.state(), MINIJEU_STATE_FAILED) << "the attempt was not lost";
        // The lost attempt's end screen gets at most nRetryFrames frames to hand back a playing
        // state.
        ASSERT_TRUE(h.runUntil([&] { return h.state() == MINIJEU_STATE_PLAYING; }, row.nRetryFrames))
            << "no next attempt";
        // The retry must run in the same game object that the harness hosted at the start.
        EXPECT_EQ(h.game(), g) << "the next attempt is another game";
        EXPECT_FALSE(h.resolved());
        // A lost attempt must not leave the entry's won flag at "1".
        EXPECT_NE(h.driver().global(EMiniJeuBase::WonFlagKey(row.nEntry).c_str()), "1") << "a loss counted as a win";
        if (!step(row.retried)) return;
    }
    if (!step(row.play)) return;

    switch (row.end) {
        case End::None:
            return;
        case End::Skip:
            h.clickSkip();
            EXPECT_EQ(g->GetHintLevel(), MINIJEU_HINT_SKIP);
            if (!step(row.skipped)) return;
            break;
        case End::Win:
            // win returns false when one of its moves could not be made, which stops the row here.
            ASSERT_TRUE(row.win(h)) << "a winning move could not be made";
            EXPECT_LT(g->GetHintLevel(), MINIJEU_HINT_SKIP) << "won through a skip";
            break;
    }
    // Rows whose game needs frames after the end before it stands resolved raise nSettleFrames
    // from its default of 0.
    EXPECT_TRUE(h.runUntil([&] { return h.resolved(); }, row.nSettleFrames)) << "not resolved";
    EXPECT_EQ(h.state(), MINIJEU_STATE_RESOLVED);
    if (!step(row.check)) return;
    // The win must reach the scene as result 1 under the game name in the factory entry.
    ASSERT_TRUE(h.finish()) << "the win did not reach the scene";
    EXPECT_EQ(h.doneResult(), 1);
    EXPECT_EQ(h.doneGame(), lpEntry->szGameName);
}

}  // namespace puzzletable
