/*
 * Tests KVideoConverter's conversion of small flat-colour YCbCr planes into packed 32-bit pixels.
 * The cases cover studio-range colours, alpha when a frame is masked, mask luma becoming alpha
 * through a table, chroma reads for the 4:2:0, 4:2:2 and 4:4:4 layouts, window offsets, and
 * refusal of windows the planes do not cover. Each test builds a Planes, may change samples or
 * picture fields, then calls convertFrame or convertMaskFrame into a pixel array sized for the
 * window. It reads the results back with unpack, which takes red from the low byte and alpha from
 * the top byte.
 */
#include "engine/media/KVideoConverter.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/video/VideoTestSupport.h"

using videotest::near;
using videotest::unpack;

namespace {

// Planes of one size filled with one colour, in the given chroma layout.
struct Planes {
    std::vector<uint8_t> data[3];
    KVideoPicture picture;

    // Chroma planes are the luma size shifted right by shiftX and shiftY, so 4x2 with shifts 1,1
    // gives 2x1 chroma planes. The stride equals the plane width, so rows carry no padding.
    // picture points into this object's own vectors, so it is valid only while this Planes lives.
    Planes(int width, int height, int shiftX, int shiftY, uint8_t y, uint8_t cb, uint8_t cr) {
        const uint8_t values[3] = {y, cb, cr};
        for (int i = 0; i < 3; i++) {
            int w = width >> (i ? shiftX : 0), h = height >> (i ? shiftY : 0);
            data[i].assign(size_t(w) * h, values[i]);
            picture.lpPlane[i] = data[i].data();
            picture.nStride[i] = picture.nPlaneWidth[i] = w;
            picture.nPlaneHeight[i] = h;
        }
        picture.nWidth = width;
        picture.nHeight = height;
        picture.nChromaShiftX = shiftX;
        picture.nChromaShiftY = shiftY;
    }
    // Row-major index y * stride + x into one plane, with no bounds check.
    uint8_t& at(int plane, int x, int y) { return data[plane][size_t(y) * picture.nStride[plane] + x]; }
};

TEST(KVideoConverterTest, StudioRangeColoursWithinTwo) {
    const struct {
        uint8_t y, cb, cr;
        int r, g, b;
    } cases[] = {
        {235, 128, 128, 255, 255, 255}, {126, 128, 128, 128, 128, 128}, {81, 90, 240, 254, 0, 0},
        {16, 128, 128, 0, 0, 0},        {145, 54, 34, 0, 255, 1},       {41, 240, 110, 0, 0, 255},
        {255, 255, 255, 255, 125, 255}, {0, 0, 0, 0, 135, 0},
    };
    // Most cases use studio range, luma 16..235 and chroma 16..240. The last two push every
    // component past that range, and the expected values check what the converter gives there.
    // near allows 2 per channel by default.
    for (const auto& c : cases) {
        Planes planes(4, 2, 1, 1, c.y, c.cb, c.cr);
        // A 4x2 picture gives 8 output pixels.
        uint32_t pixels[8];
        ASSERT_TRUE(KVideoConverter::convertFrame(planes.picture, pixels, false));
        for (uint32_t p : pixels) {
            auto rgba = unpack(p);
            EXPECT_TRUE(near(rgba, c.r, c.g, c.b)) << int(c.y) << "," << int(c.cb) << "," << int(c.cr) << " gave "
                                                   << rgba.r << "," << rgba.g << "," << rgba.b;
            // An unmasked frame is written fully opaque.
            EXPECT_EQ(rgba.a, 255);
        }
    }
}

TEST(KVideoConverterTest, MaskedFramesLeaveAlphaToTheMask) {
    Planes planes(2, 2, 1, 1, 235, 128, 128);
    uint32_t pixels[4];
    ASSERT_TRUE(KVideoConverter::convertFrame(planes.picture, pixels, true));
    // With the masked flag set, the alpha byte stays 0 for the mask conversion to fill, so studio
    // white comes out as 0x00FFFFFF.
    EXPECT_EQ(pixels[0], 0x00FFFFFFu);
}

TEST(KVideoConverterTest, MaskLumaBecomesAlpha) {
    uint32_t table[256];
    KVideoConverter::buildAlphaTable(table);
    // The table places byte i in the alpha byte with the colour bits zero, yet luma 16 and 235
    // still give 0 and 255 below. So convertMaskFrame expands studio-range luma before using the
    // table.
    for (int i = 0; i < 256; i++) ASSERT_EQ(table[i], uint32_t(i) << 24);
    const struct {
        uint8_t y;
        int alpha;
    } cases[] = {{16, 0}, {235, 255}, {126, 128}};
    for (const auto& c : cases) {
        Planes planes(2, 2, 1, 1, c.y, 128, 128);
        uint32_t pixels[4];
        ASSERT_TRUE(KVideoConverter::convertMaskFrame(planes.picture, pixels, table));
        EXPECT_NEAR(int(pixels[3] >> 24), c.alpha, 2) << int(c.y);
        // convertMaskFrame writes only alpha, and the colour bits stay zero.
        EXPECT_EQ(pixels[3] & 0xFFFFFFu, 0u);
    }
}

// The right and bottom halves carry other chroma; each layout must read its own sample.
TEST(KVideoConverterTest, EachChromaLayoutReadsItsOwnSamples) {
    const struct {
        int shiftX, shiftY;
    } layouts[] = {{1, 1}, {1, 0}, {0, 0}};
    for (const auto& layout : layouts) {
        Planes planes(8, 8, layout.shiftX, layout.shiftY, 81, 90, 240);  // red
        for (int y = 0; y < planes.picture.nPlaneHeight[1]; y++)
            for (int x = 0; x < planes.picture.nPlaneWidth[1]; x++)
                if ((x << layout.shiftX) >= 4 || (y << layout.shiftY) >= 4) planes.at(1, x, y) = 240, planes.at(2, x, y) = 110;
        uint32_t pixels[64];
        ASSERT_TRUE(KVideoConverter::convertFrame(planes.picture, pixels, false));
        for (int y = 0; y < 8; y++) {
            for (int x = 0; x < 8; x++) {
                auto c = unpack(pixels[y * 8 + x]);
                // Only the top-left 4x4 quarter should stay red.
                bool red = x < 4 && y < 4;
                EXPECT_EQ(c.r > 200, red) << layout.shiftX << layout.shiftY << " at " << x << "," << y;
                EXPECT_EQ(c.b > 100, !red) << layout.shiftX << layout.shiftY << " at " << x << "," << y;
            }
        }
    }
}

TEST(KVideoConverterTest, WindowOffsetsSelectTheDisplayedArea) {
    Planes planes(16, 16, 1, 1, 16, 128, 128);
    // A 4x4 block of studio white at columns 6..9 and rows 4..7 sits in a black frame.
    for (int y = 4; y < 8; y++)
        for (int x = 6; x < 10; x++) planes.at(0, x, y) = 235;
    planes.picture.nX = 6;
    planes.picture.nY = 4;
    // The window at (6,4), 4x4, covers exactly the white block, so every output pixel must be
    // opaque white.
    planes.picture.nWidth = planes.picture.nHeight = 4;
    uint32_t pixels[16];
    ASSERT_TRUE(KVideoConverter::convertFrame(planes.picture, pixels, false));
    for (uint32_t p : pixels) EXPECT_EQ(p, 0xFFFFFFFFu);
}

TEST(KVideoConverterTest, RefusesWindowsTheirPlanesDoNotCover) {
    Planes planes(8, 8, 1, 1, 16, 128, 128);
    // The buffer is zeroed and bigger than any window; pixels[0] is checked at the end to show
    // that refused calls wrote nothing.
    uint32_t pixels[128] = {};
    KVideoPicture wide = planes.picture;
    // Nine columns exceed the 8-wide planes.
    wide.nWidth = 9;
    KVideoPicture shifted = planes.picture;
    // Starting at row 1, eight rows run past the last plane row.
    shifted.nY = 1;
    KVideoPicture smallChroma = planes.picture;
    smallChroma.nChromaShiftX = 0;  // full-width chroma expected from half-width planes
    for (const KVideoPicture* p : {&wide, &shifted, &smallChroma}) {
        EXPECT_FALSE(KVideoConverter::convertFrame(*p, pixels, false));
        // pixels doubles as the alpha table argument here.
        EXPECT_FALSE(KVideoConverter::convertMaskFrame(*p, pixels, pixels));
    }
    EXPECT_EQ(pixels[0], 0u);
}

}  // namespace
