#pragma once
#include <cstdint>
#include <memory>

#include "game/player/EBox.h"

class KTextFace;

// A box holding a text word-wrapped in its inner width, drawn after its children with an
// optional outline. The box owns a copy of the font it is given (so that its colour and
// opacity are its own) and a copy of its text.
//
// Style, outline thickness and the two colours are set directly by owners and take effect
// at the next draw (the style also at the next size computation).
class ETextBox : public EBox {
public:
    // Makes the box's own copy of a font. The game's fonts are EFont objects, copied with
    // EFont's copy constructor; the font bank installs this once at start-up. Until a copier
    // is installed a box can take no font: it logs the refusal and stays without one.
    using FontCopier = KTextFace* (*)(KTextFace* lpFont);
    static void SetFontCopier(FontCopier lpCopier);

    // A height of -1 asks for no fixed height. The font may be null.
    ETextBox(KTextFace* lpFont, const char* szText, float fWidth, float fHeight);
    ~ETextBox() override;

    void Draw() override;
    // The fitting width: the narrowest whole number of pixels in which no wrapped line is
    // wider than the column (in practice the widest word); measured once, then cached.
    float GetContentMinWidth() override;
    float GetContentMinHeight() override;
    // Measures the text in the current inner width first, so the width must be current.
    float ComputeHeight() override;

    // Copies the text, then recomputes the size (the children are not laid out again).
    void SetText(const char* szText);
    // Replaces the font by a copy of the given one (none with null), then as SetText.
    void SetFont(KTextFace* lpFont);
    // The (2t + 1)^2 - 1 shifted copies of the text in the outline colour.
    void DrawOutline();

    std::unique_ptr<KTextFace> _lpFont;  // the box's own copy
    int32_t _nLineHeight = 0;            // the font's line height; 0 without a font
    std::unique_ptr<char[]> _szText;
    int32_t _nStyle = 2;  // 0 left, 1 right, 2 centred
    int32_t _nOutlineThickness = 0;
    float _fTextHeight = 0, _fTextWidth = 0;
    float _fFittingWidth = 0;                     // 0: not measured yet
    float _fTextColor[4] = {-1, -1, -1, -1};      // a red below 0 keeps the font's own colour
    float _fOutlineColor[4] = {-1, -1, -1, -1};

private:
    void RecomputeForText();
    // The text in the column from x1 to x2 with its top at y, as the box draws it.
    void DrawTextAt(int x1, int x2, int y);
    bool HasText() const;
};
