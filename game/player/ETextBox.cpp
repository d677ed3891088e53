/*
 * Keeps a wrapped text in a box, using the box's own copy of a font made through a copier
 * installed once for all boxes. Setting the text or font clears the cached fitting width and
 * recomputes the size: the minimum width first, then the width, then the height, which measures
 * the text in the resulting inner width. Drawing paints the box, then an optional outline of
 * shifted copies, then the text in its colour, all in the column between the margins.
 */
#include "game/player/ETextBox.h"

#include <cstring>
#include <new>

#include "engine/core/KPlatform.h"
#include "engine/render/KTextFace.h"
#include "game/player/EBoxPixels.h"

namespace {

// Shared by every box; while it is null, copyFont logs once per non-null font and returns null.
ETextBox::FontCopier s_lpFontCopier = nullptr;

KTextFace* copyFont(KTextFace* lpFont) {
    if (!lpFont) return nullptr;
    if (!s_lpFontCopier) {
        KPlatform::writeLog("ETextBox: no font copier is installed, the box keeps no font, ERROR");
        return nullptr;
    }
    return s_lpFontCopier(lpFont);
}

}  // namespace

void ETextBox::SetFontCopier(FontCopier lpCopier) { s_lpFontCopier = lpCopier; }

ETextBox::ETextBox(KTextFace* lpFont, const char* szText, float fWidth, float fHeight)
    : EBox(0, 0, fWidth, fHeight, 0, 0, 0, 0) {
    _lpFont.reset(copyFont(lpFont));
    // A line height of 0 marks a box without a font; ComputeHeight, GetContentMinWidth and Draw
    // all test for it.
    _nLineHeight = _lpFont ? _lpFont->getLineHeight() : 0;
    SetText(szText);
}

ETextBox::~ETextBox() {
    _szText.reset();
    _lpFont.reset();
}

bool ETextBox::HasText() const { return _szText && _szText[0] != '\0'; }

void ETextBox::SetText(const char* szText) {
    if (!szText) szText = "";
    const size_t nLength = std::strlen(szText);
    _szText.reset();
    _szText.reset(new (std::nothrow) char[nLength + 1]);
    K_ASSERT(_szText != nullptr);
    std::memcpy(_szText.get(), szText, nLength + 1);
    // The fitting width depends on the text, so it is measured again at the next
    // GetContentMinWidth.
    _fFittingWidth = 0;
    RecomputeForText();
}

void ETextBox::SetFont(KTextFace* lpFont) {
    _lpFont.reset();
    _lpFont.reset(copyFont(lpFont));
    _fFittingWidth = 0;
    _nLineHeight = _lpFont ? _lpFont->getLineHeight() : 0;
    RecomputeForText();
}

// The order is required: ComputeHeight measures the text in _fWidth, so the width must be
// recomputed before the height.
void ETextBox::RecomputeForText() {
    UpdateMinWidth();
    _fWidth = ComputeWidth();
    _fHeight = ComputeHeight();
}

float ETextBox::ComputeHeight() {
    if (_lpFont && _nLineHeight > 0 && HasText()) {
        // The inner column in whole pixels, e.g. 180 for a width of 200 with margins of 10 and 10.
        const int nColumn = boxpixels::toInt(_fWidth - _fMarginLeft - _fMarginRight);
        const float fLineHeight = static_cast<float>(_nLineHeight);
        _fTextHeight = static_cast<float>(
            _lpFont->getTextBoxHeight(_szText.get(), 0, nColumn, 0, _nStyle, 0, fLineHeight));
        _fTextWidth = static_cast<float>(
            _lpFont->getTextBoxWidth(_szText.get(), 0, nColumn, 0, _nStyle, 0, fLineHeight));
        // The text's height becomes the content's minimum height that EBox::ComputeHeight builds
        // on.
        _fMinContentHeight = _fTextHeight;
    } else {
        _fTextHeight = 0;
        _fTextWidth = 0;
        _fMinContentHeight = 0;
    }
    return EBox::ComputeHeight();
}

float ETextBox::GetContentMinWidth() {
    if (_fFittingWidth > 0) return _fFittingWidth;
    if (!_lpFont || !HasText() || _nLineHeight <= 0) return 0;
    const float fLineHeight = static_cast<float>(_nLineHeight);
    auto widestIn = [&](int nColumn) {
        return _lpFont->getTextBoxWidth(_szText.get(), 0, nColumn, 0, _nStyle, 0, fLineHeight);
    };
    // In a column of no width every paragraph stays on one overflowing line, so every line
    // fits once the column is that wide: the search ends there whatever the face answers.
    const int nWidest = widestIn(0);
    // Nothing measurable: 0 is returned without caching, so the next call measures again.
    if (nWidest <= 0) return 0;
    int nFit = nWidest;
    // A linear search with one measurement per column tried: if the face wraps at the column, a
    // one-line width of 120 and a widest word of 48 end the search at 48.
    for (int nColumn = 1; nColumn < nWidest; nColumn++) {
        if (widestIn(nColumn) <= nColumn) {
            nFit = nColumn;
            break;
        }
    }
    _fFittingWidth = static_cast<float>(nFit);
    return _fFittingWidth;
}

float ETextBox::GetContentMinHeight() { return 0; }

void ETextBox::DrawTextAt(int x1, int x2, int y) {
    _lpFont->drawTextBox(_szText.get(), x1, x2, y, _nStyle, 0, static_cast<float>(_nLineHeight));
}

void ETextBox::Draw() {
    if (!_lpFont || _nLineHeight <= 0) return;
    EBox::Draw();
    // The box itself is drawn even when its text is skipped.
    if (!(_fTextHeight > 0) || _fFittingWidth > _fTextWidth) return;
    _lpFont->setOpacity(_fBlend);
    if (_fTextColor[0] >= 0) {
        DrawOutline();
        // The opacity set above applies on top; the face is not set back afterwards.
        _lpFont->setColor(_fTextColor[0], _fTextColor[1], _fTextColor[2], _fTextColor[3]);
    }
    DrawTextAt(boxpixels::toInt(_fX + _fMarginLeft), boxpixels::toInt(_fX + _fWidth - _fMarginRight),
               boxpixels::toInt(_fY + _fMarginTop));
}

void ETextBox::DrawOutline() {
    // Every offset in the square from -t to t except the centre is drawn: t = 1 gives 8 copies, t
    // = 2 gives 24.
    const int t = _nOutlineThickness;
    if (t <= 0 || !_lpFont || !HasText()) return;
    // The outline's alpha is multiplied by the box's blend.
    _lpFont->setColor(_fOutlineColor[0], _fOutlineColor[1], _fOutlineColor[2], _fOutlineColor[3] * _fBlend);
    const int x1 = boxpixels::toInt(_fX + _fMarginLeft);
    const int x2 = boxpixels::toInt(_fX + _fWidth - _fMarginRight);
    const int y = boxpixels::toInt(_fY + _fMarginTop);
    for (int dy = -t; dy <= t; dy++)
        for (int dx = -t; dx <= t; dx++)
            if (dx != 0 || dy != 0) DrawTextAt(x1 + dx, x2 + dx, y + dy);
}
