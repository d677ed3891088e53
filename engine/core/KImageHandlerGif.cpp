#include "engine/core/KImageHandlerGif.h"

#include <algorithm>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KImageBytes.h"
#include "engine/core/KPlatform.h"

using kimage::readLe16;

namespace {

constexpr uint32_t kScreenHeaderSize = 13;
constexpr uint32_t kDescriptorSize = 10;
constexpr uint32_t kMaxMinCodeSize = 11;  // the first codes must still fit in 12 bits

bool fail(const char* lpszMessage) {
    KPlatform::writeLog("%s", lpszMessage);
    return false;
}

// The picture row of the n-th row of an interlaced image: every 8th row from 0, every 8th
// from 4, every 4th from 2, then every 2nd from 1.
uint32_t interlacedRow(uint32_t n, uint32_t nHeight) {
    const uint32_t nPass1 = (nHeight + 7) / 8, nPass2 = (nHeight + 3) / 8, nPass3 = (nHeight + 1) / 4;
    if (n < nPass1) return n * 8;
    n -= nPass1;
    if (n < nPass2) return 4 + n * 8;
    n -= nPass2;
    if (n < nPass3) return 2 + n * 4;
    return 1 + (n - nPass3) * 2;
}

}  // namespace

bool KImageHandlerGif::encode(unsigned char*& lpData, uint32_t& nSize, const KImageBuffer* lpBuffer,
                              int32_t nQuality) {
    return fail("GIF: encoding isn't supported");
}

bool KImageHandlerGif::decode(const unsigned char* lpData, uint32_t nSize, KImageBuffer* lpBuffer) {
    if (nSize < kScreenHeaderSize || lpData[0] != 'G' || lpData[1] != 'I' || lpData[2] != 'F')
        return fail("GIF: invalid file header");
    _lpData = lpData;
    _nSize = nSize;
    _nPos = kScreenHeaderSize;
    for (uint32_t i = 0; i < 256; ++i) _palette[i] = KImageBuffer::packPixel(i, i, i, 255);
    if (!readColourTable(lpData[10])) return false;

    while (_nPos < _nSize) {
        switch (_lpData[_nPos]) {
        case 0x21:
            if (!skipExtension()) return false;
            break;
        case 0x2C: return decodeImage(lpBuffer);
        case 0x3B: return fail("GIF: no image in file");
        default:
            KPlatform::writeLog("GIF: unknown block type 0x%02X", _lpData[_nPos]);
            return false;
        }
    }
    return fail("GIF: file is too short");
}

// A colour table announced by flags bit 7 replaces the first palette entries.
bool KImageHandlerGif::readColourTable(uint32_t nFlags) {
    if (!(nFlags & 0x80)) return true;
    const uint32_t nEntries = 2u << (nFlags & 7);
    if (nEntries * 3 > _nSize - _nPos) return fail("GIF: file is too short");
    for (uint32_t i = 0; i < nEntries; ++i) {
        const unsigned char* e = _lpData + _nPos + i * 3;
        _palette[i] = KImageBuffer::packPixel(e[0], e[1], e[2], 255);
    }
    _nPos += nEntries * 3;
    return true;
}

// Skips an extension (a graphic control extension included: its transparency and delay are
// not used) sub-block by sub-block, past its zero terminator.
bool KImageHandlerGif::skipExtension() {
    _nPos += 2;
    while (_nPos < _nSize) {
        const uint32_t nLength = _lpData[_nPos++];
        if (nLength == 0) return true;
        if (nLength > _nSize - _nPos) break;
        _nPos += nLength;
    }
    return fail("GIF: file is too short");
}

bool KImageHandlerGif::decodeImage(KImageBuffer* lpBuffer) {
    if (kDescriptorSize > _nSize - _nPos) return fail("GIF: file is too short");
    const unsigned char* d = _lpData + _nPos;
    _nLeft = readLe16(d + 1);
    _nTop = readLe16(d + 3);
    _nImageWidth = readLe16(d + 5);
    _nImageHeight = readLe16(d + 7);
    _bInterlaced = d[9] & 0x40;
    _nPos += kDescriptorSize;
    if (!readColourTable(d[9])) return false;

    const uint32_t nWidth = std::max<uint32_t>(readLe16(_lpData + 6), _nLeft + _nImageWidth);
    const uint32_t nHeight = std::max<uint32_t>(readLe16(_lpData + 8), _nTop + _nImageHeight);
    _lpCanvas = KImageBuffer::allocPixels("GIF", nWidth, nHeight);
    if (!_lpCanvas) return false;
    _nCanvasWidth = nWidth;
    std::fill(_lpCanvas, _lpCanvas + static_cast<size_t>(nWidth) * nHeight, _palette[_lpData[11]]);

    if (_nPos < _nSize) {
        const uint32_t nMinCodeSize = _lpData[_nPos++];
        if (nMinCodeSize > kMaxMinCodeSize) {
            delete[] _lpCanvas;
            KPlatform::writeLog("GIF: invalid LZW code size %u", nMinCodeSize);
            return false;
        }
        decompress(nMinCodeSize);
    }
    lpBuffer->setPixels(nWidth, nHeight, false, _lpCanvas);
    return true;
}

