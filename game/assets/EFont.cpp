/*
 * Gives each text face its own colour and opacity over a KText that the faces of one bank entry
 * share. Every face registers in the entry's _lpUsers, and the entry's _lpCurrentUser names the
 * face whose colour the shared KText now carries. A drawing call re-applies the colour only when
 * another face drew last or this face changed its colour since. Measuring calls are forwarded
 * without applying, and text-box calls use the face's own size in place of their size argument.
 * With no font, calls draw nothing and return zero or false.
 */
#include "game/assets/EFont.h"

#include <algorithm>

#include "engine/core/KPlatform.h"
#include "engine/render/KText.h"
#include "game/assets/EFontBank.h"

EFont::EFont(EFontBank* lpEntry) : _lpEntry(lpEntry) {
    K_ASSERT(lpEntry && lpEntry->_nSize >= 1);
    _lpFont = lpEntry->_lpFont;
    // _fSize serves as the line height and as the size handed to every text-box call.
    _fSize = static_cast<float>(lpEntry->_nSize);
    // A new face may take the memory of a destroyed one that was the current user.
    if (_lpEntry->_lpCurrentUser == this) _lpEntry->_lpCurrentUser = nullptr;
    // Applying here makes the new face current, so the shared font at once carries this face's
    // colour.
    Apply();
    _lpEntry->_lpUsers.push_back(this);
}

// The copy joins the same entry's users but is not applied: it becomes current only at its first
// drawing call.
EFont::EFont(const EFont& other)
    : KTextFace(other),
      _lpEntry(other._lpEntry),
      _lpFont(other._lpFont),
      _fRed(other._fRed),
      _fGreen(other._fGreen),
      _fBlue(other._fBlue),
      _fAlpha(other._fAlpha),
      _fBlend(other._fBlend),
      _fSize(other._fSize) {
    if (!_lpEntry) return;
    if (_lpEntry->_lpCurrentUser == this) _lpEntry->_lpCurrentUser = nullptr;
    _lpEntry->_lpUsers.push_back(this);
}

EFont::~EFont() {
    // A detached face skips the entry entirely and only clears its pointers.
    if (EFontBank* lpEntry = _lpEntry) {
        auto& users = lpEntry->_lpUsers;
        users.erase(std::remove(users.begin(), users.end(), this), users.end());
        // No stale pointer to this face stays behind in the entry.
        if (lpEntry->_lpCurrentUser == this) lpEntry->_lpCurrentUser = nullptr;
        // Release comes last, once this face no longer appears anywhere in the entry.
        EFontBank::Release(lpEntry);
    }
    _lpEntry = nullptr;
    _lpFont = nullptr;
}

// Cuts the face off its entry without touching the entry's lists or releasing it; afterwards every
// call acts as with no font, and the destructor releases nothing.
void EFont::Detach() {
    _lpEntry = nullptr;
    _lpFont = nullptr;
}

// Makes the next drawing call re-apply this face's colour by no longer naming it current.
void EFont::LoseCurrent() {
    if (_lpEntry && _lpEntry->_lpCurrentUser == this) _lpEntry->_lpCurrentUser = nullptr;
}

// Face A draws red, face B draws blue, then A draws again: A's second call re-applies red because
// B became current in between, while a second draw by B right after would skip the font calls. A
// face whose font is null still becomes current.
void EFont::Apply() {
    if (!_lpEntry || _lpEntry->_lpCurrentUser == this) return;
    if (_lpFont) {
        _lpFont->setColor(_fRed, _fGreen, _fBlue, _fAlpha);
        _lpFont->setOpacity(_fBlend);
    }
    _lpEntry->_lpCurrentUser = this;
}

KText* EFont::drawing() {
    Apply();
    return _lpFont;
}

// ---- Colour and blend: local until the next drawing call ----

void EFont::setColor(float r, float g, float b, float a) {
    // Only stored here, so drawing by other faces in between is unaffected; the shared font sees
    // the new colour at this face's next drawing call.
    _fRed = r, _fGreen = g, _fBlue = b, _fAlpha = a;
    LoseCurrent();
}

void EFont::setOpacity(float fOpacity) {
    _fBlend = fOpacity;
    LoseCurrent();
}

// ---- Shared settings of the font ----

void EFont::setBlendMode(int nMode) {
    // Written straight into the shared font, so it changes every face of the entry at once and is
    // not re-applied per face.
    if (_lpFont) _lpFont->setBlendMode(nMode);
}
void EFont::setLineSpacing(float fLineSpacing) {
    if (_lpFont) _lpFont->setLineSpacing(fLineSpacing);
}
void EFont::setExtraSpaceWidth(float fWidth) {
    if (_lpFont) _lpFont->setExtraSpaceWidth(fWidth);
}

// ---- Measuring: forwarded, never applied ----

