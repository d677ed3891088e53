/*
 * Follows a wire from one end to its partner across the board. Trace starts on this end's tile and
 * lets each tile route the wire of this colour, giving a new direction and exit point. It then
 * steps one tile width along that direction to the next cell, which must show the same colour on
 * the facing side. Both ends are marked connected only when the walk reaches the partner's start
 * while facing the partner's angle.
 */
#include "game/minigames/EWirePoint.h"

#include <cmath>

#include "engine/core/KPlatform.h"
#include "game/minigames/EConnectPart.h"
#include "game/minigames/EGeometry.h"
#include "game/minigames/EMiniJeuGrid.h"

WirePoint::WirePoint(int nColour, EConnectPart* lpTile, float fAngle, const Board& board, const EMiniJeuGrid& grid)
    : _nColour(nColour), _lpTile(lpTile), _fAngle(float((int(fAngle) + 360) % 360)), _board(board), _grid(grid) {
    K_ASSERT(lpTile != nullptr);
    EPoint c = lpTile->GetCenter();
    _fStartX = c.x, _fStartY = c.y;
}

WirePoint::~WirePoint() = default;

bool WirePoint::Trace() {
    K_ASSERT(_lpPartner != nullptr);
    // Both flags are cleared first, so any failed trace leaves the pair unconnected.
    _bConnected = _lpPartner->_bConnected = false;
    // The walk starts facing away from the end: an angle of 90 gives d = 270.
    int d = int(_fAngle - 180 + 360) % 360;
    EPoint at;
    if (!_lpTile->Route(d, _nColour, d, at)) return false;
    // A wire crosses each side of each tile at most once, so a longer walk is a loop.
    for (int nSteps = 0; nSteps <= 4 * kRows * kColumns; nSteps++) {
        if (at.x == _lpPartner->_fStartX && at.y == _lpPartner->_fStartY && d == int(_lpPartner->_fAngle)) {
            _bConnected = _lpPartner->_bConnected = true;
            return true;
        }
        EPoint next = EGeometry::PolarOffset(at.x, at.y, _lpTile->_fWidth, d);
        EPoint cell = _grid.PixelToCell(next);
        int c = int(cell.x), r = int(cell.y);
        if (c < 0 || r < 0 || r >= kRows || c >= kColumns || !_grid.IsValidCell(c, r)) return false;
        EConnectPart* lpTile = _board[r][c];
        // The wire ends on an empty cell or on a tile whose side facing back along d shows another
        // colour.
        if (!lpTile || lpTile->ColourFacing(d + 180) != _nColour) return false;
        if (!lpTile->Route(d, _nColour, d, at)) return false;
    }
    KPlatform::writeLog("EMiniJeuConnect: wire trace gave up (loop)");
    return false;
}
