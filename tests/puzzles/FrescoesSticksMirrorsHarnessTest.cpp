// The six puzzles hosted by the director through their factory entries and played with the
// mouse as a player would: won by the clicks of the solution (read from the game's state
// where the game deals at random), lost where they can be lost, skipped from mid-game: their
// rows of the puzzle table, and the herb memory's countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/minigames/EMemoryPlantCellQuery.h"
#include "game/minigames/EMiniJeuMemoryPlant.h"
#include "game/minigames/EMiniJeuMikado.h"
#include "game/minigames/EMiniJeuMirorBeam.h"
#include "game/minigames/EMiniJeuMissingParts.h"
#include "game/minigames/EMiniJeuPentagram.h"
#include "game/minigames/EMiniJeuPhotoComp.h"
#include "game/minigames/QueryVariante2.h"
#include "game/minigames/SceneMiniJeu.h"
#include "tests/puzzles/PuzzleTable.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/MiniGameSolvers.h"

namespace frescoes_sticks_mirrors_harness_test {

using namespace puzzletable;  // the table (its rows, its test) and the harness

void clickCentre(MiniGameHarness& h, const EMiniJeuPart& p) { h.click(p._fX + p._fWidth / 2, p._fY + p._fHeight / 2); }

void clickCell(MiniGameHarness& h, const EMiniJeuGrid& grid, int c, int r) {
    EPoint p = grid.CellToPixel(c, r);
    h.click(p.x + grid._fCellWidth / 2, p.y + grid._fCellHeight / 2);
}

// --- Pentagram riddle -------------------------------------------------------------------

void setNumber(MiniGameHarness& h, int n) {
    auto* g = h.as<EMiniJeuPentagram>();
    for (auto [d, v] : {std::pair{g->_lpTensDigit.get(), n / 10}, std::pair{g->_lpUnitsDigit.get(), n % 10}})
        for (int i = 0; i < 10 && d->GetValue() != v; i++) h.click(int(d->_fX) + 1, int(d->GetDigitTop()) + 2);
}

void expectNumber(MiniGameHarness& h, int n) { EXPECT_EQ(h.as<EMiniJeuPentagram>()->Value(), n); }

// --- Pick-up sticks ---------------------------------------------------------------------

EMikadoPart* topStick(EMiniJeuMikado* g) {
    for (auto it = g->_vSticks.rbegin(); it != g->_vSticks.rend(); ++it)
        if (!(*it)->_bRemoved) return it->get();
    return nullptr;
}

// One stick more, then every stick taken from the top of the heap.
void takeEveryStickFromTheTop(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuMikado>();
    h.rightClick(20, 20);  // one more stick before the second is taken
    ASSERT_EQ(g->_vSticks.size(), 11u);
    while (EMikadoPart* s = topStick(g)) {
        h.click(s->_fX, s->_fY);
        ASSERT_TRUE(s->_bRemoved) << "the top stick was not taken";
    }
}

// The bottom stick under a crossing one, pressed where nothing lies over it.
void takeACoveredStick(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuMikado>();
    bool bPressed = false;
    for (size_t i = 0; i + 1 < g->_vSticks.size() && !bPressed; i++) {
        const EMikadoPart& s = *g->_vSticks[i];
        bool bCovered = false;
        for (size_t j = i + 1; j < g->_vSticks.size(); j++) bCovered |= s.Crosses(*g->_vSticks[j]);
        for (int k = 1; k < 40 && bCovered && !bPressed; k++) {
            int x = int(s._fEnd1X + (s._fEnd2X - s._fEnd1X) * k / 40);
            int y = int(s._fEnd1Y + (s._fEnd2Y - s._fEnd1Y) * k / 40);
            bool bFree = s.IsUnder(float(x), float(y));
            for (size_t j = i + 1; j < g->_vSticks.size(); j++) bFree &= !g->_vSticks[j]->IsUnder(float(x), float(y));
            if (bFree) h.click(x, y), bPressed = true;
        }
    }
    ASSERT_TRUE(bPressed);
}

// --- Mirror grid ------------------------------------------------------------------------

// Each mirror the solution places carried from the stock to its cell.
void carryTheSevenMirrors(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuMirorBeam>();
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 8; c++) {
            int v = g->_vSolution[r][c];
            if (v >= 0) continue;
            int nSlot = 0;
            while (!g->_vStock[size_t(nSlot)] || g->KindOf(*g->_vStock[size_t(nSlot)]) != -v) nSlot++;
            clickCell(h, *g->_lpStockGrid, 0, nSlot);
            ASSERT_NE(g->_lpHeldMirror, nullptr);
            clickCell(h, *g->_lpGrid, c, r);
        }
}

// --- Herb memory ------------------------------------------------------------------------

void startAndWatch(MiniGameHarness& h, bool bWholeDisplay) {
    auto* g = h.as<EMiniJeuMemoryPlant>();
    clickCentre(h, *g->_lpStartButton);
    ASSERT_TRUE(g->IsDisplaying());
    if (bWholeDisplay)
        ASSERT_TRUE(h.runUntil([g] { return g->IsAsking(); }, 2400));
    else
        h.runFor(3100), h.click(900, 300);  // in the countdown, a click ends the display at once
    h.frame();
    ASSERT_TRUE(g->IsAsking());
}

