/*
 * Decodes BMP images with the 12-byte core header or an info header of 40 bytes or more:
 * uncompressed at 1 to 32 bits, RLE8, RLE4, or the usual bitfield layouts. It also encodes 24- or
 * 32-bit bottom-up files. decode reads the header, picks a PixelKind or RLE, allocates through
 * KImageBuffer::allocPixels and fills a 256-entry colour table. Then either decodeRows walks
 * padded rows through readPixel or RleDecoder plays the run stream; both map file rows to picture
 * rows with pictureRow. Every failure logs one line, and a failing decode frees its array before
 * the buffer gets pixels.
 */
#include "engine/core/KImageHandlerBmp.h"

#include <algorithm>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KImageBytes.h"
#include "engine/core/KPlatform.h"

using kimage::readLe16;
using kimage::readLe32;

namespace {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kFileHeaderSize = 14;

// Values of the info header's compression field; the core header has none, so it stays BMP_NONE.
enum BmpCompression : uint32_t { BMP_NONE = 0, BMP_RLE8 = 1, BMP_RLE4 = 2, BMP_BITFIELDS = 3 };

// How the bytes of one uncompressed pixel become a colour.
enum class PixelKind { Index1, Index4, Index8, Rgb555, Rgb565, Bgr24, Bgra32, Xbgr32 };

// Sizes and offsets are 64-bit so that products like width times bit count cannot overflow in the
// checks.
struct BmpHeader {
    int64_t nWidth = 0;
    int64_t nHeight = 0;  // absolute
    bool bTopDown = false;
    uint32_t nBitCount = 0;
    uint32_t nCompression = BMP_NONE;
    uint32_t nDataOffset = 0;
    uint64_t nTableOffset = 0;
    // Bytes per colour table entry: 4 (B, G, R, unused) after an info header, 3 after a core
    // header.
    uint32_t nTableEntrySize = 4;
};

bool readHeader(const unsigned char* p, uint32_t nSize, BmpHeader& h) {
    // Needs the file header and the 4-byte size field of the info header; the data offset read at
    // 10 is checked later, by decodeRows or decode.
    if (nSize < kFileHeaderSize + 4 || p[0] != 'B' || p[1] != 'M') return false;
    const uint32_t nInfoSize = readLe32(p + 14);
    h.nDataOffset = readLe32(p + 10);
    int64_t nHeight;
    // The info header's size field picks the layout: 12 is the core header, 40 or more the info
    // header, whose extra fields are ignored.
    if (nInfoSize == kCoreHeaderSize) {
        if (nSize < kFileHeaderSize + kCoreHeaderSize) return false;
        h.nWidth = readLe16(p + 18);
        // Core sizes are 16 bits; the height is read signed so that a negative value still marks
        // top-down rows.
        nHeight = static_cast<int16_t>(readLe16(p + 20));
        h.nBitCount = readLe16(p + 24);
        h.nTableEntrySize = 3;
    } else {
        if (nInfoSize < kInfoHeaderSize || nSize < kFileHeaderSize + kInfoHeaderSize) return false;
        // Width and height are signed; a negative width passes here and is refused by allocPixels.
        h.nWidth = static_cast<int32_t>(readLe32(p + 18));
        nHeight = static_cast<int32_t>(readLe32(p + 22));
        h.nBitCount = readLe16(p + 28);
        h.nCompression = readLe32(p + 30);
    }
    // The colour table follows the info header whatever its declared size: a 124-byte header puts
    // it at 138.
    h.nTableOffset = uint64_t{kFileHeaderSize} + nInfoSize;
    h.bTopDown = nHeight < 0;
    // A height of -20 gives 20 rows stored top first.
    h.nHeight = nHeight < 0 ? -nHeight : nHeight;
    return true;
}

// Returns false so callers can return its result directly.
bool unsupportedDepth(const char* lpszMethod, uint32_t nBitCount) {
    KPlatform::writeLog("BMP: unsupported bit depth of %d for %s", static_cast<int>(nBitCount), lpszMethod);
    return false;
}

bool uncompressedKind(uint32_t nBitCount, PixelKind& kind) {
    switch (nBitCount) {
    case 1: kind = PixelKind::Index1; return true;
    case 4: kind = PixelKind::Index4; return true;
    case 8: kind = PixelKind::Index8; return true;
    // 16 bits without bitfields is read as 5-5-5.
    case 16: kind = PixelKind::Rgb555; return true;
    case 24: kind = PixelKind::Bgr24; return true;
    // This kind keeps the fourth byte as alpha, and decode flags the picture as having alpha for
    // it.
    case 32: kind = PixelKind::Bgra32; return true;
    default: return unsupportedDepth("uncompressed data", nBitCount);
    }
}

bool tooShort() {
    KPlatform::writeLog("BMP: file is too short");
    return false;
}

// Only the masks of the usual 16-bit and 32-bit layouts are decoded; any other layout is
// refused rather than returning pixels that were never written.
bool bitfieldsKind(const unsigned char* p, uint32_t nSize, uint32_t nBitCount, PixelKind& kind) {
    if (nBitCount != 16 && nBitCount != 32) return unsupportedDepth("bitfields method", nBitCount);
    // The three masks follow a 40-byte info header at offsets 54, 58 and 62, so 66 bytes must be
    // there.
    if (nSize < 66) return tooShort();
    const uint32_t r = readLe32(p + 54), g = readLe32(p + 58), b = readLe32(p + 62);
    // Masks must match whole: 0x7C00, 0x3E0, 0x1F is 5-5-5; 0xF800, 0x7E0, 0x1F is 5-6-5; red in
    // the top byte is the order Xbgr32 reads; red in the third byte is Bgra32.
    if (nBitCount == 16 && r == 0x7C00 && g == 0x3E0 && b == 0x1F) kind = PixelKind::Rgb555;
    else if (nBitCount == 16 && r == 0xF800 && g == 0x7E0 && b == 0x1F) kind = PixelKind::Rgb565;
    else if (nBitCount == 32 && r == 0xFF000000 && g == 0xFF0000 && b == 0xFF00) kind = PixelKind::Xbgr32;
    else if (nBitCount == 32 && r == 0xFF0000 && g == 0xFF00 && b == 0xFF) kind = PixelKind::Bgra32;
    else {
        KPlatform::writeLog("BMP: unsupported bitfields masks 0x%X, 0x%X, 0x%X", r, g, b);
        return false;
    }
    return true;
}

// Colour table entries that lie past the end of the file stay opaque black.
void readColourTable(const unsigned char* p, uint32_t nSize, const BmpHeader& h, uint32_t* lpTable) {
    // Only depths of 8 or less have a table, of 2, 16 or 256 entries; deeper pixels never read it.
    const uint32_t nEntries = h.nBitCount <= 8 ? (1u << h.nBitCount) : 0;
    for (uint32_t i = 0; i < 256; ++i) lpTable[i] = KImageBuffer::packPixel(0, 0, 0, 255);
    for (uint32_t i = 0; i < nEntries; ++i) {
        const uint64_t nAt = h.nTableOffset + uint64_t{i} * h.nTableEntrySize;
        if (nAt + h.nTableEntrySize > nSize) break;
        // Entries are stored B, G, R; any fourth byte is ignored.
        lpTable[i] = KImageBuffer::packPixel(p[nAt + 2], p[nAt + 1], p[nAt], 255);
    }
}

uint32_t readPixel(PixelKind kind, const unsigned char* lpRow, int64_t x, const uint32_t* lpTable) {
    switch (kind) {
    // 1-bit pixels are packed high bit first: x 10 reads byte 1, bit 5.
    case PixelKind::Index1: return lpTable[(lpRow[x >> 3] >> (7 - (x & 7))) & 1];
    // Even x is the high nibble, odd x the low one.
    case PixelKind::Index4: return lpTable[(lpRow[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
    case PixelKind::Index8: return lpTable[lpRow[x]];
    case PixelKind::Rgb555: {
        const uint32_t v = readLe16(lpRow + x * 2);
        // 5-bit channels are scaled by 8, so full intensity 31 becomes 248, not 255.
        return KImageBuffer::packPixel(((v >> 10) & 31) * 8, ((v >> 5) & 31) * 8, (v & 31) * 8, 255);
    }
    case PixelKind::Rgb565: {
        const uint32_t v = readLe16(lpRow + x * 2);
        // Green has 6 bits here and is scaled by 4, so 63 becomes 252.
        return KImageBuffer::packPixel(((v >> 11) & 31) * 8, ((v >> 5) & 63) * 4, (v & 31) * 8, 255);
    }
    case PixelKind::Bgr24: {
        const unsigned char* s = lpRow + x * 3;
        return KImageBuffer::packPixel(s[2], s[1], s[0], 255);
    }
    case PixelKind::Bgra32: {
        const unsigned char* s = lpRow + x * 4;
        return KImageBuffer::packPixel(s[2], s[1], s[0], s[3]);
    }
    case PixelKind::Xbgr32: {
        const unsigned char* s = lpRow + x * 4;
        return KImageBuffer::packPixel(s[3], s[2], s[1], 255);
    }
    }
    return 0;
}

// Bottom-up files store the last picture row first: with 20 rows, file row 0 becomes picture row
// 19.
int64_t pictureRow(const BmpHeader& h, int64_t nFileRow) { return h.bTopDown ? nFileRow : h.nHeight - 1 - nFileRow; }

bool decodeRows(const unsigned char* p, uint32_t nSize, const BmpHeader& h, PixelKind kind,
                const uint32_t* lpTable, uint32_t* lpPixels) {
    const int64_t nRowBits = h.nWidth * h.nBitCount;
    // Rows are padded to 4 bytes: 3 pixels at 24 bits are 72 bits, 9 bytes, stored in 12.
    const int64_t nStride = (nRowBits + 31) / 32 * 4;
    // The last row may come without its padding.
    if (h.nDataOffset > nSize || nStride * (h.nHeight - 1) + (nRowBits + 7) / 8 > nSize - h.nDataOffset)
        return tooShort();
    // Every read below relies on the size check above, which covers all rows and the bytes of the
    // last one.
    for (int64_t r = 0; r < h.nHeight; ++r) {
        const unsigned char* lpRow = p + h.nDataOffset + r * nStride;
        uint32_t* lpOut = lpPixels + pictureRow(h, r) * h.nWidth;
        for (int64_t x = 0; x < h.nWidth; ++x) lpOut[x] = readPixel(kind, lpRow, x, lpTable);
    }
    return true;
}

// Run-length decoding of RLE8 and RLE4. Pixels the stream never sets stay transparent black;
// the position only moves forward, so each pixel is written at most once.
class RleDecoder {
public:
    RleDecoder(const unsigned char* p, uint32_t nSize, const BmpHeader& h, const uint32_t* lpTable,
               uint32_t* lpPixels)
        : _p(p), _nSize(nSize), _nPos(h.nDataOffset), _h(h), _lpTable(lpTable), _lpPixels(lpPixels) {}

    // Gives the number of pixels written.
    uint64_t run(bool bFourBits) {
        // Stops past the last row, when fewer than two bytes remain, or at an end-of-picture code.
        while (_y < _h.nHeight && _nPos + 2 <= _nSize) {
            // Each record is two bytes: a non-zero count repeats the second byte (RLE4 alternates
            // its nibbles, high first); a zero count makes the second byte an escape, where 0 ends
            // the line, 1 ends the picture, 2 moves by the next two bytes and 3 or more starts
            // that many literal pixels.
            const unsigned n = _p[_nPos], c = _p[_nPos + 1];
            _nPos += 2;
            if (n > 0) {
                for (unsigned i = 0; i < n; ++i) put(bFourBits ? ((i & 1) ? (c & 15) : (c >> 4)) : c);
            } else if (c == 0) {
                _x = 0;
                ++_y;
            } else if (c == 1) {
                break;
            } else if (c == 2) {
                // A move cut off by the end of the data stops decoding; pixels already written
                // stay.
                if (_nPos + 2 > _nSize) break;
                // Moves only add, so the position never goes back: x 5 with a move of (3, 1) goes
                // to x 8, one row further.
                _x += _p[_nPos];
                _y += _p[_nPos + 1];
                _nPos += 2;
            } else if (!literal(c, bFourBits)) {
                break;
            }
        }
        return _nWritten;
    }

private:
    void put(unsigned nIndex) {
        // A pixel past the right edge wraps to the start of the next row instead of being dropped.
        if (_x >= _h.nWidth) {
            _x = 0;
            ++_y;
        }
        // Rows past the last are skipped but still move the position.
        if (_y < _h.nHeight) {
            // An index is at most 255, so it always falls inside the 256-entry table, even when
            // the file's own table is shorter.
            _lpPixels[pictureRow(_h, _y) * _h.nWidth + _x] = _lpTable[nIndex];
            ++_nWritten;
        }
        ++_x;
    }

    // n literal pixels, padded to an even number of bytes; false when the data ends inside.
    bool literal(unsigned n, bool bFourBits) {
        // Literal data is padded to whole 16-bit words: 5 RLE4 pixels take 3 bytes and are skipped
        // as 4.
        const uint64_t nBytes = bFourBits ? (n + 1) / 2 : n;
        for (unsigned i = 0; i < n; ++i) {
            const uint64_t nAt = _nPos + (bFourBits ? i / 2 : i);
            // A literal that runs past the data stops decoding, keeping the pixels before it.
            if (nAt >= _nSize) return false;
            const unsigned b = _p[nAt];
            put(bFourBits ? ((i & 1) ? (b & 15) : (b >> 4)) : b);
        }
        _nPos += nBytes + (nBytes & 1);
        return true;
    }

    const unsigned char* _p;
    uint64_t _nSize;
    uint64_t _nPos;
    const BmpHeader& _h;
    const uint32_t* _lpTable;
    uint32_t* _lpPixels;
    int64_t _x = 0;
    int64_t _y = 0;
    uint64_t _nWritten = 0;
};

}  // namespace

bool KImageHandlerBmp::decode(const unsigned char* lpData, uint32_t nSize, KImageBuffer* lpBuffer) {
    BmpHeader h;
    if (!readHeader(lpData, nSize, h)) {
        KPlatform::writeLog("BMP: invalid file header");
        return false;
    }
    // RLE keeps this value and uses the table directly instead of readPixel.
    PixelKind kind = PixelKind::Index8;
    const bool bRle = h.nCompression == BMP_RLE8 || h.nCompression == BMP_RLE4;
    switch (h.nCompression) {
    case BMP_NONE:
        if (!uncompressedKind(h.nBitCount, kind)) return false;
        break;
    case BMP_RLE8:
        if (h.nBitCount != 8) return unsupportedDepth("RLE8 method", h.nBitCount);
        break;
    case BMP_RLE4:
        if (h.nBitCount != 4) return unsupportedDepth("RLE4 method", h.nBitCount);
        break;
    case BMP_BITFIELDS:
        if (!bitfieldsKind(lpData, nSize, h.nBitCount, kind)) return false;
        break;
    default:
        KPlatform::writeLog("BMP: unsupported compression method %d", static_cast<int>(h.nCompression));
        return false;
    }
    // An RLE stream must start inside the file; the decoder checks each record's bounds as it
    // reads.
    if (bRle && h.nDataOffset >= nSize) return tooShort();

    uint32_t* lpPixels = KImageBuffer::allocPixels("BMP", h.nWidth, h.nHeight);
    if (!lpPixels) return false;
    uint32_t table[256];
    readColourTable(lpData, nSize, h, table);
    bool bHasAlpha = kind == PixelKind::Bgra32;
    if (bRle) {
        const uint64_t nCount = static_cast<uint64_t>(h.nWidth * h.nHeight);
        // RLE pictures start as zero, transparent black; the picture is flagged as having alpha
        // only when the stream writes fewer pixels than it holds, such as 12 of a 4 by 4 picture.
        std::fill(lpPixels, lpPixels + nCount, 0u);
        bHasAlpha = RleDecoder(lpData, nSize, h, table, lpPixels).run(h.nCompression == BMP_RLE4) < nCount;
    } else if (!decodeRows(lpData, nSize, h, kind, table, lpPixels)) {
        delete[] lpPixels;
        return false;
    }
    // The casts keep every value: allocPixels bounded both sides to kMaxSide.
    lpBuffer->setPixels(static_cast<uint32_t>(h.nWidth), static_cast<uint32_t>(h.nHeight), bHasAlpha, lpPixels);
    return true;
}

bool KImageHandlerBmp::encode(unsigned char*& lpData, uint32_t& nSize, const KImageBuffer* lpBuffer,
                              int32_t nQuality) {
    const uint32_t w = lpBuffer->getWidth(), h = lpBuffer->getHeight();
    const bool bAlpha = lpBuffer->hasAlpha();
    const uint32_t nBytesPerPixel = bAlpha ? 4 : 3;
    // Rows are padded to 4 bytes: a width of 5 at 24 bits gives 15 bytes, stored in 16.
    const uint32_t nStride = (w * nBytesPerPixel + 3) & ~3u;
    // 54 is the 14-byte file header plus the 40-byte info header; no colour table is written.
    nSize = 54 + nStride * h;
    // The () zero-fills, so header fields not set below, and the row padding, are 0.
    lpData = new unsigned char[nSize]();

    unsigned char* p = lpData;
    p[0] = 'B';
    p[1] = 'M';
    kimage::writeLe32(p + 2, nSize);
    kimage::writeLe32(p + 10, 54);
    kimage::writeLe32(p + 14, kInfoHeaderSize);
    kimage::writeLe32(p + 18, w);
    kimage::writeLe32(p + 22, h);
    kimage::writeLe16(p + 26, 1);
    kimage::writeLe16(p + 28, bAlpha ? 32 : 24);
    // Resolution in pixels per metre for both axes; 2835 is about 72 dots per inch.
    kimage::writeLe32(p + 38, 2835);
    kimage::writeLe32(p + 42, 2835);

    const uint8_t* lpPixels = reinterpret_cast<const uint8_t*>(lpBuffer->getPixels());
    for (uint32_t y = 0; y < h; ++y) {
        // The positive height written above means bottom-up rows, so file row 0 takes the last
        // picture row.
        const uint8_t* s = lpPixels + static_cast<size_t>(h - 1 - y) * w * 4;
        unsigned char* d = p + 54 + static_cast<size_t>(y) * nStride;
        for (uint32_t x = 0; x < w; ++x, s += 4, d += nBytesPerPixel) {
            // Buffer bytes R, G, B, A are written as B, G, R, A.
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            if (bAlpha) d[3] = s[3];
        }
    }
    return true;
}
