/*
 * Tests KImageBuffer on its own: choosing a format from a file name, resizing by halving or
 * growing, freeing pixels, refusing unknown formats and empty buffers, decoding twice into one
 * buffer, and decoding on several loader threads at once. Source pictures get pixels that depend
 * on their position, and results are compared as whole pixel vectors through pixelsOf from the
 * fixtures. The decode wrapper clears the log, so each log check sees only the lines from the call
 * under test; encode does not clear it, so the tests clear it by hand before encoding.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include <png.h>

#include "engine/core/KThread.h"
#include "tests/image/ImageFixtures.h"
#include "tests/support/TestSupport.h"

using namespace imagetest;

// Only the text after the last dot counts, and letter case is ignored. "e.jpeg", a suffix followed
// by more text, a suffix on a directory, the empty string and a null pointer all give unknown.
TEST(KImageBuffer, FormatComesFromTheLastExtensionInAnyCase) {
    const std::vector<std::pair<const char*, KImageFormat>> cases = {
        {"a.bmp", K_IMAGE_BMP},     {"pictures/b.jpg", K_IMAGE_JPG}, {"c.tga", K_IMAGE_TGA},
        {"PIC.PNG", K_IMAGE_PNG},   {"d.Gif", K_IMAGE_GIF},          {".png", K_IMAGE_PNG},
        {"e.jpeg", K_IMAGE_UNKNOWN}, {"noextension", K_IMAGE_UNKNOWN}, {"a.png.bak", K_IMAGE_UNKNOWN},
        {"dir.png/file", K_IMAGE_UNKNOWN}, {"", K_IMAGE_UNKNOWN},    {nullptr, K_IMAGE_UNKNOWN},
    };
    // The null case is printed as "null", because streaming a null char pointer is undefined.
    for (const auto& [name, format] : cases) EXPECT_EQ(KImageBuffer::getFormatFromFileName(name), format) << (name ? name : "null");
}

namespace {

uint32_t sourcePixel(int x, int y) {
    // Channels that leave a fraction when four of them are averaged.
    return rgba(static_cast<uint8_t>(x * 7 + y * 3), static_cast<uint8_t>(x * 5 + y * 11), static_cast<uint8_t>(200 - x * 9 - y),
                static_cast<uint8_t>(255 - x - y * 2));
}

// Averages each byte position of the four packed pixels on its own and truncates. For example,
// channel values 7, 14, 3 and 10 sum to 34, and 34 >> 2 is 8. It rebuilds the pixel with rgba from
// bytes 0 to 3 in order, which matches the way the other tests read red, green, blue and alpha
// from those bytes.
uint32_t average(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    const uint8_t* s[4] = {reinterpret_cast<const uint8_t*>(&a), reinterpret_cast<const uint8_t*>(&b),
                           reinterpret_cast<const uint8_t*>(&c), reinterpret_cast<const uint8_t*>(&d)};
    uint8_t out[4];
    for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>((s[0][k] + s[1][k] + s[2][k] + s[3][k]) >> 2);
    return rgba(out[0], out[1], out[2], out[3]);
}

// The array comes from new[] and is handed to setPixels; it is not freed here.
void fill(KImageBuffer& buffer, int w, int h, bool alpha) {
    uint32_t* p = new uint32_t[w * h];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[y * w + x] = sourcePixel(x, y);
    buffer.setPixels(w, h, alpha, p);
}

}  // namespace

TEST(KImageBuffer, HalvingAveragesFourSamplesAndFallsBackToTheCentre) {
    KImageBuffer buffer;
    fill(buffer, 4, 4, true);
    // Going from 4 to 2 is an exact halving in both directions, so each output pixel is built from
    // four source samples.
    buffer.resize(2, 2);
    ASSERT_EQ(buffer.getWidth(), 2u);
    ASSERT_EQ(buffer.getHeight(), 2u);
    EXPECT_TRUE(buffer.hasAlpha());
    // The short alias keeps the expected table readable.
    auto s = sourcePixel;
    const std::vector<uint32_t> expected = {
        s(0, 0),                                     // every sample outside but (0, 0) falls back to it
        average(s(2, 0), s(2, 0), s(1, 0), s(2, 0)),  // the top samples fall back to the centre (2, 0)
        average(s(0, 2), s(0, 1), s(0, 2), s(0, 2)),  // the left samples fall back to the centre (0, 2)
        average(s(1, 1), s(2, 1), s(1, 2), s(2, 2)),
    };
    EXPECT_EQ(pixelsOf(buffer), expected);
}

// A single source pixel has no neighbours to average, so every output pixel copies it, and the
// opaque flag carries over.
TEST(KImageBuffer, GrowingOnePixelRepeatsIt) {
    KImageBuffer buffer;
    fill(buffer, 1, 1, false);
    buffer.resize(2, 2);
    EXPECT_EQ(pixelsOf(buffer), std::vector<uint32_t>(4, sourcePixel(0, 0)));
    EXPECT_FALSE(buffer.hasAlpha());
}

// A resize to the same size, or to a zero width or height, must keep the same pixel pointer, width
// and contents. A buffer that holds no pixels ignores resize and keeps width 0.
TEST(KImageBuffer, ResizeToTheSameSizeOrToNothingChangesNothing) {
    KImageBuffer buffer;
    fill(buffer, 3, 2, false);
    const uint32_t* before = buffer.getPixels();
    const std::vector<uint32_t> pixels = pixelsOf(buffer);
    for (auto [w, h] : {std::pair{3u, 2u}, {0u, 10u}, {10u, 0u}}) {
        buffer.resize(w, h);
        EXPECT_EQ(buffer.getPixels(), before);
        EXPECT_EQ(buffer.getWidth(), 3u);
        EXPECT_EQ(pixelsOf(buffer), pixels);
    }
    KImageBuffer empty;
    empty.resize(4, 4);
    EXPECT_EQ(empty.getWidth(), 0u);
}

// Only the pixel array goes; width and height can still be read afterwards.
TEST(KImageBuffer, FreePixelsKeepsTheSize) {
    KImageBuffer buffer;
    fill(buffer, 3, 2, false);
    buffer.freePixels();
    EXPECT_EQ(buffer.getPixels(), nullptr);
    EXPECT_EQ(buffer.getWidth(), 3u);
    EXPECT_EQ(buffer.getHeight(), 2u);
}

TEST(KImageBuffer, UnknownFormatsAndEmptyBuffersAreRefused) {
    KImageBuffer buffer;
    const Bytes anything(64, 0);
    // Format 7 has no handler, and the log shows the format as a plain number.
    EXPECT_FALSE(decode(static_cast<KImageFormat>(7), anything, buffer));
    EXPECT_EQ(testsupport::logMessages(), std::vector<std::string>{"Image: unsupported format 7"});

    testsupport::clearLog();
    // An empty buffer is refused before its format is looked at.
    EXPECT_TRUE(encode(buffer, K_IMAGE_PNG).empty());
    EXPECT_EQ(testsupport::logMessages(), std::vector<std::string>{"Image: no pixels to encode"});

    fill(buffer, 2, 2, false);
    testsupport::clearLog();
    EXPECT_TRUE(encode(buffer, K_IMAGE_UNKNOWN).empty());
    // K_IMAGE_UNKNOWN appears in the log as -1.
    EXPECT_EQ(testsupport::logMessages(), std::vector<std::string>{"Image: unsupported format -1"});
}

// The second decode must replace the width, the alpha flag and the pixels, and must keep nothing
// from the 3 by 3 opaque picture.
TEST(KImageBuffer, DecodingAgainReplacesThePixels) {
    KImageBuffer first, second;
    fillWithPositions(first, 3, 3, false);
    fillWithPositions(second, 2, 5, true);
    KImageBuffer buffer;
    ASSERT_TRUE(decode(K_IMAGE_TGA, encode(first, K_IMAGE_TGA), buffer));
    ASSERT_TRUE(decode(K_IMAGE_TGA, encode(second, K_IMAGE_TGA), buffer));
    EXPECT_EQ(buffer.getWidth(), 2u);
    EXPECT_TRUE(buffer.hasAlpha());
    EXPECT_EQ(pixelsOf(buffer), pixelsOf(second));
}

namespace {

// Shared by the loader threads. files and expected are filled before the threads start and are
// only read by them; failures is atomic because any thread may increment it.
struct LoaderWork {
    std::vector<std::pair<KImageFormat, Bytes>> files;
    std::vector<std::vector<uint32_t>> expected;
    std::atomic<int> failures{0};
};

// Thread entry point; the thread index argument is not used. Each thread decodes every file ten
// times into its own local buffer, so failures is the only shared value it writes.
void decodeAll(void* lpUserData, int32_t) {
    auto* work = static_cast<LoaderWork*>(lpUserData);
    for (int round = 0; round < 10; ++round)
        for (size_t i = 0; i < work->files.size(); ++i) {
            KImageBuffer buffer;
            const Bytes& f = work->files[i].second;
            if (!buffer.decode(work->files[i].first, f.data(), static_cast<uint32_t>(f.size())) ||
                pixelsOf(buffer) != work->expected[i])
                ++work->failures;
        }
}

}  // namespace

// The expected pixels come from one decode on the test thread, so the lossy JPEG output is
// compared against the decoder's own result and not against the source.
TEST(KImageBuffer, LoaderThreadsDecodeAtTheSameTime) {
    KImageBuffer source;
    fillWithPositions(source, 33, 17, true);
    LoaderWork work;
    for (KImageFormat format : {K_IMAGE_PNG, K_IMAGE_BMP, K_IMAGE_TGA, K_IMAGE_JPG}) {
        work.files.emplace_back(format, encode(source, format));
        KImageBuffer decoded;
        ASSERT_TRUE(decode(format, work.files.back().second, decoded));
        work.expected.push_back(pixelsOf(decoded));
    }
    // A small hand-built GIF file whose single pixel is expected to come back as opaque black.
    work.files.emplace_back(K_IMAGE_GIF, Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0});
    work.expected.push_back({rgba(0, 0, 0)});
    {
        // The threads are destroyed at the end of this block, before failures is read.
        std::vector<std::unique_ptr<KThread>> threads;
        for (int i = 0; i < 4; ++i) threads.push_back(std::make_unique<KThread>(decodeAll, &work, i));
    }
    EXPECT_EQ(work.failures.load(), 0);
}
