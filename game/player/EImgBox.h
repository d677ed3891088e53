#pragma once
#include "game/player/EBox.h"

class KGraphic;

// A box showing a whole picture centred on its stored centre, then its children. Its fixed
// size is the picture's size and its four margins are one value. The picture is not owned.
class EImgBox : public EBox {
public:
    EImgBox(KGraphic* lpGraphic, float fMargin, float x, float y);
    ~EImgBox() override;

    void Draw() override;
    // The picture's size less the margins. Like every minimum, taken at the next
    // SetMargins, UpdateMinWidth or UpdateMinHeight, not at construction.
    float GetContentMinWidth() override;
    float GetContentMinHeight() override;

    KGraphic* _lpGraphic = nullptr;  // not owned; null draws nothing
    float _fGraphicWidth = 0, _fGraphicHeight = 0;
};
