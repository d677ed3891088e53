#pragma once
// Arithmetic every back-end's pictures share: outside floats as ints, texture sides, the
// rectangle a texture fill copies, and the neighbours a transparent pixel bleeds from.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/KImageBuffer.h"

namespace kpicture {

// A float of outside data as an int: truncated toward zero, NaN as 0, kept within +-2^30 so
// that sums of two stay in range.
inline int toInt(float f) {
    if (!(f == f)) return 0;
    if (f > 1073741824.0f) return 1073741824;
    if (f < -1073741824.0f) return -1073741824;
    return static_cast<int>(f);
}

// The smallest power of two not below n (1 for n of 1 or less), bounded far above any
// texture a device makes, so that the search stays finite.
inline int nextPowerOfTwo(int64_t n) {
    int64_t p = 1;
    while (p < n && p < (int64_t{1} << 30)) p <<= 1;
    return static_cast<int>(p);
}

// The rectangle a fill copies, cut to the source picture and to the destination.
struct Span {
    int x0, y0, x1, y1;  // source
    int dx, dy;          // destination of source (x0, y0)
};

// Source rows nY0 .. nY1 - 1 and columns nX0 .. nX1 - 1 placed with (nX0, nY0) at
// (nDestX, nDestY), cut to both pictures; false when nothing is left.
inline bool clipSpan(int nSrcWidth, int nSrcHeight, int64_t nDestWidth, int64_t nDestHeight, int nX0, int nY0,
                     int nX1, int nY1, int nDestX, int nDestY, Span& out) {
    const int64_t offX = int64_t{nDestX} - nX0, offY = int64_t{nDestY} - nY0;  // destination = source + off
    const int64_t x0 = std::max<int64_t>({nX0, 0, -offX}), y0 = std::max<int64_t>({nY0, 0, -offY});
    const int64_t x1 = std::min<int64_t>({nX1, nSrcWidth, nDestWidth - offX});
    const int64_t y1 = std::min<int64_t>({nY1, nSrcHeight, nDestHeight - offY});
    if (x0 >= x1 || y0 >= y1) return false;
    out = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1),
           static_cast<int>(x0 + offX), static_cast<int>(y0 + offY)};
    return true;
}

// The neighbours a transparent pixel takes its colour from, in order of preference: below,
// then above, above-left, above-right, below-left, below-right, left, right.
inline constexpr int kNeighbours[8][2] = {{0, 1}, {0, -1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}};

// A copy of the pixels (for the mipmap chain's halving).
inline void copyImage(KImageBuffer& out, const uint32_t* lpPixels, int nWidth, int nHeight) {
    const size_t n = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight);
    uint32_t* lpCopy = new uint32_t[n ? n : 1];
    if (n) std::memcpy(lpCopy, lpPixels, n * sizeof(uint32_t));
    out.setPixels(static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight), true, lpCopy);
}

}  // namespace kpicture
