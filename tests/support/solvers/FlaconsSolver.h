#pragma once
// The shortest move lists of the sliding bottles, by breadth-first search over the cells of
// the four bottles on the 4 by 4 board.
#include <array>
#include <map>
#include <queue>
#include <vector>

namespace flaconssolver {

using Cells = std::array<std::array<int, 2>, 4>;  // (column, row) of each bottle
struct Move {
    int nBottle, nDirection;  // directions 0 left, 1 down, 2 right, 3 up
};

inline Cells slide(Cells s, int b, int d) {
    static const int kDx[4] = {-1, 0, 1, 0}, kDy[4] = {0, 1, 0, -1};
    for (;;) {
        int c = s[b][0] + kDx[d], r = s[b][1] + kDy[d];
        if (c < 0 || c > 3 || r < 0 || r > 3) return s;
        for (int o = 0; o < 4; o++)
            if (o != b && s[o][0] == c && s[o][1] == r) return s;
        s[b] = {c, r};
    }
}

// The shortest list of moves from start to goal (empty when start is the goal or none exists).
inline std::vector<Move> shortest(const Cells& start, const Cells& goal) {
    std::map<Cells, std::pair<Cells, Move>> seen;
    std::queue<Cells> open;
    open.push(start);
    seen[start] = {start, {-1, -1}};
    while (!open.empty()) {
        Cells s = open.front();
        open.pop();
        if (s == goal) {
            std::vector<Move> moves;
            for (Cells at = s; at != start; at = seen[at].first) moves.insert(moves.begin(), seen[at].second);
            return moves;
        }
        for (int b = 0; b < 4; b++)
            for (int d = 0; d < 4; d++) {
                Cells n = slide(s, b, d);
                if (n == s || seen.count(n)) continue;
                seen[n] = {s, {b, d}};
                open.push(n);
            }
    }
    return {};
}

}  // namespace flaconssolver
