#pragma once
// A plan for the match-three board: which symbols to slide, one cell sideways at a time, so
// that nothing is left above the line. The board is a model of the game's rules: a slide
// swaps a symbol with its neighbour (or moves it into an empty cell), symbols fall into the
// holes below them, and lines of three or more like symbols go, again and again until the
// board stands still; nothing refills.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace minigamesolvers::match3 {

struct Board {
    int nRows = 0, nColumns = 0;
    std::vector<int8_t> cells;  // row by row from the top; -1 empty, else the symbol's kind
    int8_t& at(int r, int c) { return cells[size_t(r * nColumns + c)]; }
    int8_t at(int r, int c) const { return cells[size_t(r * nColumns + c)]; }
    bool operator==(const Board& o) const { return cells == o.cells; }
};

struct Move {
    int nRow, nColumn, nDirection;  // the symbol's cell; -1 left, +1 right
};

// Lets the board fall and clears its lines until it stands still; the symbols removed.
int settle(Board& board);
// The board after that slide, settled; false when the slide is not possible.
bool apply(Board& board, const Move& move);
// Nothing is left above the bottom nAllowedRows rows.
bool cleared(const Board& board, int nAllowedRows);
// The slides that clear the board (empty when it is clear, or when none was found within
// the search's bounds).
std::vector<Move> plan(const Board& board, int nAllowedRows);

}  // namespace minigamesolvers::match3
