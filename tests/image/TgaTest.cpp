/*
 * Tests the TGA handler through KImageBuffer. makeTga writes a little-endian header with the
 * identification, colour map and pixel data, and storedRows lays position colours out in the
 * file's B, G, R[, A] order for each row and column direction. Decode cases cover colour-mapped,
 * 15-, 16-, 24- and 32-bit, both orientations, skipped fields and run-length packets; refusal
 * cases check one exact log line each; the encode test checks the header bytes and the bottom-up
 * row order.
 */
#include <gtest/gtest.h>

#include "tests/image/ImageFixtures.h"
#include "tests/support/TestSupport.h"

using namespace imagetest;

namespace tga_test {

// Width and height are signed, so negative sizes can be written. descriptor bit 0x20 means the top
// row comes first and 0x10 means right to left.
struct TgaSpec {
    TgaSpec(int32_t w, int32_t h, uint8_t pixelBits = 24, uint8_t type = 2, uint8_t desc = 0)
        : width(w), height(h), bits(pixelBits), imageType(type), descriptor(desc) {}
    int32_t width, height;
    uint8_t bits, imageType, descriptor;
    uint8_t mapEntryBits = 24;
    int mapLength = 0;  // entries; a map is present when non-zero
    Bytes id;
    Bytes map;  // as stored
    Bytes data;
};

// The header is 18 bytes: id length, map type, image type, first map entry (0), map length, map
// entry size, x and y origin (both 0 in one put32), width, height, pixel depth and descriptor. A
// width of -5 is stored as its low 16 bits.
Bytes makeTga(const TgaSpec& s) {
    Bytes f;
    put8(f, static_cast<uint32_t>(s.id.size()));
    put8(f, s.mapLength ? 1 : 0);
    put8(f, s.imageType);
    put16(f, 0);
    put16(f, static_cast<uint32_t>(s.mapLength));
    put8(f, s.mapEntryBits);
    put32(f, 0);
    put16(f, static_cast<uint32_t>(s.width));
    put16(f, static_cast<uint32_t>(s.height));
    put8(f, s.bits);
    put8(f, s.descriptor);
    append(f, s.id);
    append(f, s.map);
    append(f, s.data);
    return f;
}

// Takes red, green and blue from bytes 0 to 2 of the packed pixel and writes them as B, G, R, then
// alpha when asked.
Bytes bgr(uint32_t c, bool alpha) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&c);
    Bytes b = {p[2], p[1], p[0]};
    if (alpha) b.push_back(p[3]);
    return b;
}

// Position colours in the file's order: rows bottom up unless top-first, columns right to
// left when asked.
Bytes storedRows(int w, int h, bool alpha, bool topFirst, bool rightToLeft) {
    Bytes d;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            append(d, bgr(positionColour(rightToLeft ? w - 1 - c : c, topFirst ? r : h - 1 - r, alpha), alpha));
    return d;
}

std::vector<uint32_t> positions(int w, int h, bool alpha) {
    std::vector<uint32_t> v;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v.push_back(positionColour(x, y, alpha));
    return v;
}

// Three map entries used by the colour-mapped cases; mapBytes stores them as 24-bit B, G, R
// entries.
const uint32_t kMap[3] = {rgba(10, 20, 30), rgba(40, 50, 60), rgba(70, 80, 90)};
Bytes mapBytes() {
    Bytes m;
    for (uint32_t c : kMap) append(m, bgr(c, false));
    return m;
}

struct DecodeCase {
    const char* name;
    TgaSpec spec;
    bool alpha;
    std::vector<uint32_t> pixels;
};

