// The texture fill: texel layouts of every format, the colour key (with its red and blue swap)
// and the bleeding of colour into fully transparent texels.
#include <cstring>

#include "tests/graphics/GraphicsFixture.h"
#include "tests/support/TestSupport.h"

namespace graphicstest {
namespace texture_fill_test {

const uint32_t kRed = rgba(255, 0, 0, 255), kGreen = rgba(0, 255, 0, 255), kBlue = rgba(0, 0, 255, 255);
const uint32_t kMagenta = rgba(255, 0, 255, 255), kWhite = rgba(255, 255, 255, 255);
const uint32_t kClear = rgba(0, 0, 0, 0);

class TextureFillTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        create();
    }
    // Raw texel of texture 0, level 0, in the texture's own layout.
    uint32_t raw(KGraphicD3D9& p, int x, int y) {
        d3d::Image image;
        EXPECT_TRUE(device()->hooks().readBack(p.getTexture(0), 0, &image));
        const uint32_t nBytes = image.format == d3d::Format::A8R8G8B8 || image.format == d3d::Format::X8R8G8B8 ? 4 : 2;
        uint32_t v = 0;
        std::memcpy(&v, image.row(static_cast<uint32_t>(y)) + x * nBytes, nBytes);
        return v;
    }
    std::unique_ptr<KGraphicD3D9> make(const std::vector<uint32_t>& pixels, int w, int h, bool bTrueColor = true,
                                       bool bAlpha = true, bool bOneBit = false, bool bKey = false, uint8_t kr = 0,
                                       uint8_t kg = 0, uint8_t kb = 0) {
        auto p = picture();
        p->setOneBitAlpha(bOneBit);
        p->setColorKey(bKey, kr, kg, kb);
        EXPECT_TRUE(p->makePictureFromArray(pixels.data(), w, h, bTrueColor, bAlpha, false, nullptr));
        return p;
    }
};

TEST_F(TextureFillTest, TransparentTexelsTakeANeighboursColour) {
    // Red above, blue below: the pixel below wins.
    auto column = make({kRed, rgba(9, 9, 9, 0), kBlue}, 1, 3);
    EXPECT_EQ(raw(*column, 0, 1), 0x000000FFu);
    // Only an opaque pixel to the left; the rightmost has no opaque neighbour and keeps its colour.
    auto row = make({kGreen, kClear, rgba(10, 20, 30, 0)}, 3, 1);
    EXPECT_EQ(raw(*row, 1, 0), 0x0000FF00u);
    EXPECT_EQ(raw(*row, 2, 0), 0x000A141Eu);
    // Order after "below": above, then the diagonals above, before left and right.
    auto square = make({kRed, kGreen, kClear,  //
                        kBlue, kClear, kWhite,  //
                        kClear, kClear, kClear},
                       3, 3);
    EXPECT_EQ(raw(*square, 1, 1), 0x0000FF00u);
}

// The texels a picture does not cover read as zeros, also where an earlier picture's texture
// had its memory: 4 by 4 opaque pixels, then 3 by 3 in a texture of the same size.
TEST_F(TextureFillTest, TexelsOutsideThePictureAreZero) {
    const std::vector<uint32_t> white(16, kWhite), red(9, kRed);
    auto full = make(white, 4, 4);
    EXPECT_EQ(raw(*full, 3, 3), 0xFFFFFFFFu);
    full.reset();
    for (const bool bAlpha : {true, false}) {
        auto narrow = make(red, 3, 3, true, bAlpha);
        d3d::Image image;
        ASSERT_TRUE(device()->hooks().readBack(narrow->getTexture(0), 0, &image));
        ASSERT_EQ(image.width, 4u);
        ASSERT_EQ(image.height, 4u);
        EXPECT_EQ(raw(*narrow, 2, 2) & 0xFFFFFFu, 0xFF0000u);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                // An X8 texel read back from OpenGL has its unused byte set.
                if (x >= 3 || y >= 3) {
                    EXPECT_EQ(raw(*narrow, x, y) & (bAlpha ? 0xFFFFFFFFu : 0xFFFFFFu), 0u) << x << "," << y;
                }
    }
}

