/*
 * Builds BMP files byte by byte from a BmpSpec and checks the K_IMAGE_BMP handler against them.
 * makeBmp lays out the file header, the info header, the masks, the colour table and the pixel
 * data in that order. decodeCases pairs each layout with the pixels it should give, top row first,
 * and the first test compares width, height, alpha flag and pixels. Bad files must fail with null
 * pixels and exactly one log line each. Encoded output is checked for its size, its depth field
 * and its bottom-up, padded rows, and it must decode back to the same pixels.
 */
#include <gtest/gtest.h>

#include "tests/image/ImageFixtures.h"
#include "tests/support/TestSupport.h"

using namespace imagetest;

namespace {

// headerSize 40 writes the full info header; 12 selects the core header, whose width, height,
// planes and depth fields are 16 bits and which has no compression field. A negative height gives
// top-down rows.
struct BmpSpec {
    BmpSpec(int32_t w, int32_t h, uint32_t bits, uint32_t method = 0) : width(w), height(h), bitCount(bits), compression(method) {}
    int32_t width, height;
    uint32_t bitCount, compression;
    uint32_t headerSize = 40;
    Bytes table;  // entries as stored (4 bytes each, 3 for the core header)
    Bytes masks;
    Bytes data;
};

// The pixel offset is 14 plus the header, masks and table sizes; for example, a 40-byte header
// with a 16-entry, 4-byte table gives 14 + 40 + 64 = 118. The file size field is that offset plus
// the data size.
Bytes makeBmp(const BmpSpec& s) {
    Bytes header;
    put32(header, s.headerSize);
    if (s.headerSize == 12) {
        put16(header, static_cast<uint32_t>(s.width));
        put16(header, static_cast<uint32_t>(s.height));
        put16(header, 1);
        put16(header, s.bitCount);
    } else {
        put32(header, static_cast<uint32_t>(s.width));
        put32(header, static_cast<uint32_t>(s.height));
        put16(header, 1);
        put16(header, s.bitCount);
        // Zeros fill the header up to headerSize: 20 written bytes plus 20 zero bytes for a
        // 40-byte header, and none for a 20-byte one.
        put32(header, s.compression);
        while (header.size() < s.headerSize) put8(header, 0);
    }
    // The 14-byte file header holds the "BM" magic, the total size, a reserved zero and the offset
    // to the pixel data.
    Bytes file = {'B', 'M'};
    const uint32_t offset = static_cast<uint32_t>(14 + header.size() + s.masks.size() + s.table.size());
    put32(file, offset + static_cast<uint32_t>(s.data.size()));
    put32(file, 0);
    put32(file, offset);
    append(file, header);
    append(file, s.masks);
    append(file, s.table);
    append(file, s.data);
    return file;
}

// Entry i of every test colour table is (i * 10, i * 20, i * 30), stored blue first.
Bytes table(int entries, int entrySize = 4) {
    Bytes t;
    for (int i = 0; i < entries; ++i) {
        // The uint8_t casts wrap for large i, and entry() wraps the same way: entry 200 has red
        // 2000 mod 256 = 208. Entry 2 is stored as 60, 40, 20, plus a zero byte when entries are 4
        // bytes.
        t.insert(t.end(), {static_cast<uint8_t>(i * 30), static_cast<uint8_t>(i * 20), static_cast<uint8_t>(i * 10)});
        if (entrySize == 4) t.push_back(0);
    }
    return t;
}
uint32_t entry(int i) { return rgba(static_cast<uint8_t>(i * 10), static_cast<uint8_t>(i * 20), static_cast<uint8_t>(i * 30)); }

// The three 32-bit masks are red, green and blue, in that order, and makeBmp places them right
// after the info header.
Bytes masks(uint32_t r, uint32_t g, uint32_t b) {
    Bytes m;
    put32(m, r);
    put32(m, g);
    put32(m, b);
    return m;
}

// Rows of position colours stored blue, green, red (and alpha), bottom row first, padded.
Bytes bgrRows(int w, int h, bool alpha, bool topDown = false) {
    Bytes d;
    for (int r = 0; r < h; ++r) {
        // With topDown set, file row r is picture row r; otherwise the file starts with picture
        // row h - 1.
        const int y = topDown ? r : h - 1 - r;
        size_t rowStart = d.size();
        for (int x = 0; x < w; ++x) {
            const uint32_t c = positionColour(x, y, alpha);
            const uint8_t* p = reinterpret_cast<const uint8_t*>(&c);
            // The bytes of c are written in reverse memory order for the first three, with the
            // fourth byte appended when alpha is set.
            d.insert(d.end(), {p[2], p[1], p[0]});
            if (alpha) d.push_back(p[3]);
        }
        while ((d.size() - rowStart) % 4) d.push_back(0xEE);
    }
    return d;
}

// Gives the expected position colours, top row first, to match bgrRows and DecodeCase::pixels.
std::vector<uint32_t> positions(int w, int h, bool alpha) {
    std::vector<uint32_t> v;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v.push_back(positionColour(x, y, alpha));
    return v;
}

// The expected colour for pixels that an RLE stream skips.
const uint32_t kClear = rgba(0, 0, 0, 0);

struct DecodeCase {
    const char* name;
    BmpSpec spec;
    bool alpha;
    std::vector<uint32_t> pixels;  // top row first
};

std::vector<DecodeCase> decodeCases() {
    const uint32_t white = rgba(255, 255, 255), black = rgba(0, 0, 0);
    std::vector<DecodeCase> c;
    {
        // 0xA5 is 10100101; a set bit picks entry 1, which is white, so the pixels read white,
        // black, white, black, black, white, black, white.
        BmpSpec s{8, 1, 1};
        s.table = {0, 0, 0, 0, 255, 255, 255, 0};
        s.data = {0xA5, 0, 0, 0};
        c.push_back({"1-bit", s, false, {white, black, white, black, black, white, black, white}});
    }
    {
        BmpSpec s{3, 2, 4};
        s.table = table(16);
        // The high nibble comes first: the bottom row reads indices 1, 2, 3 and the top row 4, 5,
        // 6, so the expected list starts with 4.
        s.data = {0x12, 0x30, 0, 0, 0x45, 0x60, 0, 0};  // bottom row first
        c.push_back({"4-bit", s, false, {entry(4), entry(5), entry(6), entry(1), entry(2), entry(3)}});
    }
    {
        BmpSpec s{2, 2, 8};
        s.table = table(256);
        s.data = {7, 8, 0, 0, 1, 2, 0, 0};
        c.push_back({"8-bit", s, false, {entry(1), entry(2), entry(7), entry(8)}});
    }
    {
        BmpSpec s{2, 1, 16};
        // Without masks, 16 bits means 5-5-5 and each channel is shifted left by 3: 0x7C00 has red
        // 31, giving 248; 0x03E1 has green 31 and blue 1, giving 248 and 8.
        s.data = {0x00, 0x7C, 0xE1, 0x03};
        c.push_back({"16-bit 555", s, false, {rgba(248, 0, 0), rgba(0, 248, 8)}});
    }
    {
        BmpSpec s{3, 2, 24};
        s.data = bgrRows(3, 2, false);
        c.push_back({"24-bit padded rows", s, false, positions(3, 2, false)});
    }
    {
        BmpSpec s{3, -2, 24};
        s.data = bgrRows(3, 2, false, true);
        c.push_back({"top-down", s, false, positions(3, 2, false)});
    }
    {
        BmpSpec s{2, 2, 32};
        s.data = bgrRows(2, 2, true);
        c.push_back({"32-bit", s, true, positions(2, 2, true)});
    }
    {
        BmpSpec s{3, 1, 16, 3};
        s.masks = masks(0xF800, 0x7E0, 0x1F);
        // Each channel is shifted up to 8 bits: red 0xF800 has 31, giving 248; green 0x07E0 has
        // 63, giving 252; blue 0x001F has 31, giving 248. The three 2-byte pixels take 6 bytes
        // plus 2 pad bytes.
        s.data = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0};
        c.push_back({"bitfields 565", s, false, {rgba(248, 0, 0), rgba(0, 252, 0), rgba(0, 0, 248)}});
    }
    {
        BmpSpec s{1, 1, 16, 3};
        s.masks = masks(0x7C00, 0x3E0, 0x1F);
        s.data = {0x21, 0x04, 0, 0};  // red 1, green 1, blue 1
        c.push_back({"bitfields 555", s, false, {rgba(8, 8, 8)}});
    }
    {
        BmpSpec s{1, 1, 32, 3};
        s.masks = masks(0xFF000000, 0xFF0000, 0xFF00);
        // The little-endian value is 0x01020309: the masks give red 1, green 2 and blue 3, and the
        // low byte 9 lies outside all of them and is dropped without alpha.
        s.data = {9, 3, 2, 1};
        c.push_back({"bitfields 32 red high", s, false, {rgba(1, 2, 3)}});
    }
    {
        BmpSpec s{1, 1, 32, 3};
        s.masks = masks(0xFF0000, 0xFF00, 0xFF);
        // With no mask over the top byte, its value 128 comes back as alpha and the buffer reports
        // alpha.
        s.data = {3, 2, 1, 128};
        c.push_back({"bitfields 32 with alpha", s, true, {rgba(1, 2, 3, 128)}});
    }
    {
        BmpSpec s{3, 2, 24};
        s.headerSize = 12;
        s.data = bgrRows(3, 2, false);
        c.push_back({"core header 24-bit", s, false, positions(3, 2, false)});
    }
    {
        BmpSpec s{2, 1, 8};
        s.headerSize = 12;
        // The core header uses 3-byte table entries, and index 200 gives entry(200), whose
        // channels wrap as in table().
        s.table = table(256, 3);
        s.data = {5, 200, 0, 0};
        c.push_back({"core header 8-bit", s, false, {entry(5), entry(200)}});
    }
    {
        // Bottom-up 4 by 3. File row 0: run, delta, run. Row 1: a literal with its pad byte.
        // Row 2: a delta, one pixel, then the end of the picture.
        BmpSpec s{4, 3, 8, 1};
        s.table = table(256);
        // Trace: {2,1} puts index 1 at x 0 and 1; {0,2,1,0} moves right 1 to x 3; {1,2} puts index
        // 2 there; {0,0} ends the row. {0,3,3,4,5,0} is a literal of 3,4,5 padded to an even
        // length. {0,2,2,0} moves to x 2, {1,6} puts 6 there and {0,1} ends the picture. The
        // skipped pixels stay clear, so alpha is set.
        s.data = {2, 1, 0, 2, 1, 0, 1, 2, 0, 0, 0, 3, 3, 4, 5, 0, 0, 0, 0, 2, 2, 0, 1, 6, 0, 1};
        c.push_back({"RLE8 delta literal early end", s, true,
                     {kClear, kClear, entry(6), kClear, entry(3), entry(4), entry(5), kClear, entry(1), entry(1),
                      kClear, entry(2)}});
    }
    {
        // A run longer than the row goes on at the start of the next row.
        BmpSpec s{4, 2, 8, 1};
        s.table = table(256);
        // Six 9s fill the bottom row's 4 pixels and the first 2 of the next row; two 8s finish
        // that row. Every pixel gets set, so there is no alpha.
        s.data = {6, 9, 2, 8, 0, 1};
        c.push_back({"RLE8 run across rows", s, false,
                     {entry(9), entry(9), entry(8), entry(8), entry(9), entry(9), entry(9), entry(9)}});
    }
    {
        // File row 0: a literal of 5 halves in 3 bytes plus a pad byte, then end of row.
        // File row 1: a run of alternating halves, a delta one row on, a pixel, the end.
        BmpSpec s{5, 3, 4, 2};
        s.table = table(16);
        // Trace: {0,5,0x12,0x34,0x50,0} is a literal of halves 1 to 5 plus a pad byte; {0,0} ends
        // the row. {2,0x67} gives 6, 7; {0,2,2,1} moves right 2 and down 1 to x 4 of the top row;
        // {1,0x80} puts 8 there and {0,1} ends the picture.
        s.data = {0, 5, 0x12, 0x34, 0x50, 0, 0, 0, 2, 0x67, 0, 2, 2, 1, 1, 0x80, 0, 1};
        c.push_back({"RLE4 literal run delta", s, true,
                     {kClear, kClear, kClear, kClear, entry(8), entry(6), entry(7), kClear, kClear, kClear,
                      entry(1), entry(2), entry(3), entry(4), entry(5)}});
    }
    return c;
}

}  // namespace

