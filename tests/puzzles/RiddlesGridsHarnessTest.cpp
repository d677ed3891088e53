// The games of this suite hosted by the director as the extras menu hosts them, played
// through the window stand-in with the clicks a player would make: won, lost where they can
// be lost, and skipped from the middle of a game: their rows of the puzzle table, and what a
// bought hint gives the dig grid.
#include <gtest/gtest.h>


#include "game/minigames/EMiniJeuSearchgrid.h"
#include "game/minigames/EMiniJeuSimonShark.h"
#include "game/minigames/EMiniJeuStones.h"
#include "game/minigames/EMiniJeuTresor.h"
#include "game/minigames/EMiniJeuUnscrew.h"
#include "game/minigames/EMiniJeuZenGarden.h"
#include "game/minigames/SceneMiniJeu.h"
#include "tests/puzzles/PuzzleTable.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/MiniGameSolvers.h"

namespace riddles_grids_harness_test {

using namespace puzzletable;  // the table (its rows, its test) and the harness

EPoint centre(const EMiniJeuPart& p) { return EPoint(p._fX + p._fWidth / 2, p._fY + p._fHeight / 2); }

void clickAt(MiniGameHarness& h, const EPoint& p) { h.click(int(p.x), int(p.y)); }

// ---- Dig grid

EPoint digCell(MiniGameHarness& h, int c, int r) {
    auto* s = h.as<EMiniJeuSearchgrid>();
    EPoint tl = s->_lpGrid->CellToPixel(c, r);
    return EPoint(tl.x + s->_lpGrid->_fCellWidth / 2, tl.y + s->_lpGrid->_fCellHeight / 2);
}

// Six digs away from the pearl lose the attempt.
void digAwayFromThePearl(MiniGameHarness& h) {
    auto* s = h.as<EMiniJeuSearchgrid>();
    int pc = int(s->_ptPearl.x), pr = int(s->_ptPearl.y), nDug = 0;
    for (int c = 0; c < 9 && nDug < 6; c++)
        if (c != pc) clickAt(h, digCell(h, c, pr == 0 ? 1 : 0)), nDug++;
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

// ---- Path memory

// Waits for the player's turn at the fixed frame time.
bool playerTurn(MiniGameHarness& h) {
    auto* s = h.as<EMiniJeuSimonShark>();
    return h.runUntil([s] { return !s->_bShowing && !s->StartVisible(); }, 3000);
}

void pressStart(MiniGameHarness& h) {
    auto* s = h.as<EMiniJeuSimonShark>();
    ASSERT_TRUE(h.runUntil([s] { return !s->_lpStartButton->_bFading; }));
    clickAt(h, centre(*s->_lpStartButton));
}

// Each route replayed in the player's turn: eight shows of up to nine steps.
void replayEightRoutes(MiniGameHarness& h) {
    auto* s = h.as<EMiniJeuSimonShark>();
    int nRepeats = 0;
    while (h.state() == MINIJEU_STATE_PLAYING && nRepeats < 8) {
        ASSERT_TRUE(playerTurn(h)) << nRepeats;
        const int n = s->_nLength;  // the last click lengthens the route
        for (int i = 0; i <= n; i++) clickAt(h, centre(*s->_vSequence[i]));
        nRepeats++;
    }
    EXPECT_EQ(nRepeats, 8);
}

// ---- Screw grid

// The shortest turns out: fifty of them.
void turnTheScrewsOut(MiniGameHarness& h) {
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
}

// ---- Propositions

// The first proposition chosen and submitted: a wrong one.
void submitTheFirstProposition(MiniGameHarness& h) {
    auto* p = h.as<EMiniJeuPropositions>();
    clickAt(h, centre(*p->_vPropositions[0]));
    EXPECT_EQ(p->Selected(), 0);
    h.clickSubmit();
}

// The next attempt has no choice made.
void noChoice(MiniGameHarness& h) { EXPECT_EQ(h.as<EMiniJeuPropositions>()->Selected(), -1); }

void theThirdChosen(MiniGameHarness& h) { EXPECT_EQ(h.as<EMiniJeuPropositions>()->Selected(), 2); }

void chooseTheSecond(MiniGameHarness& h) { clickAt(h, centre(*h.as<EMiniJeuPropositions>()->_vPropositions[1])); }

PuzzleRow propositionsWonOnSubmit(const char* szName, int nEntry) {
    auto won = [nEntry](MiniGameHarness& h) {
        theThirdChosen(h);
        EXPECT_EQ(h.driver().global(EMiniJeuBase::WonFlagKey(nEntry).c_str()), "1");
    };
    return {.szName = szName, .nEntry = nEntry, .lose = submitTheFirstProposition, .nRetryFrames = 2000,
            .retried = noChoice, .end = End::Win, .win = minigamesolvers::solvePropositions, .check = won};
}

PuzzleRow propositionsSkipped(const char* szName, int nEntry) {
    return {.szName = szName, .nEntry = nEntry, .play = chooseTheSecond, .check = theThirdChosen};
}

// ---- The rows

// A click in the middle of the safe's wheels or the dig grid.
void clickMidBoard(MiniGameHarness& h) { h.click(326, 190); }

void theSafesCode(MiniGameHarness& h) {
    EXPECT_EQ(h.as<EMiniJeuTresor>()->_vWheel, (std::vector<int>{7, 3, 5, 1}));
    EXPECT_EQ(h.driver().global("mg_gameresolved_2"), "1");
}

// The next attempt buries the pearl again, with six digs.
void sixDigsAgain(MiniGameHarness& h) { EXPECT_EQ(h.as<EMiniJeuSearchgrid>()->_nDigsLeft, 6); }

void aWrongCrossing(MiniGameHarness& h) {
    pressStart(h);
    ASSERT_TRUE(playerTurn(h));
    clickAt(h, centre(*h.as<EMiniJeuSimonShark>()->_vSequence[1]));
}

// The start button comes back for the next attempt.
void startShown(MiniGameHarness& h) { EXPECT_TRUE(h.as<EMiniJeuSimonShark>()->StartVisible()); }

void startAndWatchTheFirstStep(MiniGameHarness& h) {
    auto* s = h.as<EMiniJeuSimonShark>();
    pressStart(h);
    ASSERT_TRUE(h.runUntil([s] { return s->_nShown >= 1; }));
}

// A press turns the third screw in, and the fourth goes out.
void turnTheThirdScrewIn(MiniGameHarness& h) {
    auto* u = h.as<EMiniJeuUnscrew>();
    const EPoint& p = u->_vSidePoints[2];
    h.click(int(p.x) + 10, int(p.y) + 6);
    EXPECT_EQ(u->_vScrews[2]->Position(), 3);
    EXPECT_EQ(u->_vScrews[3]->Position(), 5);
}

const PuzzleRow kRows[] = {
    {.szName = "TheSafeOpensByItsWheelClicks", .nEntry = 2, .end = End::Win, .win = minigamesolvers::solveTresor,
     .check = theSafesCode},
    {.szName = "TheSafeSkippedMidGame", .nEntry = 2, .play = clickMidBoard},
    {.szName = "TheDigGridIsWonAtThePearlAndLostWhenTheDigsRunOut", .nEntry = 3, .lose = digAwayFromThePearl,
     .nRetryFrames = 2000, .retried = sixDigsAgain, .end = End::Win, .win = minigamesolvers::solveSearchgrid},
    {.szName = "TheDigGridSkippedMidGame", .nEntry = 3, .play = clickMidBoard},
    // A coarser fixed frame keeps the eight shows short.
    {.szName = "PathMemoryWonByReplayingTheRoute", .nEntry = 5, .fFrameMs = 50, .play = pressStart, .end = End::Win,
     .win = winBy(replayEightRoutes)},
    {.szName = "PathMemoryAWrongCrossingLosesTheAttemptAndStartComesBack", .nEntry = 5, .lose = aWrongCrossing,
     .nRetryFrames = 2000, .retried = startShown, .end = End::None},
    {.szName = "PathMemorySkippedDuringTheShow", .nEntry = 5, .play = startAndWatchTheFirstStep},
    {.szName = "TheScrewGridIsWonByItsShortestFiftyTurns", .nEntry = 7, .end = End::Win,
     .win = winBy(turnTheScrewsOut)},
    {.szName = "TheScrewGridSkippedMidGame", .nEntry = 7, .play = turnTheThirdScrewIn},
    propositionsWonOnSubmit("StonesTheRightPropositionWinsOnSubmitAWrongOneLoses", 8),
    propositionsWonOnSubmit("ZenGardenTheRightPropositionWinsOnSubmitAWrongOneLoses", 9),
    propositionsSkipped("StonesSkippedWithAChoiceMade", 8),
    propositionsSkipped("ZenGardenSkippedWithAChoiceMade", 9),
};

INSTANTIATE_TEST_SUITE_P(RiddlesGrids, HostedPuzzle, ::testing::ValuesIn(kRows), puzzletable::rowName);

}  // namespace riddles_grids_harness_test
