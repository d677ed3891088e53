#pragma once
#include "engine/core/KTextEncoding.h"

// Stateless stepping through zero-terminated strings in any KTextEncoding, one code
// point at a time. Decoding never reads past a string's terminator: a sequence cut short
// by the terminator decodes as 0.
class KTextCodec {
public:
    // Encoding chosen by a byte-order mark: FF FE gives 3, FE FF gives 4 (both when more
    // than two bytes), EF BB BF gives 1 (when more than three bytes), else 0. False for
    // no data.
    static bool detectByteOrderMark(const unsigned char* lpData, int nSize, int* lpEncoding);

    // Reads the character at *lpPos and steps past it (bForward), or steps back to the
    // start of the previous character and gives it. The terminator decodes as 0.
    static unsigned int decodeChar(int nEncoding, const void* lpStr, int* lpPos, bool bForward);
    // Forward decoding of text that has no terminator: nothing at or after nLength units
    // is read. A character cut short by the end decodes as 0 and leaves *lpPos at nLength;
    // at or past the end the result is 0 and *lpPos is left.
    static unsigned int decodeCharBounded(int nEncoding, const void* lpStr, int nLength, int* lpPos);

    // Writes the code point at *lpPos (no terminator) and steps past it.
    static void encodeChar(int nEncoding, void* lpBuffer, int* lpPos, unsigned int nCodePoint);
    // Units encodeChar would write for the code point.
    static int encodedUnits(int nEncoding, unsigned int nCodePoint);
    // Bytes per unit of the encoding (0 for an unknown encoding).
    static int unitBytes(int nEncoding);

    static int countChars(int nEncoding, const void* lpStr);
    static int getUnitLength(int nEncoding, const void* lpStr);
    // Unit offset of character nIndex; an index one past the length gives the offset just
    // past the terminator; -1 beyond that or for a negative index.
    static int charIndexToOffset(int nEncoding, const void* lpStr, int nIndex);

    // Inserts before character nIndex (0 to the length) when the grown string and one
    // spare byte fit in nBufferBytes; otherwise the string stays as it was.
    static void insertChar(int nEncoding, void* lpBuffer, int nIndex, int nBufferBytes,
                           unsigned int nCodePoint);
    // Removes character nIndex; nothing when the string is shorter.
    static void deleteChar(int nEncoding, void* lpBuffer, int nIndex);
};