std::vector<DecodeCase> decodeCases() {
    std::vector<DecodeCase> c;
    {
        TgaSpec s{2, 2, 8, 1};
        s.mapLength = 3;
        s.map = mapBytes();
        // Stored bottom-up, so indices 0 and 1 form the bottom row and 2 and 1 the top row, which
        // comes first in the expected pixels.
        s.data = {0, 1, 2, 1};
        c.push_back({"colour-mapped", s, false, {kMap[2], kMap[1], kMap[0], kMap[1]}});
    }
    {
        TgaSpec s{3, 1, 16};
        // Each 5-bit field is shifted left by 3, so 31 becomes 248, not 255. Bit 15 adds no alpha,
        // and 1 in each field gives 8.
        s.data = {0x00, 0x7C, 0x00, 0xFC, 0x21, 0x04};  // red; red with bit 15 set; 1, 1, 1
        c.push_back({"16-bit", s, false, {rgba(248, 0, 0), rgba(248, 0, 0), rgba(8, 8, 8)}});
    }
    {
        TgaSpec s{1, 1, 15};
        // 0x001F sets only the low five bits, which are blue: 31 becomes 248.
        s.data = {0x1F, 0x00};
        c.push_back({"15-bit", s, false, {rgba(0, 0, 248)}});
    }
    {
        TgaSpec s{3, 2, 24};
        s.data = storedRows(3, 2, false, false, false);
        c.push_back({"24-bit bottom up", s, false, positions(3, 2, false)});
    }
    {
        TgaSpec s{2, 2, 32};
        s.data = storedRows(2, 2, true, false, false);
        c.push_back({"32-bit", s, true, positions(2, 2, true)});
    }
    {
        // Descriptor 0x20 stores the top row first; 0x30 adds right to left.
        TgaSpec s{3, 2, 24, 2, 0x20};
        s.data = storedRows(3, 2, false, true, false);
        c.push_back({"top row first", s, false, positions(3, 2, false)});
    }
    {
        TgaSpec s{3, 2, 24, 2, 0x30};
        s.data = storedRows(3, 2, false, true, true);
        c.push_back({"right to left", s, false, positions(3, 2, false)});
    }
    {
        // A 3-byte identification and a two-entry map (6 bytes of 24-bit entries) sit in front of
        // true-colour data, and both must be skipped.
        TgaSpec s{2, 1, 24};
        s.id = {'a', 'b', 'c'};
        s.mapLength = 2;
        s.map = Bytes(6, 0x55);
        s.data = storedRows(2, 1, false, false, false);
        c.push_back({"identification and unused map skipped", s, false, positions(2, 1, false)});
    }
    {
        // Bottom row: a run of 2 and two raw pixels; top row: a run of 4.
        TgaSpec s{4, 2, 24, 10};
        const uint32_t a = rgba(1, 2, 3), b = rgba(4, 5, 6), d = rgba(7, 8, 9), e = rgba(10, 11, 12);
        // A packet byte with its high bit set means one pixel repeated (low seven bits + 1) times;
        // with it clear, that many raw pixels follow. So 0x81 is a run of 2, 0x01 is 2 raw pixels
        // and 0x83 is a run of 4.
        s.data = {0x81};
        append(s.data, bgr(a, false));
        s.data.push_back(0x01);
        append(s.data, bgr(b, false));
        append(s.data, bgr(d, false));
        s.data.push_back(0x83);
        append(s.data, bgr(e, false));
        c.push_back({"run-length", s, false, {e, e, e, e, a, a, b, d}});
    }
    {
        // Type 9 is run-length colour-mapped data, stored top first: 0x82 repeats index 2 three
        // times.
        TgaSpec s{3, 1, 8, 9, 0x20};
        s.mapLength = 3;
        s.map = mapBytes();
        s.data = {0x82, 2};
        c.push_back({"run-length colour-mapped", s, false, {kMap[2], kMap[2], kMap[2]}});
    }
    return c;
}

TEST(KImageHandlerTga, DecodesEveryLayoutToExactPixels) {
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        KImageBuffer buffer;
        ASSERT_TRUE(decode(K_IMAGE_TGA, makeTga(c.spec), buffer)) << testsupport::logMessages().back();
        EXPECT_EQ(buffer.getWidth(), static_cast<uint32_t>(c.spec.width));
        EXPECT_EQ(buffer.getHeight(), static_cast<uint32_t>(c.spec.height));
        EXPECT_EQ(buffer.hasAlpha(), c.alpha);
        EXPECT_EQ(pixelsOf(buffer), c.pixels);
    }
}