TEST(PuzzleHarness, HerbMemoryCountsDownFromThirtyToZero) {
    MiniGameHarness h({.nEntry = 30, .fFrameMs = 100});
    auto* g = h.as<EMiniJeuMemoryPlant>();
    clickCentre(h, *g->_lpStartButton);
    std::vector<int> shown;
    std::string thirty;
    while (!g->IsAsking() && shown.size() < 100) {
        h.frame();
        if (shown.empty() || shown.back() != g->_nShownSeconds) shown.push_back(g->_nShownSeconds);
        if (g->_nShownSeconds == 30) thirty = g->_szCounterText;
    }
    EXPECT_EQ(thirty, "30 seconds");
    h.frame();
    shown.push_back(g->_nShownSeconds);
    ASSERT_GE(shown.size(), 32u);
    EXPECT_GT(shown.front(), 30);  // silent during the fade-in
    auto first = std::find(shown.begin(), shown.end(), 30);
    ASSERT_NE(first, shown.end());
    EXPECT_EQ(shown[size_t(first - shown.begin()) + 30], 0);
    EXPECT_EQ(shown.back(), -1);  // the question phase
}

// Entries 30 to 32 ask their own question, each answered on a display cut short.
PuzzleRow herbQuestion(const char* szName, int nEntry) {
    auto start = [nEntry](MiniGameHarness& h) {
        EXPECT_EQ(h.as<EMiniJeuMemoryPlant>()->QueryVariant(), nEntry - 30);
        startAndWatch(h, false);
    };
    auto wonFlag = [nEntry](MiniGameHarness& h) {
        EXPECT_EQ(h.driver().global(EMiniJeuBase::WonFlagKey(nEntry).c_str()), "1");
    };
    return {.szName = szName, .nEntry = nEntry, .nSeed = uint32_t(nEntry), .play = start, .end = End::Win,
            .win = minigamesolvers::solveMemoryPlant, .check = wonFlag};
}

// One cell other than the asked herb's, submitted.
void answerAWrongCell(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuMemoryPlant>();
    startAndWatch(h, false);
    if (::testing::Test::HasFatalFailure()) return;
    auto& q = dynamic_cast<EMemoryPlantCellQuery&>(*g->_lpQuery);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 4; c++)
            if (q.KeyOf(g->Cell(c, r)) != q._lpAsked) {
                clickCell(h, *g->_lpGrid, c, r);
                r = 3;
                break;
            }
    h.clickSubmit();
}

// --- Fresco missing parts ---------------------------------------------------------------

// A decoy selected and submitted.
void selectADecoy(MiniGameHarness& h) {
    for (auto& p : h.as<EMiniJeuMissingParts>()->_vParts)
        if (!p->_bMissing) {
            clickCentre(h, *p);
            break;
        }
    h.clickSubmit();
}

// --- Fresco photographs -----------------------------------------------------------------

void pinAll(MiniGameHarness& h, EMiniJeuPhotoComp* g) {
    for (auto& p : g->_vParts) {
        clickCentre(h, *p);
        EPoint t = p->TargetCentre();
        h.moveTo(int(t.x), int(t.y));
        h.click(int(t.x), int(t.y));
    }
}

// Every piece pinned, the first one again beside its place, and submitted: that one is wrong.
void pinOneBeside(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuPhotoComp>();
    pinAll(h, g);
    EPhotoCompPart& p = *g->_vParts[0];
    clickCentre(h, p);
    int x = int(p._fTargetX > 300 ? p._fTargetX - 40 : p._fTargetX + p._fWidth + 40);
    h.moveTo(x, int(p._fTargetY));
    h.click(x, int(p._fTargetY));
    h.clickSubmit();
    EXPECT_TRUE(p._bWrong);
}

// --- The rows ---------------------------------------------------------------------------

void thirty(MiniGameHarness& h) { expectNumber(h, 30); }

void submitThirtyOne(MiniGameHarness& h) {
    setNumber(h, 31);
    h.clickSubmit();
}

// The selectors keep a wrong number.
void thirtyOneKept(MiniGameHarness& h) { expectNumber(h, 31); }

void buyBothHints(MiniGameHarness& h) {
    h.buyHint(1);
    h.closeMessage();
    h.buyHint(2);
    h.closeMessage();
}

// After the second hint ten is the answer.
bool submitTen(MiniGameHarness& h) {
    setNumber(h, 10);
    h.clickSubmit();
    return true;
}

void setSeven(MiniGameHarness& h) { setNumber(h, 7); }

// The next attempt deals a fresh heap.
void aFreshHeap(MiniGameHarness& h) { EXPECT_EQ(h.as<EMiniJeuMikado>()->StandingCount(), 10); }

void takeTheTopStick(MiniGameHarness& h) {
    EMikadoPart* s = topStick(h.as<EMiniJeuMikado>());
    h.click(s->_fX, s->_fY);
}

