#pragma once
#include <cstdint>

// One glyph of a bitmap font; a table of them ends with a record whose code is 0.
struct KTextGlyph {
    uint32_t nCode;        // code point; 0 ends the table
    int16_t nX1, nY1;      // top-left of the glyph's box on its page picture
    int16_t nX2, nY2;      // bottom-right, inclusive
    int16_t nAdvance;      // horizontal advance after the glyph
    int16_t nLineHeight;   // the font's line height is the first record's
    int32_t nPage;         // page picture 0 to 7
    int32_t nSpacingBefore;  // added before the glyph when it follows another character
    int32_t nYOffset;      // offset of the glyph's top from the drawing y
};
