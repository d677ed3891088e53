/*
 * Reveals a wrapped string from the top down. Each Update grows the revealed height by the frame
 * time of one shared window at 15 ms per pixel, and DrawText draws the column with its bottom cut
 * at the top plus that height.
 */
#include "game/player/EFancyStringAnim.h"

#include "engine/render/KTextFace.h"
#include "engine/render/KWindow.h"
#include "game/player/EBoxPixels.h"

namespace {
// Shared by every revealing string; while null, no reveal advances.
KWindow* s_lpFrameWindow = nullptr;
constexpr double kMsPerPixel = 15;
}  // namespace

void EFancyStringAnim::SetFrameWindow(KWindow* lpWindow) { s_lpFrameWindow = lpWindow; }

EFancyStringAnim::EFancyStringAnim(KTextFace* lpFace, const char* szText, float x, float fWidth, float y,
                                   float fBlend, float r, float g, float b)
    : EFancyStringMultiline(lpFace, szText, x, fWidth, y, fBlend, r, g, b) {
    // Measured once, at the position given here; moving the string later leaves it unchanged.
    _nFullHeight = boxpixels::toInt(EFancyStringMultiline::GetHeight());
}

float EFancyStringAnim::GetHeight() { return static_cast<float>(_fRevealedHeight); }

void EFancyStringAnim::Update() {
    const double fFrameTime = s_lpFrameWindow ? s_lpFrameWindow->getFrameTime() : 0;
    // The last step may carry the revealed height a little past the end.
    if (static_cast<double>(_nFullHeight) + 2 > _fRevealedHeight) _fRevealedHeight += fFrameTime / kMsPerPixel;
}

void EFancyStringAnim::DrawText() {
    if (!_lpFace) return;
    // The cut is the string's top plus the revealed height, converted to whole pixels.
    const int nBottom = boxpixels::toInt(static_cast<float>(_fY + _fRevealedHeight));
    _lpFace->drawTextBoxEdit(text(), columnLeft(), columnTop(), columnRight(), nBottom, 0, 0, 0, 0, -1, nullptr, 0,
                             -1);
}