int EFont::getTextEncoding() { return _lpFont ? _lpFont->getTextEncoding() : 0; }
// The face's size, not anything the font measures.
int EFont::getLineHeight() { return static_cast<int>(_fSize); }
float EFont::getTextWidth(const void* lpStr, float fLetterSpacing, float fScale, int nEncoding) {
    return _lpFont ? _lpFont->getTextWidth(lpStr, fLetterSpacing, fScale, nEncoding) : 0;
}
float EFont::getTextWidthUpTo(const void* lpStr, int nChars, float fLetterSpacing, float fScale) {
    return _lpFont ? _lpFont->getTextWidthUpTo(lpStr, nChars, fLetterSpacing, fScale) : 0;
}
float EFont::getCharAdvance(unsigned int nCode, float fLetterSpacing) {
    return _lpFont ? _lpFont->getCharAdvance(nCode, fLetterSpacing) : 0;
}
float EFont::getCharSpacing(unsigned int nCode) { return _lpFont ? _lpFont->getCharSpacing(nCode) : 0; }
bool EFont::getCharExtentAt(const void* lpStr, float x, float y, float fScrollX, float fLetterSpacing, int nIndex,
                            float* lpLeft, float* lpRight, int nEncoding, bool bWholePixels) {
    return _lpFont && _lpFont->getCharExtentAt(lpStr, x, y, fScrollX, fLetterSpacing, nIndex, lpLeft, lpRight,
                                               nEncoding, bWholePixels);
}
int EFont::getCharIndexAtF(const void* lpStr, float x, float y, float fScrollX, float fLetterSpacing, float fPointX,
                           bool bClamp, int nEncoding) {
    return _lpFont ? _lpFont->getCharIndexAtF(lpStr, x, y, fScrollX, fLetterSpacing, fPointX, bClamp, nEncoding) : 0;
}
bool EFont::hasChar(unsigned int nCode) { return _lpFont && _lpFont->hasChar(nCode); }
float EFont::getLineSpacing() { return _lpFont ? _lpFont->getLineSpacing() : 0; }

// The trailing size argument is ignored; the face's _fSize goes in its place.
int EFont::getTextBoxWidth(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing, float) {
    return _lpFont ? _lpFont->getTextBoxWidth(lpStr, x1, x2, y, nAlign, fLetterSpacing, _fSize) : 0;
}
int EFont::getTextBoxHeight(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing, float) {
    return _lpFont ? _lpFont->getTextBoxHeight(lpStr, x1, x2, y, nAlign, fLetterSpacing, _fSize) : 0;
}
bool EFont::getTextBoxCharPosition(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int nScrollX,
                                   int nScrollY, float fLetterSpacing, int nIndex, int* lpX1, int* lpY1, int* lpX2,
                                   int* lpY2, float) {
    return _lpFont && _lpFont->getTextBoxCharPosition(lpStr, x1, y1, x2, y2, nAlign, nScrollX, nScrollY,
                                                      fLetterSpacing, nIndex, lpX1, lpY1, lpX2, lpY2, _fSize);
}
int EFont::getTextBoxCharIndexAt(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int nScrollX,
                                 int nScrollY, float fLetterSpacing, int nPointX, int nPointY, float) {
    return _lpFont ? _lpFont->getTextBoxCharIndexAt(lpStr, x1, y1, x2, y2, nAlign, nScrollX, nScrollY, fLetterSpacing,
                                                    nPointX, nPointY, _fSize)
                   : 0;
}

// ---- Drawing: applied, then forwarded ----

void EFont::drawTextAt(const void* lpStr, float x, float y, float fLetterSpacing, float fZoom, int nEncoding,
                       bool bWholePixels) {
    // drawing() returns null when the face is detached or has no font, and then nothing is drawn.
    if (KText* f = drawing()) f->drawTextAt(lpStr, x, y, fLetterSpacing, fZoom, nEncoding, bWholePixels);
}
void EFont::drawTextRightAt(const void* lpStr, float x, float y, float fLetterSpacing, int nEncoding,
                            bool bWholePixels) {
    if (KText* f = drawing()) f->drawTextRightAt(lpStr, x, y, fLetterSpacing, nEncoding, bWholePixels);
}
void EFont::drawTextCenteredAt(const void* lpStr, float x1, float x2, float y, float fLetterSpacing, int nEncoding,
                               bool bWholePixels) {
    if (KText* f = drawing()) f->drawTextCenteredAt(lpStr, x1, x2, y, fLetterSpacing, nEncoding, bWholePixels);
}
bool EFont::drawEditTextAt(const void* lpStr, float x1, float y1, float x2, float y2, float fScrollX, float fScrollY,
                           float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback, int nUserData,
                           int nEncoding, bool bWholePixels) {
    KText* f = drawing();
    return f && f->drawEditTextAt(lpStr, x1, y1, x2, y2, fScrollX, fScrollY, fLetterSpacing, nCursor, lpCallback,
                                  nUserData, nEncoding, bWholePixels);
}
void EFont::drawTextBox(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing, float) {
    if (KText* f = drawing()) f->drawTextBox(lpStr, x1, x2, y, nAlign, fLetterSpacing, _fSize);
}
void EFont::drawTextBoxEdit(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int nScrollX, int nScrollY,
                            float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback, int nUserData, float) {
    if (KText* f = drawing())
        f->drawTextBoxEdit(lpStr, x1, y1, x2, y2, nAlign, nScrollX, nScrollY, fLetterSpacing, nCursor, lpCallback,
                           nUserData, _fSize);
}
