/*
 * Places a layout element's children as one row, one column or a wrapped grid of equal cells by
 * calling setPosition on each child. Most setters end with arrange, which picks the routine from
 * the layout type; kNone matches none of the three tests and leaves the children where they are.
 * Each routine walks the sibling list twice: first to measure and count the children, then to
 * place them. A negative spacing is stored as -1 with an auto flag, and the automatic gap is taken
 * from the space the children leave free.
 */
#include "engine/ui/KUILayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Sizes at or below 0 count as 0.
float positive(float f) { return f > 0 ? f : 0; }

// Where a child sits across the line: 1 at the far side, 2 centred, else at 0.
float crossPosition(int32_t nAlign, float fSpace, float fChild) {
    // Example: in a space of 50, a child of 20 sits at 30 on the far side and at floor(25 - 10) =
    // 15 when centred.
    if (nAlign == 1) return std::floor(fSpace - fChild);
    if (nAlign == 2) return std::floor(fSpace / 2 - fChild / 2);
    return 0;
}

}  // namespace

KUILayout::KUILayout(KUIElement* lpParent) : KUIElement(lpParent) { addClassTag("KUILayout"); }

KUILayout::~KUILayout() = default;

void KUILayout::setSize(float fWidth, float fHeight) {
    KUIElement::setSize(fWidth, fHeight);
    arrange();
}

void KUILayout::layoutChildren() { arrange(); }

void KUILayout::setLayoutType(int32_t nType) {
    // The same type returns before re-arranging; the spacing setters have no such check and always
    // re-arrange.
    if (nType == _nLayoutType) return;
    _nLayoutType = nType;
    arrange();
}

// The alignment setters do not call arrange, so a new alignment shows at the next arrange caused
// by size, children or another setter.
void KUILayout::setHAlign(int32_t nAlign) { _nHAlign = nAlign; }
void KUILayout::setVAlign(int32_t nAlign) { _nVAlign = nAlign; }

void KUILayout::setHSpacing(float fSpacing) {
    // Any negative value turns on automatic spacing and is stored as -1, so copyFromTemplate can
    // pass the gap back through this setter.
    _bAutoHSpacing = fSpacing < 0;
    _fHSpacing = _bAutoHSpacing ? -1 : fSpacing;
    arrange();
}

void KUILayout::setVSpacing(float fSpacing) {
    _bAutoVSpacing = fSpacing < 0;
    _fVSpacing = _bAutoVSpacing ? -1 : fSpacing;
    arrange();
}

void KUILayout::setRightToLeft(bool bRightToLeft) {
    if (bRightToLeft == _bRightToLeft) return;
    _bRightToLeft = bRightToLeft;
    arrange();
}

void KUILayout::setBottomToTop(bool bBottomToTop) {
    if (bBottomToTop == _bBottomToTop) return;
    _bBottomToTop = bBottomToTop;
    arrange();
}

void KUILayout::setColumns(int32_t nColumns) {
    if (nColumns == _nColumns) return;
    _nColumns = nColumns;
    arrange();
}

void KUILayout::arrange() {
    if (_nLayoutType == kRow) arrangeLine(true);
    if (_nLayoutType == kColumn) arrangeLine(false);
    if (_nLayoutType == kGrid) arrangeGrid();
}

// A row (along x) or a column (along y).
void KUILayout::arrangeLine(bool bRow) {
    const float fLength = bRow ? _fWidth : _fHeight;
    const float fCross = bRow ? _fHeight : _fWidth;
    const bool bAuto = bRow ? _bAutoHSpacing : _bAutoVSpacing;
    const bool bBackward = bRow ? _bRightToLeft : _bBottomToTop;
    const int32_t nAlign = bRow ? _nVAlign : _nHAlign;
    auto along = [bRow](KUIElement* c) { return bRow ? c->getWidth() : c->getHeight(); };
    auto across = [bRow](KUIElement* c) { return bRow ? c->getHeight() : c->getWidth(); };

    float fSum = 0;
    int32_t nCount = 0;
    // The comma expression counts every child, and a negative size adds nothing to the sum.
    for (KUIElement* c = getFirstChild(); c; c = c->getNextSibling(), nCount++) fSum += positive(along(c));
    float fGap = bRow ? _fHSpacing : _fVSpacing;
    // The free length is shared between the gaps and clamped at 0. Example: length 100 with three
    // children 20 long gives (100 - 60) / 2 = 20, so they sit at 0, 40 and 80.
    if (bAuto) fGap = std::max(nCount >= 2 ? (fLength - fSum) / static_cast<float>(nCount - 1) : fLength - fSum, 0.0f);

    // Backward placement starts at the far end and subtracts each child's length before placing
    // it, so the same three children land at 80, 40 and 0.
    float fAt = bBackward ? fLength : 0;
    for (KUIElement* c = getFirstChild(); c; c = c->getNextSibling()) {
        const float fSide = crossPosition(nAlign, fCross, across(c));
        if (bBackward) fAt -= along(c);
        const float fMain = std::floor(fAt);
        c->setPosition(bRow ? fMain : fSide, bRow ? fSide : fMain);
        fAt += bBackward ? -fGap : along(c) + fGap;
    }
}

