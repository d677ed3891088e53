/*
 * Converts between code points and the units of six encodings: single byte, UTF-8, host-order
 * 16-bit, UTF-16 in either byte order, and 32-bit. All unit access goes bytewise through readUnit
 * and writeUnit. Decoding moves a unit offset forward or backward, and encoding writes at an
 * offset and advances it. Built on these, zero-terminated strings are measured, counted in
 * characters, and edited in place one character at a given character index. Offsets count units,
 * not bytes.
 */
#include "engine/core/KTextCodec.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// Written in place of a code point that the target encoding cannot hold.
constexpr unsigned int kReplacement = '?';

bool isHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
// UTF-8 continuation bytes have the bit pattern 10xxxxxx.
bool isContinuation(uint32_t b) { return (b & 0xC0) == 0x80; }

// One unit of the encoding at a unit position; copied bytewise, since strings taken
// from files need not be aligned.
uint32_t readUnit(int nEncoding, const void* lpStr, int nPos) {
    // nPos counts units; for the 16- and 32-bit encodings it is scaled to a byte offset.
    const unsigned char* p = static_cast<const unsigned char*>(lpStr);
    switch (nEncoding) {
    case K_ENCODING_ANSI:
    case K_ENCODING_UTF8:
        return p[nPos];
    // WIDE is read in host byte order, while the two UTF-16 cases assemble their bytes in a fixed
    // order.
    case K_ENCODING_WIDE: {
        uint16_t u;
        memcpy(&u, p + static_cast<size_t>(nPos) * 2, 2);
        return u;
    }
    case K_ENCODING_UTF16_LE:
        // For example, the bytes 0x41 0x00 read as 0x0041 in LE and as 0x4100 in BE.
        return static_cast<uint32_t>(p[nPos * 2] | (p[nPos * 2 + 1] << 8));
    case K_ENCODING_UTF16_BE:
        return static_cast<uint32_t>((p[nPos * 2] << 8) | p[nPos * 2 + 1]);
    case K_ENCODING_UCS4: {
        uint32_t u;
        memcpy(&u, p + static_cast<size_t>(nPos) * 4, 4);
        return u;
    }
    // An unknown encoding reads 0, which ends every string scan.
    default:
        return 0;
    }
}

void writeUnit(int nEncoding, void* lpBuffer, int nPos, uint32_t nUnit) {
    unsigned char* p = static_cast<unsigned char*>(lpBuffer);
    switch (nEncoding) {
    case K_ENCODING_ANSI:
    case K_ENCODING_UTF8:
        // Only the low bits that fit the unit size are stored; larger values are cut.
        p[nPos] = static_cast<unsigned char>(nUnit);
        break;
    case K_ENCODING_WIDE: {
        uint16_t u = static_cast<uint16_t>(nUnit);
        memcpy(p + static_cast<size_t>(nPos) * 2, &u, 2);
        break;
    }
    case K_ENCODING_UTF16_LE:
        p[nPos * 2] = static_cast<unsigned char>(nUnit & 0xFF);
        p[nPos * 2 + 1] = static_cast<unsigned char>((nUnit >> 8) & 0xFF);
        break;
    case K_ENCODING_UTF16_BE:
        p[nPos * 2] = static_cast<unsigned char>((nUnit >> 8) & 0xFF);
        p[nPos * 2 + 1] = static_cast<unsigned char>(nUnit & 0xFF);
        break;
    case K_ENCODING_UCS4:
        memcpy(p + static_cast<size_t>(nPos) * 4, &nUnit, 4);
        break;
    default:
        break;
    }
}

