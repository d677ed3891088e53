// KGraphicD3D9: conversion of decoded pixels into each texture format, with the colour key and
// the bleeding of colour into fully transparent texels (so that linear filtering at a shape's
// edge blends toward the shape's own colour, not toward black).
#include <algorithm>
#include <cstring>

#include "engine/render/KPictureMath.h"
#include "engine/render/d3d9/KD3DLog.h"
#include "engine/core/KPlatform.h"
#include "engine/render/d3d9/KGraphicD3D9.h"
#include "platform/d3d9/Texture.h"

namespace d3d = platform::d3d9;

namespace {

// Source pixels are bytes R, G, B, A in memory: red in bits 0-7 of the little-endian word.
uint32_t red(uint32_t p) { return p & 0xFFu; }
uint32_t green(uint32_t p) { return (p >> 8) & 0xFFu; }
uint32_t blue(uint32_t p) { return (p >> 16) & 0xFFu; }
uint32_t alpha(uint32_t p) { return p >> 24; }

struct Texel {
    uint32_t r, g, b, a;
};

using kpicture::clipSpan;
using kpicture::kNeighbours;
using kpicture::Span;

// Bleeds colour into t from the first neighbour in the whole picture whose opacity is not 0;
// opacity(index) reads it (the pixel's alpha, or its mask's green byte).
template <class Opacity>
void bleed(Texel& t, const uint32_t* lpPixels, int w, int h, int x, int y, Opacity opacity) {
    for (const auto& n : kNeighbours) {
        const int nx = x + n[0], ny = y + n[1];
        if (nx < 0 || nx >= w || ny < 0 || ny >= h) continue;
        const size_t i = static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx);
        if (opacity(i) == 0) continue;
        t.r = red(lpPixels[i]);
        t.g = green(lpPixels[i]);
        t.b = blue(lpPixels[i]);
        return;
    }
}

void put32(uint8_t* lpOut, uint32_t v) { std::memcpy(lpOut, &v, 4); }
void put16(uint8_t* lpOut, uint32_t v) {
    const uint16_t w = static_cast<uint16_t>(v);
    std::memcpy(lpOut, &w, 2);
}

uint32_t argb(const Texel& t) { return t.a << 24 | t.r << 16 | t.g << 8 | t.b; }

// Words of bytes R, G, B, A to words A, R, G, B (red and blue swap places), n of them.
void swapRedBlue(const uint32_t* lpSrc, uint8_t* lpOut, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = lpSrc[i];
        put32(lpOut + static_cast<size_t>(i) * 4, (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | ((p >> 16) & 0xFFu));
    }
}
uint32_t rgb555(const Texel& t) { return (t.r >> 3) << 10 | (t.g >> 3) << 5 | t.b >> 3; }

// Writes one texel; false for a format the fill does not handle.
bool writeTexel(d3d::Format format, uint8_t* lpOut, const Texel& t, bool bMaskRoutine) {
    switch (format) {
        case d3d::Format::A8R8G8B8:
        case d3d::Format::X8R8G8B8: put32(lpOut, argb(t)); return true;
        case d3d::Format::R8G8B8:
            lpOut[0] = static_cast<uint8_t>(t.b);
            lpOut[1] = static_cast<uint8_t>(t.g);
            lpOut[2] = static_cast<uint8_t>(t.r);
            return true;
        case d3d::Format::R5G6B5:
            if (bMaskRoutine) return false;
            put16(lpOut, (t.r >> 3) << 11 | (t.g >> 2) << 5 | t.b >> 3);
            return true;
        case d3d::Format::X1R5G5B5:
            // The masked fill puts the mask's top bit here too.
            put16(lpOut, (bMaskRoutine ? (t.a >> 7) << 15 : 0) | rgb555(t));
            return true;
        case d3d::Format::A1R5G5B5: put16(lpOut, (t.a >> 7) << 15 | rgb555(t)); return true;
        case d3d::Format::A4R4G4B4:
            put16(lpOut, (t.a >> 4) << 12 | (t.r >> 4) << 8 | (t.g >> 4) << 4 | t.b >> 4);
            return true;
        default: return false;
    }
}

uint32_t bytesPerTexel(d3d::Format format) {
    switch (format) {
        case d3d::Format::A8R8G8B8:
        case d3d::Format::X8R8G8B8: return 4;
        case d3d::Format::R8G8B8: return 3;
        default: return 2;
    }
}

// Which formats take the colour key and the bleeding in the plain fill.
bool plainKeys(d3d::Format f) {
    return f == d3d::Format::A8R8G8B8 || f == d3d::Format::X8R8G8B8 || f == d3d::Format::A1R5G5B5 ||
           f == d3d::Format::A4R4G4B4;
}
bool plainBleeds(d3d::Format f) {
    return f == d3d::Format::A8R8G8B8 || f == d3d::Format::A1R5G5B5 || f == d3d::Format::A4R4G4B4;
}

// What both routines share: the level's description, the lock, the format check and the
// unlock, with the routine's own log lines. `convert` gives the texel of source (x, y).
// A row that needs no texel-by-texel work: false when the row is left to `convert`.
struct NoFastRow {
    bool operator()(int, int, int, uint8_t*, d3d::Format) const { return false; }
};

