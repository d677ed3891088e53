#pragma once
#include "game/player/EBox.h"

class KGraphic;

// A framed box: a picture cut into borders and a middle band, the bands tiled (never
// scaled) to cover the box at any size, then the children. The borders are the margins.
// The picture is not owned.
class EImgExpendableBox : public EBox {
public:
    // The margin given applies only while the box is built; the borders replace it.
    EImgExpendableBox(KGraphic* lpGraphic, float fLeft, float fTop, float fRight, float fBottom, float fMargin,
                      float x, float y);
    ~EImgExpendableBox() override;

    void Draw() override;
    float GetContentMinWidth() override;   // left plus right border
    float GetContentMinHeight() override;  // top plus bottom border

    KGraphic* _lpGraphic = nullptr;  // not owned; null draws no frame
    float _fLeft = 0, _fMiddleWidth = 0, _fRight = 0;
    float _fTop = 0, _fMiddleHeight = 0, _fBottom = 0;
    float _fGraphicWidth = 0, _fGraphicHeight = 0;
};