// UTF-8 forward: continuation bytes are taken whatever their value, but a zero byte or
// the end of the input stops the sequence, which then decodes as 0.
unsigned int decodeUtf8(const void* lpStr, int nLength, int* lpPos) {
    // The position moves past the lead byte even when the sequence then fails.
    uint32_t b = readUnit(K_ENCODING_UTF8, lpStr, (*lpPos)++);
    int nExtra;
    uint32_t cp;
    // Lead bytes of the form 110xxxxx, 1110xxxx and 11110xxx take one, two or three continuation
    // bytes. A stray continuation byte, or a byte of 0xF8 or above, is returned as its own value.
    if (b < 0x80) return b;
    if ((b & 0xE0) == 0xC0) {
        nExtra = 1;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        nExtra = 2;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        nExtra = 3;
        cp = b & 0x07;
    } else {
        return b;
    }
    // Worked example with E2 82 AC: cp starts at 0x2, becomes 0x82 after the second byte and
    // 0x20AC after the third.
    for (int i = 0; i < nExtra; i++) {
        if (*lpPos >= nLength) return 0;
        uint32_t c = readUnit(K_ENCODING_UTF8, lpStr, (*lpPos)++);
        // The zero byte has already been consumed, so the position ends just past it.
        if (c == 0) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    return cp;
}

unsigned int decodeUtf16(int nEncoding, const void* lpStr, int nLength, int* lpPos) {
    uint32_t u = readUnit(nEncoding, lpStr, (*lpPos)++);
    // A high surrogate is paired only when another unit follows within nLength and that unit is a
    // low surrogate. Otherwise the lone unit is returned and the next unit is left unread.
    if (isHighSurrogate(u) && *lpPos < nLength) {
        uint32_t low = readUnit(nEncoding, lpStr, *lpPos);
        if (isLowSurrogate(low)) {
            (*lpPos)++;
            // Worked example with D83D DE00: (0x3D << 10) | 0x200 is 0xF600, plus 0x10000 gives
            // 0x1F600.
            return (((u - 0xD800) << 10) | (low - 0xDC00)) + 0x10000;
        }
    }
    return u;
}

unsigned int decodeForward(int nEncoding, const void* lpStr, int nLength, int* lpPos) {
    switch (nEncoding) {
    case K_ENCODING_ANSI:
    case K_ENCODING_UCS4:
        // These encodings need one unit per character, and the value is returned unchecked.
        return readUnit(nEncoding, lpStr, (*lpPos)++);
    case K_ENCODING_UTF8:
        return decodeUtf8(lpStr, nLength, lpPos);
    case K_ENCODING_WIDE:
    case K_ENCODING_UTF16_LE:
    case K_ENCODING_UTF16_BE:
        return decodeUtf16(nEncoding, lpStr, nLength, lpPos);
    default:
        return 0;
    }
}

// Backward steps never go before the start of the string.
unsigned int decodeBackward(int nEncoding, const void* lpStr, int* lpPos) {
    // At offset 0 or below, the result is 0 and the position is left unchanged.
    if (*lpPos <= 0) return 0;
    switch (nEncoding) {
    case K_ENCODING_ANSI:
    case K_ENCODING_UCS4:
        return readUnit(nEncoding, lpStr, --(*lpPos));
    case K_ENCODING_UTF8: {
        // Walks back over continuation bytes to a lead byte or the start, leaves the position
        // there, and decodes forward from it with no length limit.
        int pos = *lpPos - 1;
        while (pos > 0 && isContinuation(readUnit(nEncoding, lpStr, pos))) pos--;
        *lpPos = pos;
        return decodeUtf8(lpStr, INT_MAX, &pos);
    }
    case K_ENCODING_WIDE:
    case K_ENCODING_UTF16_LE:
    case K_ENCODING_UTF16_BE: {
        uint32_t u = readUnit(nEncoding, lpStr, --(*lpPos));
        // A low surrogate preceded by a high surrogate is combined, moving the position back two
        // units in all.
        if (isLowSurrogate(u) && *lpPos > 0) {
            uint32_t high = readUnit(nEncoding, lpStr, *lpPos - 1);
            if (isHighSurrogate(high)) {
                (*lpPos)--;
                return (((high - 0xD800) << 10) | (u - 0xDC00)) + 0x10000;
            }
        }
        return u;
    }
    default:
        return 0;
    }
}

// The known encodings are the enumerators running from ANSI to UCS4, so this test depends on their
// order.
bool isKnown(int nEncoding) { return nEncoding >= K_ENCODING_ANSI && nEncoding <= K_ENCODING_UCS4; }

// Steps over nCount characters from the start; -1 when a zero is decoded on the way (the
// string is shorter), else the offset reached.
int stepChars(int nEncoding, const void* lpStr, int nCount) {
    // A zero at any step, including the last, gives -1. For "ab", a count of 2 gives offset 2, the
    // terminator, while a count of 3 gives -1.
    int pos = 0;
    for (int i = 0; i < nCount; i++) {
        if (KTextCodec::decodeChar(nEncoding, lpStr, &pos, true) == 0) return -1;
    }
    return pos;
}

}  // namespace

// Always succeeds on valid arguments, falling back to ANSI. It does not say how many bytes the
// mark takes. Because each size check is strictly larger than its mark, data holding only the mark
// is taken as ANSI.
bool KTextCodec::detectByteOrderMark(const unsigned char* lpData, int nSize, int* lpEncoding) {
    if (!lpData || nSize <= 0 || !lpEncoding) return false;
    if (nSize > 2 && lpData[0] == 0xFF && lpData[1] == 0xFE) {
        *lpEncoding = K_ENCODING_UTF16_LE;
    } else if (nSize > 2 && lpData[0] == 0xFE && lpData[1] == 0xFF) {
        *lpEncoding = K_ENCODING_UTF16_BE;
    } else if (nSize > 3 && lpData[0] == 0xEF && lpData[1] == 0xBB && lpData[2] == 0xBF) {
        *lpEncoding = K_ENCODING_UTF8;
    } else {
        *lpEncoding = K_ENCODING_ANSI;
    }
    return true;
}

