/*
 * Draws one whole picture centred on the box's stored centre and then the box's children, with the
 * box's fixed size taken from the picture. The four margins are one value, and the minimum content
 * size is the picture less those margins.
 */
#include "game/player/EImgBox.h"

#include "engine/render/KGraphic.h"
#include "game/player/EBoxPixels.h"

namespace {
// A null picture gives a zero size, so the box and its fixed size are both 0 by 0.
float widthOf(KGraphic* lpGraphic) { return lpGraphic ? lpGraphic->getWidth() : 0; }
float heightOf(KGraphic* lpGraphic) { return lpGraphic ? lpGraphic->getHeight() : 0; }
}  // namespace

EImgBox::EImgBox(KGraphic* lpGraphic, float fMargin, float x, float y)
    : EBox(x, y, widthOf(lpGraphic), heightOf(lpGraphic), fMargin, fMargin, fMargin, fMargin),
      _lpGraphic(lpGraphic),
      _fGraphicWidth(widthOf(lpGraphic)),
      _fGraphicHeight(heightOf(lpGraphic)) {}

EImgBox::~EImgBox() { _lpGraphic = nullptr; }

void EImgBox::Draw() {
    if (_lpGraphic) {
        // Centred on the stored centre whatever the box's current size.
        const int16_t dx = boxpixels::toDestination(_fCenterX - _fGraphicWidth / 2);
        const int16_t dy = boxpixels::toDestination(_fCenterY - _fGraphicHeight / 2);
        _lpGraphic->drawRegionBlendedRotated(0, 0, _fGraphicWidth, _fGraphicHeight, dx, dy, 0, 1, _fBlend, false,
                                             false, 0, 0);
    }
    EBox::Draw();
}

// A 40-wide picture with margins of 5 gives 30, so content plus margins equals the picture's
// width.
float EImgBox::GetContentMinWidth() { return _fGraphicWidth - _fMarginLeft - _fMarginRight; }
float EImgBox::GetContentMinHeight() { return _fGraphicHeight - _fMarginTop - _fMarginBottom; }
