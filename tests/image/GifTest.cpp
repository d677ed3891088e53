/*
 * Builds GIF89a streams from a logical screen, image blocks, colour tables and a trailer, using
 * lzwEncode and subBlocks, and checks the K_IMAGE_GIF handler. The tests cover colour lookup from
 * the global or local table, a grey result for indices outside both, interlaced row order, and a
 * canvas widened by an offset image. They also cover skipped extensions, long LZW streams, and bad
 * or early-ending code data, where the pixels decoded so far are kept. Bad files must fail with
 * one log line, and encoding must be refused.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/image/ImageFixtures.h"
#include "tests/support/TestSupport.h"

using namespace imagetest;

namespace {

// In the flags, the top bit means a global table follows, and the low 3 bits n give 2^(n+1)
// entries: 0x81 means 4, 0x82 means 8 and 0x87 means 256. The third byte written is the aspect
// ratio, left at 0.
Bytes screen(uint32_t w, uint32_t h, uint8_t flags = 0, uint8_t background = 0, const Bytes& table = {}) {
    Bytes f = {'G', 'I', 'F', '8', '9', 'a'};
    put16(f, w);
    put16(f, h);
    f.insert(f.end(), {flags, background, 0});
    append(f, table);
    return f;
}

// In the descriptor flags, 0x80 means a local table with the same size rule as the screen, and
// 0x40 means interlaced rows. The lzw bytes hold the code-size byte followed by the sub-blocks.
Bytes image(uint32_t left, uint32_t top, uint32_t w, uint32_t h, uint8_t flags, const Bytes& table, const Bytes& lzw) {
    Bytes b = {0x2C};
    put16(b, left);
    put16(b, top);
    put16(b, w);
    put16(b, h);
    put8(b, flags);
    append(b, table);
    append(b, lzw);
    return b;
}

// Table entry i is (i * 3, i * 5, i * 7) for colour tables made here.
Bytes colourTable(int entries) {
    Bytes t;
    for (int i = 0; i < entries; ++i)
        t.insert(t.end(), {static_cast<uint8_t>(i * 3), static_cast<uint8_t>(i * 5), static_cast<uint8_t>(i * 7)});
    return t;
}
// tableColour mirrors colourTable, wrapping its channels the same way through uint8_t.
uint32_t tableColour(int i) { return rgba(static_cast<uint8_t>(i * 3), static_cast<uint8_t>(i * 5), static_cast<uint8_t>(i * 7)); }
uint32_t grey(int i) { return rgba(static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)); }

// Appends the 0x3B trailer after the parts.
Bytes file(std::initializer_list<Bytes> parts) {
    Bytes f;
    for (const Bytes& p : parts) append(f, p);
    f.push_back(0x3B);
    return f;
}

}  // namespace

TEST(KImageHandlerGif, GlobalTableColoursTheImage) {
    KImageBuffer buffer;
    const Bytes indices = {0, 1, 2, 3, 2, 1};
    ASSERT_TRUE(decode(K_IMAGE_GIF, file({screen(3, 2, 0x81, 0, colourTable(4)), image(0, 0, 3, 2, 0, {}, lzwEncode(indices, 2))}), buffer));
    EXPECT_EQ(buffer.getWidth(), 3u);
    EXPECT_EQ(buffer.getHeight(), 2u);
    EXPECT_FALSE(buffer.hasAlpha());
    EXPECT_EQ(pixelsOf(buffer), (std::vector<uint32_t>{tableColour(0), tableColour(1), tableColour(2), tableColour(3),
                                                        tableColour(2), tableColour(1)}));
}

TEST(KImageHandlerGif, LocalTableOverGreyRampWithoutGlobalTable) {
    KImageBuffer buffer;
    const Bytes indices = {0, 1, 5, 200};
    // The local table has 2 entries and there is no global table, so indices 5 and 200 come back
    // as grey(5) and grey(200). A code size of 8 is needed to hold index 200.
    ASSERT_TRUE(decode(K_IMAGE_GIF, file({screen(4, 1), image(0, 0, 4, 1, 0x80, colourTable(2), lzwEncode(indices, 8))}), buffer));
    EXPECT_EQ(pixelsOf(buffer), (std::vector<uint32_t>{tableColour(0), tableColour(1), grey(5), grey(200)}));
}

TEST(KImageHandlerGif, InterlacedRowsLandInPassOrder) {
    Bytes indices;
    for (int n = 0; n < 16; ++n) indices.push_back(static_cast<uint8_t>(n));  // stream row n holds grey n
    KImageBuffer buffer;
    ASSERT_TRUE(decode(K_IMAGE_GIF, file({screen(1, 16), image(0, 0, 1, 16, 0x40, {}, lzwEncode(indices, 4))}), buffer));
    // The passes take rows 0 and 8, then 4 and 12, then 2, 6, 10 and 14, then the odd rows; stream
    // row 1 therefore lands in picture row 8.
    const int order[16] = {0, 8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15};
    std::vector<uint32_t> expected(16);
    for (int n = 0; n < 16; ++n) expected[order[n]] = grey(n);
    EXPECT_EQ(pixelsOf(buffer), expected);
}

TEST(KImageHandlerGif, ImageOffsetWidensTheCanvasAroundBackground) {
    const Bytes indices(100 * 100, 3);
    KImageBuffer buffer;
    // The image sits at (10, 20) and is 100 by 100, so the 50 by 50 canvas grows to 110 by 120.
    // Pixels the image does not cover take background index 7, and exactly 10000 pixels take index
    // 3.
    ASSERT_TRUE(decode(K_IMAGE_GIF, file({screen(50, 50, 0x82, 7, colourTable(8)), image(10, 20, 100, 100, 0, {}, lzwEncode(indices, 3))}), buffer));
    ASSERT_EQ(buffer.getWidth(), 110u);
    ASSERT_EQ(buffer.getHeight(), 120u);
    const std::vector<uint32_t> p = pixelsOf(buffer);
    auto at = [&](int x, int y) { return p[y * 110 + x]; };
    EXPECT_EQ(at(0, 0), tableColour(7));
    EXPECT_EQ(at(9, 20), tableColour(7));
    EXPECT_EQ(at(10, 19), tableColour(7));
    EXPECT_EQ(at(10, 20), tableColour(3));
    EXPECT_EQ(at(109, 119), tableColour(3));
    EXPECT_EQ(std::count(p.begin(), p.end(), tableColour(3)), 100 * 100);
}

TEST(KImageHandlerGif, ExtensionsAreSkippedAndTransparencyIgnored) {
    // The graphic control block is size 4, with packed byte 0x01 setting the transparency flag, a
    // zero delay, transparent index 1 and a terminator. Index 1 still decodes opaque, and the
    // buffer has no alpha.
    const Bytes control = {0x21, 0xF9, 4, 0x01, 0, 0, 1, 0};  // transparent index 1
    Bytes comment = {0x21, 0xFE};
    append(comment, subBlocks(Bytes(300, 'x'), 200));
    KImageBuffer buffer;
    ASSERT_TRUE(decode(K_IMAGE_GIF, file({screen(2, 1, 0x80, 0, colourTable(2)), comment, control, image(0, 0, 2, 1, 0, {}, lzwEncode({1, 0}, 2))}), buffer));
    EXPECT_FALSE(buffer.hasAlpha());
    EXPECT_EQ(pixelsOf(buffer), (std::vector<uint32_t>{tableColour(1), tableColour(0)}));
}

TEST(KImageHandlerGif, LongStreamsFillTheTableWithAndWithoutClearCodes) {
    // With the fixed seed, every fifth index is random and the others repeat the one before,
    // giving repeated runs. clearWhenFull picks whether lzwEncode emits clear codes; both streams
    // must decode to the same pixels with no log line.
    std::mt19937 random(7);
    Bytes indices(97 * 61);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint8_t>(i % 5 == 0 ? random() % 256 : indices[i ? i - 1 : 0]);
    std::vector<uint32_t> expected;
    for (uint8_t i : indices) expected.push_back(grey(i));
    for (bool clearWhenFull : {true, false}) {
        SCOPED_TRACE(clearWhenFull ? "clear when full" : "table kept full");
        KImageBuffer buffer;
        ASSERT_TRUE(decode(K_IMAGE_GIF, file({screen(97, 61), image(0, 0, 97, 61, 0, {}, lzwEncode(indices, 8, clearWhenFull))}), buffer));
        EXPECT_EQ(pixelsOf(buffer), expected);
        EXPECT_TRUE(testsupport::logMessages().empty());
    }
}

TEST(KImageHandlerGif, BadCodeStopsAndKeepsWhatWasDecoded) {
    struct Case {
        const char* name;
        Bytes lzw;
        std::vector<uint32_t> pixels;
    };
    // Width 3 codes: clear (4), root 1, then 7 while the next code is 6.
    const std::vector<Case> cases = {
        {"code past the next code", {2, 2, 0xCC, 0x01, 0}, {tableColour(1), tableColour(0), tableColour(0), tableColour(0)}},
        // Width 10 codes: clear (512), then root 300, which no palette holds.
        {"root outside the palette", {9, 3, 0x00, 0xB2, 0x04, 0}, {tableColour(0), tableColour(0), tableColour(0), tableColour(0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KImageBuffer buffer;
        ASSERT_TRUE(decode(K_IMAGE_GIF, file({screen(4, 1, 0x81, 0, colourTable(4)), image(0, 0, 4, 1, 0, {}, c.lzw)}), buffer));
        EXPECT_EQ(pixelsOf(buffer), c.pixels);
        EXPECT_EQ(testsupport::logMessages(), std::vector<std::string>{"GIF: invalid LZW code"});
    }
}

TEST(KImageHandlerGif, DataEndingEarlyKeepsTheBackground) {
    Bytes full = lzwEncode({1, 2, 3, 1}, 2);
    // Both streams stop before any pixel is drawn: the zero-length sub-block follows the code-size
    // byte, and the cut copy keeps only the code-size and length bytes. No trailer is appended,
    // and all 4 pixels keep background index 2.
    const Bytes zeroBlock = {2, 0, 0xFF, 0xFF};  // a zero-length sub-block ends the data
    for (const Bytes& lzw : {zeroBlock, Bytes(full.begin(), full.begin() + 2)}) {
        KImageBuffer buffer;
        const Bytes f = [&] {
            Bytes b = screen(4, 1, 0x81, 2, colourTable(4));
            append(b, image(0, 0, 4, 1, 0, {}, lzw));
            return b;
        }();
        ASSERT_TRUE(decode(K_IMAGE_GIF, f, buffer));
        EXPECT_EQ(pixelsOf(buffer), std::vector<uint32_t>(4, tableColour(2)));
    }
}

TEST(KImageHandlerGif, RefusesBadFilesWithOneLogLine) {
    // 0x87 promises 256 entries, 768 bytes, but only 10 entries are given; the extension's
    // sub-block claims 10 bytes but holds 1; the descriptor stops after 3 of its bytes.
    Bytes cutTable = screen(1, 1, 0x87, 0, colourTable(10));
    Bytes cutExtension = screen(1, 1);
    append(cutExtension, {0x21, 0xFE, 10, 'a'});
    Bytes cutDescriptor = screen(1, 1);
    append(cutDescriptor, {0x2C, 0, 0, 0});
    // The local table flag 0x83 promises 16 entries but only 3 follow. The last case's canvas
    // width is 65535 + 10 = 65545.
    const std::vector<std::tuple<const char*, Bytes, const char*>> cases = {
        {"not a GIF", Bytes(20, 'x'), "GIF: invalid file header"},
        {"too short", Bytes{'G', 'I', 'F'}, "GIF: invalid file header"},
        {"trailer only", file({screen(1, 1)}), "GIF: no image in file"},
        {"unknown block", [] { Bytes b = screen(1, 1); b.push_back(0x99); return b; }(), "GIF: unknown block type 0x99"},
        {"no block", screen(1, 1), "GIF: file is too short"},
        {"global table cut", cutTable, "GIF: file is too short"},
        {"extension cut", cutExtension, "GIF: file is too short"},
        {"descriptor cut", cutDescriptor, "GIF: file is too short"},
        {"local table cut", [] { Bytes b = screen(1, 1); append(b, image(0, 0, 1, 1, 0x83, colourTable(3), {})); return b; }(),
         "GIF: file is too short"},
        {"code size 12", file({screen(1, 1), image(0, 0, 1, 1, 0, {}, {12, 1, 0, 0})}), "GIF: invalid LZW code size 12"},
        {"canvas too large", file({screen(20000, 1), image(0, 0, 1, 1, 0, {}, lzwEncode({0}, 2))}),
         "GIF: unsupported picture size of 20000 by 1"},
        {"image past the limit", file({screen(1, 1), image(65535, 0, 10, 1, 0, {}, lzwEncode({0}, 2))}),
         "GIF: unsupported picture size of 65545 by 1"},
    };
    // A refused file must leave the buffer with no pixels and must log exactly the one expected
    // line.
    for (const auto& [name, bytes, line] : cases) {
        SCOPED_TRACE(name);
        KImageBuffer buffer;
        EXPECT_FALSE(decode(K_IMAGE_GIF, bytes, buffer));
        EXPECT_EQ(buffer.getPixels(), nullptr);
        EXPECT_EQ(testsupport::logMessages(), std::vector<std::string>{line});
    }
}

TEST(KImageHandlerGif, EncodingIsRefused) {
    KImageBuffer buffer;
    fillWithPositions(buffer, 2, 2, false);
    // The log is cleared after filling so that only the encoder's own message is compared.
    testsupport::clearLog();
    EXPECT_TRUE(encode(buffer, K_IMAGE_GIF).empty());
    EXPECT_EQ(testsupport::logMessages(), std::vector<std::string>{"GIF: encoding isn't supported"});
}