unsigned int KTextCodec::decodeChar(int nEncoding, const void* lpStr, int* lpPos, bool bForward) {
    if (!lpStr || !lpPos) return 0;
    // The forward decode has no length bound, so the string must end with a zero unit.
    if (bForward) return decodeForward(nEncoding, lpStr, INT_MAX, lpPos);
    return decodeBackward(nEncoding, lpStr, lpPos);
}

unsigned int KTextCodec::decodeCharBounded(int nEncoding, const void* lpStr, int nLength, int* lpPos) {
    // A position outside 0 to nLength - 1 gives 0 without moving. nLength counts units.
    if (!lpStr || !lpPos || *lpPos < 0 || *lpPos >= nLength) return 0;
    return decodeForward(nEncoding, lpStr, nLength, lpPos);
}

// Gives the number of units encodeChar writes for the code point, including the single replacement
// unit for values it cannot encode; an unknown encoding gives 0.
int KTextCodec::encodedUnits(int nEncoding, unsigned int nCodePoint) {
    switch (nEncoding) {
    case K_ENCODING_ANSI:
    case K_ENCODING_UCS4:
        return 1;
    case K_ENCODING_UTF8:
        if (nCodePoint < 0x80 || nCodePoint > 0x10FFFF) return 1;
        if (nCodePoint < 0x800) return 2;
        return nCodePoint < 0x10000 ? 3 : 4;
    case K_ENCODING_WIDE:
    case K_ENCODING_UTF16_LE:
    case K_ENCODING_UTF16_BE:
        return (nCodePoint > 0xFFFF && nCodePoint <= 0x10FFFF) ? 2 : 1;
    default:
        return 0;
    }
}

int KTextCodec::unitBytes(int nEncoding) {
    switch (nEncoding) {
    case K_ENCODING_ANSI:
    case K_ENCODING_UTF8:
        return 1;
    case K_ENCODING_WIDE:
    case K_ENCODING_UTF16_LE:
    case K_ENCODING_UTF16_BE:
        return 2;
    case K_ENCODING_UCS4:
        return 4;
    default:
        return 0;
    }
}

