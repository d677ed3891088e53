/*
 * Draws outlined text in two passes through one helper that either wraps and centres the text in a
 * box or draws it as a single line.
 */
#include "game/player/DrawOutlinedText.h"

#include "engine/render/KTextFace.h"
#include "game/player/EBoxPixels.h"

namespace {

void drawOnce(KTextFace* lpFace, const char* szText, float x, float y, float fWidth, bool bCentered) {
    // The centred box spans x minus half the width to x plus half: x 512 and width 200 give 412 to
    // 612, rounded by toInt.
    if (bCentered)
        lpFace->drawTextBox(szText, boxpixels::toInt(x - fWidth / 2), boxpixels::toInt(x + fWidth / 2),
                            boxpixels::toInt(y), K_TEXTBOX_ALIGN_CENTER, 0, -1);
    else
        lpFace->drawTextF(szText, x, y, 0, 1, -1);
}

}  // namespace

void DrawOutlinedText(KTextFace* lpFace, const char* szText, float x, float y, float fWidth, bool bCentered,
                      float fBlend) {
    // A null face or text draws nothing and leaves the face's colour and opacity untouched.
    if (!lpFace || !szText) return;
    // Opacity and colour alpha both carry the blend; the 25 faint copies stack into a darker rim.
    lpFace->setOpacity(fBlend);
    lpFace->setColor(0, 0, 0, fBlend * 0.125f);
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++)
            drawOnce(lpFace, szText, x + static_cast<float>(dx), y + static_cast<float>(dy), fWidth, bCentered);
    lpFace->setColor(1, 1, 1, fBlend);
    drawOnce(lpFace, szText, x, y, fWidth, bCentered);
    lpFace->setColor(1, 1, 1, 1);
    lpFace->setOpacity(1);
}