void KImageHandlerGif::resetCodes() {
    _nCodeSize = _nInitialCodeSize;
    _nCodeLimit = (1u << _nCodeSize) - 1;
    _nNextCode = _nClearCode + 2;
}

// Decodes the image's pixels into its rectangle; stops after the last pixel, at the end
// code or at the first fault, keeping what was decoded.
void KImageHandlerGif::decompress(uint32_t nMinCodeSize) {
    _nInitialCodeSize = nMinCodeSize + 1;
    _nClearCode = 1u << nMinCodeSize;
    const uint32_t nEndCode = _nClearCode + 1;
    _lpRead = _lpData + _nPos;
    _lpEnd = _lpData + _nSize;
    resetCodes();

    const uint64_t nTotal = uint64_t{_nImageWidth} * _nImageHeight;
    int32_t nPrevious = -1;
    while (_nWritten < nTotal) {
        const int32_t nCode = readCode();
        if (nCode < 0 || static_cast<uint32_t>(nCode) == nEndCode) break;
        const uint32_t nUnsigned = static_cast<uint32_t>(nCode);
        if (nUnsigned == _nClearCode) {
            resetCodes();
            nPrevious = -1;
            continue;
        }
        // A root code must be a palette index; a table code must exist or be the next one.
        const bool bRootOk = nUnsigned < _nClearCode && nUnsigned < 256;
        const bool bTableOk = nUnsigned > nEndCode && nPrevious >= 0 && nUnsigned <= _nNextCode;
        if (!bRootOk && !bTableOk) {
            KPlatform::writeLog("GIF: invalid LZW code");
            break;
        }
        const bool bRepeatFirst = nUnsigned == _nNextCode;
        if (!writeString(bRepeatFirst ? static_cast<uint32_t>(nPrevious) : nUnsigned, bRepeatFirst)) break;
        if (nPrevious >= 0 && _nNextCode < kMaxCodes) {
            _prefix[_nNextCode] = static_cast<uint32_t>(nPrevious);
            _suffix[_nNextCode] = _nFirstChar;
            if (++_nNextCode > _nCodeLimit && _nCodeSize < 12) _nCodeLimit = (1u << ++_nCodeSize) - 1;
        }
        nPrevious = nCode;
    }
}

// Codes are read lowest bit first from the data sub-blocks; a zero-length sub-block or the
// end of the file ends the data.
int32_t KImageHandlerGif::readCode() {
    while (_nBitsHeld < _nCodeSize) {
        if (_nBlockBytesLeft == 0) {
            if (_lpRead >= _lpEnd || (_nBlockBytesLeft = *_lpRead++) == 0) {
                _bError = true;
                return -1;
            }
        }
        if (_lpRead >= _lpEnd) {
            _bError = true;
            return -1;
        }
        _nBitBuffer |= static_cast<uint32_t>(*_lpRead++) << _nBitsHeld;
        _nBitsHeld += 8;
        --_nBlockBytesLeft;
    }
    const uint32_t nCode = _nBitBuffer & ((1u << _nCodeSize) - 1);
    _nBitBuffer >>= _nCodeSize;
    _nBitsHeld -= _nCodeSize;
    return static_cast<int32_t>(nCode);
}

// Writes the string of a code (followed by its own first character for the code that is
// being defined) and remembers its first character.
bool KImageHandlerGif::writeString(uint32_t nCode, bool bRepeatFirst) {
    uint32_t nDepth = 0;
    if (bRepeatFirst) _stack[nDepth++] = _nFirstChar;
    while (nCode >= _nClearCode) {
        if (nDepth >= kMaxCodes) {
            KPlatform::writeLog("GIF: stack overflow");
            return false;
        }
        _stack[nDepth++] = _suffix[nCode];
        nCode = _prefix[nCode];
    }
    if (nDepth >= kMaxCodes) {
        KPlatform::writeLog("GIF: stack overflow");
        return false;
    }
    _stack[nDepth++] = static_cast<uint8_t>(nCode);
    _nFirstChar = static_cast<uint8_t>(nCode);
    while (nDepth > 0 && _nWritten < uint64_t{_nImageWidth} * _nImageHeight) writePixel(_palette[_stack[--nDepth]]);
    return true;
}

void KImageHandlerGif::writePixel(uint32_t nColour) {
    const uint32_t nColumn = static_cast<uint32_t>(_nWritten % _nImageWidth);
    if (nColumn == 0) {
        const uint32_t n = static_cast<uint32_t>(_nWritten / _nImageWidth);
        const uint32_t nRow = _bInterlaced ? interlacedRow(n, _nImageHeight) : n;
        _lpRow = _lpCanvas + static_cast<size_t>(_nTop + nRow) * _nCanvasWidth + _nLeft;
    }
    _lpRow[nColumn] = nColour;
    ++_nWritten;
}
