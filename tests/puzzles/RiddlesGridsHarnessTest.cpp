// The games of this suite hosted by the director as the extras menu hosts them, played
// through the window stand-in with the clicks a player would make: won, lost where they can
// be lost, and skipped from the middle of a game.
#include <gtest/gtest.h>

#include <set>

#include "game/minigames/EMiniJeuSearchgrid.h"
#include "game/minigames/EMiniJeuSimonShark.h"
#include "game/minigames/EMiniJeuStones.h"
#include "game/minigames/EMiniJeuTresor.h"
#include "game/minigames/EMiniJeuUnscrew.h"
#include "game/minigames/EMiniJeuZenGarden.h"
#include "game/minigames/SceneMiniJeu.h"
#include "tests/puzzles/HarnessSteps.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/MiniGameSolvers.h"

namespace riddles_grids_harness_test {

using minigameharness::HarnessOptions;
using minigameharness::MiniGameHarness;
using harnesssteps::entry;
using harnesssteps::expectWonAndClosed;

EPoint centre(const EMiniJeuPart& p) { return EPoint(p._fX + p._fWidth / 2, p._fY + p._fHeight / 2); }

void clickAt(MiniGameHarness& h, const EPoint& p) { h.click(int(p.x), int(p.y)); }

TEST(HostedPuzzles, TheSafeOpensByItsWheelClicks) {
    MiniGameHarness h(entry(2, 1));
    EXPECT_TRUE(minigamesolvers::solveTresor(h));
    EXPECT_EQ(h.as<EMiniJeuTresor>()->_vWheel, (std::vector<int>{7, 3, 5, 1}));
    expectWonAndClosed(h);
    EXPECT_EQ(h.driver().global("mg_gameresolved_2"), "1");
}

TEST(HostedPuzzles, TheDigGridIsWonAtThePearlAndLostWhenTheDigsRunOut) {
    MiniGameHarness h(entry(3, 1));
    auto* s = h.as<EMiniJeuSearchgrid>();
    auto cellCentre = [s](int c, int r) {
        EPoint tl = s->_lpGrid->CellToPixel(c, r);
        return EPoint(tl.x + s->_lpGrid->_fCellWidth / 2, tl.y + s->_lpGrid->_fCellHeight / 2);
    };
    // Six digs away from the pearl lose the attempt; the next attempt buries it again.
    int pc = int(s->_ptPearl.x), pr = int(s->_ptPearl.y), nDug = 0;
    for (int c = 0; c < 9 && nDug < 6; c++)
        if (c != pc) clickAt(h, cellCentre(c, pr == 0 ? 1 : 0)), nDug++;
    EXPECT_EQ(h.state(), MINIJEU_STATE_FAILED);
    ASSERT_TRUE(h.runUntil([&] { return h.state() == MINIJEU_STATE_PLAYING; }));
    EXPECT_EQ(s->_nDigsLeft, 6);
    EXPECT_TRUE(minigamesolvers::solveSearchgrid(h));
    expectWonAndClosed(h);
}

TEST(HostedPuzzles, ABoughtHintGivesTheDigGridTwoMoreDigsAndANewAttempt) {
    MiniGameHarness h(entry(3, 1));
    auto* s = h.as<EMiniJeuSearchgrid>();
    h.click(260, 42);  // a dig in the first cell
    h.buyHint(1);
    EXPECT_EQ(s->GetHintLevel(), 1);
    EXPECT_EQ(s->_nDigsAllowed, 8);
    EXPECT_EQ(s->_nDigsLeft, 8);
    EXPECT_EQ(h.state(), MINIJEU_STATE_PLAYING);
}

class HostedPathMemory : public ::testing::Test {
protected:
    // Waits for the player's turn at the fixed frame time.
    static bool playerTurn(MiniGameHarness& h) {
        auto* s = h.as<EMiniJeuSimonShark>();
        return h.runUntil([s] { return !s->_bShowing && !s->StartVisible(); }, 3000);
    }
    static void pressStart(MiniGameHarness& h) {
        auto* s = h.as<EMiniJeuSimonShark>();
        ASSERT_TRUE(h.runUntil([s] { return !s->_lpStartButton->_bFading; }));
        clickAt(h, centre(*s->_lpStartButton));
    }
};

TEST_F(HostedPathMemory, WonByReplayingTheRoute) {
    // Eight shows of up to nine steps: a coarser fixed frame keeps the run short.
    HarnessOptions o = entry(5, 1);
    o.fFrameMs = 50;
    MiniGameHarness h(o);
    auto* s = h.as<EMiniJeuSimonShark>();
    pressStart(h);
    int nRepeats = 0;
    while (h.state() == MINIJEU_STATE_PLAYING && nRepeats < 8) {
        ASSERT_TRUE(playerTurn(h)) << nRepeats;
        const int n = s->_nLength;  // the last click lengthens the route
        for (int i = 0; i <= n; i++) clickAt(h, centre(*s->_vSequence[i]));
        nRepeats++;
    }
    EXPECT_EQ(nRepeats, 8);
    expectWonAndClosed(h);
}

TEST_F(HostedPathMemory, AWrongCrossingLosesTheAttemptAndStartComesBack) {
    MiniGameHarness h(entry(5, 1));
    auto* s = h.as<EMiniJeuSimonShark>();
    pressStart(h);
    ASSERT_TRUE(playerTurn(h));
    clickAt(h, centre(*s->_vSequence[1]));
    EXPECT_EQ(h.state(), MINIJEU_STATE_FAILED);
    ASSERT_TRUE(h.runUntil([&] { return h.state() == MINIJEU_STATE_PLAYING; }));
    EXPECT_TRUE(s->StartVisible());
    EXPECT_FALSE(h.resolved());
}

TEST_F(HostedPathMemory, SkippedDuringTheShow) {
    MiniGameHarness h(entry(5, 1));
    auto* s = h.as<EMiniJeuSimonShark>();
    pressStart(h);
    ASSERT_TRUE(h.runUntil([s] { return s->_nShown >= 1; }));
    h.clickSkip();
    expectWonAndClosed(h);
}

TEST(HostedPuzzles, TheScrewGridIsWonByItsShortestFiftyTurns) {
    MiniGameHarness h(entry(7, 1));
    auto* u = h.as<EMiniJeuUnscrew>();
    int left[4] = {5, 10, 15, 20}, nTurns = 0;
    while (h.state() == MINIJEU_STATE_PLAYING && nTurns < 60) {
        int i = 0;
        for (; i < 4; i++)
            if (left[i] > 0 && u->_vScrews[i]->Position() < 9 && (i == 3 || u->_vScrews[i + 1]->Position() > 0)) break;
        ASSERT_LT(i, 4);
        const EPoint& p = u->_vSidePoints[i];
        h.rightClick(int(p.x) + 10, int(p.y) + 6);
        left[i]--, nTurns++;
    }
    EXPECT_EQ(nTurns, 50);
    expectWonAndClosed(h);
}

TEST(HostedPuzzles, TheScrewGridSkippedMidGame) {
    MiniGameHarness h(entry(7, 1));
    auto* u = h.as<EMiniJeuUnscrew>();
    const EPoint& p = u->_vSidePoints[2];
    h.click(int(p.x) + 10, int(p.y) + 6);  // in: screw 3 goes out
    EXPECT_EQ(u->_vScrews[2]->Position(), 3);
    EXPECT_EQ(u->_vScrews[3]->Position(), 5);
    h.clickSkip();
    expectWonAndClosed(h);
}

struct PropositionCase {
    int entry;
    const char* flag;
};

void PrintTo(const PropositionCase& c, std::ostream* os) { *os << "entry " << c.entry; }

class HostedPropositions : public ::testing::TestWithParam<PropositionCase> {};

TEST_P(HostedPropositions, TheRightPropositionWinsOnSubmitAWrongOneLoses) {
    MiniGameHarness h(entry(GetParam().entry, 1));
    auto* p = h.as<EMiniJeuPropositions>();
    clickAt(h, centre(*p->_vPropositions[0]));
    EXPECT_EQ(p->Selected(), 0);
    h.clickSubmit();
    EXPECT_EQ(h.state(), MINIJEU_STATE_FAILED);
    ASSERT_TRUE(h.runUntil([&] { return h.state() == MINIJEU_STATE_PLAYING; }));
    EXPECT_EQ(p->Selected(), -1);
    EXPECT_TRUE(minigamesolvers::solvePropositions(h));
    EXPECT_EQ(p->Selected(), 2);
    expectWonAndClosed(h);
    EXPECT_EQ(h.driver().global(GetParam().flag), "1");
}

TEST_P(HostedPropositions, SkippedWithAChoiceMade) {
    MiniGameHarness h(entry(GetParam().entry, 1));
    auto* p = h.as<EMiniJeuPropositions>();
    clickAt(h, centre(*p->_vPropositions[1]));
    h.clickSkip();
    EXPECT_EQ(p->Selected(), 2);
    expectWonAndClosed(h);
}

INSTANTIATE_TEST_SUITE_P(BothSets, HostedPropositions,
                         ::testing::Values(PropositionCase{8, "mg_gameresolved_8"},
                                           PropositionCase{9, "mg_gameresolved_9"}),
                         [](const auto& info) { return info.param.entry == 8 ? "Stones" : "ZenGarden"; });

TEST(HostedPuzzles, TheSafeAndTheDigGridSkippedMidGame) {
    for (int n : {2, 3}) {
        MiniGameHarness h(entry(n, 1));
        h.click(326, 190);
        h.clickSkip();
        expectWonAndClosed(h);
    }
}

}  // namespace riddles_grids_harness_test