// No buffer size is checked, so the caller must leave room at *lpPos for the units that
// encodedUnits reports, at most four.
void KTextCodec::encodeChar(int nEncoding, void* lpBuffer, int* lpPos, unsigned int nCodePoint) {
    if (!lpBuffer || !lpPos || !isKnown(nEncoding)) return;
    int pos = *lpPos;
    uint32_t cp = nCodePoint;
    switch (nEncoding) {
    case K_ENCODING_ANSI:
        // ANSI keeps code points 0 to 255 as one byte and replaces everything else.
        writeUnit(nEncoding, lpBuffer, pos++, cp < 256 ? cp : kReplacement);
        break;
    case K_ENCODING_UTF8:
        if (cp < 0x80) {
            writeUnit(nEncoding, lpBuffer, pos++, cp);
        } else if (cp < 0x800) {
            writeUnit(nEncoding, lpBuffer, pos++, 0xC0 | (cp >> 6));
            writeUnit(nEncoding, lpBuffer, pos++, 0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // Worked example with U+20AC: this branch writes E2 82 AC.
            writeUnit(nEncoding, lpBuffer, pos++, 0xE0 | (cp >> 12));
            writeUnit(nEncoding, lpBuffer, pos++, 0x80 | ((cp >> 6) & 0x3F));
            writeUnit(nEncoding, lpBuffer, pos++, 0x80 | (cp & 0x3F));
        } else if (cp <= 0x10FFFF) {
            writeUnit(nEncoding, lpBuffer, pos++, 0xF0 | (cp >> 18));
            writeUnit(nEncoding, lpBuffer, pos++, 0x80 | ((cp >> 12) & 0x3F));
            writeUnit(nEncoding, lpBuffer, pos++, 0x80 | ((cp >> 6) & 0x3F));
            writeUnit(nEncoding, lpBuffer, pos++, 0x80 | (cp & 0x3F));
        } else {
            writeUnit(nEncoding, lpBuffer, pos++, kReplacement);
        }
        break;
    // Any value is stored as is, with no replacement.
    case K_ENCODING_UCS4:
        writeUnit(nEncoding, lpBuffer, pos++, cp);
        break;
    // Only the 16-bit encodings can reach this branch, because unknown encodings returned earlier.
    default:  // the three 16-bit encodings
        if (cp > 0x10FFFF) {
            writeUnit(nEncoding, lpBuffer, pos++, kReplacement);
        } else if (cp > 0xFFFF) {
            // Worked example with 0x1F600: subtracting 0x10000 leaves 0xF600, giving the units
            // D83D and DE00.
            writeUnit(nEncoding, lpBuffer, pos++, 0xD800 + (((cp - 0x10000) >> 10) & 0x3FF));
            writeUnit(nEncoding, lpBuffer, pos++, 0xDC00 | (cp & 0x3FF));
        } else {
            writeUnit(nEncoding, lpBuffer, pos++, cp);
        }
        break;
    }
    *lpPos = pos;
}

// Counts the units before the zero unit. There is no bound, so the string must be terminated.
int KTextCodec::getUnitLength(int nEncoding, const void* lpStr) {
    if (!lpStr || !isKnown(nEncoding)) return 0;
    int n = 0;
    while (readUnit(nEncoding, lpStr, n) != 0) n++;
    return n;
}

// Counts without decoding by skipping UTF-8 continuation bytes and 16-bit high surrogates, so a
// surrogate pair is counted once, at its low half. For example, C3 A9 counts as one character.
int KTextCodec::countChars(int nEncoding, const void* lpStr) {
    if (!lpStr || !isKnown(nEncoding)) return 0;
    int n = 0;
    for (int pos = 0;; pos++) {
        uint32_t u = readUnit(nEncoding, lpStr, pos);
        if (u == 0) return n;
        if (nEncoding == K_ENCODING_UTF8 && isContinuation(u)) continue;
        bool b16 = nEncoding >= K_ENCODING_WIDE && nEncoding <= K_ENCODING_UTF16_BE;
        if (b16 && isHighSurrogate(u)) continue;
        n++;
    }
}

int KTextCodec::charIndexToOffset(int nEncoding, const void* lpStr, int nIndex) {
    if (nIndex < 0 || !lpStr) return -1;
    int pos = 0;
    for (int i = 0; i < nIndex; i++) {
        // Gives -1 when a zero is decoded before the last step.
        if (decodeChar(nEncoding, lpStr, &pos, true) == 0 && i < nIndex - 1) return -1;
    }
    return pos;
}

void KTextCodec::insertChar(int nEncoding, void* lpBuffer, int nIndex, int nBufferBytes,
                            unsigned int nCodePoint) {
    if (!lpBuffer || nIndex < 0 || !isKnown(nEncoding)) return;
    // Only up to the end of the string: an insertion past the terminator would be lost.
    int offset = stepChars(nEncoding, lpBuffer, nIndex);
    // An index beyond the character count leaves the buffer untouched.
    if (offset < 0) return;
    int ub = unitBytes(nEncoding);
    // The byte size includes the terminator; for example, UTF-16 "ab" takes (2 + 1) * 2 = 6 bytes.
    long size = (static_cast<long>(getUnitLength(nEncoding, lpBuffer)) + 1) * ub;
    // Four bytes hold any result: at most four UTF-8 bytes, two 16-bit units, or one 32-bit unit.
    unsigned char encoded[4];
    int nUnits = 0;
    encodeChar(nEncoding, encoded, &nUnits, nCodePoint);
    long nEncodedBytes = static_cast<long>(nUnits) * ub;
    // The new size, terminator included, must stay below nBufferBytes. For example, UTF-8 "ab"
    // plus one byte gives 4 and needs a buffer of at least 5.
    if (size + nEncodedBytes >= nBufferBytes) return;
    unsigned char* p = static_cast<unsigned char*>(lpBuffer);
    long from = static_cast<long>(offset) * ub;
    // memmove is used because the ranges overlap. The tail, terminator included, moves up first,
    // then the encoded character fills the gap.
    memmove(p + from + nEncodedBytes, p + from, static_cast<size_t>(size - from));
    memcpy(p + from, encoded, static_cast<size_t>(nEncodedBytes));
}

void KTextCodec::deleteChar(int nEncoding, void* lpBuffer, int nIndex) {
    if (!lpBuffer || nIndex < 0 || !isKnown(nEncoding)) return;
    // An index equal to the character count lands on the terminator.
    int start = stepChars(nEncoding, lpBuffer, nIndex);
    if (start < 0) return;
    int next = start;
    // A zero here, whether the terminator or a sequence cut short by one, means nothing is
    // deleted.
    if (decodeChar(nEncoding, lpBuffer, &next, true) == 0) return;
    int ub = unitBytes(nEncoding);
    long size = (static_cast<long>(getUnitLength(nEncoding, lpBuffer)) + 1) * ub;
    unsigned char* p = static_cast<unsigned char*>(lpBuffer);
    // The tail, terminator included, moves down over the next - start units of the character.
    memmove(p + static_cast<long>(start) * ub, p + static_cast<long>(next) * ub,
            static_cast<size_t>(size - static_cast<long>(next) * ub));
}
