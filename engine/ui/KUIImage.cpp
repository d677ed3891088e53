/*
 * Draws part of a picture into the element, either cropped at its own size or as a grid of up to
 * nine slices. sliceAxis works out each axis on its own, and draw combines the two results. Each
 * drawn cell maps a source rectangle onto a destination rectangle in element coordinates.
 */
#include "engine/ui/KUIImage.h"

#include <algorithm>

#include "engine/render/KGraphic.h"

namespace {

// Three slices of one axis: source edges s[0..3] go to destination edges d[0..3].
struct Slices {
    float s[4];
    float d[4];
    bool bFirst;  // the first slice is drawn
    bool bLast;   // the last slice is drawn
};

// The first and last slices keep their source length, and the middle slice spans what is left of
// fSize. For example, with source 0..30, band 10..20 and element 100, d is 0,10,90,100, so the
// 10-unit middle is stretched to 80. Without stretching, b1 and b2 are the source edges, so only
// the middle slice is drawn, at its own size.
Slices sliceAxis(float fFrom, float fTo, bool bStretch, float fBand1, float fBand2, float fElementSize) {
    Slices a{};
    const float fSize = bStretch ? fElementSize : fTo - fFrom;
    float b1 = fFrom, b2 = fTo;
    if (bStretch) {
        b1 = std::clamp(fBand1, fFrom, fTo);
        b2 = std::max(std::clamp(fBand2, fFrom, fTo), b1);
    }
    const float fEnd = fTo - b2;
    // If the trailing border is empty or as long as the element, the middle slice runs to the
    // element's end.
    const float fMiddleEnd = (fEnd > 0 && fEnd < fSize) ? fSize - fEnd : fSize;
    a.s[0] = fFrom, a.s[1] = b1, a.s[2] = b2, a.s[3] = fTo;
    a.d[0] = 0, a.d[1] = b1 - fFrom, a.d[2] = fMiddleEnd, a.d[3] = fSize;
    a.bFirst = b1 > fFrom;
    a.bLast = fTo > b2;
    return a;
}

}  // namespace

// The tag lets copyFromTemplate recognise a template that is an image.
KUIImage::KUIImage(KUIElement* lpParent) : KUIElement(lpParent) { addClassTag("KUIImage"); }

KUIImage::~KUIImage() { _lpGraphic = nullptr; }

void KUIImage::setGraphic(KGraphic* lpGraphic, float fX1, float fY1, float fX2, float fY2) {
    _lpGraphic = lpGraphic;
    _rcSource.set(fX1, fY1, fX2, fY2);
}

void KUIImage::setStretch(bool bStretchX, float fX1, float fX2, bool bStretchY, float fY1, float fY2) {
    _bStretchX = bStretchX;
    _fStretchX1 = fX1;
    _fStretchX2 = fX2;
    _bStretchY = bStretchY;
    _fStretchY1 = fY1;
    _fStretchY2 = fY2;
}

void KUIImage::copyFromTemplate(KUIElement* lpTemplate) {
    // Only an image template gives its picture and stretch settings, while the element fields are
    // copied from any template.
    if (lpTemplate && lpTemplate->hasClassTag("KUIImage")) {
        if (auto* lpImage = dynamic_cast<KUIImage*>(lpTemplate)) {
            const KFloatRect& r = lpImage->_rcSource;
            setGraphic(lpImage->_lpGraphic, r.x1, r.y1, r.x2, r.y2);
            setStretch(lpImage->_bStretchX, lpImage->_fStretchX1, lpImage->_fStretchX2, lpImage->_bStretchY,
                       lpImage->_fStretchY1, lpImage->_fStretchY2);
        }
    }
    KUIElement::copyFromTemplate(lpTemplate);
}

void KUIImage::draw(float fBlend, const KTransformMatrix*) {
    float x1 = _rcSource.x1, y1 = _rcSource.y1, x2 = _rcSource.x2, y2 = _rcSource.y2;
    if (!_lpGraphic || x1 >= x2 || y1 >= y2) return;
    // Along an axis that does not stretch, the picture is cropped to the element.
    if (!_bStretchX && x2 - x1 > _fWidth) x2 = x1 + _fWidth;
    if (!_bStretchY && y2 - y1 > _fHeight) y2 = y1 + _fHeight;
    if (!_bStretchX && !_bStretchY) {
        _lpGraphic->drawRegionBlendedRotatedFloat(x1, y1, x2, y2, 0, 0, 0, 1, fBlend, false, false, 0, 0);
        return;
    }
    // Rows and columns whose first or last slice is empty are skipped, but the middle cell is
    // always drawn.
    const Slices sx = sliceAxis(x1, x2, _bStretchX, _fStretchX1, _fStretchX2, _fWidth);
    const Slices sy = sliceAxis(y1, y2, _bStretchY, _fStretchY1, _fStretchY2, _fHeight);
    for (int row = 0; row < 3; row++) {
        if ((row == 0 && !sy.bFirst) || (row == 2 && !sy.bLast)) continue;
        for (int col = 0; col < 3; col++) {
            if ((col == 0 && !sx.bFirst) || (col == 2 && !sx.bLast)) continue;
            _lpGraphic->drawRegionStretched(sx.s[col], sy.s[row], sx.s[col + 1], sy.s[row + 1], sx.d[col],
                                            sy.d[row], sx.d[col + 1], sy.d[row + 1], fBlend, 0, false, false, 0,
                                            0);
        }
    }
}
