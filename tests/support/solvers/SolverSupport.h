#pragma once
// What the mini-game solvers share: points of parts and grid cells, and the checks of a won
// game.
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"
#include "game/minigames/EMiniJeuPart.h"
#include "game/minigames/EPoint.h"
#include "tests/support/MiniGameHarness.h"

namespace minigamesolvers::support {

using minigameharness::MiniGameHarness;

// The top edge of the mini-games' panel (drawn over the bottom of the screen).
constexpr int kPanelTop = 561;

inline EPoint centre(const EMiniJeuPart& p) { return EPoint(p._fX + p._fWidth / 2, p._fY + p._fHeight / 2); }

inline EPoint cellMiddle(const EMiniJeuGrid& grid, int c, int r) {
    EPoint tl = grid.CellToPixel(c, r);
    return EPoint(tl.x + grid._fCellWidth / 2, tl.y + grid._fCellHeight / 2);
}

inline void clickAt(MiniGameHarness& h, const EPoint& p) { h.click(p.x, p.y); }
inline void clickCentre(MiniGameHarness& h, const EMiniJeuPart& p) { clickAt(h, centre(p)); }
inline void clickCell(MiniGameHarness& h, const EMiniJeuGrid& grid, int c, int r) { clickAt(h, cellMiddle(grid, c, r)); }

// Picks the part at from up and lays it at to, moving over the board in between.
inline void carry(MiniGameHarness& h, const EPoint& from, const EPoint& to) {
    clickAt(h, from);
    h.moveTo(int(to.x), int(to.y));
    clickAt(h, to);
}

inline bool playing(MiniGameHarness& h) { return h.state() == MINIJEU_STATE_PLAYING; }

// The game is won (its state, or the host's check once the state moved on).
inline bool won(MiniGameHarness& h) { return h.state() == MINIJEU_STATE_RESOLVED || h.resolved(); }

// Waits for a won game's state, for games that resolve once their last move has settled.
inline bool waitWon(MiniGameHarness& h, int nMaxFrames = 600) {
    return h.runUntil([&h] { return won(h) || h.state() == MINIJEU_STATE_FAILED; }, nMaxFrames) && won(h);
}

// Waits until a failed attempt has started over.
inline bool waitPlaying(MiniGameHarness& h, int nMaxFrames = 800) {
    return h.runUntil([&h] { return h.state() == MINIJEU_STATE_PLAYING || h.game() == nullptr; }, nMaxFrames) &&
           h.game() != nullptr;
}

// Frames for that much game time at the harness's frame step (at least one).
inline int framesFor(MiniGameHarness& h, double fMs) { return int(fMs / h.frameMs()) + 1; }

}  // namespace minigamesolvers::support