TEST(KImageHandlerTga, RefusesBadFilesWithOneLogLine) {
    // Builds a one-row, run-length, 24-bit file of width w.
    auto rle = [](int32_t w, const Bytes& data) {
        TgaSpec s{w, 1, 24, 10};
        s.data = data;
        return makeTga(s);
    };
    // 1020 pixels in runs of 128 and 124, then a run of 5 that would pass the row's end.
    Bytes crossing;
    // 0xFF is a run of 128, seven times giving 896; 0x80 | 123 adds 124 to reach 1020; 0x84 is a
    // run of 5 that would end at 1025, past the 1024-pixel row.
    for (int i = 0; i < 7; ++i) append(crossing, {0xFF, 1, 2, 3});
    append(crossing, {0x80 | 123, 1, 2, 3, 0x84, 1, 2, 3});

    TgaSpec longId{1, 1};
    longId.id = Bytes(10, 0);
    Bytes cutId = makeTga(longId);
    // 22 bytes keep the 18-byte header and only 4 of the 10 identification bytes.
    cutId.resize(22);
    TgaSpec mapEntry16{1, 1, 8, 1};
    mapEntry16.mapLength = 1;
    // 16-bit map entries are refused even though the map itself is complete.
    mapEntry16.mapEntryBits = 16;
    mapEntry16.map = {0, 0};
    mapEntry16.data = {0};
    TgaSpec longMap{1, 1, 8, 1};
    // The header claims 100 three-byte entries, but only 30 bytes follow.
    longMap.mapLength = 100;
    longMap.map = Bytes(30, 0);
    TgaSpec depth12{1, 1, 12};
    depth12.data = {0, 0};
    // Index 5 points into a map of only two entries.
    TgaSpec badIndex{2, 1, 8, 1};
    badIndex.mapLength = 2;
    badIndex.map = Bytes(6, 0);
    badIndex.data = {1, 5};
    // Type 3 grey data is looked up as map indices, as the expected line shows, so without a map
    // the value 128 is out of range.
    TgaSpec grey{1, 1, 8, 3};
    grey.data = {0x80};
    TgaSpec shortRows{2, 2, 24};
    // Two by two pixels at 24 bits need 12 bytes; only 9 are given.
    shortRows.data = Bytes(9, 0);
    TgaSpec noWidth{0, 1, 24};
    // The width is written in 16 bits and read back as -5, and it is refused the same way as a
    // width of zero.
    TgaSpec negative{-5, 1, 24};

    const std::vector<std::tuple<const char*, Bytes, const char*>> cases = {
        {"header cut", Bytes(17, 0), "TGA: file is too short"},
        {"identification cut", cutId, "TGA: file is too short"},
        {"map entry size", makeTga(mapEntry16), "TGA: unsupported color map entry size of 16 bits"},
        {"map past the end", makeTga(longMap), "TGA: file is too short"},
        {"depth 12", makeTga(depth12), "TGA: unsupported pixel depth of 12"},
        {"packet across the row", rle(1024, crossing),
         "TGA: decompressing past the end of the current scanline at 1020,0; length was 5"},
        {"packet byte missing", rle(2, {0x80, 1, 2, 3}), "TGA: end of file met while decompressing"},
        {"packet pixels missing", rle(2, {0x01, 1, 2, 3, 4}), "TGA: end of file met while decompressing"},
        {"index outside the map", makeTga(badIndex), "TGA: color index 5 is outside the color map"},
        {"grey without a map", makeTga(grey), "TGA: color index 128 is outside the color map"},
        {"rows missing", makeTga(shortRows), "TGA: file is too short"},
        {"no width", makeTga(noWidth), "TGA: unsupported picture size of 0 by 1"},
        {"negative width", makeTga(negative), "TGA: unsupported picture size of -5 by 1"},
    };
    // Every case must return false, leave no pixels, and log exactly one line.
    for (const auto& [name, file, line] : cases) {
        SCOPED_TRACE(name);
        KImageBuffer buffer;
        EXPECT_FALSE(decode(K_IMAGE_TGA, file, buffer));
        EXPECT_EQ(buffer.getPixels(), nullptr);
        EXPECT_EQ(testsupport::logMessages(), std::vector<std::string>{line});
    }
}

TEST(KImageHandlerTga, EncodesBottomUpRowsAndDecodesBack) {
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "with alpha" : "without alpha");
        KImageBuffer source;
        fillWithPositions(source, 3, 2, alpha);
        const Bytes file = encode(source, K_IMAGE_TGA);
        // An 18-byte header followed by 3 or 4 bytes a pixel, with no identification, map or
        // run-length packets.
        ASSERT_EQ(file.size(), 18u + 3 * 2 * (alpha ? 4 : 3));
        // Byte 2 is image type 2 (uncompressed true colour), byte 16 is the depth, and descriptor
        // 0 means bottom-up rows, left to right, matching storedRows with both flags false.
        EXPECT_EQ(file[2], 2);
        EXPECT_EQ(file[16], alpha ? 32 : 24);
        EXPECT_EQ(file[17], 0);
        EXPECT_EQ(Bytes(file.begin() + 18, file.end()), storedRows(3, 2, alpha, false, false));

        KImageBuffer back;
        ASSERT_TRUE(decode(K_IMAGE_TGA, file, back));
        EXPECT_EQ(back.hasAlpha(), alpha);
        EXPECT_EQ(pixelsOf(back), pixelsOf(source));
    }
}

}  // namespace tga_test
