#include "engine/media/KVideoConverter.h"

#include <cmath>
#include <cstdlib>
#include <vector>

// The row loops are written to vectorise; GCC does so at -O2 only when asked.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("tree-vectorize", "vect-cost-model=dynamic")
#endif

namespace {

// R = 255 (Y' + 1.402 Cr'), G = 255 (Y' - 0.344136 Cb' - 0.714136 Cr'), B = 255 (Y' + 1.772 Cb'),
// with Y' = (Y - 16) / 219 and Cb', Cr' = (C - 128) / 224, in 16.16 fixed point: the luma
// term by one multiplication, the chroma terms from tables once per chroma sample of a row.
constexpr double kFixed = 65536.0;
// Rounded up, so that Y 235 gives exactly 255.
const int32_t kLuma = int32_t(std::ceil(255.0 / 219.0 * kFixed));

int32_t fixedTerm(double fFactor, int i) { return int32_t(std::lround(255.0 * fFactor * (i - 128) / 224.0 * kFixed)); }

struct ChromaTables {
    int32_t crR[256], cbG[256], crG[256], cbB[256];
    ChromaTables() {
        for (int i = 0; i < 256; i++) {
            crR[i] = fixedTerm(1.402, i);
            cbG[i] = fixedTerm(-0.344136, i);
            crG[i] = fixedTerm(-0.714136, i);
            cbB[i] = fixedTerm(1.772, i);
        }
    }
};

const ChromaTables& tables() {
    static const ChromaTables t;
    return t;
}

// The red, green and blue chroma terms of each pixel of one row of the window.
struct RowTerms {
    std::vector<int32_t> r, g, b;
    int32_t nRow = -1;  // the chroma row they were made from

    explicit RowTerms(int32_t nWidth) : r(size_t(nWidth)), g(size_t(nWidth)), b(size_t(nWidth)) {}

    void make(const KVideoPicture& p, int32_t nChromaRow) {
        if (nChromaRow == nRow) return;  // 4:2:0 shares each chroma row between two rows
        nRow = nChromaRow;
        const ChromaTables& t = tables();
        const uint8_t* cbRow = p.lpPlane[1] + int64_t(nChromaRow) * p.nStride[1];
        const uint8_t* crRow = p.lpPlane[2] + int64_t(nChromaRow) * p.nStride[2];
        for (int32_t col = 0; col < p.nWidth; col++) {
            int32_t cx = (p.nX + col) >> p.nChromaShiftX;
            uint8_t cb = cbRow[cx], cr = crRow[cx];
            r[size_t(col)] = t.crR[cr];
            g[size_t(col)] = t.cbG[cb] + t.crG[cr];
            b[size_t(col)] = t.cbB[cb];
        }
    }
};

// Negative sums clamp to 0 (where truncation toward zero also lands), others floor.
inline int32_t clampByte(int32_t v) {
    v >>= 16;
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// The same integer arithmetic, eight pixels to a vector where the processor has AVX2.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define KVIDEO_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KVIDEO_ROW_CLONES
#endif

KVIDEO_ROW_CLONES
void convertRow(const uint8_t* lpLuma, const RowTerms& terms, uint32_t* lpOut, int32_t nWidth, uint32_t nAlpha) {
    const int32_t* r = terms.r.data();
    const int32_t* g = terms.g.data();
    const int32_t* b = terms.b.data();
    for (int32_t x = 0; x < nWidth; x++) {
        int32_t y = (int32_t(lpLuma[x]) - 16) * kLuma;
        lpOut[x] = uint32_t(clampByte(y + r[x])) | uint32_t(clampByte(y + g[x])) << 8 |
                   uint32_t(clampByte(y + b[x])) << 16 | nAlpha;
    }
}

}  // namespace

bool KVideoConverter::coversWindow(const KVideoPicture& p) {
    if (p.nWidth <= 0 || p.nHeight <= 0 || p.nX < 0 || p.nY < 0) return false;
    if (p.nChromaShiftX < 0 || p.nChromaShiftX > 1 || p.nChromaShiftY < 0 || p.nChromaShiftY > 1) return false;
    int64_t right = int64_t(p.nX) + p.nWidth, bottom = int64_t(p.nY) + p.nHeight;
    for (int i = 0; i < 3; i++) {
        int sx = i ? p.nChromaShiftX : 0, sy = i ? p.nChromaShiftY : 0;
        // The decoder hands its planes bottom-up with a negative stride from the top row.
        if (!p.lpPlane[i] || std::abs(int64_t(p.nStride[i])) < p.nPlaneWidth[i]) return false;
        if (((right - 1) >> sx) >= p.nPlaneWidth[i] || ((bottom - 1) >> sy) >= p.nPlaneHeight[i]) return false;
    }
    return true;
}

bool KVideoConverter::convertFrame(const KVideoPicture& p, uint32_t* lpPixels, bool bMasked) {
    if (!coversWindow(p)) return false;
    RowTerms terms(p.nWidth);
    const uint32_t nAlpha = bMasked ? 0u : 0xFF000000u;
    for (int32_t row = 0; row < p.nHeight; row++) {
        int32_t ly = p.nY + row;
        terms.make(p, ly >> p.nChromaShiftY);
        convertRow(p.lpPlane[0] + int64_t(ly) * p.nStride[0] + p.nX, terms, lpPixels + int64_t(row) * p.nWidth,
                   p.nWidth, nAlpha);
    }
    return true;
}

bool KVideoConverter::convertMaskFrame(const KVideoPicture& p, uint32_t* lpPixels, const uint32_t* lpAlphaTable) {
    if (!coversWindow(p)) return false;
    RowTerms terms(p.nWidth);
    for (int32_t row = 0; row < p.nHeight; row++) {
        int32_t ly = p.nY + row;
        terms.make(p, ly >> p.nChromaShiftY);
        const uint8_t* lpLuma = p.lpPlane[0] + int64_t(ly) * p.nStride[0] + p.nX;
        uint32_t* lpOut = lpPixels + int64_t(row) * p.nWidth;
        for (int32_t x = 0; x < p.nWidth; x++)
            lpOut[x] = lpAlphaTable[clampByte((int32_t(lpLuma[x]) - 16) * kLuma + terms.r[size_t(x)])];
    }
    return true;
}

void KVideoConverter::buildAlphaTable(uint32_t* lpTable) {
    const int32_t nContrast = 1, nOffset = 0;
    for (int32_t i = 0; i < 256; i++) {
        int32_t a = (i - 128) * nContrast + 128 + nOffset;
        a = a < 0 ? 0 : (a > 255 ? 255 : a);
        lpTable[i] = static_cast<uint32_t>(a) << 24;
    }
}
