/*
 * Draws a block of wrapped text with a shared text face, with an optional outline drawn as many
 * offset copies. setText copies the string into an owned buffer sized in whole units of the font's
 * encoding. measure records the wrapped height for the current width, alignment and spacings, and
 * the setters that change these call it. draw places the box vertically from that height, then
 * restores the face's colour and line spacing.
 */
#include "engine/ui/KUIText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/KPlatform.h"
#include "engine/core/KTextCodec.h"
#include "engine/render/KTextFace.h"

namespace {

// Pixel coordinates for the face's integer box operations.
int toPixels(float f) {
    // NaN fails both tests and maps to the low bound; finite values beyond ±1e9 are clamped so the
    // int conversion stays defined.
    if (!(f > -1e9f)) return -1000000000;
    if (!(f < 1e9f)) return 1000000000;
    return static_cast<int>(f);
}

}  // namespace

KUIText::KUIText(KUIElement* lpParent) : KUIElement(lpParent) { addClassTag("KUIText"); }

KUIText::~KUIText() = default;

void KUIText::setFont(KTextFace* lpFont, float fHeight) {
    _lpFont = lpFont;
    // Any negative height is stored as -1.
    _fFontHeight = fHeight < 0 ? -1 : fHeight;
    measure();
}

void KUIText::setText(const char* szText) {
    // Without a font, the encoding is taken as 0 and a log line is written.
    int nEncoding = 0;
    if (_lpFont) {
        nEncoding = _lpFont->getTextEncoding();
    } else {
        KPlatform::writeLog("UI: KUIText::setText() called without a font set");
    }
    if (!szText) szText = "";
    // Whole units of the encoding, terminator included (four bytes each in encoding 5).
    const size_t nUnitBytes = static_cast<size_t>(std::max(KTextCodec::unitBytes(nEncoding), 1));
    const size_t nBytes = (static_cast<size_t>(KTextCodec::getUnitLength(nEncoding, szText)) + 1) * nUnitBytes;
    // The buffer only grows, so a shorter string leaves old bytes after its terminator.
    if (_text.size() < nBytes) _text.resize(nBytes);
    // Copies the string's units, then zeroes one whole unit as the terminator. Example: with
    // one-byte units, "abc" has 3 units and needs 4 bytes: 3 copied and 1 zeroed.
    memcpy(_text.data(), szText, nBytes - nUnitBytes);
    memset(_text.data() + nBytes - nUnitBytes, 0, nUnitBytes);
    measure();
}

void KUIText::setTextAlignment(int32_t nAlignment) {
    _nAlignment = nAlignment;
    measure();
}

void KUIText::setLetterSpacing(float fSpacing) {
    _fLetterSpacing = fSpacing;
    measure();
}

void KUIText::setTextVAlignment(int32_t nAlignment) { _nVAlignment = nAlignment; }

void KUIText::setLineSpacing(float fSpacing) {
    _fLineSpacing = fSpacing;
    measure();
}

void KUIText::setTextColor(float r, float g, float b, float a) {
    _fTextColor[0] = r, _fTextColor[1] = g, _fTextColor[2] = b, _fTextColor[3] = a;
}

void KUIText::setOutlineSize(float fSize) { _fOutlineSize = fSize; }

void KUIText::setOutlineColor(float r, float g, float b, float a) {
    _fOutlineColor[0] = r, _fOutlineColor[1] = g, _fOutlineColor[2] = b, _fOutlineColor[3] = a;
}

void KUIText::setSize(float fWidth, float fHeight) {
    const bool bChanged = fWidth != _fWidth || fHeight != _fHeight;
    KUIElement::setSize(fWidth, fHeight);
    if (bChanged) measure();
}

void KUIText::measure() {
    // Alignments outside 1 to 4 fall back to mode 0.
    _nAlignMode = (_nAlignment >= 1 && _nAlignment <= 4) ? _nAlignment : 0;
    // The buffer is empty only until the first setText; an empty string still gets measured.
    if (!_lpFont || _text.empty()) {
        _fTextHeight = 0;
        return;
    }
    // The height depends on the line spacing, which lives in the shared face.
    const float fSaved = _lpFont->getLineSpacing();
    _lpFont->setLineSpacing(_fLineSpacing);
    _fTextHeight = static_cast<float>(
        _lpFont->getTextBoxHeight(_text.data(), 0, toPixels(_fWidth), 0, _nAlignMode, _fLetterSpacing, _fFontHeight));
    _lpFont->setLineSpacing(fSaved);
}

