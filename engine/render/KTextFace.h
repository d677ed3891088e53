#pragma once
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/KObjectBase.h"
#include "engine/core/KTextEncoding.h"

class KText;

// Called by the edit-text drawing around the cursor character: phase 0 just before it is
// drawn, 1 just after, 2 once after the whole string; the rectangle is its cell.
using KTextCursorCallback = void (*)(KText* lpFace, int nUserData, int nPhase, float x1, float y1,
                                     float x2, float y2);

// Alignments of the text-box operations.
enum KTextBoxAlign {
    K_TEXTBOX_ALIGN_LEFT = 0,
    K_TEXTBOX_ALIGN_RIGHT = 1,
    K_TEXTBOX_ALIGN_CENTER = 2,
    K_TEXTBOX_ALIGN_JUSTIFY = 3,          // the extra width goes into the spaces
    K_TEXTBOX_ALIGN_JUSTIFY_CHARS = 4,  // breaks after any character, extra width between characters
    K_TEXTBOX_ALIGN_JUSTIFY_KEEPSPACE = 5,  // as 4, spaces at line ends kept
};

// The abstract text face: measures and draws zero-terminated strings. A string argument
// is read in the call's encoding (a KTextEncoding); -1, or no encoding argument, means the
// default encoding set by the strings table.
//
// A face implements the virtual operations, which take float coordinates. The integer
// calls and the numbers are written once here over them: an integer call asks for whole
// pixels (bWholePixels), where each glyph of left-aligned or edited text sits on its pen
// position rounded half up, right-aligned text on its position rounded down, and a centred
// string starts on the integer half of the spare width.
class KTextFace : public KObjectBase {
public:
    virtual ~KTextFace() = default;

    virtual int getTextEncoding() = 0;
    virtual int getLineHeight() = 0;
    virtual float getTextWidth(const void* lpStr, float fLetterSpacing, float fScale, int nEncoding) = 0;
    virtual float getTextWidthUpTo(const void* lpStr, int nChars, float fLetterSpacing, float fScale) = 0;
    virtual float getCharAdvance(unsigned int nCode, float fLetterSpacing) = 0;
    virtual float getCharSpacing(unsigned int nCode) = 0;
    virtual void setColor(float r, float g, float b, float a) = 0;
    virtual void setOpacity(float fOpacity) = 0;
    virtual void setBlendMode(int nMode) = 0;
    virtual bool hasChar(unsigned int nCode) = 0;
    virtual float getLineSpacing() = 0;
    virtual void setLineSpacing(float fLineSpacing) = 0;
    virtual void setExtraSpaceWidth(float fWidth) = 0;

    // One line left-aligned from x, the glyphs zoomed by fZoom.
    virtual void drawTextAt(const void* lpStr, float x, float y, float fLetterSpacing, float fZoom, int nEncoding,
                            bool bWholePixels) = 0;
    // One line that ends at x.
    virtual void drawTextRightAt(const void* lpStr, float x, float y, float fLetterSpacing, int nEncoding,
                                 bool bWholePixels) = 0;
    // One line centred between x1 and x2.
    virtual void drawTextCenteredAt(const void* lpStr, float x1, float x2, float y, float fLetterSpacing,
                                    int nEncoding, bool bWholePixels) = 0;
    // One line clipped to a box, with the cursor character's cell handed to lpCallback;
    // true when the cursor was met.
    virtual bool drawEditTextAt(const void* lpStr, float x1, float y1, float x2, float y2, float fScrollX,
                                float fScrollY, float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback,
                                int nUserData, int nEncoding, bool bWholePixels) = 0;
    // The left and right edges of character nIndex of a line starting at x + fScrollX; y is
    // not read. False, with both edges at x, when the string has no such character.
    virtual bool getCharExtentAt(const void* lpStr, float x, float y, float fScrollX, float fLetterSpacing,
                                 int nIndex, float* lpLeft, float* lpRight, int nEncoding, bool bWholePixels) = 0;
    // The index of the character under fPointX on a line starting at x + fScrollX; y is not
    // read. Past the end: the string's length with bClamp, else -1.
    virtual int getCharIndexAtF(const void* lpStr, float x, float y, float fScrollX, float fLetterSpacing,
                                float fPointX, bool bClamp, int nEncoding) = 0;

    // Word-wrapped text boxes; a negative fLineHeight means the face's line height.
    virtual void drawTextBox(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                             float fLineHeight) = 0;
    virtual int getTextBoxWidth(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                                float fLineHeight) = 0;
    virtual int getTextBoxHeight(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                                 float fLineHeight) = 0;
    virtual void drawTextBoxEdit(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int nScrollX,
                                 int nScrollY, float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback,
                                 int nUserData, float fLineHeight) = 0;
    virtual bool getTextBoxCharPosition(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign,
                                        int nScrollX, int nScrollY, float fLetterSpacing, int nIndex, int* lpX1,
                                        int* lpY1, int* lpX2, int* lpY2, float fLineHeight) = 0;
    virtual int getTextBoxCharIndexAt(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign,
                                      int nScrollX, int nScrollY, float fLetterSpacing, int nPointX,
                                      int nPointY, float fLineHeight) = 0;

    // ---- The same operations in integer and float coordinates, and numbers ----

    void setDrawColor(float r, float g, float b, float a) { setColor(r, g, b, a); }

