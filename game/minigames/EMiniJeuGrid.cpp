/*
 * Converts between board cells and screen pixels for the layouts the constructor sets up, and
 * paints cell backgrounds, the frame and separator lines with a caller's painter. The constructor
 * turns the layout number into shift flags, parities and a half-cell offset. RowsInColumn and
 * ColumnsInRow then give shifted columns or rows one cell fewer, and IsValidCell combines the two.
 * CellToPixel, PixelToCell, the sizes and the drawing all go through them. The fields are public,
 * so the caller sets the position (_fX, _fY) and the colours after construction.
 */
#include "game/minigames/EMiniJeuGrid.h"

#include <cmath>

#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EGeometry.h"
#include "game/assets/EPointer.h"

EMiniJeuGrid::EMiniJeuGrid(int nLayout, int nColumns, int nRows, float fCellWidth, float fCellHeight,
                           float fBorder, float fSpacing)
    : _fCellWidth(fCellWidth), _fCellHeight(fCellHeight), _nColumns(nColumns), _nRows(nRows), _nLayout(nLayout),
      _fBorder(fBorder), _fSpacing(fSpacing) {
    K_ASSERT(nLayout >= 0 && nLayout <= 6);
    // Every shifted layout needs at least two columns, except that a column-shifted layout (1 or
    // 2) may have two rows instead.
    if (nLayout >= 1) K_ASSERT(nColumns >= 2 || ((nLayout == 1 || nLayout == 2) && nRows >= 2));
    switch (nLayout) {
        case 1:
        case 2:
            // Columns move down by half a cell height: layout 1 shifts the odd columns, layout 2
            // the even ones, since a column is shifted when (parity + c) % 2 is 1.
            _fHalfShift = fCellHeight / 2;
            _nColumnParity = nLayout == 2 ? 1 : 0;
            _bColumnShift = 1;
            break;
        case 3:
        case 4:
            _fHalfShift = fCellWidth / 2;
            _nRowParity = nLayout == 4 ? 1 : 0;
            _bRowShift = 1;
            break;
        case 5:
        case 6: {
            // Staggered columns overlap by half their width, so spacing is dropped; the pick
            // radius is the distance from the cell's corner to the point EGeometry::Middle gives,
            // and PixelToCell uses it as the farthest a pick may lie from a centre.
            _fHalfShift = fCellWidth / 2;
            _fSpacing = 0;
            _bNearestCentre = 1;
            EPoint m = EGeometry::Middle(0, 0, fCellWidth, fCellHeight);
            _fPickRadius = EGeometry::DistanceXY(0, 0, m.x, m.y);
            break;
        }
        default: break;
    }
}

int EMiniJeuGrid::RowsInColumn(int c) const {
    // A shifted column loses its last row so its half-cell drop stays inside the board's height:
    // layout 1 with 5 rows gives column 0 five rows and column 1 four.
    if (_nLayout == 1 || _nLayout == 2) return _nRows - (_nColumnParity + c) % 2;
    if (staggered()) return _nRows - (_nStaggerParity + c) % 2;
    return _nRows;
}

int EMiniJeuGrid::ColumnsInRow(int r) const {
    // Same rule for rows shifted right: a shifted row has one column fewer.
    if (_nLayout == 3 || _nLayout == 4) return _nColumns - (_nRowParity + r) % 2;
    return _nColumns;
}

bool EMiniJeuGrid::IsValidCell(int c, int r) const {
    return c >= 0 && r >= 0 && r < RowsInColumn(c) && c < ColumnsInRow(r);
}

EPoint EMiniJeuGrid::CellToPixel(int c, int r) const {
    float dx = 0, dy = 0;
    // The layout selects at most one of these three cases, so only one offset is ever set.
    if (staggered() && (_nStaggerParity + c) % 2 == 1) dy = _fHalfShift;
    if ((_nLayout == 1 || _nLayout == 2) && (_nColumnParity + c) % 2 == 1) dy = _fHalfShift;
    if ((_nLayout == 3 || _nLayout == 4) && (_nRowParity + r) % 2 == 1) dx = _fHalfShift;
    K_ASSERT(IsValidCell(c, r));
    float x = (_fCellWidth + _fSpacing) * c;
    // Staggered columns step by half a pitch: with 40-pixel cells and no spacing, column 3 starts
    // 60 pixels in, not 120.
    if (staggered()) x /= 2;
    float y = (_fCellHeight + _fSpacing) * r;
    return EPoint(_fX + _fBorder + x + dx, _fY + _fBorder + y + dy);
}

