/*
 * Keeps a one-line entry text in a byte buffer read in the font's encoding, edits it from typed
 * characters and the arrow, Backspace and Delete keys, and draws it with an optional outline and a
 * cursor block. Typed characters pass isRefused, the glyph check, filterChar and the owner's
 * message before insertTyped; setText, insertTyped and deleteAt end in onTextChanged and a changed
 * message. update must run each frame before drawing: it rebuilds the password display and nudges
 * the scroll offset that drawing and mouse placement share. The background is a silent child image
 * set from the state's look.
 */
#include "engine/ui/KUIEditField.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/render/KInputState.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KTextCodec.h"
#include "engine/render/KTextFace.h"
#include "engine/ui/KUIImage.h"
#include "engine/render/KGraphic.h"

namespace {

// The largest maximum whose buffer size still fits 32 bits.
constexpr int32_t kLargestMaxLength = (INT32_MAX - 5) / 5;

// The field whose text the face is drawing: the face's callback carries no pointer.
KUIEditField* g_lpDrawingField = nullptr;

bool isLineEnd(int32_t nChar) { return nChar == 10 || nChar == 13; }

// Characters that are never typed into a field.
bool isRefused(uint32_t nChar) {
    // Codes below 32 are refused, except 10 and 13, which pass so that Enter can reach validate.
    if (nChar < 32) return !isLineEnd(static_cast<int32_t>(nChar));
    // 127 and the Unicode private use range from 0xE000 to 0xF8FF are refused as well.
    return nChar == 127 || (nChar >= 0xE000 && nChar <= 0xF8FF);
}

// Scroll step toward a cursor edge d pixels outside the area: small gaps at once, large ones
// down to 12 pixels, then an eighth of the gap a frame.
float scrollStep(float d) {
    // Example: a gap of 5 closes at once; a gap of 20 moves 8, leaving 12; then 12 moves 1.5, and
    // the gap shrinks by an eighth a frame until it is under 8 and closes.
    if (d < 8) return d;
    if (d > 12) return d - 12;
    return d / 8;
}

void setColor(float* lpTo, float r, float g, float b, float a) {
    lpTo[0] = r, lpTo[1] = g, lpTo[2] = b, lpTo[3] = a;
}

}  // namespace

// Both vectors are sized from _nBufferSize in the initializer list, which works because the header
// declares _nBufferSize before them.
KUIEditField::KUIEditField(KUIElement* lpParent)
    : KUIElement(lpParent),
      _text(static_cast<size_t>(_nBufferSize), 0),
      _display(static_cast<size_t>(_nBufferSize), 0) {
    addClassTag("KUIEditField");
    // The background is a child, so it is drawn before the text in drawOverChildren; being silent,
    // it sends no messages to the field's callback.
    _lpBackground = new KUIImage(this);
    _lpBackground->setSilent(true);
    _lpBackground->setPosition(0, 0);
    _lpBackground->setSize(_fWidth, _fHeight);
    // Interactive, so that presses reach handleEvent, which places the cursor and takes the focus.
    setInteractive(true);
}

// Deleting the background unlinks it from this element's children before the base destructor walks
// them.
KUIEditField::~KUIEditField() { delete _lpBackground; }

// Without a font the text is read as ANSI.
int32_t KUIEditField::encoding() const { return _lpFont ? _lpFont->getTextEncoding() : K_ENCODING_ANSI; }

KFloatRect KUIEditField::textArea() const {
    KFloatRect r;
    // Each side is clamped into the element: an area of (-5, 2, 300, 30) in a 200 by 24 field
    // gives (0, 2, 200, 24).
    if (!_bUseTextArea) {
        r.set(0, 0, _fWidth, _fHeight);
        return r;
    }
    r.set(std::max(_rcTextArea.x1, 0.0f), std::max(_rcTextArea.y1, 0.0f), std::min(_rcTextArea.x2, _fWidth),
          std::min(_rcTextArea.y2, _fHeight));
    return r;
}

// ---- Text ---------------------------------------------------------------------------

void KUIEditField::setFont(KTextFace* lpFont) { _lpFont = lpFont; }