void KUILayout::arrangeGrid() {
    float fCellW = 0, fCellH = 0;
    int32_t nCount = 0;
    for (KUIElement* c = getFirstChild(); c; c = c->getNextSibling(), nCount++) {
        fCellW = std::max(fCellW, c->getWidth());
        fCellH = std::max(fCellH, c->getHeight());
    }
    if (nCount == 0) return;

    // Columns: never more than the children, never fewer than one.
    int32_t nCols = nCount;
    if (_nColumns >= 0) {
        nCols = std::min(_nColumns, nCount);
    } else if (_bAutoHSpacing) {
        // Automatic spacing fits as many cells as the width holds, with at least one: width 100
        // and cells 30 wide give trunc(3.33) = 3 columns.
        if (fCellW > 0) nCols = static_cast<int32_t>(std::clamp(std::trunc(_fWidth / fCellW), 1.0f, float(nCount)));
    } else if (_fHSpacing + fCellW > 0) {
        // Fixed spacing counts one gap per cell: width 100, cells 30 and gap 10 give trunc(100 /
        // 40) = 2; a result of 0 is raised to 1 below.
        nCols = static_cast<int32_t>(std::clamp(std::trunc(_fWidth / (_fHSpacing + fCellW)), 0.0f, float(nCount)));
    }
    nCols = std::max(nCols, 1);
    float fGapX = _fHSpacing;
    if (_bAutoHSpacing) {
        const float fFree = _fWidth - static_cast<float>(nCols) * fCellW;
        // Three columns of 30 in a width of 100 leave 10 free, a gap of 5, so the columns start at
        // 0, 35 and 70.
        fGapX = nCols > 1 ? fFree / static_cast<float>(nCols - 1) : fFree;
    }

    // Every column counts its rows, one column included, so that rows spread like a column.
    const int32_t nRows = (nCount + nCols - 1) / nCols;
    float fGapY = _fVSpacing;
    if (_bAutoVSpacing) {
        const float fFree = _fHeight - static_cast<float>(nRows) * fCellH;
        fGapY = std::max(nRows > 1 ? fFree / static_cast<float>(nRows - 1) : fFree, 0.0f);
    }

    const float fStartX = _bRightToLeft ? _fWidth - fCellW : 0;
    float x = fStartX, y = _bBottomToTop ? _fHeight - fCellH : 0;
    int32_t i = 0;
    for (KUIElement* c = getFirstChild(); c; c = c->getNextSibling()) {
        c->setPosition(x, y);
        // After every nCols children, x returns to the first column and y moves by one cell plus
        // the gap.
        if (++i % nCols == 0) {
            x = fStartX;
            y += _bBottomToTop ? -(fCellH + fGapY) : fCellH + fGapY;
        } else {
            x += _bRightToLeft ? -(fCellW + fGapX) : fCellW + fGapX;
        }
    }
}

void KUILayout::copyFromTemplate(KUIElement* lpTemplate) {
    auto* t = lpTemplate && lpTemplate->hasClassTag("KUILayout") ? dynamic_cast<KUILayout*>(lpTemplate) : nullptr;
    if (t) {
        setLayoutType(t->_nLayoutType);
        setHAlign(t->_nHAlign);
        setVAlign(t->_nVAlign);
        // Automatic spacing is passed as -1 so the setter restores the flag; this setter also
        // re-arranges, which applies the alignments copied just before.
        setHSpacing(t->_bAutoHSpacing ? -1 : t->_fHSpacing);
        setVSpacing(t->_bAutoVSpacing ? -1 : t->_fVSpacing);
        setRightToLeft(t->_bRightToLeft);
        setBottomToTop(t->_bBottomToTop);
        setColumns(t->_nColumns);
    }
    KUIElement::copyFromTemplate(lpTemplate);
}