// A new texture is written once, where the picture lies: one lock of the picture's rectangle
// that discards it, and no lock of the whole level to clear it first (the device hands a new
// texture out as zeros). A mipmapped one the same, level by level.
TEST_F(TextureFillTest, ANewTextureIsLockedOnlyWhereThePictureLies) {
    auto locks = [&] {
        std::vector<std::string> out;
        for (const d3d::RecordedCall& call : device()->hooks().recorder().calls())
            if (call.name == "Texture::lockRect") out.push_back(call.args);
        return out;
    };
    const std::vector<uint32_t> pixels(100 * 60, kRed);
    record(true);
    auto p = make(pixels, 100, 60);  // a 128 by 64 texture
    EXPECT_EQ(locks(), std::vector<std::string>{"0, (0 0 100 60), 1"});
    record(false);
    EXPECT_EQ(raw(*p, 99, 59), 0xFFFF0000u);
    EXPECT_EQ(raw(*p, 100, 10), 0u);
    EXPECT_EQ(raw(*p, 10, 60), 0u);
    EXPECT_EQ(raw(*p, 127, 63), 0u);

    auto mip = picture();
    mip->setMipmapping(true);
    const std::vector<uint32_t> square(100 * 100, kBlue);
    record(true);
    ASSERT_TRUE(mip->makePictureFromArray(square.data(), 100, 100, true, true, false, nullptr));
    EXPECT_EQ(locks(), (std::vector<std::string>{"0, (0 0 100 100), 1", "1, (0 0 50 50), 1"}));
    record(false);
    d3d::Image level1;
    ASSERT_TRUE(device()->hooks().readBack(mip->getTexture(0), 1, &level1));
    uint32_t v = 1;
    std::memcpy(&v, level1.row(63) + 63 * 4, 4);
    EXPECT_EQ(v, 0u);
}

TEST_F(TextureFillTest, ColourKeyMatchesWithRedAndBlueSwapped) {
    // Magenta is symmetric: keyed transparent, then bled from the white neighbour (the key is
    // not applied to neighbours, so a magenta neighbour would count).
    auto magenta = make({kWhite, kMagenta}, 2, 1, true, true, false, true, 255, 0, 255);
    EXPECT_EQ(raw(*magenta, 1, 0), 0x00FFFFFFu);
    EXPECT_EQ(raw(*magenta, 0, 0), 0xFFFFFFFFu);
    // The key (0, 0, 255) matches pure red pixels, not pure blue ones.
    auto swapped = make({kRed, kBlue}, 2, 1, true, true, false, true, 0, 0, 255);
    EXPECT_EQ(raw(*swapped, 0, 0) >> 24, 0u);
    EXPECT_EQ(raw(*swapped, 1, 0), 0xFF0000FFu);
    // An opaque true-colour texture takes the key in its alpha byte only, and bleeds nothing.
    auto opaque = make({kWhite, kMagenta}, 2, 1, true, false, false, true, 255, 0, 255);
    ASSERT_EQ(opaque->getTextureFormat(0), static_cast<int>(d3d::Format::X8R8G8B8));
    EXPECT_EQ(raw(*opaque, 1, 0), 0x00FF00FFu);
}

