#pragma once
#include "engine/render/KTextFace.h"

class EFontBank;
class KText;

// The game's text face: draws with the one bitmap font that the font bank keeps per font
// and size, adding its own colour and blend. Colour and blend are pushed to the shared font
// lazily, by the first drawing call through a face that is not the font's current user.
// Made by the font bank (or copied); owned and deleted by the caller; main thread only.
// Blend mode, line spacing and extra space width live in the shared font.
class EFont : public KTextFace {
public:
    explicit EFont(EFontBank* lpEntry);
    EFont(const EFont& other);
    EFont& operator=(const EFont&) = delete;
    ~EFont() override;

    // Pushes this face's colour and blend to the shared font unless it holds them already.
    void Apply();

    // Null once the font bank has dropped the entry (the face then draws nothing).
    EFontBank* getEntry() const { return _lpEntry; }
    KText* getFont() const { return _lpFont; }

    int getTextEncoding() override;
    int getLineHeight() override;
    float getTextWidth(const void* lpStr, float fLetterSpacing, float fScale, int nEncoding) override;
    float getTextWidthUpTo(const void* lpStr, int nChars, float fLetterSpacing, float fScale) override;
    float getCharAdvance(unsigned int nCode, float fLetterSpacing) override;
    float getCharSpacing(unsigned int nCode) override;
    void setColor(float r, float g, float b, float a) override;
    void setOpacity(float fOpacity) override;
    void setBlendMode(int nMode) override;
    bool hasChar(unsigned int nCode) override;
    float getLineSpacing() override;
    void setLineSpacing(float fLineSpacing) override;
    void setExtraSpaceWidth(float fWidth) override;
    void drawTextAt(const void* lpStr, float x, float y, float fLetterSpacing, float fZoom, int nEncoding,
                    bool bWholePixels) override;
    void drawTextRightAt(const void* lpStr, float x, float y, float fLetterSpacing, int nEncoding,
                         bool bWholePixels) override;
    void drawTextCenteredAt(const void* lpStr, float x1, float x2, float y, float fLetterSpacing, int nEncoding,
                            bool bWholePixels) override;
    bool drawEditTextAt(const void* lpStr, float x1, float y1, float x2, float y2, float fScrollX, float fScrollY,
                        float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback, int nUserData,
                        int nEncoding, bool bWholePixels) override;
    bool getCharExtentAt(const void* lpStr, float x, float y, float fScrollX, float fLetterSpacing, int nIndex,
                         float* lpLeft, float* lpRight, int nEncoding, bool bWholePixels) override;
    int getCharIndexAtF(const void* lpStr, float x, float y, float fScrollX, float fLetterSpacing, float fPointX,
                        bool bClamp, int nEncoding) override;
    // Text boxes are measured and laid out with the face's nominal size as the line height.
    void drawTextBox(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                     float fLineHeight) override;
    int getTextBoxWidth(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                        float fLineHeight) override;
    int getTextBoxHeight(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                         float fLineHeight) override;
    void drawTextBoxEdit(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int nScrollX, int nScrollY,
                         float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback, int nUserData,
                         float fLineHeight) override;
    bool getTextBoxCharPosition(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int nScrollX,
                                int nScrollY, float fLetterSpacing, int nIndex, int* lpX1, int* lpY1, int* lpX2,
                                int* lpY2, float fLineHeight) override;
    int getTextBoxCharIndexAt(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int nScrollX,
                              int nScrollY, float fLetterSpacing, int nPointX, int nPointY,
                              float fLineHeight) override;

private:
    friend class EFontBank;
    // The font bank dropped the entry: forget it and its font.
    void Detach();
    // The font holds another face's colour from now on.
    void LoseCurrent();
    // Applies and gives the font to draw with, or null.
    KText* drawing();

    EFontBank* _lpEntry = nullptr;
    KText* _lpFont = nullptr;
    float _fRed = 1, _fGreen = 1, _fBlue = 1, _fAlpha = 1;
    float _fBlend = 1;
    float _fSize = 0;
};
