/*
 * Tests the PNG handler through KImageBuffer. Files from makePng cover each colour type, bit
 * depth, palette, transparency and interlacing and must decode to exact pixels with an empty log.
 * CgBI files from makeCgbiPng must have their stored channel order and premultiplied alpha undone.
 * Bad files must be refused with exactly one log line, and encoded files must carry the expected
 * header bytes and decode back to the source pixels.
 */
#include <gtest/gtest.h>

#include <png.h>

#include "tests/image/ImageFixtures.h"
#include "tests/support/TestSupport.h"

using namespace imagetest;

namespace png_test {

// Rows of position colours as 8-bit samples: 3 or 4 bytes a pixel.
std::vector<Bytes> positionRows(uint32_t w, uint32_t h, bool alpha) {
    std::vector<Bytes> rows(h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t c = positionColour(x, y, alpha);
            const uint8_t* p = reinterpret_cast<const uint8_t*>(&c);
            // Copies the first 3 or 4 bytes of each packed pixel, which are red, green, blue and
            // then alpha in memory order.
            rows[y].insert(rows[y].end(), p, p + (alpha ? 4 : 3));
        }
    return rows;
}

// The expected pixels for positionRows, in row-major order from the top.
std::vector<uint32_t> positions(uint32_t w, uint32_t h, bool alpha) {
    std::vector<uint32_t> v;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) v.push_back(positionColour(x, y, alpha));
    return v;
}

// The eight-byte PNG signature that starts every file.
const Bytes kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct DecodeCase {
    const char* name;
    PngSpec spec;
    bool alpha;
    std::vector<uint32_t> pixels;
};

std::vector<DecodeCase> decodeCases() {
    std::vector<DecodeCase> c;
    c.push_back({"RGB", {3, 2, PNG_COLOR_TYPE_RGB, 8, false, positionRows(3, 2, false)}, false, positions(3, 2, false)});
    c.push_back({"RGBA", {3, 2, PNG_COLOR_TYPE_RGBA, 8, false, positionRows(3, 2, true)}, true, positions(3, 2, true)});
    // 16-bit samples keep only their high byte: 0x1234 becomes 0x12 and 0x0102 becomes 1. Alpha is
    // present, so the flag is set.
    c.push_back({"RGBA 16-bit", {2, 1, PNG_COLOR_TYPE_RGBA, 16, false, {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 1, 2, 3, 4, 5, 6, 7, 8}}},
                 true, {rgba(0x12, 0x56, 0x9A, 0xDE), rgba(1, 3, 5, 7)}});
    c.push_back({"RGB 16-bit", {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {{0xAB, 0xFF, 0xCD, 0x00, 0xEF, 0x80}}}, false,
                 {rgba(0xAB, 0xCD, 0xEF)}});
    {
        // At 4 bits, 0x01 and 0x20 hold indices 0, 1, 2 and 0, high nibble first; the width is 3,
        // so the last nibble is padding. Index 1 gets alpha 0 from tRNS.
        PngSpec s{3, 1, PNG_COLOR_TYPE_PALETTE, 4, false, {{0x01, 0x20}}};
        s.palette = {10, 20, 30, 40, 50, 60, 70, 80, 90};
        s.transparent = {255, 0};  // entry 2 has no alpha of its own: opaque
        c.push_back({"palette with transparency", s, true, {rgba(10, 20, 30), rgba(40, 50, 60, 0), rgba(70, 80, 90)}});
    }
    {
        // With no tRNS data, palette pixels are opaque and the alpha flag stays false.
        PngSpec s{2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {{1, 0}}};
        s.palette = {10, 20, 30, 40, 50, 60};
        c.push_back({"palette", s, false, {rgba(40, 50, 60), rgba(10, 20, 30)}});
    }
    c.push_back({"grey", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{7, 200}}}, false, {rgba(7, 7, 7), rgba(200, 200, 200)}});
    {
        const uint32_t w = rgba(255, 255, 255), k = rgba(0, 0, 0);
        // 0xA5 is 10100101, read from the most significant bit; 1 is white and 0 is black.
        c.push_back({"grey 1-bit", {8, 1, PNG_COLOR_TYPE_GRAY, 1, false, {{0xA5}}}, false, {w, k, w, k, k, w, k, w}});
    }
    {
        PngSpec s{2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0x40, 0x41}}};
        s.greyTransparent = 0x40;
        // Only the level equal to greyTransparent, 0x40, gets alpha 0; 0x41 stays opaque, and the
        // alpha flag is still set.
        c.push_back({"grey with transparency", s, true, {rgba(0x40, 0x40, 0x40, 0), rgba(0x41, 0x41, 0x41)}});
    }
    // The Adam7 passes must be put back into the same pixels as the plain RGB cases.
    c.push_back({"interlaced", {9, 9, PNG_COLOR_TYPE_RGB, 8, true, positionRows(9, 9, false)}, false, positions(9, 9, false)});
    return c;
}

