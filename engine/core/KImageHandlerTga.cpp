/*
 * Decodes Targa files of 8, 15, 16, 24 or 32 bits per pixel, raw or run-length packed, into a
 * 32-bit pixel array, and encodes a picture as an uncompressed 24- or 32-bit Targa. For each
 * decode a TgaDecoder keeps the header bytes, the read position and an optional 24-bit colour map.
 * Its run method checks the header and reads the map, then passes each pixel value through
 * colourAt and put, which turns the file's row and column order into the buffer's top-down layout.
 * Each failed check logs once and returns false, and the pixel array is freed unless it reached
 * the buffer.
 */
#include "engine/core/KImageHandlerTga.h"

#include "engine/core/KImageBuffer.h"
#include "engine/core/KImageBytes.h"
#include "engine/core/KPlatform.h"

using kimage::readLe16;

namespace {

constexpr uint32_t kHeaderSize = 18;

// Logs the message and gives false, so that a check can end its caller with a single return.
bool fail(const char* lpszMessage) {
    KPlatform::writeLog("%s", lpszMessage);
    return false;
}

// One decode: the header fields it needs, the colour map and the read position.
class TgaDecoder {
public:
    TgaDecoder(const unsigned char* p, uint32_t nSize) : _p(p), _nSize(nSize) {}

    bool run(KImageBuffer* lpBuffer) {
        // Byte 0 is the length of the image ID field that follows the 18-byte header, so the
        // colour map or pixel data start after it.
        if (_nSize < kHeaderSize || _nSize < kHeaderSize + _p[0]) return fail("TGA: file is too short");
        _nPos = kHeaderSize + _p[0];
        // Byte 1 is non-zero when a colour map is present. Without one, _nMapLength stays 0 and
        // colourAt refuses any 8-bit pixel.
        if (_p[1] && !readColourMap()) return false;
        // Rounds the depth up to whole bytes: 15 and 16 give 2, 24 gives 3, 32 gives 4.
        _nBytesPerPixel = (_p[16] + 7) / 8;
        if (_p[16] != 8 && _p[16] != 15 && _p[16] != 16 && _p[16] != 24 && _p[16] != 32) {
            KPlatform::writeLog("TGA: unsupported pixel depth of %d", _p[16]);
            return false;
        }
        _nWidth = static_cast<int16_t>(readLe16(_p + 12));
        _nHeight = static_cast<int16_t>(readLe16(_p + 14));
        _lpPixels = KImageBuffer::allocPixels("TGA", _nWidth, _nHeight);
        if (!_lpPixels) return false;
        // Bit 3 of the image type selects run-length packing (types 9 to 11); other types are read
        // raw.
        const bool bOk = (_p[2] & 8) ? decodeRle() : decodeRaw();
        if (!bOk) {
            delete[] _lpPixels;
            return false;
        }
        // Only a 32-bit file marks the picture as having alpha. On success the array goes to the
        // buffer and is not freed here.
        lpBuffer->setPixels(static_cast<uint32_t>(_nWidth), static_cast<uint32_t>(_nHeight), _p[16] == 32, _lpPixels);
        return true;
    }

private:
    // The map's length is read unsigned: a length that does not fit the file is refused.
    bool readColourMap() {
        if (_p[7] != 24) {
            KPlatform::writeLog("TGA: unsupported color map entry size of %d bits", _p[7]);
            return false;
        }
        // The entry count at bytes 5 and 6 is multiplied in 64 bits, so the check against the
        // bytes left cannot wrap.
        const uint32_t nLength = readLe16(_p + 5);
        if (uint64_t{nLength} * 3 > _nSize - _nPos) return fail("TGA: file is too short");
        // At most 256 entries are kept, enough for any 8-bit index. The position still skips every
        // entry the file declares, so 300 entries move it by 900 bytes.
        _nMapLength = nLength < 256 ? nLength : 256;
        for (uint32_t i = 0; i < _nMapLength; ++i) {
            const unsigned char* e = _p + _nPos + i * 3;
            _map[i] = KImageBuffer::packPixel(e[2], e[1], e[0], 255);
        }
        _nPos += nLength * 3;
        return true;
    }

    // The colour of the pixel value at s; false for an index outside the colour map.
    bool colourAt(const unsigned char* s, uint32_t& nColour) const {
        switch (_nBytesPerPixel) {
        case 1:
            // An index past the entries read is refused rather than read from the zero-filled rest
            // of the map.
            if (s[0] >= _nMapLength) {
                KPlatform::writeLog("TGA: color index %d is outside the color map", s[0]);
                return false;
            }
            nColour = _map[s[0]];
            return true;
        case 2: {
            const uint32_t v = readLe16(s);
            // Takes five bits per channel, red highest. Each is scaled by 8, so 31 becomes 248 and
            // 0x7FFF gives (248, 248, 248); the top bit is ignored and alpha is opaque.
            nColour = KImageBuffer::packPixel(((v >> 10) & 31) * 8, ((v >> 5) & 31) * 8, (v & 31) * 8, 255);
            return true;
        }
        // Targa stores blue, green, red, so the bytes are passed in reverse. The default case
        // covers the 4-byte depth, whose fourth byte is alpha.
        case 3: nColour = KImageBuffer::packPixel(s[2], s[1], s[0], 255); return true;
        default: nColour = KImageBuffer::packPixel(s[2], s[1], s[0], s[3]); return true;
        }
    }

