// EBox sizes and placement: every mutating call ends in a refresh (width, then height,
// then the children's places), so a panel is consistent after each call.
#include <algorithm>

#include "game/player/EBox.h"

namespace {

// How far the start moves for an alignment in the free space; unknown values are the start.
float alignOffset(int32_t nAlign, float fFree) {
    // Centre takes half the free space and end takes all of it, so 40 free pixels move the start
    // by 20 or 40. A negative free space, where the content is larger than the inner area, moves
    // the start back past the margin by the same rule.
    if (nAlign == EBOX_ALIGN_CENTER) return fFree / 2;
    if (nAlign == EBOX_ALIGN_END) return fFree;
    return 0;
}

}  // namespace

// The width pass runs first because it resizes the stretching children. The height pass then keeps
// each child's new width when it resets that child's height. Unlike the setters, this does not
// re-centre a keep-centred box.
void EBox::Refresh() {
    _fWidth = ComputeWidth();
    _fHeight = ComputeHeight();
    Layout();
}

// The requests are lower bounds: a request of 50 for content 60 with margins 5 and 5 gives 70. A
// keep-centred box is moved so that its old centre, which Move keeps up to date, stays where it
// was.
void EBox::SetSize(float w, float h) {
    _fFixedWidth = w;
    _fFixedHeight = h;
    _fWidth = ComputeWidth();
    _fHeight = ComputeHeight();
    if (_bKeepCentred) SetCenter(_fCenterX, _fCenterY);
    Layout();
}

void EBox::SetWidth(float w) {
    _fFixedWidth = w;
    _fWidth = ComputeWidth();
    _fHeight = ComputeHeight();
    if (_bKeepCentred) SetCenter(_fCenterX, _fCenterY);
    Layout();
}

void EBox::SetHeight(float h) {
    _fFixedHeight = h;
    _fHeight = ComputeHeight();
    _fWidth = ComputeWidth();
    if (_bKeepCentred) SetCenter(_fCenterX, _fCenterY);
    Layout();
}

// The minimums are read again before the refresh, so the size passes compare against current
// values. During the constructor these virtual calls reach EBox's own getters, which give 0.
void EBox::SetMargins(float fLeft, float fRight, float fTop, float fBottom) {
    _fMarginLeft = fLeft;
    _fMarginRight = fRight;
    _fMarginTop = fTop;
    _fMarginBottom = fBottom;
    UpdateMinWidth();
    UpdateMinHeight();
    Refresh();
}

void EBox::UpdateSize() { Refresh(); }

// A vertical parent fixes the child's width to its inner width, so 200 wide with margins 10 and 10
// gives 180. Any other direction fixes the height. A child whose content is larger still grows
// past it.
void EBox::FitToParent() {
    if (!_lpParent) return;
    if (_lpParent->_nDirection == EBOX_DIRECTION_VERTICAL)
        SetWidth(_lpParent->_fWidth - _lpParent->_fMarginLeft - _lpParent->_fMarginRight);
    else
        SetHeight(_lpParent->_fHeight - _lpParent->_fMarginTop - _lpParent->_fMarginBottom);
}

void EBox::SetDirection(int32_t nDirection) {
    _nDirection = nDirection;
    Refresh();
}

// Alignment changes only placement, so sizes are not recomputed.
void EBox::SetHAlign(int32_t nAlign) {
    if (nAlign == _nHAlign) return;
    _nHAlign = nAlign;
    Layout();
}

void EBox::SetVAlign(int32_t nAlign) {
    if (nAlign == _nVAlign) return;
    _nVAlign = nAlign;
    Layout();
}

float EBox::GetContentMinWidth() { return 0; }
float EBox::GetContentMinHeight() { return 0; }
// The minimum is cached, and only these calls refresh it from the virtual getter.
void EBox::UpdateMinWidth() { _fMinContentWidth = GetContentMinWidth(); }
void EBox::UpdateMinHeight() { _fMinContentHeight = GetContentMinHeight(); }

// Besides answering, this stores the width before any minimum (Layout aligns with it) and resizes
// stretching children through SetSize, which refreshes their subtrees. Children 30 and 50 wide
// give 50 stacked or 80 side by side.
float EBox::ComputeWidth() {
    const bool bVertical = _nDirection == EBOX_DIRECTION_VERTICAL;
    float fContent = 0;
    for (EBox* lpChild : _lpChildren) {
        // Each stretching child is reset to its natural width first, so a share from an earlier
        // pass is not counted as content.
        if (lpChild->_nSizeMode == EBOX_SIZE_STRETCH) lpChild->SetSize(0, lpChild->_fHeight);
        const float w = lpChild->ComputeWidth();
        fContent = bVertical ? std::max(fContent, w) : fContent + w;
    }
    _fContentWidth = fContent;
    if (_fMinContentWidth > fContent) {
        if (_nStretchCount > 0) StretchChildrenWide(fContent);
        fContent = _fMinContentWidth;
    }
    return std::max(_fFixedWidth, fContent + _fMarginLeft + _fMarginRight);
}

