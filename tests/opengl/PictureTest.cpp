// Pictures through code 1: texture kinds and sizes, tiles, mipmap levels and their filters,
// the colour key and bleeding, loads on a loader thread, refreshes and refusals.
#include <GL/gl.h>
#include <GL/glext.h>

#include <thread>

#include "engine/core/KImageBuffer.h"
#include "tests/opengl/OpenGLFixture.h"
#include "tests/support/TestSupport.h"

namespace opengltest {
namespace {

// Targets as TextureShape stores them.
constexpr int k2D = GL_TEXTURE_2D, kRect = GL_TEXTURE_RECTANGLE_NV;

std::vector<uint8_t> encodePng(const std::vector<uint32_t>& pixels, int w, int h) {
    KImageBuffer image;
    // The copy is handed to the image buffer and is not freed here. The encoded bytes are copied
    // out and then freed.
    auto* lpCopy = new uint32_t[pixels.size()];
    std::copy(pixels.begin(), pixels.end(), lpCopy);
    image.setPixels(static_cast<uint32_t>(w), static_cast<uint32_t>(h), true, lpCopy);
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    EXPECT_TRUE(image.encode(K_IMAGE_PNG, lpData, nSize, 94));
    std::vector<uint8_t> out(lpData, lpData + nSize);
    delete[] lpData;
    return out;
}

// Picture tests that rebuild the window on a driver with or without rectangle textures.
class PictureTest : public OpenGLTest {
protected:
    // A fresh window on a driver with or without rectangle textures.
    void recreate(bool bRectangles) {
        delete window_;
        window_ = nullptr;
        config_ = pinnedDriver();
        // Without GL_NV_texture_rectangle in the list, the window must report no non-square
        // texture support, which the assertion below checks.
        if (!bRectangles) config_.extensions = "GL_ARB_multitexture GL_EXT_swap_control GL_ARB_vertex_buffer_object";
        ASSERT_TRUE(create());
        ASSERT_EQ(window_->supportsNonSquareTextures(), bRectangles);
    }
    // Reads a parameter of slot 0's texture. Unlike withTexture, it does not restore the earlier
    // binding: it calls unbindTexture and leaves the target bound to 0.
    GLint parameter(KGraphicGL& p, GLenum name) {
        GLint value = 0;
        glBindTexture(static_cast<GLenum>(p.getTextureTarget(0)), static_cast<GLuint>(p.getTextureName(0)));
        glGetTexParameteriv(static_cast<GLenum>(p.getTextureTarget(0)), name, &value);
        KGraphicGL::unbindTexture();
        glBindTexture(static_cast<GLenum>(p.getTextureTarget(0)), 0);
        return value;
    }
};

TEST_F(PictureTest, TextureKindsAndSizes) {
    struct Case {
        int w, h;
        bool bRectangles, bMipmaps;
        TextureShape expected;
    };
    // With 300x200 and no rectangles, the texture is the 512 square in 2D. With rectangles, each
    // side is rounded up on its own to 512x256, a rectangle. Mipmapping forces a 2D square of 512
    // with 10 levels, 512 down to 1. A 256 square is already a power of two and stays 2D. 33x5
    // becomes a 64x8 rectangle. 1x1 mipmapped has only one level.
    const Case cases[] = {
        {300, 200, false, false, {k2D, 512, 512, 1}}, {300, 200, true, false, {kRect, 512, 256, 1}},
        {300, 200, true, true, {k2D, 512, 512, 10}},  {256, 256, true, false, {k2D, 256, 256, 1}},
        {33, 5, true, false, {kRect, 64, 8, 1}},      {1, 1, false, true, {k2D, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        recreate(c.bRectangles);
        const std::vector<uint32_t> pixels = positionPicture(c.w, c.h);
        auto p = picture();
        p->setMipmapping(c.bMipmaps);
        ASSERT_TRUE(p->makePictureFromArray(pixels.data(), c.w, c.h, true, true, false, nullptr));
        EXPECT_EQ(shapeOf(*p), c.expected) << c.w << "x" << c.h << " rectangles " << c.bRectangles;
        // Rectangle textures are addressed in texels, so the divisor is 1. A 2D texture divides by
        // its width, for example 512.
        EXPECT_EQ(p->getTexCoordDivisorU(), c.expected.target == kRect ? 1.0f : float(c.expected.width));
        EXPECT_EQ(p->getInternalFormat(0), GL_RGBA8);
        // Only the picture's own w by h corner of level 0 is compared, not the padding beyond it.
        EXPECT_EQ(mismatches(texels(*p), 0, 0, c.w, c.h), 0);
    }
}

TEST_F(PictureTest, AScreenPictureTakesTheFixedLayout) {
    recreate(false);
    const std::vector<uint32_t> pixels = positionPicture(1024, 768);
    auto p = pictureFrom(pixels, 1024, 768, false, true);
    EXPECT_TRUE(p->isTiled());
    ASSERT_EQ(p->getTextureCount(), 4);
    // Even without rectangles, 1024x768 is split into four 512 squares. The lower two are only
    // partly covered, by rows 512 to 767.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(shapeOf(*p, t), (TextureShape{k2D, 512, 512, 1})) << t;
    // The picture was made without alpha, so the texture stores RGB.
    EXPECT_EQ(p->getInternalFormat(0), GL_RGB8);
    clearTo(kBlack);
    p->drawRegion(0, 0, 1024, 768, 0, 0, false, false);
    EXPECT_EQ(mismatches(readBack(), 0, 0, 1024, 768), 0);
}

TEST_F(PictureTest, CallerTileTables) {
    recreate(true);
    const std::vector<uint32_t> pixels = positionPicture(200, 100);
    // Two tiles of one texture side by side, and one in a texture of its own.
    const KPictureTile tiles[] = {{0, 0, 100, 50, 0, 0, 0}, {100, 0, 200, 50, 0, 0, 50}, {0, 50, 200, 100, 1, 0, 0}, {}};
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 200, 100, true, false, true, tiles));
    EXPECT_EQ(p->getTileCount(), 3);
    ASSERT_EQ(p->getTextureCount(), 2);
    // Texture 0 holds two 100 by 50 tiles, 100 by 100 in all, rounded up to a 128 square in 2D.
    // Texture 1 holds one 200 by 50 tile, rounded up to 256 by 64 and so a rectangle.
    EXPECT_EQ(shapeOf(*p, 0), (TextureShape{k2D, 128, 128, 1}));
    EXPECT_EQ(shapeOf(*p, 1), (TextureShape{kRect, 256, 64, 1}));
    clearTo(kBlack);
    p->drawRegion(0, 0, 200, 100, 30, 40, false, false);
    EXPECT_EQ(mismatches(readBack(), 30, 40, 200, 100), 0);

    // An empty first record: no textures. A texture slot that does not exist: refused.
    const KPictureTile empty[] = {{5, 0, 5, 10, 0, 0, 0}};
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 200, 100, true, false, true, empty));
    EXPECT_EQ(p->getTextureCount(), 0);
    const KPictureTile outside[] = {{0, 0, 10, 10, 9, 0, 0}, {}};
    // The call still reports success, but the bad slot leaves the picture with no textures.
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 200, 100, true, false, true, outside));
    EXPECT_EQ(p->getTextureCount(), 0);
    EXPECT_TRUE(testsupport::logHas("OpenGL: tile 0 uses texture 9, outside 0 to 7, ERROR"));
}