void KUIEditField::cutText(int32_t nChars) {
    const int32_t nEncoding = encoding();
    // The offset of character nChars is in code units; a zero unit written there ends the string,
    // and a negative or past-the-end offset leaves the text uncut.
    const int32_t nOffset = KTextCodec::charIndexToOffset(nEncoding, _text.data(), nChars);
    if (nOffset >= 0 && nOffset <= KTextCodec::getUnitLength(nEncoding, _text.data())) {
        // The unit is at least one byte, so a terminator is always written.
        const size_t nUnit = static_cast<size_t>(std::max(KTextCodec::unitBytes(nEncoding), 1));
        memset(_text.data() + static_cast<size_t>(nOffset) * nUnit, 0, nUnit);
    }
    // The length is recounted rather than set to nChars, since the cut may not have happened.
    _nLength = KTextCodec::countChars(nEncoding, _text.data());
}

void KUIEditField::setText(const char* szText) {
    // Without a font the encoding is unknown, so the call is logged and the text is left as it is.
    if (!_lpFont) {
        KPlatform::writeLog("UI: KUIEditField::setText() called without a font set");
        return;
    }
    if (!szText) szText = "";
    const int32_t nEncoding = encoding();
    const size_t nUnit = static_cast<size_t>(std::max(KTextCodec::unitBytes(nEncoding), 1));
    // Whole characters only, so that no multi-unit character is cut in half.
    const int32_t nUnits = KTextCodec::getUnitLength(nEncoding, szText);
    // nCut is the unit offset of the character just past the maximum; when it is negative or
    // beyond the string's end, the whole string is taken.
    int32_t nCut = KTextCodec::charIndexToOffset(nEncoding, szText, _nMaxLength);
    if (nCut < 0 || nCut > nUnits) nCut = nUnits;
    // One unit is kept for the terminator: the default 1305-byte buffer with two-byte units leaves
    // room for 651 units.
    const size_t nRoom = static_cast<size_t>(_nBufferSize) / nUnit - 1;
    const size_t nCopied = std::min(static_cast<size_t>(nCut), nRoom);
    memcpy(_text.data(), szText, nCopied * nUnit);
    memset(_text.data() + nCopied * nUnit, 0, nUnit);
    _nLength = KTextCodec::countChars(nEncoding, _text.data());
    // A second cut by characters keeps the limit whatever offset charIndexToOffset returned.
    if (_nLength > _nMaxLength) cutText(_nMaxLength);
    // The cursor is clamped, not moved to the end, so it stays put while the new text is long
    // enough.
    _nCursor = std::min(_nCursor, _nLength);
    onTextChanged();
    sendMessage(K_UIEDITFIELD_MSG_CHANGED, 0, 0, 0, 0);
}

void KUIEditField::setMaxLength(int32_t nChars) {
    // The clamp keeps 5 * nChars + 5 within int32: the largest maximum, 429496728, needs
    // 2147483645 bytes; a negative maximum becomes 0.
    nChars = std::clamp(nChars, 0, kLargestMaxLength);
    const int32_t nSize = 5 * nChars + 5;
    // The buffers only grow; lowering the maximum keeps them. Example: a maximum of 1000 grows
    // both to 5005 bytes.
    if (_nBufferSize < nSize) {
        _text.resize(static_cast<size_t>(nSize), 0);
        _display.resize(static_cast<size_t>(nSize), 0);
        _nBufferSize = nSize;
    }
    _nMaxLength = nChars;
    // A shorter maximum cuts the text without onTextChanged or a changed message.
    if (_nLength > nChars) cutText(nChars);
    _nCursor = std::min(_nCursor, _nLength);
}

void KUIEditField::insertTyped(int32_t nChar) {
    // Typing into a full field, or into one without a font, does nothing.
    if (!_lpFont || _nLength >= _nMaxLength) return;
    const int32_t nEncoding = encoding();
    const int32_t nOld = _nLength;
    KTextCodec::insertChar(nEncoding, _text.data(), _nCursor, _nBufferSize, static_cast<unsigned int>(nChar));
    _nLength = KTextCodec::countChars(nEncoding, _text.data());
    // If the count did not grow, nothing was stored, so the cursor stays and no change is
    // reported.
    if (_nLength <= nOld) return;
    _nCursor++;
    onTextChanged();
    sendMessage(K_UIEDITFIELD_MSG_CHANGED, 0, 0, 0, 0);
}

