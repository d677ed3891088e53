// The five board puzzles hosted by the director over a player scene, played from a fixed
// seed through the window stand-in's mouse and the host's panel zones: won by the moves a
// player would make (read from the game's state), lost where they can be, skipped mid-game.
#include <gtest/gtest.h>

#include <cmath>

#include "game/minigames/EMiniJeuConnect.h"
#include "game/minigames/EMiniJeuDemelage.h"
#include "game/minigames/EMiniJeuDice.h"
#include "game/minigames/EMiniJeuFlacons.h"
#include "game/minigames/EMiniJeuGardening.h"
#include "game/minigames/SceneMiniJeu.h"
#include "engine/ui/KUIButton.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/solvers/FlaconsSolver.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/MiniGameSolvers.h"

namespace boards_harness_test {

using minigameharness::MiniGameHarness;

// Buys the hints up to nLevel one at a time; the harness reads each one's message and closes
// it with its button, as a player does.
void hint(MiniGameHarness& h, int nLevel) {
    ESceneDirector* d = h.driver().director();
    for (int nNext = h.game()->GetHintLevel() + 1; nNext <= nLevel; nNext++) {
        h.buyHint(nNext);
        ASSERT_FALSE(d->isMessageBoxShown()) << "the hint's message stays";
    }
}

// ---- Wire connection ----

bool tilesSettled(EMiniJeuConnect& g) {
    for (auto& row : g._board)
        for (EConnectPart* t : row)
            if (t && (t->_bRotating || t->_nPendingSteps != 0)) return false;
    return true;
}

TEST(BoardHarness, ConnectWonByClickingTheTiles) {
    MiniGameHarness h({.nEntry = 18, .nSeed = 11});
    ASSERT_NE(h.game(), nullptr);
    EXPECT_TRUE(minigamesolvers::solveConnect(h));
    EXPECT_TRUE(h.runUntil([&] { return h.resolved(); }, 60));
    EXPECT_EQ(h.driver().global("mg_gameresolved_18"), "1");
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
    EXPECT_EQ(h.doneGame(), "connect");
}

TEST(BoardHarness, ConnectHintsThenTheSkipOnTurningTiles) {
    MiniGameHarness h({.nEntry = 18, .nSeed = 12});
    auto* g = h.as<EMiniJeuConnect>();
    hint(h, 1);
    ASSERT_EQ(g->GetHintLevel(), 1);
    EConnectPart* t = g->_board[1][4];
    h.click(t->GetCenter().x, t->GetCenter().y);  // still turning when the skip comes
    h.clickSkip();
    EXPECT_TRUE(h.runUntil([&] { return h.resolved(); }, 400));
    EXPECT_TRUE(tilesSettled(*g) || h.runUntil([&] { return tilesSettled(*g); }, 400));
    for (int r = 0; r < 5; r++)
        for (int c = 0; c < 9; c++)
            if (EConnectPart* p = g->_board[r][c]) {
                EXPECT_EQ(p->NormalState(), (p->_nSolution + 4) % 4)
                    << r << "," << c << " locked " << p->_bLocked << " state " << p->_nState << " pending "
                    << p->_nPendingSteps << " turning " << p->_bRotating << " hint " << g->GetHintLevel();
            }
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

// ---- Sliding bottles ----

flaconssolver::Cells bottleCells(EMiniJeuFlacons& g, bool bSlots) {
    flaconssolver::Cells s;
    for (int i = 0; i < 4; i++) {
        EPoint p = bSlots ? g.CellOf(*g._vSlots[i]) : g.CellOf(*g._vBottles[i]);
        s[i] = {int(p.x), int(p.y)};
    }
    return s;
}

void slideBottle(MiniGameHarness& h, int b, int d) {
    static const int kDx[4] = {-90, 0, 90, 0}, kDy[4] = {0, 90, 0, -90};
    auto* g = h.as<EMiniJeuFlacons>();
    EPoint c = g->_vBottles[b]->Centre();
    h.drag(int(c.x), int(c.y), int(c.x) + kDx[d], int(c.y) + kDy[d]);
    h.runUntil([&] { return !g->IsSliding(); }, 200);
}

TEST(BoardHarness, FlaconsWonByTheShortestSlidesAfterTheSecondHint) {
    MiniGameHarness h({.nEntry = 15, .nSeed = 3});
    auto* g = h.as<EMiniJeuFlacons>();
    h.runFor(300);
    auto before = flaconssolver::shortest(bottleCells(*g, false), bottleCells(*g, true));
    hint(h, 2);
    ASSERT_EQ(g->GetHintLevel(), 2);
    h.runFor(300);
    auto moves = flaconssolver::shortest(bottleCells(*g, false), bottleCells(*g, true));
    ASSERT_FALSE(moves.empty());
    EXPECT_LT(moves.size(), before.size());
    for (size_t i = 0; i < moves.size(); i++) {
        EXPECT_FALSE(h.resolved()) << "won before move " << i;
        slideBottle(h, moves[i].nBottle, moves[i].nDirection);
    }
    EXPECT_TRUE(h.resolved());
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

TEST(BoardHarness, FlaconsWonByTheShortestSlides) {
    MiniGameHarness h({.nEntry = 15, .nSeed = 4});
    auto* g = h.as<EMiniJeuFlacons>();
    h.runFor(300);
    auto moves = flaconssolver::shortest(bottleCells(*g, false), bottleCells(*g, true));
    ASSERT_FALSE(moves.empty());
    for (size_t i = 0; i < moves.size(); i++) {
        EXPECT_FALSE(h.resolved()) << "won before move " << i;
        slideBottle(h, moves[i].nBottle, moves[i].nDirection);
    }
    EXPECT_TRUE(h.resolved());
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

TEST(BoardHarness, FlaconsSkippedWhileABottleSlides) {
    MiniGameHarness h({.nEntry = 15, .nSeed = 5});
    auto* g = h.as<EMiniJeuFlacons>();
    h.runFor(300);
    EPoint c = g->_vBottles[1]->Centre();
    h.drag(int(c.x), int(c.y), int(c.x) - 90, int(c.y));
    h.clickSkip();
    EXPECT_TRUE(h.resolved());
    h.runFor(1000);
    EXPECT_EQ(bottleCells(*g, false), bottleCells(*g, true));
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

// ---- Untangling ----

TEST(BoardHarness, DemelageWonByLayingTheNodesOnTheFigure) {
    MiniGameHarness h({.nEntry = 24, .nSeed = 6});
    EXPECT_TRUE(minigamesolvers::solveDemelage(h));  // once the nodes have flown to their places
    EXPECT_EQ(h.state(), MINIJEU_STATE_RESOLVED);
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

TEST(BoardHarness, DemelageWonAfterBothHints) {
    MiniGameHarness h({.nEntry = 24, .nSeed = 7});
    hint(h, 1);
    hint(h, 2);
    ASSERT_EQ(h.game()->GetHintLevel(), 2);
    EXPECT_TRUE(minigamesolvers::solveDemelage(h));
    EXPECT_EQ(h.state(), MINIJEU_STATE_RESOLVED);
    EXPECT_TRUE(h.finish());
}

TEST(BoardHarness, DemelageSkippedWithANodeInHand) {
    MiniGameHarness h({.nEntry = 24, .nSeed = 8});
    auto* g = h.as<EMiniJeuDemelage>();
    h.runFor(1600);
    EPoint c = g->_vNodes[3]->GetCenter();
    h.click(c.x, c.y);
    h.moveTo(500, 420);
    ASSERT_NE(g->_lpHeldNode, nullptr);
    h.clickSkip();
    EXPECT_TRUE(h.resolved());
    h.runFor(400);
    h.moveTo(200, 200);
    for (int i = 0; i < 10; i++) EXPECT_EQ(g->_vNodes[i]->GetCenter(), g->_vAnchors[i]) << i;
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

// ---- Dice ----

EPoint middleOf(const EMiniJeuGrid& grid, int c, int r) {
    EPoint tl = grid.CellToPixel(c, r);
    return EPoint(tl.x + grid._fCellWidth / 2, tl.y + grid._fCellHeight / 2);
}

// Takes each free face from the stock and lays it, unturned, on its cell.
void layDice(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuDice>();
    for (int f = 0; f < EMiniJeuDice::kFaces; f++) {
        for (int s = 0; s < EMiniJeuDice::kSlots; s++) {
            EDicePart* d = g->_vStockSlots[s];
            if (!d || d->_lpGraphic != g->_vModelDice[f]->_lpGraphic) continue;
            EPoint from = middleOf(*g->_lpStockGrid, s, 0);
            EPoint to = middleOf(*g->_lpNetGrid, int(g->_vNetCells[f].x), int(g->_vNetCells[f].y));
            h.click(from.x, from.y);
            h.moveTo(int(to.x), int(to.y));
            h.click(to.x, to.y);
        }
    }
}

TEST(BoardHarness, DiceLostByAnEmptyNetThenWonByLayingTheFaces) {
    MiniGameHarness h({.nEntry = 17, .nSeed = 9});
    auto* g = h.as<EMiniJeuDice>();
    h.clickSubmit();
    EXPECT_EQ(h.state(), MINIJEU_STATE_FAILED);
    ASSERT_TRUE(h.runUntil([&] { return h.state() == MINIJEU_STATE_PLAYING; }, 600));  // retried
    layDice(h);
    // One turn of a turnable face, then three more: a full turn.
    EPoint p = middleOf(*g->_lpNetGrid, 1, 0);
    for (int i = 0; i < 4; i++) {
        h.rightClick(int(p.x), int(p.y));
        h.runFor(350);
    }
    h.clickSubmit();
    EXPECT_TRUE(h.resolved());
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

TEST(BoardHarness, DiceWithATurnedFaceFails) {
    MiniGameHarness h({.nEntry = 17, .nSeed = 10});
    auto* g = h.as<EMiniJeuDice>();
    layDice(h);
    EPoint p = middleOf(*g->_lpNetGrid, 0, 1);
    h.rightClick(int(p.x), int(p.y));
    h.runFor(350);
    h.clickSubmit();
    EXPECT_EQ(h.state(), MINIJEU_STATE_FAILED);
}

TEST(BoardHarness, DiceSkippedWithADieInHandKeepsSixDice) {
    MiniGameHarness h({.nEntry = 17, .nSeed = 10});
    auto* g = h.as<EMiniJeuDice>();
    EPoint from = middleOf(*g->_lpStockGrid, 0, 0);
    h.click(from.x, from.y);
    h.moveTo(600, 300);
    ASSERT_NE(g->_lpHeldDie, nullptr);
    h.clickReset();
    EXPECT_EQ(g->_lpHeldDie, nullptr);
    EXPECT_EQ(g->AllDice().size(), 6u);
    h.click(from.x, from.y);
    h.moveTo(600, 300);
    h.clickSkip();
    EXPECT_TRUE(h.resolved());
    EXPECT_EQ(g->AllDice().size(), 6u);
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

// ---- Garden ----

// Fills every free bed from the stock: the solution's symbols, the first one wrong.
void plantWrongFirst(MiniGameHarness& h) {
    bool bWrongFirst = true;
    auto* g = h.as<EMiniJeuGardening>();
    for (int r = 0; r < 5; r++)
        for (int c = 0; c < 5; c++) {
            if (g->_vGiven[r][c] >= 0) continue;
            int s = g->_vSolution[r][c];
            if (bWrongFirst) s = (s + 1) % 5, bWrongFirst = false;
            EPoint from = middleOf(*g->_lpStockGrid, 0, s);
            EPoint to = middleOf(*g->_lpGardenGrid, c, r);
            h.click(from.x, from.y);
            h.moveTo(int(to.x), int(to.y));
            h.click(to.x, to.y);
        }
}

TEST(BoardHarness, GardenWonByPlantingTheSolution) {
    MiniGameHarness h({.nEntry = 22, .nSeed = 13});
    EXPECT_TRUE(minigamesolvers::solveGardening(h));
    EXPECT_TRUE(h.resolved());
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

TEST(BoardHarness, GardenLostByAWrongSubmission) {
    MiniGameHarness h({.nEntry = 22, .nSeed = 14});
    h.as<EMiniJeuGardening>()->SetFailEnds(true);  // as the story hosts it
    plantWrongFirst(h);
    h.clickSubmit();
    EXPECT_EQ(h.state(), MINIJEU_STATE_FAILED);
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 0);
    EXPECT_EQ(h.driver().global("mg_gameresolved_22"), "0");
}

TEST(BoardHarness, GardenFromTheMenuRetriesAWrongSubmission) {
    MiniGameHarness h({.nEntry = 22, .nSeed = 15});
    plantWrongFirst(h);
    h.clickSubmit();
    EXPECT_EQ(h.state(), MINIJEU_STATE_FAILED);
    EXPECT_TRUE(h.runUntil([&] { return h.state() == MINIJEU_STATE_PLAYING; }, 600));
    EXPECT_NE(h.game(), nullptr);
}

TEST(BoardHarness, GardenSkippedWithASymbolInHand) {
    MiniGameHarness h({.nEntry = 22, .nSeed = 16});
    auto* g = h.as<EMiniJeuGardening>();
    hint(h, 1);
    EPoint from = middleOf(*g->_lpStockGrid, 0, 2);
    h.click(from.x, from.y);
    h.moveTo(700, 300);
    ASSERT_NE(g->_lpHeldSymbol, nullptr);
    h.clickSkip();
    EXPECT_TRUE(h.resolved());
    EXPECT_EQ(g->_lpHeldSymbol, nullptr);
    EXPECT_EQ(g->_vBoard, g->_vSolution);
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

}  // namespace boards_harness_test
