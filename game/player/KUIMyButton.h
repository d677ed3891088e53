#pragma once
#include "engine/ui/KUIButton.h"

class EFont;
class KGraphic;

// The button of the player windows: a picture as its background in every state, its size
// the picture's, and a caption from the strings table in its own font (by default
// "NITECLUB.ttf" at 60, at the font's own height), centred, with a 2-pixel outline in black
// at 0.125. Owns its font.
class KUIMyButton : public KUIButton {
public:
    explicit KUIMyButton(KUIElement* lpParent, const char* szFontName = "NITECLUB.ttf", int nFontSize = 60);
    ~KUIMyButton() override;

    // The picture in states 0 to 3 (whole picture), the size of the picture, the position.
    void setPicture(KGraphic* lpPicture, float x, float y);
    // The caption: the strings-table text of the id (empty when the table lacks it).
    void setCaptionId(const char* szTextId);
    // A caption that may be wider than the button (a player's name): drawn smaller in every
    // state when it would run past the button's edges.
    void setFittedText(const char* szText);

private:
    EFont* _lpFont = nullptr;
};
