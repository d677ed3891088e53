/*
 * Wraps a fancy string through the face's text-box calls. Measuring and drawing both take the
 * column edges from the same three helpers, so the height that layout reads is the height of what
 * is drawn.
 */
#include "game/player/EFancyStringMultiline.h"

#include "engine/render/KTextFace.h"
#include "game/player/EBoxPixels.h"

namespace {
// Left-aligned, one pixel between letters, the face's own line height.
constexpr int kAlign = 0;
// Shared by measure and draw; kOwnLineHeight's -1 is taken to mean the face's own line height, as
// the comment above says.
constexpr float kLetterSpacing = 1;
constexpr float kOwnLineHeight = -1;
}  // namespace

EFancyStringMultiline::EFancyStringMultiline(KTextFace* lpFace, const char* szText, float x, float fWidth, float y,
                                             float fBlend, float r, float g, float b)
    : EFancyString(lpFace, szText, x, y, fBlend, r, g, b), _fWidth(fWidth) {}

// Example: x 170.6 with width 315 gives left 170 and right 485.
int EFancyStringMultiline::columnLeft() const { return boxpixels::toInt(_fX); }
int EFancyStringMultiline::columnRight() const { return boxpixels::toInt(_fX + _fWidth); }
int EFancyStringMultiline::columnTop() const { return boxpixels::toInt(_fY); }

float EFancyStringMultiline::GetHeight() {
    // No face: height and width read 0.
    if (!_lpFace) return 0;
    return static_cast<float>(_lpFace->getTextBoxHeight(text(), columnLeft(), columnRight(), columnTop(), kAlign,
                                                        kLetterSpacing, kOwnLineHeight));
}

float EFancyStringMultiline::GetWidth() {
    if (!_lpFace) return 0;
    return static_cast<float>(_lpFace->getTextBoxWidth(text(), columnLeft(), columnRight(), columnTop(), kAlign,
                                                       kLetterSpacing, kOwnLineHeight));
}

void EFancyStringMultiline::DrawText() {
    // The face takes left, right, then top here, the order the two measures use too.
    if (_lpFace)
        _lpFace->drawTextBox(text(), columnLeft(), columnRight(), columnTop(), kAlign, kLetterSpacing,
                             kOwnLineHeight);
}