// Puts a CgBI chunk of the given length right after the signature and before IHDR. The rest of the
// libpng file is unchanged, so its data is still ordinary zlib.
Bytes withCgbiChunk(const Bytes& png, uint32_t length) {
    Bytes out(png.begin(), png.begin() + 8);
    append(out, pngChunk("CgBI", Bytes(length, 0x20)));
    out.insert(out.end(), png.begin() + 8, png.end());
    return out;
}

TEST(KImageHandlerPng, DecodesEveryColourTypeToExactPixels) {
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        KImageBuffer buffer;
        // On failure the message shows the last log line.
        ASSERT_TRUE(decode(K_IMAGE_PNG, makePng(c.spec), buffer)) << testsupport::logMessages().back();
        EXPECT_EQ(buffer.getWidth(), c.spec.width);
        EXPECT_EQ(buffer.getHeight(), c.spec.height);
        EXPECT_EQ(buffer.hasAlpha(), c.alpha);
        EXPECT_EQ(pixelsOf(buffer), c.pixels);
        EXPECT_TRUE(testsupport::logMessages().empty());
    }
}

TEST(KImageHandlerPng, CgbiFilesSwapRedAndBlueAndUndoPremultipliedAlpha) {
    struct Case {
        const char* name;
        int colourType;
        std::vector<Bytes> rows;  // stored B, G, R[, A]
        int idatCount;
        std::vector<uint32_t> pixels;
    };
    const std::vector<Case> cases = {
        {"opaque", PNG_COLOR_TYPE_RGB, {{10, 20, 30, 1, 2, 3}}, 2, {rgba(30, 20, 10), rgba(3, 2, 1)}},
        {"premultiplied", PNG_COLOR_TYPE_RGBA, {{64, 64, 64, 128, 5, 6, 7, 0}, {1, 2, 3, 255, 200, 10, 20, 100}}, 1,
         {rgba(127, 127, 127, 128), rgba(7, 6, 5, 0), rgba(3, 2, 1, 255), rgba(51, 25, 255, 100)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t w = 2;
        KImageBuffer buffer;
        ASSERT_TRUE(decode(K_IMAGE_PNG, makeCgbiPng(w, static_cast<uint32_t>(c.rows.size()), c.colourType, c.rows, c.idatCount), buffer))
            << testsupport::logMessages().back();
        EXPECT_EQ(buffer.hasAlpha(), c.colourType == PNG_COLOR_TYPE_RGBA);
        EXPECT_EQ(pixelsOf(buffer), c.pixels);
        EXPECT_TRUE(testsupport::logMessages().empty());
    }
}

// A CgBI chunk of 3 bytes instead of 4 is dropped with a warning, and the file is read as a normal
// PNG, so red and blue keep their places.
TEST(KImageHandlerPng, CgbiChunkOfWrongLengthIsDroppedWithAWarning) {
    const Bytes png = makePng({2, 1, PNG_COLOR_TYPE_RGB, 8, false, {{10, 20, 30, 1, 2, 3}}});
    KImageBuffer buffer;
    ASSERT_TRUE(decode(K_IMAGE_PNG, withCgbiChunk(png, 3), buffer));
    EXPECT_EQ(pixelsOf(buffer), (std::vector<uint32_t>{rgba(10, 20, 30), rgba(1, 2, 3)}));
    EXPECT_EQ(testsupport::logMessages(), std::vector<std::string>{"PNG: library warning: Incorrect CgBI chunk length"});
}

TEST(KImageHandlerPng, RefusesBadFilesWithOneLogLine) {
    const Bytes rgb = makePng({8, 8, PNG_COLOR_TYPE_RGB, 8, false, positionRows(8, 8, false)});
    Bytes tooWide = kSignature;
    Bytes ihdr;
    // A hand-written IHDR of 20000 by 1, bit depth 8, colour type 2. The IDAT holds only a
    // two-byte zlib header, because the size is refused before any data is needed.
    putBe32(ihdr, 20000);
    putBe32(ihdr, 1);
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    append(tooWide, pngChunk("IHDR", ihdr));
    append(tooWide, pngChunk("IDAT", {0x78, 0x9C}));
    // The CgBI file reuses the same 20000-wide header with an IDAT that does not inflate, and the
    // line expected is the CgBI data error, not the size error.
    Bytes badCgbi = kSignature;
    append(badCgbi, pngChunk("CgBI", {0, 0, 0, 0}));
    append(badCgbi, pngChunk("IHDR", Bytes(ihdr.begin(), ihdr.end())));
    append(badCgbi, pngChunk("IDAT", {0xFF, 0xFF, 0xFF}));
    append(badCgbi, pngChunk("IEND", {}));

    const std::vector<std::tuple<const char*, Bytes, const char*>> cases = {
        {"grey with alpha", makePng({1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{1, 2}}}), "PNG: unsupported number of channels (2)"},
        {"not a PNG", Bytes(40, 'x'), "PNG: library error: Not a PNG file"},
        {"cut short", Bytes(rgb.begin(), rgb.begin() + rgb.size() / 2), "PNG: library error: unexpected end of data"},
        {"too wide", tooWide, "PNG: unsupported picture size of 20000 by 1"},
        {"CgBI data that does not inflate", badCgbi, "PNG: invalid CgBI image data"},
    };
    // Every case must return false, leave no pixels, and log exactly one line.
    for (const auto& [name, file, line] : cases) {
        SCOPED_TRACE(name);
        KImageBuffer buffer;
        EXPECT_FALSE(decode(K_IMAGE_PNG, file, buffer));
        EXPECT_EQ(buffer.getPixels(), nullptr);
        EXPECT_EQ(testsupport::logMessages(), std::vector<std::string>{line});
    }
}

TEST(KImageHandlerPng, EncodesRgbOrRgbaAndDecodesBack) {
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "with alpha" : "without alpha");
        KImageBuffer source;
        fillWithPositions(source, 13, 7, alpha);
        const Bytes file = encode(source, K_IMAGE_PNG);
        // 33 bytes are the signature and a complete 25-byte IHDR chunk. Bytes 24 and 25 are the
        // IHDR bit depth and colour type.
        ASSERT_GT(file.size(), 33u);
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), kSignature);
        EXPECT_EQ(file[24], 8);                  // bit depth
        EXPECT_EQ(file[25], alpha ? 6 : 2);      // colour type

        KImageBuffer back;
        ASSERT_TRUE(decode(K_IMAGE_PNG, file, back));
        EXPECT_EQ(back.hasAlpha(), alpha);
        // PNG is lossless, so the pixels must match exactly.
        EXPECT_EQ(pixelsOf(back), pixelsOf(source));
    }
}

}  // namespace png_test
