// KGraphicGL: the copy of decoded pixels into texture images, with the colour key and the
// bleeding of colour into fully transparent pixels (so that linear filtering at a shape's
// edge blends toward the shape's own colour, not toward black).
#include <algorithm>
#include <cstddef>

#include "engine/render/KPictureMath.h"
#include "engine/render/opengl/KGraphicGL.h"

namespace {

// Pixels are bytes R, G, B, A in memory: red in bits 0-7 of the little-endian word.
uint32_t alpha(uint32_t p) { return p >> 24; }
uint32_t green(uint32_t p) { return (p >> 8) & 0xFFu; }

using kpicture::clipSpan;
using kpicture::kNeighbours;
using kpicture::Span;

// The colour (low 24 bits) of the first neighbour in the whole picture whose opacity is not
// 0, with alpha a; the pixel's own colour when none has.
template <class Opacity>
uint32_t bled(uint32_t p, uint32_t a, const uint32_t* lpPixels, int w, int h, int x, int y, Opacity opacity) {
    for (const auto& n : kNeighbours) {
        const int nx = x + n[0], ny = y + n[1];
        if (nx < 0 || nx >= w || ny < 0 || ny >= h) continue;
        const size_t i = static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx);
        if (opacity(i) == 0) continue;
        return (lpPixels[i] & 0xFFFFFFu) | a << 24;
    }
    return (p & 0xFFFFFFu) | a << 24;
}

template <class Convert>
void copySpan(int nSrcWidth, int nSrcHeight, uint32_t* lpDest, int nDestWidth, int nDestHeight, int nX0, int nY0,
              int nX1, int nY1, int nDestX, int nDestY, Convert convert) {
    Span span{};
    if (!lpDest || !clipSpan(nSrcWidth, nSrcHeight, nDestWidth, nDestHeight, nX0, nY0, nX1, nY1, nDestX, nDestY, span))
        return;
    for (int y = span.y0; y < span.y1; ++y) {
        uint32_t* lpRow = lpDest + static_cast<size_t>(y - span.y0 + span.dy) * static_cast<size_t>(nDestWidth) +
                          static_cast<size_t>(span.dx);
        for (int x = span.x0; x < span.x1; ++x) *lpRow++ = convert(x, y);
    }
}

}  // namespace

void KGraphicGL::preparePixels(const uint32_t* lpPixels, int nSrcWidth, int nSrcHeight, uint32_t* lpDest,
                               int nDestWidth, int nDestHeight, int nX0, int nY0, int nX1, int nY1, int nDestX,
                               int nDestY) const {
    if (!lpPixels) return;
    const bool bAlpha = _bAlpha, bKey = _bColorKey;
    const uint32_t nKey = _nColorKey;
    auto convert = [&](int x, int y) {
        const uint32_t p = lpPixels[static_cast<size_t>(y) * static_cast<size_t>(nSrcWidth) + static_cast<size_t>(x)];
        if (!bAlpha) return p;  // no alpha: no key either
        uint32_t a = alpha(p);
        if (bKey && (p & 0xFFFFFFu) == nKey) a = 0;
        if (a != 0) return p;
        // Neighbours are judged by their stored alpha, before any keying.
        return bled(p, 0, lpPixels, nSrcWidth, nSrcHeight, x, y, [&](size_t i) { return alpha(lpPixels[i]); });
    };
    copySpan(nSrcWidth, nSrcHeight, lpDest, nDestWidth, nDestHeight, nX0, nY0, nX1, nY1, nDestX, nDestY, convert);
}

void KGraphicGL::preparePixelsWithMask(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nSrcWidth,
                                       int nSrcHeight, uint32_t* lpDest, int nDestWidth, int nDestHeight, int nX0,
                                       int nY0, int nX1, int nY1, int nDestX, int nDestY) const {
    if (!lpPixels || !lpMaskPixels) return;
    const bool bKey = _bColorKey;
    const uint32_t nKey = _nColorKey;
    auto convert = [&](int x, int y) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(nSrcWidth) + static_cast<size_t>(x);
        const uint32_t p = lpPixels[i];
        // The opacity is the mask's green byte; the colour pixel's own alpha is ignored.
        uint32_t a = green(lpMaskPixels[i]);
        if (bKey && (p & 0xFFFFFFu) == nKey) a = 0;
        if (a != 0) return (p & 0xFFFFFFu) | a << 24;
        return bled(p, 0, lpPixels, nSrcWidth, nSrcHeight, x, y, [&](size_t n) { return green(lpMaskPixels[n]); });
    };
    copySpan(nSrcWidth, nSrcHeight, lpDest, nDestWidth, nDestHeight, nX0, nY0, nX1, nY1, nDestX, nDestY, convert);
}