template <class Convert, class FastRow = NoFastRow>
void fillLevel(const char* szRoutine, d3d::Texture* lpTexture, int nLevel, int nSrcWidth, int nSrcHeight, int nX0,
               int nY0, int nX1, int nY1, int nDestX, int nDestY, bool bMaskRoutine, Convert convert,
               FastRow fastRow = FastRow()) {
    d3d::SurfaceDesc desc{};
    const d3d::Result nDesc = nLevel < 0 ? d3d::kInvalidCall : lpTexture->getLevelDesc(static_cast<uint32_t>(nLevel), &desc);
    if (d3d::failed(nDesc)) {
        d3dlog::write("GetLevelDesc returned 0x%X for %s, ERROR", static_cast<unsigned>(nDesc), szRoutine);
        return;
    }
    const Texel probe{0, 0, 0, 0};
    uint8_t scratch[4];
    const bool bSupported = writeTexel(desc.format, scratch, probe, bMaskRoutine);
    Span span{};
    const bool bSpan = clipSpan(nSrcWidth, nSrcHeight, desc.width, desc.height, nX0, nY0, nX1, nY1, nDestX, nDestY, span);
    // The lock covers what the fill writes, every texel of it: its old contents are not
    // wanted (discard), and the rest of the level keeps its own (zeros in a new texture).
    const bool bWrites = bSupported && bSpan;
    const d3d::Rect rect{span.dx, span.dy, span.dx + (span.x1 - span.x0), span.dy + (span.y1 - span.y0)};
    d3d::LockedRect locked{};
    const d3d::Result nLock = lpTexture->lockRect(static_cast<uint32_t>(nLevel), &locked, bWrites ? &rect : nullptr,
                                                  bWrites ? d3d::kLockDiscard : 0);
    if (d3d::failed(nLock)) {
        d3dlog::write("LockRect returned 0x%X for %s, ERROR", static_cast<unsigned>(nLock), szRoutine);
        return;
    }
    if (!bSupported) {
        d3dlog::write("unsupported texture format %d for %s, ERROR", static_cast<int>(desc.format),
                            szRoutine);
    } else if (bWrites) {
        const uint32_t nBytes = bytesPerTexel(desc.format);
        for (int y = span.y0; y < span.y1; ++y) {
            uint8_t* lpRow =
                static_cast<uint8_t*>(locked.bits) + static_cast<size_t>(y - span.y0) * static_cast<size_t>(locked.pitch);
            if (fastRow(y, span.x0, span.x1, lpRow, desc.format)) continue;
            for (int x = span.x0; x < span.x1; ++x, lpRow += nBytes)
                writeTexel(desc.format, lpRow, convert(x, y, desc.format), bMaskRoutine);
        }
    }
    lpTexture->unlockRect(static_cast<uint32_t>(nLevel));
}

}  // namespace

void KGraphicD3D9::preparePixels(const uint32_t* lpPixels, int nSrcWidth, int nSrcHeight, d3d::Texture* lpTexture,
                                 int nX0, int nY0, int nX1, int nY1, int nDestX, int nDestY, int nLevel) {
    if (!lpPixels || !lpTexture) return;
    const bool bKey = _bColorKey;
    const uint32_t nKey = _nColorKey;
    auto convert = [&](int x, int y, d3d::Format format) {
        const uint32_t p = lpPixels[static_cast<size_t>(y) * static_cast<size_t>(nSrcWidth) + static_cast<size_t>(x)];
        Texel t{red(p), green(p), blue(p), alpha(p)};
        if (bKey && plainKeys(format) && (p & 0xFFFFFFu) == nKey) t.a = 0;
        if (t.a == 0 && plainBleeds(format))
            bleed(t, lpPixels, nSrcWidth, nSrcHeight, x, y, [&](size_t i) { return alpha(lpPixels[i]); });
        return t;
    };
    // 32-bit texels without a colour key: the row's bytes R, G, B, A become words A, R, G, B
    // in one pass; then only the fully transparent texels of an A8R8G8B8 level go through
    // `convert` for their bleeding.
    auto fastRow = [&](int y, int x0, int x1, uint8_t* lpRow, d3d::Format format) {
        if (bKey || (format != d3d::Format::A8R8G8B8 && format != d3d::Format::X8R8G8B8)) return false;
        const uint32_t* lpSrc = lpPixels + static_cast<size_t>(y) * static_cast<size_t>(nSrcWidth);
        swapRedBlue(lpSrc + x0, lpRow, x1 - x0);
        if (format == d3d::Format::A8R8G8B8)
            for (int x = x0; x < x1; ++x)
                if (alpha(lpSrc[x]) == 0) put32(lpRow + static_cast<size_t>(x - x0) * 4, argb(convert(x, y, format)));
        return true;
    };
    fillLevel("preparePixels", lpTexture, nLevel, nSrcWidth, nSrcHeight, nX0, nY0, nX1, nY1, nDestX, nDestY, false,
              convert, fastRow);
}

void KGraphicD3D9::preparePixelsWithMask(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nSrcWidth,
                                         int nSrcHeight, d3d::Texture* lpTexture, int nX0, int nY0, int nX1, int nY1,
                                         int nDestX, int nDestY, int nLevel) {
    if (!lpPixels || !lpMaskPixels || !lpTexture) return;
    const bool bKey = _bColorKey;
    const uint32_t nKey = _nColorKey;
    auto convert = [&](int x, int y, d3d::Format format) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(nSrcWidth) + static_cast<size_t>(x);
        const uint32_t p = lpPixels[i];
        // The opacity is the mask's green byte; the colour pixel's own alpha is ignored.
        Texel t{red(p), green(p), blue(p), green(lpMaskPixels[i])};
        if (bKey && (p & 0xFFFFFFu) == nKey) t.a = 0;
        if (t.a == 0 && format != d3d::Format::R8G8B8)
            bleed(t, lpPixels, nSrcWidth, nSrcHeight, x, y, [&](size_t n) { return green(lpMaskPixels[n]); });
        return t;
    };
    fillLevel("preparePixelsWithMask", lpTexture, nLevel, nSrcWidth, nSrcHeight, nX0, nY0, nX1, nY1, nDestX, nDestY,
              true, convert);
}
