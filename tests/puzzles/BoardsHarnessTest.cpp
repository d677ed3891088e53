// The five board puzzles hosted by the director over a player scene, played from a fixed
// seed through the window stand-in's mouse and the host's panel zones: won by the moves a
// player would make (read from the game's state), lost where they can be, skipped mid-game.
// Their rows of the puzzle table, and the garden lost for good as the story hosts it.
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
#include "tests/puzzles/PuzzleTable.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/MiniGameSolvers.h"

namespace boards_harness_test {

using namespace puzzletable;  // the table (its rows, its test) and the harness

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

// A hint bought, then a tile clicked: still turning when the skip comes.
void hintThenTurnATile(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuConnect>();
    hint(h, 1);
    ASSERT_EQ(g->GetHintLevel(), 1);
    EConnectPart* t = g->_board[1][4];
    h.click(t->GetCenter().x, t->GetCenter().y);
}

// Every tile stopped on its solution, the hint's turns and the clicked one's finished too.
void tilesOnTheSolution(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuConnect>();
    EXPECT_TRUE(tilesSettled(*g) || h.runUntil([&] { return tilesSettled(*g); }, 400));
    for (int r = 0; r < 5; r++)
        for (int c = 0; c < 9; c++)
            if (EConnectPart* p = g->_board[r][c]) {
                EXPECT_EQ(p->NormalState(), (p->_nSolution + 4) % 4)
                    << r << "," << c << " locked " << p->_bLocked << " state " << p->_nState << " pending "
                    << p->_nPendingSteps << " turning " << p->_bRotating << " hint " << g->GetHintLevel();
            }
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

std::vector<flaconssolver::Move> shortestSlides(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuFlacons>();
    return flaconssolver::shortest(bottleCells(*g, false), bottleCells(*g, true));
}

void slideBottle(MiniGameHarness& h, int b, int d) {
    static const int kDx[4] = {-90, 0, 90, 0}, kDy[4] = {0, 90, 0, -90};
    auto* g = h.as<EMiniJeuFlacons>();
    EPoint c = g->_vBottles[b]->Centre();
    h.drag(int(c.x), int(c.y), int(c.x) + kDx[d], int(c.y) + kDy[d]);
    h.runUntil([&] { return !g->IsSliding(); }, 200);
}

// The shortest slides, the game won on the last one and not before.
bool slideTheShortest(MiniGameHarness& h) {
    auto moves = shortestSlides(h);
    if (moves.empty()) return false;
    for (size_t i = 0; i < moves.size(); i++) {
        EXPECT_FALSE(h.resolved()) << "won before move " << i;
        slideBottle(h, moves[i].nBottle, moves[i].nDirection);
    }
    return true;
}

// The second hint leaves fewer slides to make.
void secondHintShortens(MiniGameHarness& h) {
    h.runFor(300);
    const size_t nBefore = shortestSlides(h).size();
    hint(h, 2);
    ASSERT_EQ(h.game()->GetHintLevel(), 2);
    h.runFor(300);
    auto moves = shortestSlides(h);
    ASSERT_FALSE(moves.empty());
    EXPECT_LT(moves.size(), nBefore);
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

// Turns the net's face at (c, r) nTurns quarters.
void turnFace(MiniGameHarness& h, int c, int r, int nTurns) {
    EPoint p = middleOf(*h.as<EMiniJeuDice>()->_lpNetGrid, c, r);
    for (int i = 0; i < nTurns; i++) {
        h.rightClick(int(p.x), int(p.y));
        h.runFor(350);
    }
}

// A die taken from the stock and carried; the reset drops it and keeps the six dice.
void carryADieThroughAReset(MiniGameHarness& h) {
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

// ---- The rows ----

void connectWonFlag(MiniGameHarness& h) { EXPECT_EQ(h.driver().global("mg_gameresolved_18"), "1"); }

void waitForTheBottles(MiniGameHarness& h) { h.runFor(300); }

void slideABottleLeft(MiniGameHarness& h) {
    h.runFor(300);
    EPoint c = h.as<EMiniJeuFlacons>()->_vBottles[1]->Centre();
    h.drag(int(c.x), int(c.y), int(c.x) - 90, int(c.y));
}

// No slide goes on after the skip: every bottle on its slot.
void bottlesOnTheirSlots(MiniGameHarness& h) {
    h.runFor(1000);
    auto* g = h.as<EMiniJeuFlacons>();
    EXPECT_EQ(bottleCells(*g, false), bottleCells(*g, true));
}

void buyBothHints(MiniGameHarness& h) {
    hint(h, 1);
    hint(h, 2);
    ASSERT_EQ(h.game()->GetHintLevel(), 2);
}

void holdANode(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuDemelage>();
    h.runFor(1600);
    EPoint c = g->_vNodes[3]->GetCenter();
    h.click(c.x, c.y);
    h.moveTo(500, 420);
    ASSERT_NE(g->_lpHeldNode, nullptr);
}

// The held node let go: every node flies to its anchor.
void nodesOnTheirAnchors(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuDemelage>();
    h.runFor(400);
    h.moveTo(200, 200);
    for (int i = 0; i < 10; i++) EXPECT_EQ(g->_vNodes[i]->GetCenter(), g->_vAnchors[i]) << i;
}

void submit(MiniGameHarness& h) { h.clickSubmit(); }

// Every face laid and one turned a quarter, then three more: a full turn.
void layTheFacesAndTurnOneRound(MiniGameHarness& h) {
    layDice(h);
    turnFace(h, 1, 0, 4);
    h.clickSubmit();
}

void layTheFacesWithOneTurned(MiniGameHarness& h) {
    layDice(h);
    turnFace(h, 0, 1, 1);
    h.clickSubmit();
}

void sixDice(MiniGameHarness& h) { EXPECT_EQ(h.as<EMiniJeuDice>()->AllDice().size(), 6u); }

void plantWrongFirstAndSubmit(MiniGameHarness& h) {
    plantWrongFirst(h);
    h.clickSubmit();
}

void hintThenHoldASymbol(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuGardening>();
    hint(h, 1);
    EPoint from = middleOf(*g->_lpStockGrid, 0, 2);
    h.click(from.x, from.y);
    h.moveTo(700, 300);
    ASSERT_NE(g->_lpHeldSymbol, nullptr);
}

// The held symbol let go and the solution shown.
void theSolutionPlanted(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuGardening>();
    EXPECT_EQ(g->_lpHeldSymbol, nullptr);
    EXPECT_EQ(g->_vBoard, g->_vSolution);
}

const PuzzleRow kRows[] = {
    {.szName = "ConnectWonByClickingTheTiles", .nEntry = 18, .nSeed = 11, .end = End::Win,
     .win = minigamesolvers::solveConnect, .nSettleFrames = 60, .check = connectWonFlag},
    {.szName = "ConnectHintsThenTheSkipOnTurningTiles", .nEntry = 18, .nSeed = 12, .play = hintThenTurnATile,
     .nSettleFrames = 400, .check = tilesOnTheSolution},
    {.szName = "FlaconsWonByTheShortestSlidesAfterTheSecondHint", .nEntry = 15, .nSeed = 3,
     .play = secondHintShortens, .end = End::Win, .win = slideTheShortest},
    {.szName = "FlaconsWonByTheShortestSlides", .nEntry = 15, .nSeed = 4, .play = waitForTheBottles, .end = End::Win,
     .win = slideTheShortest},
    {.szName = "FlaconsSkippedWhileABottleSlides", .nEntry = 15, .nSeed = 5, .play = slideABottleLeft,
     .check = bottlesOnTheirSlots},
    // Won once the nodes have flown to their places.
    {.szName = "DemelageWonByLayingTheNodesOnTheFigure", .nEntry = 24, .nSeed = 6, .end = End::Win,
     .win = minigamesolvers::solveDemelage},
    {.szName = "DemelageWonAfterBothHints", .nEntry = 24, .nSeed = 7, .play = buyBothHints, .end = End::Win,
     .win = minigamesolvers::solveDemelage},
    {.szName = "DemelageSkippedWithANodeInHand", .nEntry = 24, .nSeed = 8, .play = holdANode,
     .check = nodesOnTheirAnchors},
    {.szName = "DiceLostByAnEmptyNetThenWonByLayingTheFaces", .nEntry = 17, .nSeed = 9, .lose = submit,
     .nRetryFrames = 600, .end = End::Win, .win = winBy(layTheFacesAndTurnOneRound)},
    {.szName = "DiceWithATurnedFaceFails", .nEntry = 17, .nSeed = 10, .lose = layTheFacesWithOneTurned,
     .nRetryFrames = 600, .end = End::None},
    {.szName = "DiceSkippedWithADieInHandKeepsSixDice", .nEntry = 17, .nSeed = 10, .play = carryADieThroughAReset,
     .check = sixDice},
    {.szName = "GardenWonByPlantingTheSolution", .nEntry = 22, .nSeed = 13, .end = End::Win,
     .win = minigamesolvers::solveGardening},
    // Hosted from the menu, a wrong submission is another attempt.
    {.szName = "GardenFromTheMenuRetriesAWrongSubmission", .nEntry = 22, .nSeed = 15,
     .lose = plantWrongFirstAndSubmit, .nRetryFrames = 600, .end = End::None},
    {.szName = "GardenSkippedWithASymbolInHand", .nEntry = 22, .nSeed = 16, .play = hintThenHoldASymbol,
     .check = theSolutionPlanted},
};

INSTANTIATE_TEST_SUITE_P(Boards, HostedPuzzle, ::testing::ValuesIn(kRows), puzzletable::rowName);

}  // namespace boards_harness_test