// The cursor is not moved here: Backspace moves it before calling, and Delete leaves it where it
// is. The change is reported on every call, whatever deleteChar removed.
void KUIEditField::deleteAt(int32_t nIndex) {
    const int32_t nEncoding = encoding();
    KTextCodec::deleteChar(nEncoding, _text.data(), nIndex);
    _nLength = KTextCodec::countChars(nEncoding, _text.data());
    onTextChanged();
    sendMessage(K_UIEDITFIELD_MSG_CHANGED, 0, 0, 0, 0);
}

void KUIEditField::setPasswordMode(bool bPassword, int32_t nPasswordChar) {
    _bPasswordMode = bPassword;
    _nPasswordChar = nPasswordChar;
}

void KUIEditField::setTextArea(bool bUseArea, float fX1, float fY1, float fX2, float fY2) {
    _bUseTextArea = bUseArea;
    _rcTextArea.set(fX1, fY1, fX2, fY2);
}

void KUIEditField::setLetterSpacing(float fSpacing) { _fLetterSpacing = fSpacing; }
void KUIEditField::setTextColor(float r, float g, float b, float a) { setColor(_fTextColor, r, g, b, a); }
void KUIEditField::setCursorTextColor(float r, float g, float b, float a) { setColor(_fCursorTextColor, r, g, b, a); }
void KUIEditField::setOutlineSize(float fSize) { _fOutlineSize = fSize; }
void KUIEditField::setOutlineColor(float r, float g, float b, float a) { setColor(_fOutlineColor, r, g, b, a); }
void KUIEditField::setCursorOutlineColor(float r, float g, float b, float a) {
    setColor(_fCursorOutlineColor, r, g, b, a);
}
void KUIEditField::setCursorColor(float r, float g, float b, float a) { setColor(_fCursorColor, r, g, b, a); }

// ---- Backgrounds ----------------------------------------------------------------------

const KUIEditField::StateLook& KUIEditField::currentLook() const {
    // An out-of-range state reads the normal look.
    return _looks[isStateIndex(_nState) ? _nState : K_UIELEMENT_NORMAL];
}

void KUIEditField::applyBackground(const StateLook& look) {
    const KFloatRect& r = look.rcBack;
    _lpBackground->setGraphic(look.lpBack, r.x1, r.y1, r.x2, r.y2);
    _lpBackground->setStretch(look.bStretchX, look.fStretchX1, look.fStretchX2, look.bStretchY, look.fStretchY1,
                              look.fStretchY2);
    _lpBackground->setPosition(look.fBackX, look.fBackY);
}

void KUIEditField::setBackground(int32_t nState, KGraphic* lpGraphic, float fX1, float fY1, float fX2, float fY2) {
    if (!isStateIndex(nState)) return;
    _looks[nState].lpBack = lpGraphic;
    _looks[nState].rcBack.set(fX1, fY1, fX2, fY2);
    // Only the current state's look is shown, so editing another state's look re-applies the
    // current one and changes nothing visible.
    applyBackground(currentLook());
}

void KUIEditField::setBackgroundStretch(int32_t nState, bool bStretchX, float fX1, float fX2, bool bStretchY,
                                        float fY1, float fY2) {
    if (!isStateIndex(nState)) return;
    StateLook& look = _looks[nState];
    look.bStretchX = bStretchX, look.fStretchX1 = fX1, look.fStretchX2 = fX2;
    look.bStretchY = bStretchY, look.fStretchY1 = fY1, look.fStretchY2 = fY2;
    applyBackground(currentLook());
}

void KUIEditField::setBackgroundPosition(int32_t nState, float fX, float fY) {
    if (!isStateIndex(nState)) return;
    _looks[nState].fBackX = fX, _looks[nState].fBackY = fY;
    applyBackground(currentLook());
}