void KUIText::copyFromTemplate(KUIElement* lpTemplate) {
    auto* lpText = lpTemplate && lpTemplate->hasClassTag("KUIText") ? dynamic_cast<KUIText*>(lpTemplate) : nullptr;
    if (lpText) {
        setFont(lpText->_lpFont, lpText->_fFontHeight);
        setTextAlignment(lpText->_nAlignment);
        setLetterSpacing(lpText->_fLetterSpacing);
        setTextVAlignment(lpText->_nVAlignment);
        setLineSpacing(lpText->_fLineSpacing);
        const float* c = lpText->_fTextColor;
        setTextColor(c[0], c[1], c[2], c[3]);
        setOutlineSize(lpText->_fOutlineSize);
        c = lpText->_fOutlineColor;
        setOutlineColor(c[0], c[1], c[2], c[3]);
        // The text is copied after the font, so the new font's encoding sizes the buffer.
        if (!lpText->_text.empty()) setText(reinterpret_cast<const char*>(lpText->_text.data()));
    }
    KUIElement::copyFromTemplate(lpTemplate);
}

// One pass of the wrapped text with its top-left corner moved by (fX, fY). The box reaches
// at least the element's bottom, and further when the text is taller: lines are not cut.
void KUIText::drawPass(float fX, float fY, float fTop) {
    const int x1 = toPixels(fX), y1 = toPixels(fY + fTop);
    const int x2 = toPixels(fX + _fWidth), y2 = toPixels(fY + std::max(_fHeight, fTop + _fTextHeight));
    _lpFont->drawTextBoxEdit(_text.data(), x1, y1, x2, y2, _nAlignMode, 0, 0, _fLetterSpacing, -1, nullptr, 0,
                             _fFontHeight);
}

void KUIText::draw(float fBlend, const KTransformMatrix*) {
    if (!_lpFont || _text.empty()) return;
    float fTop = 0;
    // Vertical alignment 1 is the bottom and 2 the centre. Example: an element 100 high with text
    // 30 high gives 70 at the bottom and 35 centred.
    if (_nVAlignment == 1) fTop = std::floor(_fHeight - _fTextHeight);
    if (_nVAlignment == 2) fTop = std::floor((_fHeight - _fTextHeight) / 2);
    // The outline stays inside the element.
    float fLeft = 0;
    // Mode 0 shifts the text right by the outline size, mode 1 shifts it left, and other modes
    // leave it in place.
    if (_nAlignMode == 0) fLeft = _fOutlineSize;
    if (_nAlignMode == 1) fLeft = -_fOutlineSize;

    const float fSavedSpacing = _lpFont->getLineSpacing();
    _lpFont->setLineSpacing(_fLineSpacing);
    const float s = _fOutlineSize;
    if (s > 0) {
        const float* c = _fOutlineColor;
        _lpFont->setColor(c[0], c[1], c[2], c[3] * fBlend);
        // A square of one-pixel offsets around the text, without the centre: size 1 draws 8
        // outline passes and size 2 draws 24.
        for (float dy = -s; dy <= s; dy += 1) {
            for (float dx = -s; dx <= s; dx += 1) {
                if (dx != 0 || dy != 0) drawPass(fLeft + dx, dy, fTop);
            }
        }
    }
    const float* c = _fTextColor;
    // Both colours have their alpha multiplied by fBlend; the fill is drawn last so it lies on top
    // of the outline.
    _lpFont->setColor(c[0], c[1], c[2], c[3] * fBlend);
    drawPass(fLeft, 0, fTop);
    // The shared face is left white and opaque, with its line spacing restored, for its other
    // users.
    _lpFont->setColor(1, 1, 1, 1);
    _lpFont->setLineSpacing(fSavedSpacing);
}
