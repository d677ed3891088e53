// The six puzzles hosted by the director through their factory entries and played with the
// mouse as a player would: won by the clicks of the solution (read from the game's state
// where the game deals at random), lost where they can be lost, skipped from mid-game.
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
#include "tests/puzzles/HarnessSteps.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/MiniGameSolvers.h"

namespace frescoes_sticks_mirrors_harness_test {

using minigameharness::HarnessOptions;
using minigameharness::MiniGameHarness;
using harnesssteps::expectWonAndClosed;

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

TEST(PuzzleHarness, PentagramWonByThirty) {
    MiniGameHarness h({.nEntry = 23});
    EXPECT_TRUE(minigamesolvers::solvePentagram(h));
    EXPECT_EQ(h.as<EMiniJeuPentagram>()->Value(), 30);
    expectWonAndClosed(h, "EMiniJeuPentagram");
}

TEST(PuzzleHarness, PentagramLostByAWrongNumberThenWonByTenAfterTheSecondHint) {
    MiniGameHarness h({.nEntry = 23});
    setNumber(h, 31);
    h.clickSubmit();
    EXPECT_EQ(h.state(), MINIJEU_STATE_FAILED);
    ASSERT_TRUE(h.runUntil([&] { return h.state() == MINIJEU_STATE_PLAYING; }, 400));
    EXPECT_EQ(h.as<EMiniJeuPentagram>()->Value(), 31);
    h.buyHint(1);
    h.closeMessage();
    h.buyHint(2);
    h.closeMessage();
    setNumber(h, 10);
    h.clickSubmit();
    expectWonAndClosed(h, "EMiniJeuPentagram");
}

TEST(PuzzleHarness, PentagramSkippedFromMidGame) {
    MiniGameHarness h({.nEntry = 23});
    setNumber(h, 7);
    h.clickSkip();
    EXPECT_EQ(h.as<EMiniJeuPentagram>()->Value(), 30);
    expectWonAndClosed(h, "EMiniJeuPentagram");
}

// --- Pick-up sticks ---------------------------------------------------------------------

EMikadoPart* topStick(EMiniJeuMikado* g) {
    for (auto it = g->_vSticks.rbegin(); it != g->_vSticks.rend(); ++it)
        if (!(*it)->_bRemoved) return it->get();
    return nullptr;
}

TEST(PuzzleHarness, MikadoWonByTakingEveryStickFromTheTop) {
    MiniGameHarness h({.nEntry = 4, .nSeed = 3});
    auto* g = h.as<EMiniJeuMikado>();
    h.rightClick(20, 20);  // one more stick before the second is taken
    ASSERT_EQ(g->_vSticks.size(), 11u);
    while (EMikadoPart* s = topStick(g)) {
        h.click(s->_fX, s->_fY);
        if (!s->_bRemoved) FAIL() << "the top stick was not taken";
    }
    expectWonAndClosed(h, "mikado");
}

TEST(PuzzleHarness, MikadoLostByACoveredStick) {
    MiniGameHarness h({.nEntry = 4, .nSeed = 3});
    auto* g = h.as<EMiniJeuMikado>();
    // The bottom stick under a crossing one, pressed where nothing lies over it.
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
    EXPECT_EQ(h.state(), MINIJEU_STATE_FAILED);
    ASSERT_TRUE(h.runUntil([&] { return h.state() == MINIJEU_STATE_PLAYING; }, 400));
    EXPECT_EQ(h.as<EMiniJeuMikado>()->StandingCount(), 10);  // a fresh heap
}

TEST(PuzzleHarness, MikadoSkippedFromMidGame) {
    MiniGameHarness h({.nEntry = 4, .nSeed = 3});
    EMikadoPart* s = topStick(h.as<EMiniJeuMikado>());
    h.click(s->_fX, s->_fY);
    h.clickSkip();
    expectWonAndClosed(h, "mikado");
}

// --- Mirror grid ------------------------------------------------------------------------

TEST(PuzzleHarness, MirrorGridWonByCarryingTheSevenMirrors) {
    MiniGameHarness h({.nEntry = 19});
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
    expectWonAndClosed(h, "EMiniJeuMirorBeam");
}

TEST(PuzzleHarness, MirrorGridSkippedFromMidGame) {
    MiniGameHarness h({.nEntry = 19});
    auto* g = h.as<EMiniJeuMirorBeam>();
    clickCell(h, *g->_lpStockGrid, 0, 0);
    clickCell(h, *g->_lpGrid, 6, 6);
    h.runFor(500);  // the changed cell's beams are shown
    h.clickSkip();
    EXPECT_TRUE(g->IsResolved());
    expectWonAndClosed(h, "EMiniJeuMirorBeam");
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

TEST(PuzzleHarness, HerbMemoryEachQuestionWonByItsEntry) {
    for (int nEntry : {30, 31, 32}) {
        SCOPED_TRACE(nEntry);
        MiniGameHarness h({.nEntry = nEntry, .nSeed = uint32_t(nEntry)});
        auto* g = h.as<EMiniJeuMemoryPlant>();
        EXPECT_EQ(g->QueryVariant(), nEntry - 30);
        startAndWatch(h, false);
        EXPECT_TRUE(minigamesolvers::solveMemoryPlant(h));
        expectWonAndClosed(h, "EMiniJeuMemoryPlant");
        EXPECT_EQ(h.driver().global(EMiniJeuBase::WonFlagKey(nEntry).c_str()), "1");
    }
}

TEST(PuzzleHarness, HerbMemoryLostByAWrongCellThenSkippedFromTheNextDisplay) {
    MiniGameHarness h({.nEntry = 30, .nSeed = 8});
    auto* g = h.as<EMiniJeuMemoryPlant>();
    startAndWatch(h, false);
    auto& q = dynamic_cast<EMemoryPlantCellQuery&>(*g->_lpQuery);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 4; c++)
            if (q.KeyOf(g->Cell(c, r)) != q._lpAsked) {
                clickCell(h, *g->_lpGrid, c, r);  // one wrong cell
                r = 3;
                break;
            }
    h.clickSubmit();
    EXPECT_EQ(h.state(), MINIJEU_STATE_FAILED);
    ASSERT_TRUE(h.runUntil([&] { return h.state() == MINIJEU_STATE_PLAYING; }, 400));
    EXPECT_TRUE(g->IsWaitingStart());
    clickCentre(h, *g->_lpStartButton);
    h.clickSkip();
    expectWonAndClosed(h, "EMiniJeuMemoryPlant");
}

// --- Fresco missing parts ---------------------------------------------------------------

TEST(PuzzleHarness, MissingPartsOfTheSecondFrescoWonByTheTruePieces) {
    MiniGameHarness h({.nEntry = 36, .nSeed = 4});
    auto* g = h.as<EMiniJeuMissingParts>();
    EXPECT_EQ(g->_szFrescoName, "mg_missingpart_fresque2.png");
    EXPECT_EQ(std::count_if(g->_vParts.begin(), g->_vParts.end(), [](const auto& p) { return p->_bMissing; }), 2);
    EXPECT_TRUE(minigamesolvers::solveMissingParts(h));  // the two selected, then submitted
    expectWonAndClosed(h, "EMiniJeuCuts");
    EXPECT_EQ(h.driver().global("mg_gameresolved_12"), "0");  // the first of two wins
}

TEST(PuzzleHarness, MissingPartsLostByADecoyThenSkipped) {
    MiniGameHarness h({.nEntry = 12, .nSeed = 4});
    auto* g = h.as<EMiniJeuMissingParts>();
    for (auto& p : g->_vParts)
        if (!p->_bMissing) {
            clickCentre(h, *p);
            break;
        }
    h.clickSubmit();
    EXPECT_EQ(h.state(), MINIJEU_STATE_FAILED);
    ASSERT_TRUE(h.runUntil([&] { return h.state() == MINIJEU_STATE_PLAYING; }, 400));
    clickCentre(h, *g->_vParts[0]);
    h.clickSkip();
    expectWonAndClosed(h, "EMiniJeuCuts");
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

TEST(PuzzleHarness, PhotographsOfTheSecondFrescoWonByPinningEachPiece) {
    MiniGameHarness h({.nEntry = 35, .nSeed = 6});
    auto* g = h.as<EMiniJeuPhotoComp>();
    EXPECT_EQ(g->_szFrescoName, "mg_photocomp_fresque2.png");
    EXPECT_TRUE(minigamesolvers::solvePhotoComp(h));
    for (auto& p : g->_vParts) EXPECT_TRUE(p->PointOnTarget());
    expectWonAndClosed(h, "EMiniJeuPhotoComp");
}

TEST(PuzzleHarness, PhotographsLostByAWrongPinThenSkipped) {
    MiniGameHarness h({.nEntry = 13, .nSeed = 6});
    auto* g = h.as<EMiniJeuPhotoComp>();
    pinAll(h, g);
    EPhotoCompPart& p = *g->_vParts[0];
    clickCentre(h, p);  // the first piece again, pinned beside its place
    int x = int(p._fTargetX > 300 ? p._fTargetX - 40 : p._fTargetX + p._fWidth + 40);
    h.moveTo(x, int(p._fTargetY));
    h.click(x, int(p._fTargetY));
    h.clickSubmit();
    EXPECT_EQ(h.state(), MINIJEU_STATE_FAILED);
    EXPECT_TRUE(p._bWrong);
    ASSERT_TRUE(h.runUntil([&] { return h.state() == MINIJEU_STATE_PLAYING; }, 400));
    clickCentre(h, *g->_vParts[1]);
    h.clickSkip();
    expectWonAndClosed(h, "EMiniJeuPhotoComp");
}

}  // namespace frescoes_sticks_mirrors_harness_test
