#pragma once
#include "game/minigames/EPoint.h"

class KGraphic;

// A board of cells in one of seven layouts (0 plain; 1, 2 columns shifted down by half a
// cell; 3, 4 rows shifted right; 5, 6 staggered overlapping columns picked by nearest centre),
// with the conversions between cells and screen pixels and the board's drawing.
class EMiniJeuGrid {
public:
    EMiniJeuGrid(int nLayout, int nColumns, int nRows, float fCellWidth, float fCellHeight, float fBorder,
                 float fSpacing);

    int RowsInColumn(int c) const;
    int ColumnsInRow(int r) const;
    bool IsValidCell(int c, int r) const;
    // Top-left corner of a cell; an invalid cell is a programming error.
    EPoint CellToPixel(int c, int r) const;
    void GetCellRect(int c, int r, EPoint& tl, EPoint& br) const;
    // (column, row), or (-1, -1) off the board.
    EPoint PixelToCell(const EPoint& p) const { return PixelToCell(p.x, p.y); }
    EPoint PixelToCell(float px, float py) const;
    EPoint MouseToCell() const;
    bool IsInside(const EPoint& p) const { return IsInside(p.x, p.y); }
    bool IsInside(float x, float y) const;
    bool IsMouseInside() const;
    float GetWidth() const;
    float GetHeight() const;

    void FillCell(KGraphic* lpPainter, int c, int r, float fR, float fG, float fB, float fAlpha) const;
    void DrawInCell(KGraphic* lpPicture, int c, int r, bool bScaleToCell, float fAlpha) const;
    void DrawCells(KGraphic* lpPainter, float fAlpha) const;
    void DrawLines(KGraphic* lpPainter, float fAlpha) const;

    float _fX = 0, _fY = 0;
    float _fCellWidth, _fCellHeight;
    int _nColumns, _nRows;
    int _nLayout;
    float _fBorder;
    float _fSpacing;
    float _fCellColor[3] = {0.8f, 0.8f, 0.8f};
    float _fFrameColor[3] = {0.95f, 0.95f, 0.95f};
    float _fBackColor[3] = {0.95f, 0.95f, 0.95f};
    float _fSpareColor[3] = {0.7f, 0.7f, 0.7f};
    bool _bShadeRows = false, _bShadeColumns = false;
    float _fHalfShift = 0;
    int _nStaggerParity = 0, _nColumnParity = 0, _nRowParity = 0;
    int _bNearestCentre = 0, _bColumnShift = 0, _bRowShift = 0;
    float _fPickRadius = 0;

private:
    bool staggered() const { return _nLayout == 5 || _nLayout == 6; }
};

// The four unit directions: 0 left, 1 down, 2 right, 3 up.
namespace EMiniJeuHelper {
EPoint DirectionVector(int nIndex);
}
