// Pixel formats: memory pitch and the widening of narrow channels for read-back.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/d3d9/Formats.h"

namespace {

using namespace platform::d3d9;

// The word is copied in the host's memory order, so on a little-endian machine 0xAA563412 gives
// bytes 12, 34, 56, AA. R8G8B8 reads the first three bytes as blue, green and red, and ignores the
// AA.
uint32_t argbOf(Format format, uint32_t word) {
    uint8_t bytes[4];
    std::memcpy(bytes, &word, 4);
    return texelToArgb(format, bytes);
}

TEST(FormatsTest, PitchIsRowBytesRoundedUpToFour) {
    // R8G8B8 with width 3 needs 9 bytes, rounded up to 12. R5G6B5 with width 1 needs 2, rounded up
    // to 4. Depth formats have no pitch and give 0.
    EXPECT_EQ(pitchOf(Format::A8R8G8B8, 3), 12u);
    EXPECT_EQ(pitchOf(Format::R8G8B8, 3), 12u);
    EXPECT_EQ(pitchOf(Format::R8G8B8, 4), 12u);
    EXPECT_EQ(pitchOf(Format::R5G6B5, 1), 4u);
    EXPECT_EQ(pitchOf(Format::A4R4G4B4, 6), 12u);
    EXPECT_EQ(pitchOf(Format::D16, 8), 0u);
}

TEST(FormatsTest, NarrowChannelsWidenByRepeatingTheirTopBits) {
    EXPECT_EQ(argbOf(Format::R5G6B5, 0xFFFF), 0xFFFFFFFFu);
    // The top bits are repeated to widen each channel. A five-bit 16 becomes 16 << 3 | 16 >> 2 =
    // 0x84. A six-bit 32 becomes 32 << 2 | 32 >> 4 = 0x82.
    EXPECT_EQ(argbOf(Format::R5G6B5, 0x8410), 0xFF848284u);  // 16, 32, 16
    EXPECT_EQ(argbOf(Format::X1R5G5B5, 0x0000), 0xFF000000u);
    EXPECT_EQ(argbOf(Format::A1R5G5B5, 0x7FFF), 0x00FFFFFFu);
    EXPECT_EQ(argbOf(Format::A1R5G5B5, 0x8000), 0xFF000000u);
    EXPECT_EQ(argbOf(Format::A4R4G4B4, 0x8421), 0x88442211u);
    EXPECT_EQ(argbOf(Format::X8R8G8B8, 0x00123456u), 0xFF123456u);
    EXPECT_EQ(argbOf(Format::A8R8G8B8, 0x00123456u), 0x00123456u);
    EXPECT_EQ(argbOf(Format::R8G8B8, 0xAA563412u), 0xFF563412u);
}

TEST(FormatsTest, KnowsWhichFormatsAreColourOrDepth) {
    for (Format f : {Format::R8G8B8, Format::A8R8G8B8, Format::X8R8G8B8, Format::R5G6B5, Format::X1R5G5B5,
                     Format::A1R5G5B5, Format::A4R4G4B4})
        EXPECT_TRUE(isColorFormat(f)) << static_cast<int>(f);
    for (Format f : {Format::D16, Format::D15S1, Format::D24X8, Format::D32, Format::D24S8, Format::D24X4S4})
        EXPECT_TRUE(isDepthFormat(f)) << static_cast<int>(f);
    EXPECT_FALSE(isColorFormat(Format::Unknown));
    // A value outside the Format enumerators has no info and gives null.
    EXPECT_EQ(formatInfo(static_cast<Format>(99)), nullptr);
}

}  // namespace