void KUIEditField::setState(int32_t nState) {
    // An out-of-range state is still recorded by the base, but the background keeps its previous
    // look.
    if (isStateIndex(nState)) applyBackground(_looks[nState]);
    KUIElement::setState(nState);
}

void KUIEditField::setLayer(void* lpLayer) {
    // The background child must share the layer, or drawTree would skip it while drawing the
    // field's layer.
    _lpBackground->setLayer(lpLayer);
    KUIElement::setLayer(lpLayer);
}

void KUIEditField::setSize(float fWidth, float fHeight) {
    // The background always covers the whole field; the base then lets the parent lay out again.
    _lpBackground->setSize(fWidth, fHeight);
    KUIElement::setSize(fWidth, fHeight);
}

// ---- Input --------------------------------------------------------------------------

bool KUIEditField::handleEvent(KEvent* lpEvent) {
    if (!lpEvent) return false;
    const int32_t nType = lpEvent->nType;
    if (nType == K_EVENT_WIDE_CHAR) {
        const uint32_t nCode = lpEvent->nCharCode;
        // Refused characters are consumed without effect, so no other element gets them.
        if (isRefused(nCode)) return true;
        // Enter and line feed have no glyph but still validate.
        if (nCode >= 32 && (!_lpFont || !_lpFont->hasChar(nCode))) return true;
        // filterChar may change a character or refuse it with 0; a kept one goes to the owner's
        // callback as nParam and as the default result, and the callback's answer replaces it, so
        // the owner can refuse with 0 too.
        int32_t nChar = filterChar(static_cast<int32_t>(nCode));
        if (nChar != 0) nChar = sendMessage(K_UIEDITFIELD_MSG_CHAR, 0, 0, nChar, nChar);
        // After filtering, 10 and 13 validate, other codes below 32 (a refused 0 included) are
        // dropped, and the rest are inserted at the cursor.
        if (isLineEnd(nChar)) {
            validate();
        } else if (nChar >= 32) {
            insertTyped(nChar);
        }
        return true;
    }
    if (nType == K_EVENT_KEY_DOWN) {
        const int32_t nKey = lpEvent->nKeyCode;
        // Left and Right stop at the text's ends; Backspace moves onto the character before the
        // cursor and deletes it.
        if (nKey == K_VK_LEFT && _nCursor > 0) _nCursor--;
        if (nKey == K_VK_RIGHT && _nCursor < _nLength) _nCursor++;
        if (nKey == K_VK_BACK && _nCursor > 0) deleteAt(--_nCursor);
        if (nKey == K_VK_DEL) deleteAt(_nCursor);
        // The base consumes no key event, so key presses return false here.
        return KUIElement::handleEvent(lpEvent);
    }
    const bool bTouchBegan = nType == K_EVENT_TOUCH && lpEvent->nTouchState == 0;
    // A left press or a touch start moves the cursor to the character under the point; x is in
    // element coordinates because dispatchEvent localizes pointer events.
    if ((nType == K_EVENT_MOUSE_DOWN && lpEvent->nButton == 1) || bTouchBegan) {
        if (_lpFont) {
            // The typed text is searched, also in password mode.
            const KFloatRect area = textArea();
            const float fX = static_cast<float>(bTouchBegan ? lpEvent->nTouchX : lpEvent->nMouseX);
            // The scroll offset is passed negated, as drawing shifts the text, so the index
            // matches what is shown.
            const int nIndex = _lpFont->getCharIndexAtF(_text.data(), area.x1, area.y1, -_fScrollOffset,
                                                        _fLetterSpacing, fX, false, encoding());
            // A negative index leaves the cursor alone; larger ones are clamped to the length.
            if (nIndex >= 0) _nCursor = std::min(nIndex, _nLength);
        }
    }
    // The base then presses the field and offers it the focus.
    return KUIElement::handleEvent(lpEvent);
}

int32_t KUIEditField::filterChar(int32_t nChar) { return nChar; }
void KUIEditField::onTextChanged() {}
void KUIEditField::onValidate() {}