float EBox::ComputeHeight() {
    const bool bVertical = _nDirection == EBOX_DIRECTION_VERTICAL;
    float fContent = 0;
    for (EBox* lpChild : _lpChildren) {
        if (lpChild->_nSizeMode == EBOX_SIZE_STRETCH) lpChild->SetSize(lpChild->_fWidth, 0);
        const float h = lpChild->ComputeHeight();
        fContent = bVertical ? fContent + h : std::max(fContent, h);
    }
    _fContentHeight = fContent;
    if (_fMinContentHeight > fContent) {
        if (_nStretchCount > 0) StretchChildrenHigh(fContent);
        fContent = _fMinContentHeight;
    }
    return std::max(_fFixedHeight, fContent + _fMarginTop + _fMarginBottom);
}

// Each stretching child gets (free space + its own size) / the number of stretching
// children: with several of them the content falls short of the minimum. Panels are laid
// out with that share, so it stays.
void EBox::StretchChildrenWide(float fContent) {
    // Take a minimum of 100, one fixed child of 40 and two stretching children of natural width
    // 10. That makes 60 of content, so each stretching child gets (100 - 60 + 10) / 2 = 25 and the
    // row totals 90.
    for (EBox* lpChild : _lpChildren) {
        if (lpChild->_nSizeMode != EBOX_SIZE_STRETCH) continue;
        if (_nDirection == EBOX_DIRECTION_VERTICAL)
            lpChild->SetSize(_fMinContentWidth, lpChild->_fHeight);
        else if (_nDirection == EBOX_DIRECTION_HORIZONTAL)
            lpChild->SetSize((_fMinContentWidth - fContent + lpChild->_fWidth) / _nStretchCount, 0);
    }
}

void EBox::StretchChildrenHigh(float fContent) {
    for (EBox* lpChild : _lpChildren) {
        if (lpChild->_nSizeMode != EBOX_SIZE_STRETCH) continue;
        if (_nDirection == EBOX_DIRECTION_VERTICAL)
            lpChild->SetSize(lpChild->_fWidth, (_fMinContentHeight - fContent + lpChild->_fHeight) / _nStretchCount);
        else if (_nDirection == EBOX_DIRECTION_HORIZONTAL)
            lpChild->SetSize(0, _fMinContentHeight);
    }
}

void EBox::Layout() {
    const bool bVertical = _nDirection == EBOX_DIRECTION_VERTICAL;
    const float fInnerW = _fWidth - _fMarginLeft - _fMarginRight;
    const float fInnerH = _fHeight - _fMarginTop - _fMarginBottom;
    float cx = _fX + _fMarginLeft, cy = _fY + _fMarginTop;
    // With a stretching child the content fills the axis: it starts at the start.
    if (_nStretchCount == 0) {
        // For example, an inner height of 100 with content 60 and centre alignment starts the
        // stack 20 below the margin.
        if (bVertical)
            cy += alignOffset(_nVAlign, fInnerH - _fContentHeight);
        else
            cx += alignOffset(_nHAlign, fInnerW - _fContentWidth);
    }
    for (EBox* lpChild : _lpChildren) {
        const float w = lpChild->GetWidth(), h = lpChild->GetHeight();
        if (bVertical) {
            // Across the stacking axis each child is aligned on its own. A centred child 100 wide
            // in an inner width of 180 sits 40 in.
            if (_nHAlign == EBOX_ALIGN_CENTER || _nHAlign == EBOX_ALIGN_END)
                cx = _fX + _fMarginLeft + alignOffset(_nHAlign, fInnerW - w);
        } else if (_nVAlign == EBOX_ALIGN_CENTER || _nVAlign == EBOX_ALIGN_END) {
            cy = _fY + _fMarginTop + alignOffset(_nVAlign, fInnerH - h);
        }
        // MoveTo shifts the child's whole subtree, so grandchildren follow without a new layout.
        // Children follow each other with no gap.
        lpChild->MoveTo(cx, cy);
        if (bVertical)
            cy += h;
        else
            cx += w;
    }
}