void EMiniJeuGrid::GetCellRect(int c, int r, EPoint& tl, EPoint& br) const {
    tl = br = EPoint(-1, -1);
    // An invalid cell gives (-1, -1) for both corners instead of reaching the assertion in
    // CellToPixel.
    if (c >= _nColumns || r >= _nRows || !IsValidCell(c, r)) return;
    tl = CellToPixel(c, r);
    br = EPoint(tl.x + _fCellWidth, tl.y + _fCellHeight);
}

EPoint EMiniJeuGrid::PixelToCell(float px, float py) const {
    // Staggered rectangles overlap, so every valid cell containing the point is tested and the one
    // whose centre is nearest wins; the search starts at the pick radius, and a point inside no
    // rectangle gives (-1, -1).
    if (staggered()) {
        float best = _fPickRadius;
        EPoint result(-1, -1);
        for (int r = 0; r < _nRows; r++)
            for (int c = 0; c < _nColumns; c++) {
                if (!IsValidCell(c, r)) continue;
                EPoint tl, br;
                GetCellRect(c, r, tl, br);
                if (!(tl.x <= px && px < br.x && tl.y <= py && py < br.y)) continue;
                float d = EGeometry::Distance((br.x - tl.x) / 2 + tl.x, (br.y - tl.y) / 2 + tl.y, px, py);
                if (d < best) best = d, result = EPoint(float(c), float(r));
            }
        return result;
    }
    // Plain grids divide by the pitch, so a point in the spacing after a cell still belongs to
    // that cell: 40-pixel cells with 2 of spacing put offset 41 at 41/42, which is cell 0.
    float fx = (px - _fX - _fBorder) / (_fCellWidth + _fSpacing);
    float fy = (py - _fY - _fBorder) / (_fCellHeight + _fSpacing);
    int nCols = _nColumns, nRows = _nRows;
    if (_nLayout == 1 || _nLayout == 2) {
        int c = static_cast<int>(fx);
        // The double modulo keeps the parity at 0 or 1 when a point left of the board truncates to
        // a negative column; a shifted column then takes off its half-cell before the row is found
        // and has one row fewer.
        int s = ((_nColumnParity + c) % 2 + 2) % 2;
        nRows = _nRows - s;
        fy = (py - s * _fHalfShift - _fY - _fBorder) / (_fCellHeight + _fSpacing);
    } else if (_nLayout == 3 || _nLayout == 4) {
        int r = static_cast<int>(fy);
        int s = ((_nRowParity + r) % 2 + 2) % 2;
        nCols = _nColumns - s;
        fx = (px - s * _fHalfShift - _fX - _fBorder) / (_fCellWidth + _fSpacing);
    }
    // The bounds are the counts of the line found, so the missing last cell of a shifted column or
    // row reads as off the board.
    if (fx >= 0 && fx < nCols && fy >= 0 && fy < nRows) return EPoint(std::trunc(fx), std::trunc(fy));
    return EPoint(-1, -1);
}

EPoint EMiniJeuGrid::MouseToCell() const { return PixelToCell(EPointer::getX(), EPointer::getY()); }

float EMiniJeuGrid::GetWidth() const {
    // Staggered widths halve the pitch between columns: 5 columns of 40 pixels with no border
    // measure 4 × 40 / 2 + 40 = 120.
    float k = staggered() ? 2.0f : 1.0f;
    return 2 * _fBorder + (_fCellWidth + _fSpacing) * (_nColumns - 1) / k + _fCellWidth;
}

float EMiniJeuGrid::GetHeight() const {
    return 2 * _fBorder + (_fCellHeight + _fSpacing) * (_nRows - 1) + _fCellHeight;
}

bool EMiniJeuGrid::IsInside(float x, float y) const {
    // The bounding box rejects quickly; PixelToCell then rejects the gaps, such as the missing
    // cells of shifted lines.
    if (x < _fX || x > _fX + GetWidth() || y < _fY || y > _fY + GetHeight()) return false;
    return PixelToCell(x, y).x >= 0;
}

bool EMiniJeuGrid::IsMouseInside() const { return IsInside(EPointer::getX(), EPointer::getY()); }

void EMiniJeuGrid::FillCell(KGraphic* lpPainter, int c, int r, float fR, float fG, float fB, float fAlpha) const {
    K_ASSERT(IsValidCell(c, r));
    EPoint tl = CellToPixel(c, r);
    lpPainter->fillRect(tl.x, tl.y, tl.x + _fCellWidth, tl.y + _fCellHeight, fR, fG, fB, fAlpha);
}