void KUIEditField::validate() {
    _bValidated = true;
    // The root refuses the focus, so nobody keeps it.
    if (_lpFocusedElem == this && _lpRootElem) _lpRootElem->setFocus();
    // onValidate runs after the focus has been given up, then the owner is told.
    onValidate();
    sendMessage(K_UIEDITFIELD_MSG_VALIDATED, 0, 0, 0, 0);
}

bool KUIEditField::acceptFocus(bool bFocus) {
    // Every focus offer is accepted; the flag decides whether the cursor is drawn.
    _bHasFocus = bFocus;
    return true;
}

// ---- Per frame ----------------------------------------------------------------------

void KUIEditField::update() {
    // Without a font nothing is rebuilt or scrolled; scrollCursorIntoView relies on this check for
    // a font.
    if (!_lpFont) return;
    // The display gets one password character per typed one, so its cursor indexes match the
    // text's.
    if (_bPasswordMode) {
        const int32_t nEncoding = encoding();
        const int32_t nUnit = std::max(KTextCodec::unitBytes(nEncoding), 1);
        const unsigned int nCode = static_cast<unsigned int>(_nPasswordChar);
        const int32_t nCharUnits = std::max(KTextCodec::encodedUnits(nEncoding, nCode), 1);
        int32_t nPos = 0;
        // The loop stops when one more character and a terminator would not fit: one-byte units, a
        // one-unit character and the 1305-byte default buffer allow 1304 characters.
        for (int32_t i = 0; i < _nLength && (nPos + nCharUnits + 1) * nUnit <= _nBufferSize; i++)
            KTextCodec::encodeChar(nEncoding, _display.data(), &nPos, nCode);
        memset(_display.data() + static_cast<size_t>(nPos) * static_cast<size_t>(nUnit), 0,
               static_cast<size_t>(nUnit));
    }
    scrollCursorIntoView();
}

void KUIEditField::scrollCursorIntoView() {
    const KFloatRect area = textArea();
    // Password mode measures the display, since that is what is drawn.
    const unsigned char* lpShown = _bPasswordMode ? _display.data() : _text.data();
    float fLeft = 0, fRight = 0;
    // The cursor character's left and right edges are measured at the current offset; if measuring
    // fails, the offset is kept.
    if (!_lpFont->getCharExtentF(lpShown, area.x1, area.y1, -_fScrollOffset, _fLetterSpacing, _nCursor, &fLeft,
                                 &fRight, encoding()))
        return;
    // The edges are widened by the outline, so the outline is kept in view as well.
    fLeft -= _fOutlineSize;
    fRight += _fOutlineSize;
    // A larger offset shifts the text left. Example: a right edge 20 pixels past the area raises
    // the offset by 8 this frame.
    if (fLeft < area.x1) _fScrollOffset -= scrollStep(area.x1 - fLeft);
    if (fRight > area.x2) _fScrollOffset += scrollStep(fRight - area.x2);
}

// ---- Drawing ------------------------------------------------------------------------

void KUIEditField::drawOverChildren(float, const KTransformMatrix*) {
    if (!_lpFont) return;
    const KFloatRect a = textArea();
    const unsigned char* lpShown = _bPasswordMode ? _display.data() : _text.data();
    const int32_t nEncoding = encoding();
    const float s = _fOutlineSize;
    // The outline is the text drawn in the outline color at every whole-pixel offset of the square
    // from -s to s, centre excluded: 8 passes for s = 1, 24 for s = 2.
    if (s > 0) {
        _bDrawingOutline = true;
        const float* c = _fOutlineColor;
        _lpFont->setColor(c[0], c[1], c[2], c[3]);
        for (float dy = -s; dy <= s; dy += 1) {
            for (float dx = -s; dx <= s; dx += 1) {
                if (dx == 0 && dy == 0) continue;
                // Outline passes draw with cursor index -1 and no callback.
                _lpFont->drawEditTextF(lpShown, a.x1, a.y1, a.x2, a.y2, dx - _fScrollOffset, dy, _fLetterSpacing,
                                       -1, nullptr, 0, nEncoding);
            }
        }
        _bDrawingOutline = false;
    }
    const float* c = _fTextColor;
    _lpFont->setColor(c[0], c[1], c[2], c[3]);
    // The face's callback carries no object, so the field is published in g_lpDrawingField just
    // for this draw.
    g_lpDrawingField = this;
    // While unfocused the cursor index is -1, the same value the outline passes use.
    _lpFont->drawEditTextF(lpShown, a.x1, a.y1, a.x2, a.y2, -_fScrollOffset, 0, _fLetterSpacing,
                           _bHasFocus ? _nCursor : -1, &KUIEditField::drawCursorCallback, 0, nEncoding);
    g_lpDrawingField = nullptr;
    // The face is not owned, so its color is put back to white afterwards.
    _lpFont->setColor(1, 1, 1, 1);
}