TEST(KImageHandlerBmp, DecodesEveryLayoutToExactPixels) {
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        KImageBuffer buffer;
        ASSERT_TRUE(decode(K_IMAGE_BMP, makeBmp(c.spec), buffer)) << testsupport::logMessages().back();
        EXPECT_EQ(buffer.getWidth(), static_cast<uint32_t>(c.spec.width));
        // A negative height is a top-down picture, so the buffer height is its absolute value.
        EXPECT_EQ(buffer.getHeight(), static_cast<uint32_t>(std::abs(c.spec.height)));
        EXPECT_EQ(buffer.hasAlpha(), c.alpha);
        EXPECT_EQ(pixelsOf(buffer), c.pixels);
    }
}

TEST(KImageHandlerBmp, RefusesBadFilesWithOneLogLine) {
    struct Case {
        const char* name;
        Bytes file;
        const char* line;
    };
    // Each case gets 64 zero data bytes, more than the 1 by 1 pictures need, so the refusal comes
    // from the header field being varied.
    auto spec = [](int32_t w, int32_t h, uint32_t bits, uint32_t compression) {
        BmpSpec s{w, h, bits, compression};
        s.data = Bytes(64, 0);
        return s;
    };
    BmpSpec oddHeader = spec(1, 1, 24, 0);
    oddHeader.headerSize = 20;
    BmpSpec oddMasks = spec(1, 1, 16, 3);
    oddMasks.masks = masks(0xF00, 0xF0, 0xF);
    BmpSpec shortRows = spec(3, 2, 24, 0);
    // 3 by 2 at 24 bits needs 2 rows of 12 bytes, but only 12 bytes are given.
    shortRows.data = Bytes(12, 0);
    Bytes farOffset = makeBmp(spec(1, 1, 24, 0));
    // Byte 10 is the low byte of the pixel offset; 0xFF makes it at least 255, past the 118-byte
    // file.
    farOffset[10] = 0xFF;
    Bytes notBmp = makeBmp(spec(1, 1, 24, 0));
    notBmp[1] = 'X';

    // The masks are 0xF00, 0xF0 and 0xF, 4-bit masks, which are refused. The 16384 by -16384 case
    // is logged with a positive height.
    const std::vector<Case> cases = {
        {"not BM", notBmp, "BMP: invalid file header"},
        {"short", Bytes{'B', 'M', 0, 0}, "BMP: invalid file header"},
        {"header size 20", makeBmp(oddHeader), "BMP: invalid file header"},
        {"2-bit", makeBmp(spec(1, 1, 2, 0)), "BMP: unsupported bit depth of 2 for uncompressed data"},
        {"RLE8 4-bit", makeBmp(spec(1, 1, 4, 1)), "BMP: unsupported bit depth of 4 for RLE8 method"},
        {"RLE4 8-bit", makeBmp(spec(1, 1, 8, 2)), "BMP: unsupported bit depth of 8 for RLE4 method"},
        {"bitfields 24", makeBmp(spec(1, 1, 24, 3)), "BMP: unsupported bit depth of 24 for bitfields method"},
        {"compression 4", makeBmp(spec(1, 1, 24, 4)), "BMP: unsupported compression method 4"},
        {"masks", makeBmp(oddMasks), "BMP: unsupported bitfields masks 0xF00, 0xF0, 0xF"},
        {"rows missing", makeBmp(shortRows), "BMP: file is too short"},
        {"offset past end", farOffset, "BMP: file is too short"},
        {"too wide", makeBmp(spec(100000, 1, 8, 1)), "BMP: unsupported picture size of 100000 by 1"},
        {"too many pixels", makeBmp(spec(16384, -16384, 8, 1)), "BMP: unsupported picture size of 16384 by 16384"},
        {"no width", makeBmp(spec(0, 1, 24, 0)), "BMP: unsupported picture size of 0 by 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KImageBuffer buffer;
        EXPECT_FALSE(decode(K_IMAGE_BMP, c.file, buffer));
        // A refused file must leave the buffer with no pixels and must log exactly the one
        // expected line.
        EXPECT_EQ(buffer.getPixels(), nullptr);
        EXPECT_EQ(testsupport::logMessages(), std::vector<std::string>{c.line});
    }
}

TEST(KImageHandlerBmp, EncodesBottomUpPaddedRowsAndDecodesBack) {
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "with alpha" : "without alpha");
        KImageBuffer source;
        fillWithPositions(source, 3, 2, alpha);
        const Bytes file = encode(source, K_IMAGE_BMP);
        // Both depths give 12-byte rows: three 4-byte pixels, or three 3-byte pixels plus 3 pad
        // bytes. The 54 bytes before the pixels are the 14-byte file header and the 40-byte info
        // header.
        const size_t stride = 12;  // 3 x 4 bytes, or 3 x 3 padded to 12
        ASSERT_EQ(file.size(), 54 + stride * 2);
        // Offset 28 is the depth field: 14 bytes of file header plus 4 each for size, width and
        // height, plus 2 for planes.
        EXPECT_EQ(file[28], alpha ? 32 : 24);
        // The first row in the file is the bottom row, blue first.
        const uint32_t bottomLeft = positionColour(0, 1, alpha);
        const uint8_t* c = reinterpret_cast<const uint8_t*>(&bottomLeft);
        EXPECT_EQ(Bytes(file.begin() + 54, file.begin() + 57), (Bytes{c[2], c[1], c[0]}));
        if (!alpha) {
            // Without alpha, bytes 9 to 11 of the first row are the pad bytes, and the encoder
            // writes them as zeros.
            EXPECT_EQ(Bytes(file.begin() + 54 + 9, file.begin() + 54 + 12), Bytes(3, 0));
        }

        KImageBuffer back;
        ASSERT_TRUE(decode(K_IMAGE_BMP, file, back));
        EXPECT_EQ(back.hasAlpha(), alpha);
        EXPECT_EQ(pixelsOf(back), pixelsOf(source));
    }
}
