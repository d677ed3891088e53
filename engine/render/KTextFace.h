#pragma once
#include <cstdint>

#include "engine/core/KObjectBase.h"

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
    virtual void setDrawColor(float r, float g, float b, float a) = 0;
    virtual void setOpacity(float fOpacity) = 0;
    virtual void setBlendMode(int nMode) = 0;
    virtual void drawNumber(int32_t nValue, int x, int y, float fLetterSpacing) = 0;
    virtual void drawText(const void* lpStr, int x, int y, float fLetterSpacing, int nEncoding) = 0;
    virtual void drawNumberRight(int32_t nValue, int x, int y, float fLetterSpacing) = 0;
    virtual void drawTextRight(const void* lpStr, int x, int y, float fLetterSpacing) = 0;
    virtual void drawNumberCentered(int32_t nValue, int x1, int x2, int y, float fLetterSpacing) = 0;
    virtual void drawTextCentered(const void* lpStr, int x1, int x2, int y, float fLetterSpacing) = 0;
    virtual bool drawEditText(const void* lpStr, int x1, int y1, int x2, int y2, int nScrollX, int nScrollY,
                              float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback, int nUserData,
                              int nEncoding) = 0;
    virtual bool getCharExtent(const void* lpStr, int x, int y, int nScrollX, float fLetterSpacing, int nIndex,
                               int* lpLeft, int* lpRight, int nEncoding) = 0;
    virtual int getCharIndexAt(const void* lpStr, int x, int y, int nScrollX, float fLetterSpacing,
                               int nPointX, bool bClamp, int nEncoding) = 0;
    virtual void drawNumberF(int32_t nValue, float x, float y, float fLetterSpacing, float fZoom) = 0;
    virtual void drawTextF(const void* lpStr, float x, float y, float fLetterSpacing, float fZoom,
                           int nEncoding) = 0;
    virtual void drawNumberRightF(int32_t nValue, float x, float y, float fLetterSpacing) = 0;
    virtual void drawTextRightF(const void* lpStr, float x, float y, float fLetterSpacing) = 0;
    virtual void drawNumberCenteredF(int32_t nValue, float x1, float x2, float y, float fLetterSpacing) = 0;
    virtual void drawTextCenteredF(const void* lpStr, float x1, float x2, float y, float fLetterSpacing) = 0;
    virtual bool drawEditTextF(const void* lpStr, float x1, float y1, float x2, float y2, float fScrollX,
                               float fScrollY, float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback,
                               int nUserData, int nEncoding) = 0;
    virtual bool getCharExtentF(const void* lpStr, float x, float y, float fScrollX, float fLetterSpacing,
                                int nIndex, float* lpLeft, float* lpRight, int nEncoding) = 0;
    virtual int getCharIndexAtF(const void* lpStr, float x, float y, float fScrollX, float fLetterSpacing,
                                float fPointX, bool bClamp, int nEncoding) = 0;
    virtual bool hasChar(unsigned int nCode) = 0;
    virtual float getLineSpacing() = 0;
    virtual void setLineSpacing(float fLineSpacing) = 0;
    virtual void setExtraSpaceWidth(float fWidth) = 0;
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
};
