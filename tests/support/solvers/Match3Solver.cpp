// The match-three solver: the board read from the game, a plan of slides searched on its
// model, each slide made by a drag and the board read again once it stands still.
#include <algorithm>

#include "game/minigames/EMatch3Part.h"
#include "game/minigames/EMiniJeuMatch3.h"
#include "tests/support/MiniGameSolvers.h"
#include "tests/support/solvers/Match3Planner.h"
#include "tests/support/solvers/SolverSupport.h"

namespace minigamesolvers {

using namespace support;

namespace {

// Nothing moves, falls, explodes or fades, and no symbol is held.
bool boardStill(const EMatch3Board& board) {
    if (board._lpSelected || !board._lExplodeCounters.empty()) return false;
    for (auto& row : board._board)
        for (auto& lpPart : row)
            if (lpPart && (lpPart->GetState() != MATCH3_IDLE || lpPart->CanFall())) return false;
    return true;
}

match3::Board readBoard(const EMatch3Board& board) {
    match3::Board b;
    b.nRows = int(board._board.size());
    b.nColumns = b.nRows ? int(board._board[0].size()) : 0;
    for (auto& row : board._board)
        for (auto& lpPart : row) {
            int8_t k = -1;
            if (lpPart) {
                auto it = std::find(board._vSymbols.begin(), board._vSymbols.end(), lpPart->_lpGraphic);
                k = int8_t(it - board._vSymbols.begin());
            }
            b.cells.push_back(k);
        }
    return b;
}

}  // namespace

bool solveMatch3(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuMatch3>();
    auto still = [&h, g] { return boardStill(*g->_lpBoard) || !playing(h); };
    for (int nRound = 0; nRound < 20 && playing(h) && !g->IsResolved(); nRound++) {
        if (!h.runUntil(still, framesFor(h, 15000))) return false;
        const std::vector<match3::Move> moves = match3::plan(readBoard(*g->_lpBoard), g->_nAllowedRows);
        if (moves.empty()) break;
        for (const match3::Move& m : moves) {
            match3::Board expect = readBoard(*g->_lpBoard);
            if (!match3::apply(expect, m)) break;
            const EPoint from = cellMiddle(*g->_lpGrid, m.nColumn, m.nRow);
            const int nReach = int(g->_lpBoard->Pitch()) + 4;
            h.drag(int(from.x), int(from.y), int(from.x) + m.nDirection * nReach, int(from.y));
            if (!h.runUntil(still, framesFor(h, 15000)) || !playing(h)) break;
            if (!(readBoard(*g->_lpBoard) == expect)) break;  // the board went otherwise: planned again
        }
    }
    return waitWon(h, framesFor(h, 5000));
}

}  // namespace minigamesolvers
