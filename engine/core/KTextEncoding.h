#pragma once

// Encodings of the engine's zero-terminated strings. Positions are counted in the
// encoding's units: bytes (0, 1), 16-bit units (2 to 4) or 32-bit units (5).
enum KTextEncoding {
    K_ENCODING_ANSI = 0,      // one byte per character
    K_ENCODING_UTF8 = 1,      // one to four bytes
    K_ENCODING_WIDE = 2,      // 16-bit units (char16_t) in the machine's byte order
    K_ENCODING_UTF16_LE = 3,  // UTF-16 with surrogate pairs, little-endian
    K_ENCODING_UTF16_BE = 4,  // UTF-16, every unit byte-swapped
    K_ENCODING_UCS4 = 5,      // one 32-bit code point per character
};
