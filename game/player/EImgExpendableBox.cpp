/*
 * Builds a framed box from a picture cut into four borders and a middle band, drawn at any box
 * size. The constructor sizes the box to the picture and then replaces the uniform margin with the
 * border widths. Draw splits each axis into pieces with boxpixels::splitFrameAxis. It copies the
 * source region of every row and column pair to the piece's offset from the box's corner, and then
 * draws the children.
 */
#include "game/player/EImgExpendableBox.h"

#include "engine/render/KGraphic.h"
#include "game/player/EBoxPixels.h"

namespace {
float boxWidthOf(KGraphic* lpGraphic) { return lpGraphic ? lpGraphic->getWidth() : 0; }
float boxHeightOf(KGraphic* lpGraphic) { return lpGraphic ? lpGraphic->getHeight() : 0; }
}  // namespace

EImgExpendableBox::EImgExpendableBox(KGraphic* lpGraphic, float fLeft, float fTop, float fRight, float fBottom,
                                     float fMargin, float x, float y)
    : EBox(x, y, boxWidthOf(lpGraphic), boxHeightOf(lpGraphic), fMargin, fMargin, fMargin, fMargin),
      _lpGraphic(lpGraphic),
      _fLeft(fLeft),
      _fMiddleWidth(boxWidthOf(lpGraphic) - fLeft - fRight),
      _fRight(fRight),
      _fTop(fTop),
      _fMiddleHeight(boxHeightOf(lpGraphic) - fTop - fBottom),
      _fBottom(fBottom),
      _fGraphicWidth(boxWidthOf(lpGraphic)),
      _fGraphicHeight(boxHeightOf(lpGraphic)) {
    // This runs after EBox is built with fMargin, so from here on the margins are the border
    // widths.
    SetMargins(fLeft, fRight, fTop, fBottom);
}

EImgExpendableBox::~EImgExpendableBox() { _lpGraphic = nullptr; }

void EImgExpendableBox::Draw() {
    using boxpixels::toSize;
    if (_lpGraphic) {
        // Rows and columns are split independently, so a box cut into 3 rows and 4 columns makes
        // 12 draw calls.
        const auto rows = boxpixels::splitFrameAxis(toSize(_fHeight), toSize(_fGraphicHeight), toSize(_fTop),
                                                    toSize(_fBottom));
        const auto columns = boxpixels::splitFrameAxis(toSize(_fWidth), toSize(_fGraphicWidth), toSize(_fLeft),
                                                       toSize(_fRight));
        for (const boxpixels::FramePiece& row : rows) {
            const int16_t dy = boxpixels::toDestination(_fY + static_cast<float>(row.nOffset));
            for (const boxpixels::FramePiece& column : columns) {
                const int16_t dx = boxpixels::toDestination(_fX + static_cast<float>(column.nOffset));
                // The source region is passed as start and end coordinates, each end being the
                // piece's source start plus its length.
                _lpGraphic->drawRegionBlendedRotated(
                    static_cast<float>(column.nSource), static_cast<float>(row.nSource),
                    static_cast<float>(column.nSource + column.nLength), static_cast<float>(row.nSource + row.nLength),
                    dx, dy, 0, 1, _fBlend, false, false, 0, 0);
            }
        }
    }
    EBox::Draw();
}

// Borders of 16 and 16 give 32, the narrowest content that still holds both borders.
float EImgExpendableBox::GetContentMinWidth() { return _fLeft + _fRight; }
float EImgExpendableBox::GetContentMinHeight() { return _fTop + _fBottom; }
