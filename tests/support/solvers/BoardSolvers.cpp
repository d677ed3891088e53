// The board puzzles' solvers: tiles, bottles, nodes, dice, beds, pieces and colours laid where
// the game's own solution puts them.
#include <vector>

#include "game/minigames/EConnectPart.h"
#include "game/minigames/EDicePart.h"
#include "game/minigames/EFlaconsPart.h"
#include "game/minigames/EMiniJeuConnect.h"
#include "game/minigames/EMiniJeuDemelage.h"
#include "game/minigames/EMiniJeuDice.h"
#include "game/minigames/EMiniJeuFlacons.h"
#include "game/minigames/EMiniJeuGardening.h"
#include "game/minigames/EMiniJeuJigsawBook.h"
#include "game/minigames/EMiniJeuMasterMind.h"
#include "tests/support/MiniGameSolvers.h"
#include "tests/support/solvers/FlaconsSolver.h"
#include "tests/support/solvers/SolverSupport.h"

namespace minigamesolvers {

using namespace support;

// ---- Wire connection: every tile clicked round to its stored solution (a click turns it a
// quarter back), each click's turn left to end before the next.

namespace {
bool tilesSettled(EMiniJeuConnect& g) {
    for (auto& row : g._board)
        for (EConnectPart* t : row)
            if (t && (t->_bRotating || t->_nPendingSteps != 0)) return false;
    return true;
}
}  // namespace

bool solveConnect(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuConnect>();
    if (!h.runUntil([&] { return tilesSettled(*g); }, framesFor(h, 10000))) return false;
    for (auto& row : g->_board)
        for (EConnectPart* t : row) {
            if (!t || t->_bLocked || !playing(h)) continue;
            const int nClicks = (t->NormalState() - (t->_nSolution + 4) % 4 + 4) % 4;
            const EPoint p = t->GetCenter();
            for (int i = 0; i < nClicks; i++) {
                h.click(p.x, p.y);
                h.runUntil([&] { return tilesSettled(*g); }, framesFor(h, 2000));
            }
        }
    return waitWon(h);
}

// ---- Sliding bottles: the shortest slides to the slots, by a search over the board.

namespace {
flaconssolver::Cells bottleCells(EMiniJeuFlacons& g, bool bSlots) {
    flaconssolver::Cells s;
    for (int i = 0; i < 4; i++) {
        EPoint p = bSlots ? g.CellOf(*g._vSlots[size_t(i)]) : g.CellOf(*g._vBottles[size_t(i)]);
        s[size_t(i)] = {int(p.x), int(p.y)};
    }
    return s;
}
}  // namespace

namespace {
void slideBottle(MiniGameHarness& h, int nBottle, int nDirection) {
    static const int kDx[4] = {-90, 0, 90, 0}, kDy[4] = {0, 90, 0, -90};
    auto* g = h.as<EMiniJeuFlacons>();
    EPoint c = g->_vBottles[size_t(nBottle)]->Centre();
    h.drag(int(c.x), int(c.y), int(c.x) + kDx[nDirection], int(c.y) + kDy[nDirection]);
    h.runUntil([&] { return !g->IsSliding(); }, framesFor(h, 3000));
}
}  // namespace

bool solveFlacons(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuFlacons>();
    h.runUntil([&] { return !g->IsSliding(); }, framesFor(h, 3000));
    h.runFor(300);
    // Played again from the board as it stands after each slide, so a slide that went
    // elsewhere than the search thought is made good.
    for (int nRound = 0; nRound < 4 && playing(h); nRound++) {
        auto moves = flaconssolver::shortest(bottleCells(*g, false), bottleCells(*g, true));
        if (moves.empty()) break;
        for (const auto& m : moves) {
            if (!playing(h)) break;
            flaconssolver::Cells expect = flaconssolver::slide(bottleCells(*g, false), m.nBottle, m.nDirection);
            slideBottle(h, m.nBottle, m.nDirection);
            if (bottleCells(*g, false) != expect) break;
        }
    }
    return waitWon(h);
}

// ---- Untangling: nodes picked up and laid each on its own anchor; a node found there comes
// up in exchange and is carried on.

namespace {
int nodeIndex(EMiniJeuDemelage& g, const EMiniJeuPart* n) {
    for (size_t i = 0; i < g._vNodes.size(); i++)
        if (g._vNodes[i].get() == n) return int(i);
    return -1;
}
}  // namespace

bool solveDemelage(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuDemelage>();
    h.runFor(1600);  // the nodes fly to their places
    for (size_t i = 0; i < g->_vNodes.size() && playing(h); i++) {
        EMiniJeuPart& n = *g->_vNodes[i];
        if (n.GetCenter() == g->_vAnchors[i] || !n._bDraggable) continue;
        if (!g->_lpHeldNode) {
            EPoint c = n.GetCenter();
            h.click(c.x, c.y);
        }
        for (int nGuard = 0; g->_lpHeldNode && nGuard < 20; nGuard++) {
            EPoint a = g->_vAnchors[size_t(nodeIndex(*g, g->_lpHeldNode))];
            h.moveTo(int(a.x) + 3, int(a.y) - 2);
            h.click(int(a.x) + 3, int(a.y) - 2);
        }
    }
    return waitWon(h);
}

// ---- Dice: each free face taken from the stock, laid on its cell, then turned to the model.

bool solveDice(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuDice>();
    for (int f = 0; f < EMiniJeuDice::kFaces; f++)
        for (int s = 0; s < EMiniJeuDice::kSlots; s++) {
            EDicePart* d = g->_vStockSlots[s];
            if (!d || d->_lpGraphic != g->_vModelDice[size_t(f)]->_lpGraphic) continue;
            const EPoint cell = g->_vNetCells[size_t(f)];
            carry(h, cellMiddle(*g->_lpStockGrid, s, 0), cellMiddle(*g->_lpNetGrid, int(cell.x), int(cell.y)));
        }
    for (int f = 0; f < EMiniJeuDice::kFaces; f++) {
        const EPoint cell = g->_vNetCells[size_t(f)];
        const EPoint p = cellMiddle(*g->_lpNetGrid, int(cell.x), int(cell.y));
        for (int i = 0; i < 4 && g->NetCell(f) && !g->NetCell(f)->Equals(g->_vModelDice[size_t(f)].get()); i++) {
            h.rightClick(int(p.x), int(p.y));
            h.runFor(350);
        }
    }
    h.clickSubmit();
    return won(h);
}

// ---- Garden: every free bed planted with the solution's symbol from the stock.

bool solveGardening(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuGardening>();
    for (size_t r = 0; r < g->_vSolution.size(); r++)
        for (size_t c = 0; c < g->_vSolution[r].size(); c++) {
            if (g->_vGiven[r][c] >= 0 || g->_vBoard[r][c] == g->_vSolution[r][c]) continue;
            carry(h, cellMiddle(*g->_lpStockGrid, 0, g->_vSolution[r][c]), cellMiddle(*g->_lpGardenGrid, int(c), int(r)));
        }
    h.clickSubmit();
    return won(h);
}

// ---- Jigsaw: each cell's own piece swapped into it.

bool solveJigsaw(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuJigsawBook>();
    for (int r = 0; r < g->_nRows; r++)
        for (int c = 0; c < g->_nColumns && playing(h); c++) {
            if (g->IsHome(c, r)) continue;
            for (int r2 = 0; r2 < g->_nRows; r2++)
                for (int c2 = 0; c2 < g->_nColumns; c2++)
                    if (*g->_vPieces[size_t(r2)][size_t(c2)] == EPoint(float(c), float(r))) {
                        clickCell(h, *g->_lpGrid, c, r);
                        clickCell(h, *g->_lpGrid, c2, r2);
                        r2 = g->_nRows, c2 = g->_nColumns;
                    }
        }
    return waitWon(h);
}

// ---- Colour code: the hidden code read from the game and played in the current row.

bool solveMasterMind(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuMasterMind>();
    std::vector<int> code;
    for (auto& lpCode : g->_vCode)
        for (size_t i = 0; i < g->_vPalette.size(); i++)
            if (g->_vPalette[i] && g->_vPalette[i]->Equals(lpCode.get())) {
                code.push_back(int(i));
                break;
            }
    for (size_t c = 0; c < code.size(); c++) {
        EPoint cell = g->PaletteCell(code[c]);
        clickCell(h, *g->_lpPaletteGrid, int(cell.x), int(cell.y));
        clickCell(h, *g->_lpGuessGrid, int(c), g->_nCurrentRow);
    }
    return waitWon(h);
}

}  // namespace minigamesolvers