    void drawText(const void* lpStr, int x, int y, float fLetterSpacing, int nEncoding) {
        drawTextAt(lpStr, float(x), float(y), fLetterSpacing, 1.0f, nEncoding, true);
    }
    void drawTextF(const void* lpStr, float x, float y, float fLetterSpacing, float fZoom, int nEncoding) {
        drawTextAt(lpStr, x, y, fLetterSpacing, fZoom, nEncoding, false);
    }
    void drawTextRight(const void* lpStr, int x, int y, float fLetterSpacing) {
        drawTextRightAt(lpStr, float(x), float(y), fLetterSpacing, -1, true);
    }
    void drawTextRightF(const void* lpStr, float x, float y, float fLetterSpacing) {
        drawTextRightAt(lpStr, x, y, fLetterSpacing, -1, false);
    }
    void drawTextCentered(const void* lpStr, int x1, int x2, int y, float fLetterSpacing) {
        drawTextCenteredAt(lpStr, float(x1), float(x2), float(y), fLetterSpacing, -1, true);
    }
    void drawTextCenteredF(const void* lpStr, float x1, float x2, float y, float fLetterSpacing) {
        drawTextCenteredAt(lpStr, x1, x2, y, fLetterSpacing, -1, false);
    }

    // Numbers are formatted as 8-bit digits and always drawn as 8-bit text, whatever the
    // default encoding, so that they read right under a 16-bit default as well.
    void drawNumber(int32_t nValue, int x, int y, float fLetterSpacing) {
        drawTextAt(Digits(nValue).szText, float(x), float(y), fLetterSpacing, 1.0f, K_ENCODING_ANSI, true);
    }
    void drawNumberF(int32_t nValue, float x, float y, float fLetterSpacing, float fZoom) {
        drawTextAt(Digits(nValue).szText, x, y, fLetterSpacing, fZoom, K_ENCODING_ANSI, false);
    }
    void drawNumberRight(int32_t nValue, int x, int y, float fLetterSpacing) {
        drawTextRightAt(Digits(nValue).szText, float(x), float(y), fLetterSpacing, K_ENCODING_ANSI, true);
    }
    void drawNumberRightF(int32_t nValue, float x, float y, float fLetterSpacing) {
        drawTextRightAt(Digits(nValue).szText, x, y, fLetterSpacing, K_ENCODING_ANSI, false);
    }
    void drawNumberCentered(int32_t nValue, int x1, int x2, int y, float fLetterSpacing) {
        drawTextCenteredAt(Digits(nValue).szText, float(x1), float(x2), float(y), fLetterSpacing, K_ENCODING_ANSI,
                           true);
    }
    void drawNumberCenteredF(int32_t nValue, float x1, float x2, float y, float fLetterSpacing) {
        drawTextCenteredAt(Digits(nValue).szText, x1, x2, y, fLetterSpacing, K_ENCODING_ANSI, false);
    }

    bool drawEditText(const void* lpStr, int x1, int y1, int x2, int y2, int nScrollX, int nScrollY,
                      float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback, int nUserData,
                      int nEncoding) {
        return drawEditTextAt(lpStr, float(x1), float(y1), float(x2), float(y2), float(nScrollX), float(nScrollY),
                              fLetterSpacing, nCursor, lpCallback, nUserData, nEncoding, true);
    }
    bool drawEditTextF(const void* lpStr, float x1, float y1, float x2, float y2, float fScrollX, float fScrollY,
                       float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback, int nUserData,
                       int nEncoding) {
        return drawEditTextAt(lpStr, x1, y1, x2, y2, fScrollX, fScrollY, fLetterSpacing, nCursor, lpCallback,
                              nUserData, nEncoding, false);
    }
    bool getCharExtent(const void* lpStr, int x, int y, int nScrollX, float fLetterSpacing, int nIndex, int* lpLeft,
                       int* lpRight, int nEncoding) {
        float fLeft = float(x), fRight = float(x);
        bool bFound = getCharExtentAt(lpStr, float(x), float(y), float(nScrollX), fLetterSpacing, nIndex, &fLeft,
                                      &fRight, nEncoding, true);
        if (lpLeft) *lpLeft = heldToInt(fLeft);
        if (lpRight) *lpRight = heldToInt(fRight);
        return bFound;
    }
    bool getCharExtentF(const void* lpStr, float x, float y, float fScrollX, float fLetterSpacing, int nIndex,
                        float* lpLeft, float* lpRight, int nEncoding) {
        return getCharExtentAt(lpStr, x, y, fScrollX, fLetterSpacing, nIndex, lpLeft, lpRight, nEncoding, false);
    }
    int getCharIndexAt(const void* lpStr, int x, int y, int nScrollX, float fLetterSpacing, int nPointX, bool bClamp,
                       int nEncoding) {
        return getCharIndexAtF(lpStr, float(x), float(y), float(nScrollX), fLetterSpacing, float(nPointX), bClamp,
                               nEncoding);
    }

protected:
    // A position or size in pixels as an int, held to the int range (a font's metrics can
    // add up past it) and 0 for a NaN.
    static int heldToInt(double v) {
        if (std::isnan(v)) return 0;
        return static_cast<int>(std::clamp<double>(v, INT_MIN, INT_MAX));
    }

private:
    // A number as decimal digits, as "%d" writes it.
    struct Digits {
        explicit Digits(int32_t nValue) { *std::to_chars(szText, szText + sizeof szText - 1, nValue).ptr = 0; }
        char szText[16];
    };
};