void EMiniJeuGrid::DrawInCell(KGraphic* lpPicture, int c, int r, bool bScaleToCell, float fAlpha) const {
    K_ASSERT(IsValidCell(c, r));
    EPoint tl = CellToPixel(c, r);
    if (!bScaleToCell) {
        // Unscaled, the picture's top-left cell-sized region is drawn at the cell's corner;
        // positions are cut to 16-bit integers.
        lpPicture->drawRegionBlendedRotated(0, 0, _fCellWidth, _fCellHeight, int16_t(int(tl.x)), int16_t(int(tl.y)),
                                            0, 1, fAlpha, false, false, 0, 0);
        return;
    }
    float w = lpPicture->getWidth(), h = lpPicture->getHeight();
    // Scaled, the picture's full size is placed with its centre on the cell's centre and drawn at
    // cell width over picture width, so the width alone sets the scale.
    float x = tl.x - (w - _fCellWidth) / 2, y = tl.y - (h - _fCellHeight) / 2;
    lpPicture->drawRegionBlendedRotated(0, 0, w, h, int16_t(int(x)), int16_t(int(y)), 0, _fCellWidth / w, fAlpha, false, false, 0, 0);
}

void EMiniJeuGrid::DrawCells(KGraphic* lpPainter, float fAlpha) const {
    float w = GetWidth(), h = GetHeight();
    // The frame colour fills the whole board when there is a border; the background colour then
    // fills inside the border, so it shows through the spacing between cells.
    if (_fBorder != 0)
        lpPainter->fillRect(_fX, _fY, _fX + w, _fY + h, _fFrameColor[0], _fFrameColor[1], _fFrameColor[2], fAlpha);
    if (_fSpacing != 0)
        lpPainter->fillRect(_fX + _fBorder, _fY + _fBorder, _fX + w - _fBorder, _fY + h - _fBorder, _fBackColor[0],
                            _fBackColor[1], _fBackColor[2], fAlpha);
    const float* k = _fCellColor;
    for (int r = 0; r < _nRows; r++)
        for (int c = 0; c < _nColumns; c++) {
            if (!IsValidCell(c, r)) continue;
            FillCell(lpPainter, c, r, k[0], k[1], k[2], fAlpha);
            // Shading lays a 0.2-alpha darker tint over even columns and even rows; a cell in both
            // gets two tints.
            if (_bShadeColumns && c % 2 == 0) FillCell(lpPainter, c, r, k[0] - 0.1f, k[1] - 0.1f, k[2] - 0.1f, 0.2f);
            if (_bShadeRows && r % 2 == 0) FillCell(lpPainter, c, r, k[0] - 0.1f, k[1] - 0.1f, k[2] - 0.1f, 0.2f);
        }
}

void EMiniJeuGrid::DrawLines(KGraphic* lpPainter, float fAlpha) const {
    float w = GetWidth(), h = GetHeight(), b = _fBorder, sp = _fSpacing;
    const float* k = _fFrameColor;
    if (b != 0) {
        lpPainter->fillRect(_fX, _fY, _fX + w, _fY + b, k[0], k[1], k[2], fAlpha);
        lpPainter->fillRect(_fX, _fY + h - b, _fX + w, _fY + h, k[0], k[1], k[2], fAlpha);
        lpPainter->fillRect(_fX, _fY, _fX + b, _fY + h, k[0], k[1], k[2], fAlpha);
        lpPainter->fillRect(_fX + w - b, _fY, _fX + w, _fY + h, k[0], k[1], k[2], fAlpha);
    }
    if (sp == 0) return;
    for (int i = 1; i < _nRows; i++) {
        // Each separator sits after i cells, the border and i - 1 earlier separators: 50-pixel
        // rows, border 2 and spacing 1 put the first at 52, and row 1 starts at 53.
        float t = std::trunc(i * _fCellHeight + b + (i - 1) * sp);
        lpPainter->fillRect(_fX, _fY + t, _fX + w, _fY + t + sp, k[0], k[1], k[2], fAlpha);
    }
    for (int j = 1; j < _nColumns; j++) {
        float t = std::trunc(j * _fCellWidth + b + (j - 1) * sp);
        lpPainter->fillRect(_fX + t, _fY, _fX + t + sp, _fY + h, k[0], k[1], k[2], fAlpha);
    }
}

namespace EMiniJeuHelper {

EPoint DirectionVector(int nIndex) {
    K_ASSERT(nIndex >= 0 && nIndex <= 3);
    // C++ remainders keep their sign, so index 0 gives (-1, 0) and index 3 gives (0, -1); indices
    // 1 and 2 give (0, 1) and (1, 0).
    return EPoint(float((nIndex - 1) % 2), float((2 - nIndex) % 2));
}

}  // namespace EMiniJeuHelper
