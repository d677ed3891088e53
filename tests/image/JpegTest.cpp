/*
 * Tests the JPEG handler through KImageBuffer, using colour and grey files from makeJpeg,
 * truncated files, corrupt or unsupported input, and round trips through the encoder. JPEG is
 * lossy, so colour pictures are compared channel by channel within kTolerance. Log lines are
 * compared exactly, including the libjpeg warning and error texts the handler passes on.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/image/ImageFixtures.h"
#include "tests/support/TestSupport.h"

using namespace imagetest;

namespace {

// JPEG is lossy: a smooth picture at quality 95 comes back within this many levels a channel
// (7 measured; the margin covers other IDCT implementations).
constexpr int kTolerance = 10;

// A smooth colour picture: red rises to the right, green downward, blue is constant.
Bytes smoothSamples(uint32_t w, uint32_t h) {
    // For example, at x = 24 of w = 48 red is 24*255/48 = 127.
    Bytes s;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            s.insert(s.end(), {static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h), 128});
    return s;
}

// Reads bytes 0 to 2 of each decoded pixel as red, green and blue and ignores alpha. It loops over
// samples, not over the whole picture, so a caller can check just the top rows.
int largestDifference(const KImageBuffer& buffer, const Bytes& samples) {
    int worst = 0;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(buffer.getPixels());
    for (size_t i = 0; i < samples.size() / 3; ++i)
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(p[i * 4 + c] - samples[i * 3 + c]));
    return worst;
}

// Byte 3 of each packed pixel is its alpha.
bool allOpaque(const KImageBuffer& buffer) {
    for (uint32_t p : pixelsOf(buffer))
        if (reinterpret_cast<const uint8_t*>(&p)[3] != 255) return false;
    return true;
}

}  // namespace

TEST(KImageHandlerJpg, DecodesColourWithinTolerance) {
    const Bytes samples = smoothSamples(48, 40);
    KImageBuffer buffer;
    ASSERT_TRUE(decode(K_IMAGE_JPG, makeJpeg(48, 40, 3, samples), buffer));
    EXPECT_EQ(buffer.getWidth(), 48u);
    EXPECT_EQ(buffer.getHeight(), 40u);
    EXPECT_FALSE(buffer.hasAlpha());
    EXPECT_TRUE(allOpaque(buffer));
    EXPECT_LE(largestDifference(buffer, samples), kTolerance);
}

TEST(KImageHandlerJpg, DecodesGreyToEqualOpaqueChannels) {
    Bytes samples(16 * 8);
    // The left 8 columns are 50 and the right 8 are 200, so each 8 by 8 block is flat and comes
    // back within 1 level.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i % 16) < 8 ? 50 : 200;  // two flat blocks
    KImageBuffer buffer;
    ASSERT_TRUE(decode(K_IMAGE_JPG, makeJpeg(16, 8, 1, samples), buffer));
    const std::vector<uint32_t> p = pixelsOf(buffer);
    for (size_t i = 0; i < p.size(); ++i) {
        const uint8_t* c = reinterpret_cast<const uint8_t*>(&p[i]);
        EXPECT_EQ(c[0], c[1]);
        EXPECT_EQ(c[1], c[2]);
        EXPECT_EQ(c[3], 255);
        EXPECT_NEAR(c[0], samples[i], 1);
    }
}

TEST(KImageHandlerJpg, CutShortStillDecodesTheTop) {
    const Bytes samples = smoothSamples(128, 128);
    const Bytes full = makeJpeg(128, 128, 3, samples);
    KImageBuffer buffer;
    // Keeps the first 60% of the file. The decode still succeeds with the full height and logs one
    // premature-end warning.
    ASSERT_TRUE(decode(K_IMAGE_JPG, Bytes(full.begin(), full.begin() + full.size() * 6 / 10), buffer));
    EXPECT_EQ(buffer.getHeight(), 128u);
    EXPECT_EQ(testsupport::logMessages(), std::vector<std::string>{"Jpeg: library warning: Premature end of JPEG file"});
    // The first row of blocks arrived whole.
    const Bytes topSamples(samples.begin(), samples.begin() + 128 * 16 * 3);
    EXPECT_LE(largestDifference(buffer, topSamples), kTolerance);
}

TEST(KImageHandlerJpg, RefusesBadFilesWithLogLines) {
    // A 4-component file is a valid JPEG, but the handler refuses it after reading the header.
    const Bytes cmyk = makeJpeg(8, 8, 4, Bytes(8 * 8 * 4, 100));
    const Bytes full = makeJpeg(8, 8, 3, smoothSamples(8, 8));
    const std::vector<std::tuple<const char*, Bytes, std::vector<std::string>>> cases = {
        {"CMYK", cmyk, {"Jpeg: unsupported number of color components (4)"}},
        {"not a JPEG", Bytes(40, 'x'), {"Jpeg: library error: Not a JPEG file: starts with 0x78 0x78"}},
        {"empty", Bytes{}, {"Jpeg: library warning: Premature end of JPEG file",
                            "Jpeg: library error: Not a JPEG file: starts with 0xff 0xd9"}},
        {"header cut", Bytes(full.begin(), full.begin() + 30),
         {"Jpeg: library warning: Premature end of JPEG file", "Jpeg: library error: JPEG datastream contains no image"}},
    };
    for (const auto& [name, file, lines] : cases) {
        SCOPED_TRACE(name);
        KImageBuffer buffer;
        EXPECT_FALSE(decode(K_IMAGE_JPG, file, buffer));
        // A refused file leaves the buffer without pixels.
        EXPECT_EQ(buffer.getPixels(), nullptr);
        EXPECT_EQ(testsupport::logMessages(), lines);
    }
}

TEST(KImageHandlerJpg, EncodesWithinToleranceAndDropsAlpha) {
    const Bytes samples = smoothSamples(40, 24);
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "with alpha" : "without alpha");
        KImageBuffer source;
        uint32_t* p = new uint32_t[40 * 24];
        for (size_t i = 0; i < 40 * 24; ++i)
            p[i] = rgba(samples[i * 3], samples[i * 3 + 1], samples[i * 3 + 2], alpha ? static_cast<uint8_t>(i) : 255);
        source.setPixels(40, 24, alpha, p);
        const Bytes file = encode(source, K_IMAGE_JPG, 95);
        ASSERT_FALSE(file.empty());
        KImageBuffer back;
        ASSERT_TRUE(decode(K_IMAGE_JPG, file, back));
        EXPECT_FALSE(back.hasAlpha());
        EXPECT_TRUE(allOpaque(back));
        EXPECT_LE(largestDifference(back, samples), kTolerance);
        // The same picture at quality 10 must give a smaller file than at quality 95.
        EXPECT_LT(encode(source, K_IMAGE_JPG, 10).size(), file.size());
    }
}
