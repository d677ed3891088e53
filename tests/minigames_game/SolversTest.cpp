// Every game of the factory table hosted by the harness on three seeds and won by the shared
// solvers' clicks and drags, never by a skip; and the harness attached to a game the running
// game hosts itself, as a story test attaches to it.
#include <gtest/gtest.h>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/minigames/EMiniJeuPiano.h"
#include "game/minigames/SceneMiniJeu.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/MiniGameSolvers.h"
#include "tests/support/solvers/Match3Planner.h"

namespace {

using minigameharness::HarnessOptions;
using minigameharness::MiniGameHarness;

// The factory's entries (39, the test bench, has no winning move: it is checked apart).
const int kEntries[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                        19, 20, 21, 22, 23, 24, 25, 30, 31, 32, 35, 36, 37, 38};

const uint32_t kSeeds[] = {3u, 101u, 20261214u};

// Long frames keep the table fast; the games whose timing needs shorter ones get them.
double frameMsOf(int nEntry) {
    switch (nEntry) {
        case 37: return 1000.0 / 60;  // the ghost moves on between the pointer's frames
        default: return 100;
    }
}

class SolveEveryEntry : public ::testing::TestWithParam<int> {};

TEST_P(SolveEveryEntry, WonByItsMovesOnThreeSeeds) {
    const int nEntry = GetParam();
    const EMiniJeuFactory::Entry* lpEntry = EMiniJeuFactory::Find(nEntry);
    ASSERT_NE(lpEntry, nullptr);
    EXPECT_NE(minigamesolvers::forEntry(nEntry), nullptr);
    EXPECT_EQ(minigamesolvers::forName(lpEntry->szGameName), minigamesolvers::forEntry(nEntry))
        << lpEntry->szGameName;
    HarnessOptions o;
    o.nEntry = nEntry, o.nSeed = kSeeds[0], o.fFrameMs = frameMsOf(nEntry);
    MiniGameHarness h(o);  // one running game, the entry hosted again for each seed
    for (uint32_t nSeed : kSeeds) {
        SCOPED_TRACE(testing::Message() << "entry " << nEntry << " seed " << nSeed);
        if (nSeed != kSeeds[0]) h.launch(nEntry, nSeed);
        ASSERT_NE(h.game(), nullptr);
        EXPECT_EQ(minigamesolvers::forHosted(h), minigamesolvers::forEntry(nEntry));
        ASSERT_TRUE(minigamesolvers::solve(h));
        EXPECT_LT(h.game()->GetHintLevel(), MINIJEU_HINT_SKIP);  // no skip, neither zone nor dialog
        ASSERT_TRUE(h.finish());
        EXPECT_EQ(h.doneResult(), 1);
        EXPECT_EQ(h.doneGame(), lpEntry->szGameName);
    }
}

INSTANTIATE_TEST_SUITE_P(FactoryTable, SolveEveryEntry, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return "Entry" + std::to_string(info.param); });

TEST(Solvers, TheTestBenchHasNoWinningMoveAndStaysOpen) {
    MiniGameHarness h({.nEntry = 39, .fFrameMs = 50});
    EXPECT_FALSE(minigamesolvers::solve(h));
    EXPECT_EQ(h.state(), MINIJEU_STATE_PLAYING);
}

TEST(Solvers, NamesOfTheStoryAndUnknownOnes) {
    using namespace minigamesolvers;
    EXPECT_EQ(forName("livingroom_box"), &solveJigsaw);
    EXPECT_EQ(forName("livingroom_piano"), &solvePiano);
    EXPECT_EQ(forName("geisha"), &solveMatch3);
    EXPECT_EQ(forName("EMiniJeuCuts"), &solveMissingParts);
    EXPECT_EQ(forName("EMinijeuStone"), &solvePropositions);
    EXPECT_EQ(forName("fresco3"), &solvePhotoComp);
    EXPECT_EQ(forName("no such game"), nullptr);
    EXPECT_EQ(forEntry(33), nullptr);
    EXPECT_EQ(forEntry(0), nullptr);
}

// A game the running game hosts by itself (not through the harness): the harness attaches
// to it, the solver wins it and the result reaches the scene below.
TEST(Solvers, AnAttachedHarnessWinsTheGameTheDirectorHosts) {
    gamedriver::Options options;
    options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
    options.players = {"Ada"};
    options.fFrameMs = 50;
    gamedriver::GameDriver game(options);
    game.start();
    game.director()->GoToScene("pirate", "", false);
    ASSERT_TRUE(game.runUntilScene("pirate"));
    game.director()->GoToMiniGame("livingroom_piano", new EMiniJeuPiano(), "minijeu");
    {
        MiniGameHarness h(game);
        EXPECT_TRUE(h.attached());
        ASSERT_NE(h.as<EMiniJeuPiano>(), nullptr);
        EXPECT_EQ(minigamesolvers::forName("livingroom_piano"), minigamesolvers::forHosted(h));
        ASSERT_TRUE(minigamesolvers::solve(h));
        ASSERT_TRUE(h.finish());
        EXPECT_EQ(h.doneResult(), 1);
        EXPECT_EQ(h.doneGame(), "livingroom_piano");
    }
    EXPECT_EQ(game.director()->getMiniGameScene(), nullptr);
    EXPECT_TRUE(game.running());
    game.frame(3);  // the driver goes on after the harness
}

// ---- The match-three model

minigamesolvers::match3::Board board(const std::vector<std::string>& rows) {
    minigamesolvers::match3::Board b;
    b.nRows = int(rows.size()), b.nColumns = int(rows[0].size());
    for (const std::string& row : rows)
        for (char ch : row) b.cells.push_back(int8_t(ch == '.' ? -1 : ch - '1'));
    return b;
}

TEST(Match3Model, SlidesFallsAndChainedLines) {
    using namespace minigamesolvers::match3;
    struct Case {
        const char* szName;
        std::vector<std::string> before;
        Move move;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        // A swap that makes a row of three.
        {"row", {".....", "11.1.", "23452"}, {1, 3, -1}, {".....", ".....", "23452"}},
        // A symbol slid off a ledge falls, and lands in a column of three.
        {"fall", {"1....", "2....", "31...", "41..."}, {0, 0, 1}, {".....", "2....", "3....", "4...."}},
        // A line gone lets the symbols above fall into a second line.
        {"chain", {".....", "..22.", "31211", "45454"}, {2, 1, 1}, {".....", ".....", "3....", "45454"}},
        // Off the board, an empty cell, or like symbols: no slide.
        {"edge", {"12", "21"}, {0, 1, 1}, {}},
        {"empty", {".1", "21"}, {0, 0, 1}, {}},
        {"alike", {"11", "22"}, {0, 0, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Board b = board(c.before);
        const bool bApplied = apply(b, c.move);
        EXPECT_EQ(bApplied, !c.after.empty());
        if (bApplied) { EXPECT_TRUE(b == board(c.after)); }
    }
}

TEST(Match3Model, APlanClearsTheBoardAboveTheLine) {
    using namespace minigamesolvers::match3;
    Board b = board({".....", ".....", ".....", "1.2..", "21323", "13233", "45454"});
    std::vector<Move> moves = plan(b, 2);
    ASSERT_FALSE(moves.empty());
    for (const Move& m : moves) ASSERT_TRUE(apply(b, m));
    EXPECT_TRUE(cleared(b, 2));
    EXPECT_TRUE(plan(b, 2).empty());  // nothing to do on a cleared board
}

}  // namespace