void KUIEditField::drawCursorCallback(KText*, int, int nKind, float fX1, float, float fX2, float) {
    // Calls made outside drawOverChildren find no field and are ignored.
    if (g_lpDrawingField) g_lpDrawingField->onCursorEdge(nKind, fX1, fX2);
}

void KUIEditField::onCursorEdge(int32_t nKind, float fLeft, float fRight) {
    // Kinds 0 and 1 switch the face's color around the cursor's character; kind 2 draws the cursor
    // block.
    if (nKind == 0) {
        const float* c = _bDrawingOutline ? _fCursorOutlineColor : _fCursorTextColor;
        _lpFont->setColor(c[0], c[1], c[2], c[3]);
    } else if (nKind == 1) {
        const float* c = _bDrawingOutline ? _fOutlineColor : _fTextColor;
        _lpFont->setColor(c[0], c[1], c[2], c[3]);
    } else if (nKind == 2) {
        const KFloatRect a = textArea();
        const float* c = _fCursorColor;
        // The block spans the area's full height and the character's width plus the outline on
        // each side, clamped into the area.
        drawRect(std::max(a.x1, fLeft - _fOutlineSize), a.y1, std::min(a.x2, fRight + _fOutlineSize), a.y2, c[0],
                 c[1], c[2], c[3]);
    }
}

void KUIEditField::drawRect(float fX1, float fY1, float fX2, float fY2, float fR, float fG, float fB, float fA) {
    // Without the shared picture nothing is drawn.
    if (_lpSharedGraphic) _lpSharedGraphic->fillRect(fX1, fY1, fX2, fY2, fR, fG, fB, fA);
}

void KUIEditField::copyFromTemplate(KUIElement* lpTemplate) {
    // Only another edit field's settings are copied; any template still gets the base geometry
    // below.
    auto* t = lpTemplate && lpTemplate->hasClassTag("KUIEditField") ? dynamic_cast<KUIEditField*>(lpTemplate)
                                                                      : nullptr;
    if (t) {
        // The font comes first because setText needs it, and the maximum before the text so the
        // buffers grow and the copied text is cut to it.
        setFont(t->_lpFont);
        setMaxLength(t->_nMaxLength);
        setPasswordMode(t->_bPasswordMode, t->_nPasswordChar);
        const KFloatRect& r = t->_rcTextArea;
        setTextArea(t->_bUseTextArea, r.x1, r.y1, r.x2, r.y2);
        setLetterSpacing(t->_fLetterSpacing);
        setOutlineSize(t->_fOutlineSize);
        memcpy(_fTextColor, t->_fTextColor, sizeof _fTextColor);
        memcpy(_fCursorTextColor, t->_fCursorTextColor, sizeof _fCursorTextColor);
        memcpy(_fOutlineColor, t->_fOutlineColor, sizeof _fOutlineColor);
        memcpy(_fCursorOutlineColor, t->_fCursorOutlineColor, sizeof _fCursorOutlineColor);
        memcpy(_fCursorColor, t->_fCursorColor, sizeof _fCursorColor);
        // The text is copied only with a font, which avoids setText's log line.
        if (_lpFont) setText(t->getText());
        // Looks are copied by value; the pictures they point to are shared with the template.
        for (int32_t i = 0; i < kStateCount; i++) _looks[i] = t->_looks[i];
        applyBackground(currentLook());
        _lpBackground->copyFromTemplate(t->_lpBackground);
    }
    // The base copy comes last; its setSize reaches this class's override and resizes the
    // background too.
    KUIElement::copyFromTemplate(lpTemplate);
}
