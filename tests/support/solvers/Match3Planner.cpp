/*
 * Plans slides on the match-three model by a beam search. Each layer's boards are expanded by
 * every slide, applied to a copy and settled, repeated boards are dropped, and the best-scoring
 * survivors form the next layer. apply swaps two cells and calls settle, which alternates fall and
 * clearLines. pathTo rebuilds the slides by following parent indices. plan tries a narrow beam,
 * then a wider one.
 */
#include "tests/support/solvers/Match3Planner.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace minigamesolvers::match3 {

namespace {

// Packs each column's symbols to the bottom, keeping their order: a column [2,-1,3,-1] from the
// top becomes [-1,-1,2,3]. The cell is emptied before the write, so a symbol that stays in place
// survives.
void fall(Board& b) {
    for (int c = 0; c < b.nColumns; c++) {
        int nTo = b.nRows - 1;
        for (int r = b.nRows - 1; r >= 0; r--) {
            int8_t k = b.at(r, c);
            if (k < 0) continue;
            b.at(r, c) = -1;
            b.at(nTo--, c) = k;
        }
    }
}

// Clears every line of three or more; the symbols removed.
int clearLines(Board& b) {
    // Every line is marked before any is removed, so crossing lines both go and a shared cell is
    // counted once.
    std::vector<bool> gone(b.cells.size(), false);
    auto mark = [&](int r, int c, int dr, int dc) {
        const int8_t k = b.at(r, c);
        int n = 0;
        while (r + dr * n < b.nRows && c + dc * n < b.nColumns && b.at(r + dr * n, c + dc * n) == k) n++;
        if (n >= 3)
            for (int i = 0; i < n; i++) gone[size_t((r + dr * i) * b.nColumns + c + dc * i)] = true;
    };
    for (int r = 0; r < b.nRows; r++)
        for (int c = 0; c < b.nColumns; c++) {
            if (b.at(r, c) < 0) continue;
            // A run is measured only from its first cell, so the rest of the run starts no shorter
            // run of its own.
            if (c == 0 || b.at(r, c - 1) != b.at(r, c)) mark(r, c, 0, 1);
            if (r == 0 || b.at(r - 1, c) != b.at(r, c)) mark(r, c, 1, 0);
        }
    int n = 0;
    for (size_t i = 0; i < gone.size(); i++)
        if (gone[i]) b.cells[i] = -1, n++;
    return n;
}

int symbols(const Board& b) { return int(std::count_if(b.cells.begin(), b.cells.end(), [](int8_t k) { return k >= 0; })); }

// Lower is closer: the symbols left, less the like neighbours that could make lines.
int score(const Board& b) {
    int nPairs = 0;
    for (int r = 0; r < b.nRows; r++)
        for (int c = 0; c < b.nColumns; c++) {
            const int8_t k = b.at(r, c);
            if (k < 0) continue;
            if (c + 1 < b.nColumns && b.at(r, c + 1) == k) nPairs += 2;
            if (c + 2 < b.nColumns && b.at(r, c + 2) == k) nPairs += 1;
            if (r + 1 < b.nRows && b.at(r + 1, c) == k) nPairs += 2;
        }
    // Each symbol weighs 6, and like neighbours take a little off. For example, three symbols with
    // two of them side by side give 18 - 2 = 16.
    return symbols(b) * 6 - nPairs;
}

struct Node {
    Board board;
    int nParent;
    Move move;
    int nScore;
};

std::vector<Move> pathTo(const std::vector<Node>& nodes, int i) {
    std::vector<Move> moves;
    for (; nodes[size_t(i)].nParent >= 0; i = nodes[size_t(i)].nParent) moves.push_back(nodes[size_t(i)].move);
    std::reverse(moves.begin(), moves.end());
    return moves;
}

std::vector<Move> beam(const Board& start, int nAllowedRows, size_t nWidth, int nDepth) {
    std::vector<Node> nodes{{start, -1, {}, score(start)}};
    std::vector<int> layer{0};
    // Boards are keyed by their cells' bytes, so a position reached twice is expanded only once.
    std::unordered_set<std::string> seen{std::string(start.cells.begin(), start.cells.end())};
    for (int d = 0; d < nDepth && !layer.empty(); d++) {
        std::vector<int> next;
        for (int i : layer)
            for (int r = 0; r < start.nRows; r++)
                for (int c = 0; c < start.nColumns; c++)
                    for (int nDir : {-1, 1}) {
                        Board b = nodes[size_t(i)].board;
                        const Move m{r, c, nDir};
                        if (!apply(b, m)) continue;
                        if (!seen.insert(std::string(b.cells.begin(), b.cells.end())).second) continue;
                        nodes.push_back({std::move(b), i, m, 0});
                        Node& n = nodes.back();
                        // The search stops at the first cleared board, which is also one of the
                        // shallowest.
                        if (cleared(n.board, nAllowedRows)) return pathTo(nodes, int(nodes.size()) - 1);
                        n.nScore = score(n.board);
                        next.push_back(int(nodes.size()) - 1);
                    }
        // The stable sort keeps boards with equal scores in the order they were made.
        std::stable_sort(next.begin(), next.end(),
                         [&nodes](int a, int b) { return nodes[size_t(a)].nScore < nodes[size_t(b)].nScore; });
        if (next.size() > nWidth) next.resize(nWidth);
        layer = std::move(next);
    }
    return {};
}

}  // namespace

int settle(Board& board) {
    int nRemoved = 0;
    for (;;) {
        // Falling comes first because a slide into an empty cell can leave a symbol hanging.
        fall(board);
        const int n = clearLines(board);
        if (n == 0) return nRemoved;
        nRemoved += n;
    }
}

bool apply(Board& board, const Move& m) {
    const int c2 = m.nColumn + m.nDirection;
    if (m.nRow < 0 || m.nRow >= board.nRows || m.nColumn < 0 || m.nColumn >= board.nColumns) return false;
    if (c2 < 0 || c2 >= board.nColumns) return false;
    const int8_t k = board.at(m.nRow, m.nColumn), other = board.at(m.nRow, c2);
    // An empty cell cannot be slid, and swapping two like symbols would change nothing.
    if (k < 0 || k == other) return false;
    board.at(m.nRow, m.nColumn) = other;
    board.at(m.nRow, c2) = k;
    settle(board);
    return true;
}

bool cleared(const Board& board, int nAllowedRows) {
    // When nAllowedRows is at least nRows, no row is checked and every board counts as cleared.
    for (int r = 0; r < board.nRows - nAllowedRows; r++)
        for (int c = 0; c < board.nColumns; c++)
            if (board.at(r, c) >= 0) return false;
    return true;
}

std::vector<Move> plan(const Board& board, int nAllowedRows) {
    if (cleared(board, nAllowedRows)) return {};
    // Both beams search sixty slides deep.
    for (size_t nWidth : {size_t(60), size_t(400)}) {
        std::vector<Move> moves = beam(board, nAllowedRows, nWidth, 60);
        if (!moves.empty()) return moves;
    }
    return {};
}

}  // namespace minigamesolvers::match3