// A mirror placed, and its cell's beams shown.
void placeAMirror(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuMirorBeam>();
    clickCell(h, *g->_lpStockGrid, 0, 0);
    clickCell(h, *g->_lpGrid, 6, 6);
    h.runFor(500);
}

void mirrorsResolved(MiniGameHarness& h) { EXPECT_TRUE(h.as<EMiniJeuMirorBeam>()->IsResolved()); }

// The next attempt waits for its start.
void waitingStart(MiniGameHarness& h) { EXPECT_TRUE(h.as<EMiniJeuMemoryPlant>()->IsWaitingStart()); }

void pressStart(MiniGameHarness& h) { clickCentre(h, *h.as<EMiniJeuMemoryPlant>()->_lpStartButton); }

void twoHolesInTheSecondFresco(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuMissingParts>();
    EXPECT_EQ(g->_szFrescoName, "mg_missingpart_fresque2.png");
    EXPECT_EQ(std::count_if(g->_vParts.begin(), g->_vParts.end(), [](const auto& p) { return p->_bMissing; }), 2);
}

// The first of the two wins the entry needs.
void notYetWonForGood(MiniGameHarness& h) { EXPECT_EQ(h.driver().global("mg_gameresolved_12"), "0"); }

void selectAPiece(MiniGameHarness& h) { clickCentre(h, *h.as<EMiniJeuMissingParts>()->_vParts[0]); }

void theSecondFresco(MiniGameHarness& h) {
    EXPECT_EQ(h.as<EMiniJeuPhotoComp>()->_szFrescoName, "mg_photocomp_fresque2.png");
}

void everyPieceOnTarget(MiniGameHarness& h) {
    for (auto& p : h.as<EMiniJeuPhotoComp>()->_vParts) EXPECT_TRUE(p->PointOnTarget());
}

void takeAPhotograph(MiniGameHarness& h) { clickCentre(h, *h.as<EMiniJeuPhotoComp>()->_vParts[1]); }

const PuzzleRow kRows[] = {
    {.szName = "PentagramWonByThirty", .nEntry = 23, .end = End::Win, .win = minigamesolvers::solvePentagram,
     .check = thirty},
    {.szName = "PentagramLostByAWrongNumberThenWonByTenAfterTheSecondHint", .nEntry = 23, .lose = submitThirtyOne,
     .retried = thirtyOneKept, .play = buyBothHints, .end = End::Win, .win = submitTen},
    {.szName = "PentagramSkippedFromMidGame", .nEntry = 23, .play = setSeven, .check = thirty},
    {.szName = "MikadoWonByTakingEveryStickFromTheTop", .nEntry = 4, .nSeed = 3, .end = End::Win,
     .win = winBy(takeEveryStickFromTheTop)},
    {.szName = "MikadoLostByACoveredStick", .nEntry = 4, .nSeed = 3, .lose = takeACoveredStick,
     .retried = aFreshHeap, .end = End::None},
    {.szName = "MikadoSkippedFromMidGame", .nEntry = 4, .nSeed = 3, .play = takeTheTopStick},
    {.szName = "MirrorGridWonByCarryingTheSevenMirrors", .nEntry = 19, .end = End::Win,
     .win = winBy(carryTheSevenMirrors)},
    {.szName = "MirrorGridSkippedFromMidGame", .nEntry = 19, .play = placeAMirror, .check = mirrorsResolved},
    herbQuestion("HerbMemoryEntry30WonByItsQuestion", 30),
    herbQuestion("HerbMemoryEntry31WonByItsQuestion", 31),
    herbQuestion("HerbMemoryEntry32WonByItsQuestion", 32),
    // The skip comes in the next attempt's display.
    {.szName = "HerbMemoryLostByAWrongCellThenSkippedFromTheNextDisplay", .nEntry = 30, .nSeed = 8,
     .lose = answerAWrongCell, .retried = waitingStart, .play = pressStart},
    // The two true pieces selected, then submitted.
    {.szName = "MissingPartsOfTheSecondFrescoWonByTheTruePieces", .nEntry = 36, .nSeed = 4,
     .play = twoHolesInTheSecondFresco, .end = End::Win, .win = minigamesolvers::solveMissingParts,
     .check = notYetWonForGood},
    {.szName = "MissingPartsLostByADecoyThenSkipped", .nEntry = 12, .nSeed = 4, .lose = selectADecoy,
     .play = selectAPiece},
    {.szName = "PhotographsOfTheSecondFrescoWonByPinningEachPiece", .nEntry = 35, .nSeed = 6,
     .play = theSecondFresco, .end = End::Win, .win = minigamesolvers::solvePhotoComp, .check = everyPieceOnTarget},
    {.szName = "PhotographsLostByAWrongPinThenSkipped", .nEntry = 13, .nSeed = 6, .lose = pinOneBeside,
     .play = takeAPhotograph},
};

INSTANTIATE_TEST_SUITE_P(FrescoesSticksMirrors, HostedPuzzle, ::testing::ValuesIn(kRows), puzzletable::rowName);

}  // namespace frescoes_sticks_mirrors_harness_test