    // Places the pixel at position (x, y) of the file's order.
    void put(int64_t x, int64_t y, uint32_t nColour) {
        // With descriptor bit 5 set, rows run top-down. Otherwise file row y goes to row
        // height-1-y, so in a 4-row picture the file's first row lands at row 3. Bit 4 mirrors the
        // columns in the same way.
        const int64_t nRow = (_p[17] & 0x20) ? y : _nHeight - 1 - y;
        const int64_t nColumn = (_p[17] & 0x10) ? _nWidth - 1 - x : x;
        _lpPixels[nRow * _nWidth + nColumn] = nColour;
    }

    bool decodeRaw() {
        // The whole pixel block is checked once up front, so the loop below reads without further
        // bounds checks.
        if (uint64_t(_nWidth) * _nHeight * _nBytesPerPixel > _nSize - _nPos) return fail("TGA: file is too short");
        for (int64_t y = 0; y < _nHeight; ++y) {
            for (int64_t x = 0; x < _nWidth; ++x, _nPos += _nBytesPerPixel) {
                uint32_t nColour;
                if (!colourAt(_p + _nPos, nColour)) return false;
                put(x, y, nColour);
            }
        }
        return true;
    }

    bool decodeRle() {
        for (int64_t y = 0; y < _nHeight; ++y) {
            for (int64_t x = 0; x < _nWidth;) {
                if (_nPos >= _nSize) return fail("TGA: end of file met while decompressing");
                // The high bit means one value is repeated; the low seven bits are the count minus
                // one. So 0x83 repeats the next pixel 4 times, and 0x03 is followed by 4 literal
                // pixels.
                const unsigned nPacket = _p[_nPos++];
                const int64_t nCount = (nPacket & 0x7F) + 1;
                // A packet may not run past the end of its scanline.
                if (x + nCount > _nWidth) {
                    KPlatform::writeLog("TGA: decompressing past the end of the current scanline at %d,%d; length was %d",
                                        static_cast<int>(x), static_cast<int>(y), static_cast<int>(nCount));
                    return false;
                }
                const bool bRepeat = nPacket & 0x80;
                const uint64_t nBytes = (bRepeat ? 1 : nCount) * _nBytesPerPixel;
                // The packet's bytes are checked before any is read: one value for a repeat,
                // nCount values otherwise.
                if (nBytes > _nSize - _nPos) return fail("TGA: end of file met while decompressing");
                for (int64_t i = 0; i < nCount; ++i, ++x) {
                    uint32_t nColour;
                    if (!colourAt(_p + _nPos + (bRepeat ? 0 : i * _nBytesPerPixel), nColour)) return false;
                    put(x, y, nColour);
                }
                _nPos += nBytes;
            }
        }
        return true;
    }

    const unsigned char* _p;
    uint32_t _nSize;
    uint32_t _nPos = 0;
    uint32_t _map[256] = {};
    uint32_t _nMapLength = 0;
    uint32_t _nBytesPerPixel = 0;
    int64_t _nWidth = 0;
    int64_t _nHeight = 0;
    uint32_t* _lpPixels = nullptr;
};

}  // namespace

bool KImageHandlerTga::decode(const unsigned char* lpData, uint32_t nSize, KImageBuffer* lpBuffer) {
    return TgaDecoder(lpData, nSize).run(lpBuffer);
}

bool KImageHandlerTga::encode(unsigned char*& lpData, uint32_t& nSize, const KImageBuffer* lpBuffer,
                              int32_t nQuality) {
    const uint32_t w = lpBuffer->getWidth(), h = lpBuffer->getHeight();
    if (w > 0x7FFF || h > 0x7FFF) {  // the header holds signed 16-bit sizes
        KPlatform::writeLog("TGA: unsupported picture size of %u by %u", w, h);
        return false;
    }
    const bool bAlpha = lpBuffer->hasAlpha();
    const uint32_t nBytesPerPixel = bAlpha ? 4 : 3;
    // With both sides at most 32767, the size is at most 32767 × 32767 × 4 + 18 = 4,294,705,174,
    // which still fits in 32 bits.
    nSize = kHeaderSize + w * h * nBytesPerPixel;
    lpData = new unsigned char[nSize]();
    // The buffer is zero-filled, so the ID length, colour-map fields and descriptor stay 0; type 2
    // marks uncompressed true colour.
    lpData[2] = 2;
    kimage::writeLe16(lpData + 12, w);
    kimage::writeLe16(lpData + 14, h);
    lpData[16] = bAlpha ? 32 : 24;

    const uint8_t* lpPixels = reinterpret_cast<const uint8_t*>(lpBuffer->getPixels());
    unsigned char* d = lpData + kHeaderSize;
    for (uint32_t y = 0; y < h; ++y) {
        // With descriptor byte 17 left at 0, rows are stored bottom-up, so output row y takes
        // source row h-1-y. Each source pixel is 4 bytes, and its first and third bytes are
        // swapped on output.
        const uint8_t* s = lpPixels + static_cast<size_t>(h - 1 - y) * w * 4;
        for (uint32_t x = 0; x < w; ++x, s += 4, d += nBytesPerPixel) {
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            if (bAlpha) d[3] = s[3];
        }
    }
    return true;
}