// A texture without its mipmap chain samples level 0 under a mipmap filter, instead of
// drawing white; one with the chain uses it.
TEST_F(PictureTest, APictureMipmappedAfterLoadingDrawsTextured) {
    recreate(true);
    const std::vector<uint32_t> red(64 * 64, rgba(255, 0, 0, 255));
    auto p = pictureFrom(red, 64, 64, false);
    EXPECT_EQ(shapeOf(*p).levels, 1);
    p->setMipmapping(true);
    // getFilter already reports the mipmap filter, while the texture itself keeps GL_LINEAR, as
    // checked below.
    EXPECT_EQ(p->getFilter(), GL_LINEAR_MIPMAP_NEAREST);
    clearTo(kBlack);
    p->drawRegion(0, 0, 64, 64, 10, 10, false, false);
    // At a scale of 0.25, the 64 square shrinks to 16 about its centre, so it covers (124, 34) to
    // (140, 50) around the point (132, 42) checked below.
    p->drawRegionRotated(0, 0, 64, 64, 100, 10, 0, 0.25f, false, false, 0, 0);
    const wgl::testing::Image screen = readBack();
    EXPECT_EQ(screen.argb(40, 40), 0xFFFF0000u);
    EXPECT_EQ(screen.argb(132, 42), 0xFFFF0000u);
    EXPECT_EQ(parameter(*p, GL_TEXTURE_MIN_FILTER), GL_LINEAR);

    // Uploaded again with mipmapping on: the chain, and the filter with it.
    ASSERT_TRUE(p->makePictureFromArray(red.data(), 64, 64, true, false, false, nullptr));
    // A 64 square uploaded with mipmaps gets 7 levels: 64, 32, 16, 8, 4, 2 and 1.
    EXPECT_EQ(shapeOf(*p).levels, 7);
    p->drawRegionRotated(0, 0, 64, 64, 100, 10, 0, 0.25f, false, false, 0, 0);
    EXPECT_EQ(readBack().argb(132, 42), 0xFFFF0000u);
    EXPECT_EQ(parameter(*p, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(parameter(*p, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

// The chain halves to one pixel a side and cuts each copy to its level, down to 1 by 1; a
// refresh brings every level the new pixels.
TEST_F(PictureTest, MipmappedThinPictures) {
    recreate(true);
    struct Case {
        int w, h, nSide;
    };
    for (const Case& c : {Case{1000, 1, 1024}, Case{1, 700, 1024}, Case{300, 3, 512}, Case{2, 2, 2}}) {
        std::vector<uint32_t> pixels(static_cast<size_t>(c.w) * c.h, rgba(0, 200, 0, 255));
        auto p = picture();
        p->setMipmapping(true);
        ASSERT_TRUE(p->makePictureFromArray(pixels.data(), c.w, c.h, true, true, false, nullptr));
        const TextureShape shape = shapeOf(*p);
        int nLevels = 1;
        // For example, 1024 halves ten times to reach 1, giving 11 levels. 512 gives 10 and 2
        // gives 2.
        for (int s = c.nSide; s > 1; s /= 2) ++nLevels;
        EXPECT_EQ(shape, (TextureShape{k2D, c.nSide, c.nSide, nLevels})) << c.w << "x" << c.h;
        const wgl::testing::Image last = texels(*p, 0, nLevels - 1);
        ASSERT_EQ(last.width, 1);
        EXPECT_EQ(last.rgba(0, 0) & 0xFF00FF00u, rgba(0, 200, 0, 255)) << c.w << "x" << c.h;

        std::fill(pixels.begin(), pixels.end(), rgba(0, 0, 250, 255));
        // The refresh reads the same pixel buffer again, and the last level changes from the green
        // to the blue.
        p->refreshPictureFromArray();
        EXPECT_EQ(texels(*p, 0, nLevels - 1).rgba(0, 0) & 0x00FF0000u, 250u << 16) << c.w << "x" << c.h;
        clearTo(kBlack);
        // The draw runs at a tenth of the size, where the small levels are sampled. There is no
        // check on the result.
        p->drawRegionRotated(0, 0, float(c.w), float(c.h), 0, 0, 0, 0.1f, false, false, 0, 0);
    }
}

TEST_F(PictureTest, AnArrayPictureRefreshedShowsTheNewPixelsWithTheSameTiles) {
    recreate(false);
    std::vector<uint32_t> pixels = positionPicture(100, 60);
    const KPictureTile tiles[] = {{0, 0, 100, 30, 0, 0, 0}, {0, 30, 100, 60, 1, 0, 0}, {}};
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 100, 60, true, false, true, tiles));
    const std::vector<uint32_t> other = positionPicture(200, 200);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) pixels[size_t(y) * 100 + x] = other[size_t(y + 100) * 200 + x + 50];
    p->refreshPictureFromArray();
    EXPECT_EQ(p->getTileCount(), 2);
    EXPECT_EQ(p->getTextureCount(), 2);
    clearTo(kBlack);
    p->drawRegion(0, 0, 100, 60, 0, 0, false, false);
    EXPECT_EQ(mismatches(readBack(), 0, 0, 100, 60, 50, 100), 0);
}

TEST_F(PictureTest, ColourKeyAndBleeding) {
    recreate(true);
    auto p = picture();
    const uint32_t kOpaqueRed = rgba(255, 0, 0, 255), kOpaqueBlue = rgba(0, 0, 255, 255);
    const uint32_t kClear = rgba(9, 9, 9, 0), kKeyed = rgba(10, 20, 30, 255);
    // A column: blue, transparent, red; beside it a keyed pixel over an opaque one.
    const uint32_t source[] = {kOpaqueBlue, kKeyed, kClear, kOpaqueRed, kOpaqueRed, kOpaqueRed};
    uint32_t dest[6] = {};
    p->setColorKey(true, 30, 20, 10);  // matches the pixel whose red is 10 and blue 30

    p->makePictureFromArray(source, 2, 3, true, true, false, nullptr);
    p->preparePixels(source, 2, 3, dest, 2, 3, 0, 0, 2, 3, 0, 0);
    // Transparent pixels take the colour of the first opaque neighbour (below first), alpha 0.
    EXPECT_EQ(dest[1], rgba(255, 0, 0, 0));
    EXPECT_EQ(dest[2], rgba(255, 0, 0, 0));
    // Opaque pixels that match no key pass through unchanged.
    EXPECT_EQ(dest[0], kOpaqueBlue);
    // Without alpha the rows are copied as they are, key and all.
    p->makePictureFromArray(source, 2, 3, true, false, false, nullptr);
    p->preparePixels(source, 2, 3, dest, 2, 3, 0, 0, 2, 3, 0, 0);
    EXPECT_TRUE(std::equal(dest, dest + 6, source));
    // A copy is cut to the destination.
    uint32_t small[2] = {};
    // As the check shows, the 1 by 2 destination takes source (0, 0) in its second row. Anything
    // beyond one column and two rows is dropped.
    p->preparePixels(source, 2, 3, small, 1, 2, 0, 0, 2, 3, 0, 1);
    EXPECT_EQ(small[1], kOpaqueBlue);

    // With a mask, the opacity is the mask's green, and bleeding follows the mask.
    const uint32_t mask[] = {rgba(0, 255, 0, 0), rgba(0, 0, 0, 255), rgba(0, 0, 0, 255),
                             rgba(0, 128, 0, 0), rgba(0, 255, 0, 0), rgba(0, 255, 0, 0)};
    // The key is turned off so that only the mask sets opacity.
    p->setColorKey(false, 0, 0, 0);
    p->preparePixelsWithMask(source, mask, 2, 3, dest, 2, 3, 0, 0, 2, 3, 0, 0);
    // Mask green 255 gives alpha 255, and the colour's own alpha is replaced.
    EXPECT_EQ(dest[0], (kOpaqueBlue & 0xFFFFFFu) | 255u << 24);
    EXPECT_EQ(dest[1], rgba(255, 0, 0, 0));  // below it: the red pixel of mask green 255
    // Mask green 128 gives alpha 128 over the red colour.
    EXPECT_EQ(dest[3], (kOpaqueRed & 0xFFFFFFu) | 128u << 24);
}

TEST_F(PictureTest, DecodedOnALoaderThreadUploadedOnTheMainThread) {
    recreate(true);
    const std::vector<uint32_t> pixels = positionPicture(40, 30);
    const std::vector<uint8_t> png = encodePng(pixels, 40, 30);
    auto p = picture();
    bool bDecoded = false;
    std::thread loader([&] {
        bDecoded = p->loadPictureFromMemory("picture.png", png.data(), int(png.size()), true, true, false,
                                            K_LOAD_DECODE_ONLY, nullptr);
        // Uploads need the window's thread.
        EXPECT_FALSE(p->loadPictureFromMemory("picture.png", nullptr, 0, true, true, false, K_LOAD_UPLOAD_ONLY, nullptr));
    });
    loader.join();
    ASSERT_TRUE(bDecoded);
    // The decode alone sets the size, 40 wide, but makes no textures.
    EXPECT_EQ(p->getTextureCount(), 0);
    EXPECT_EQ(p->getWidth(), 40.0f);
    EXPECT_TRUE(testsupport::logHas("OpenGL: picture upload refused off the main thread, ERROR"));
    // On the main thread, the decoded pixels upload once and are then used up.
    ASSERT_TRUE(p->loadPictureFromMemory("picture.png", nullptr, 0, true, true, false, K_LOAD_UPLOAD_ONLY, nullptr));
    // Nothing decoded is left to upload a second time.
    EXPECT_FALSE(p->loadPictureFromMemory("picture.png", nullptr, 0, true, true, false, K_LOAD_UPLOAD_ONLY, nullptr));
    clearTo(kBlack);
    p->drawRegion(0, 0, 40, 30, 3, 4, false, false);
    EXPECT_EQ(mismatches(readBack(), 3, 4, 40, 30), 0);
    // A load mode value of 3 is refused.
    EXPECT_FALSE(p->loadPictureFromMemory("picture.png", png.data(), int(png.size()), true, true, false, 3, nullptr));
}

TEST_F(PictureTest, MasksAndTheirRefusal) {
    recreate(true);
    const std::vector<uint32_t> colour = positionPicture(8, 8);
    std::vector<uint32_t> maskPixels(64, rgba(0, 255, 0, 255));
    // The one black mask pixel at (0, 0) makes that texel fully transparent. All the other texels
    // stay opaque.
    maskPixels[0] = rgba(0, 0, 0, 255);
    const std::vector<uint8_t> png = encodePng(colour, 8, 8), mask = encodePng(maskPixels, 8, 8);
    const std::vector<uint8_t> other = encodePng(positionPicture(4, 4), 4, 4);
    auto p = picture();
    ASSERT_TRUE(p->loadPictureWithMaskFromMemory("c.png", png.data(), int(png.size()), "m.png", mask.data(),
                                                 int(mask.size()), true, false, K_LOAD_FULL, nullptr));
    const wgl::testing::Image level = texels(*p);
    EXPECT_EQ(level.rgba(0, 0) >> 24, 0u);
    EXPECT_EQ(level.rgba(1, 0) >> 24, 255u);
    // A 4 by 4 mask for an 8 by 8 colour picture is refused, and the sizes are logged.
    EXPECT_FALSE(p->loadPictureWithMaskFromMemory("c.png", png.data(), int(png.size()), "m.png", other.data(),
                                                  int(other.size()), true, false, K_LOAD_FULL, nullptr));
    EXPECT_TRUE(testsupport::logHas("OpenGL: mask picture is 4x4, colour picture is 8x8, ERROR"));
}

TEST_F(PictureTest, FiltersAndWrapReachTheTextureAtItsNextDraw) {
    recreate(true);
    const std::vector<uint32_t> pixels = positionPicture(16, 16);
    auto p = pictureFrom(pixels, 16, 16, false);
    p->setTextureFilter(true);
    p->setWrapMode(K_WRAP_REPEAT);
    p->drawRegion(0, 0, 16, 16, 0, 0, false, false);
    EXPECT_EQ(parameter(*p, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(*p, GL_TEXTURE_WRAP_S), GL_REPEAT);
    // The texture keeps GL_REPEAT on both S and T after this value, as the next draw shows.
    p->setWrapMode(7);  // kept, sent again
    p->setTextureFilter(false);
    p->drawRegion(0, 0, 16, 16, 0, 0, false, false);
    EXPECT_EQ(parameter(*p, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(parameter(*p, GL_TEXTURE_WRAP_T), GL_REPEAT);
}

TEST_F(PictureTest, UploadsWithoutAWindowAreRefused) {
    recreate(true);
    auto p = picture();
    delete window_;
    window_ = nullptr;
    const std::vector<uint32_t> pixels = positionPicture(4, 4);
    // Once the window is deleted, uploads are refused and logged.
    EXPECT_FALSE(p->makePictureFromArray(pixels.data(), 4, 4, true, true, false, nullptr));
    EXPECT_TRUE(testsupport::logHas("OpenGL: no window to upload a picture to, ERROR"));
    // Null pixels with no window are refused as well.
    EXPECT_FALSE(p->makePictureFromArray(nullptr, 4, 4, true, true, false, nullptr));
}

}  // namespace
}  // namespace opengltest