TEST_F(TextureFillTest, SixteenBitLayouts) {
    const uint32_t p = rgba(0xFF, 0x80, 0x08, 0x78);
    struct Case {
        const char* what;
        bool bAlpha, bOneBit;
        d3d::Format format;
        uint32_t nTexel;
    };
    const Case cases[] = {
        {"R5G6B5", false, false, d3d::Format::R5G6B5, 0xFC01u},
        {"A4R4G4B4", true, false, d3d::Format::A4R4G4B4, 0x7F80u},
        {"A1R5G5B5, alpha 120", true, true, d3d::Format::A1R5G5B5, 0x7E01u},
    };
    for (const Case& c : cases) {
        auto pic = make({p}, 1, 1, false, c.bAlpha, c.bOneBit);
        ASSERT_EQ(pic->getTextureFormat(0), static_cast<int>(c.format)) << c.what;
        EXPECT_EQ(raw(*pic, 0, 0), c.nTexel) << c.what;
    }
    // One-bit alpha from the top bit: 128 sets it, 127 does not.
    auto oneBit = make({rgba(0, 0, 0, 128), rgba(0, 0, 0, 127)}, 2, 1, false, true, true);
    EXPECT_EQ(raw(*oneBit, 0, 0) >> 15, 1u);
    EXPECT_EQ(raw(*oneBit, 1, 0) >> 15, 0u);
}

TEST_F(TextureFillTest, MaskGreenIsTheOpacity) {
    const std::vector<uint8_t> colour = encodePicture({kRed, kGreen, kBlue, kWhite}, 1, 4, false);
    const std::vector<uint8_t> mask =
        encodePicture({rgba(0, 255, 0, 255), rgba(0, 0, 0, 255), rgba(0, 90, 0, 255), rgba(0, 255, 0, 255)}, 1, 4,
                      false);
    auto p = picture();
    p->setColorKey(true, 255, 255, 255);  // white is keyed whatever its mask says
    ASSERT_TRUE(p->loadPictureWithMaskFromMemory("c.png", colour.data(), static_cast<int>(colour.size()), "m.png",
                                                 mask.data(), static_cast<int>(mask.size()), true, false, K_LOAD_FULL,
                                                 nullptr));
    ASSERT_EQ(p->getTextureFormat(0), static_cast<int>(d3d::Format::A8R8G8B8));
    EXPECT_EQ(raw(*p, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(raw(*p, 0, 1), 0x000000FFu);  // mask 0: bled from blue below
    EXPECT_EQ(raw(*p, 0, 2), 0x5A0000FFu);
    EXPECT_EQ(raw(*p, 0, 3) >> 24, 0u);
}

TEST_F(TextureFillTest, TileEdgeTexelsBleedFromOutsideTheTile) {
    std::vector<uint32_t> pixels(1024 * 768, kClear);
    pixels[100 * 1024 + 511] = kGreen;
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 1024, 768, true, true, true, nullptr));
    ASSERT_EQ(p->getTextureCount(), 4);
    EXPECT_EQ(texel(*p, 1, 0, 100), 0x0000FF00u);  // picture column 512 lives in texture 1
}

TEST_F(TextureFillTest, FailuresAreLogged) {
    auto p = make({kRed}, 1, 1, false, false);  // R5G6B5
    const uint32_t pixels[1] = {kRed}, mask[1] = {kWhite};
    p->preparePixelsWithMask(pixels, mask, 1, 1, p->getTexture(0), 0, 0, 1, 1, 0, 0, 0);
    EXPECT_TRUE(testsupport::logHas("D3D9: unsupported texture format 23 for preparePixelsWithMask, ERROR"));
    p->preparePixels(pixels, 1, 1, p->getTexture(0), 0, 0, 1, 1, 0, 0, 3);
    EXPECT_TRUE(testsupport::logContains("D3D9: GetLevelDesc returned 0x"));
    EXPECT_TRUE(testsupport::logContains(" for preparePixels, ERROR"));
    // A rectangle reaching past the picture or the texture is cut, not written past.
    p->preparePixels(pixels, 1, 1, p->getTexture(0), -5, -5, 10, 10, -3, 2, 0);
    EXPECT_EQ(raw(*p, 0, 0), 0xF800u);
}

}  // namespace texture_fill_test
}  // namespace graphicstest
