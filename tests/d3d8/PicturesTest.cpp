// Pictures and batches through code 0: texture sizes, texel formats, the out-of-video-memory
// lines of a render target, back-buffer capture refusals and the batch's capacity rules.
#include <filesystem>
#include <memory>

#include "engine/core/KImageFormat.h"
#include "engine/render/KBatch.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/d3d8/KBatchD3D.h"
#include "engine/render/d3d8/KGraphicD3D.h"
#include "platform/d3d9/Texture.h"
#include "tests/d3d8/D3d8Fixture.h"
#include "tests/support/TestSupport.h"

namespace d3d8test {
namespace {

using PicturesTest = D3d8Test;

// createRendererGraphic returns the base type. The cast holds only because the fixture's window is
// the Direct3D 8 one, so this is called after create().
std::unique_ptr<KGraphicD3D> newPicture() { return std::unique_ptr<KGraphicD3D>(static_cast<KGraphicD3D*>(createRendererGraphic())); }

TEST_F(PicturesTest, TextureSizesAndLevels) {
    struct Case {
        int w, h;
        bool bSquareOnly, bMipmaps;
        uint32_t nWidth, nHeight, nLevels;
    };
    // Each side is rounded up to a power of two: 300 by 200 becomes 512 by 256, 40 becomes 64, and
    // 1 stays 1. A square-only adapter uses the larger side for both. The mipmapped cases also
    // come out square, with the level counts listed.
    const Case cases[] = {
        {300, 200, false, false, 512, 256, 1}, {300, 200, true, false, 512, 512, 1},
        {300, 200, false, true, 512, 512, 4},  {40, 40, false, false, 64, 64, 1},
        {1, 1, false, false, 1, 1, 1},         {1, 600, false, true, 1024, 1024, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.bSquareOnly ? " square only" : "")
                                        << (c.bMipmaps ? " mipmapped" : ""));
        // The adapter change only takes effect through the create() below, so every case builds
        // its own window.
        adapter_.squareTexturesOnly = c.bSquareOnly;
        ASSERT_TRUE(create());
        auto p = newPicture();
        p->setMipmapping(c.bMipmaps);
        const std::vector<uint32_t> pixels = positionPixels(c.w, c.h);
        ASSERT_TRUE(p->makePictureFromArray(pixels.data(), c.w, c.h, true, true, false, nullptr));
        d3d::Texture* lpTexture = p->getTexture(0);
        ASSERT_NE(lpTexture, nullptr);
        d3d::SurfaceDesc desc{};
        // Level 0's description gives the allocated texture size, which can be larger than the
        // picture.
        lpTexture->getLevelDesc(0, &desc);
        EXPECT_EQ(desc.width, c.nWidth);
        EXPECT_EQ(desc.height, c.nHeight);
        EXPECT_EQ(lpTexture->getLevelCount(), c.nLevels);
        // The picture is released while the window that made it still exists. window_ is then
        // cleared so that the next create() starts with no window.
        p.reset();
        delete window_;
        window_ = nullptr;
    }
}

// A thin mipmapped picture: every level is written inside its own size (AddressSanitizer
// sees any write past a level), and level 0 holds the picture.
TEST_F(PicturesTest, AThinMipmappedPictureStaysInsideItsLevels) {
    ASSERT_TRUE(create());
    auto p = newPicture();
    p->setMipmapping(true);
    const std::vector<uint32_t> pixels = positionPixels(1, 600);
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 1, 600, true, false, false, nullptr));
    d3d::Image level0;
    ASSERT_TRUE(device()->hooks().readBack(p->getTexture(0), 0, &level0));
    // Checks the first and last rows, because a one-pixel-wide picture 600 rows tall must land
    // intact in the 1024-square texture.
    EXPECT_EQ(level0.argb(0, 0), positionArgb(0, 0));
    EXPECT_EQ(level0.argb(0, 599), positionArgb(0, 599));
    clearTo(0xFF000000u);
    p->drawRegion(0, 0, 1, 600, 5, 5, false, false);
    // The picture is drawn at (5, 5), so its row 300 lands at screen row 305.
    EXPECT_EQ(pixel(5, 5 + 300), positionArgb(0, 300));
}

TEST_F(PicturesTest, TexelFormatsFollowTheAdapter) {
    struct Case {
        const char* what;
        bool bA8R8G8B8, bTrueColor, bAlpha, bOneBit;
        d3d::Format expected;
    };
    const Case cases[] = {
        {"true colour with alpha", true, true, true, false, d3d::Format::A8R8G8B8},
        {"true colour, opaque", true, true, false, false, d3d::Format::X8R8G8B8},
        {"true colour with alpha, no 32-bit alpha", false, true, true, false, d3d::Format::A4R4G4B4},
        {"16 bits with one-bit alpha", true, false, true, true, d3d::Format::A1R5G5B5},
        {"16 bits opaque", true, false, false, false, d3d::Format::R5G6B5},
    };
    const std::vector<uint32_t> pixels = positionPixels(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the adapter on every case so that an erase made in an earlier case does not carry
        // over.
        adapter_ = testAdapter();
        // Without A8R8G8B8 support, true colour with alpha falls back to A4R4G4B4, as the third
        // case expects.
        if (!c.bA8R8G8B8) std::erase(adapter_.textureFormats, d3d::Format::A8R8G8B8);
        ASSERT_TRUE(create());
        auto p = newPicture();
        p->setOneBitAlpha(c.bOneBit);
        ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 4, 4, c.bTrueColor, c.bAlpha, false, nullptr));
        EXPECT_EQ(p->getTextureFormat(0), static_cast<int>(c.expected));
        p.reset();
        delete window_;
        window_ = nullptr;
    }
}

TEST_F(PicturesTest, ARenderTargetOutOfVideoMemoryFlushesThenFails) {
    ASSERT_TRUE(create());
    device()->hooks().failVideoMemory(9);
    auto t = newPicture();
    EXPECT_FALSE(t->makeRenderTarget(300, 200, true, true, false));
    // The request is rounded as in the size test, so 300 by 200 shows up as 512 by 256.
    EXPECT_TRUE(testsupport::logHas("D3D8: out of VRAM for render target, size 512x256, pixel format 21, flushing"));
    EXPECT_TRUE(testsupport::logHas(
        "D3D8: CreateSurface (render target) returned 0x8876017C after flushing managed textures, size 512x256, "
        "pixel format 21, ERROR"));
    // With the failure hook turned off, the same picture object can make the target.
    device()->hooks().failVideoMemory(0);
    EXPECT_TRUE(t->makeRenderTarget(300, 200, true, true, false));
}

TEST_F(PicturesTest, SaveBackBufferRefusals) {
    ASSERT_TRUE(create());
    testsupport::TempDir dir;
    const std::string gif = (dir.path() / "shot.gif").string();
    // GIF is refused at encoding, and no file is left behind.
    EXPECT_FALSE(window_->saveBackBuffer(gif.c_str(), K_IMAGE_GIF, 0, 0));
    EXPECT_TRUE(testsupport::logHas("D3D8: failed to encode image in format 4 for saveBackBuffer"));
    EXPECT_FALSE(std::filesystem::exists(gif));
    const std::string missingFolder = (dir.path() / "no" / "such" / "shot.png").string();
    EXPECT_FALSE(window_->saveBackBuffer(missingFolder.c_str(), K_IMAGE_PNG, 0, 0));
    // A missing folder and a null path both fail. Only a valid PNG path writes a file.
    EXPECT_FALSE(window_->saveBackBuffer(nullptr, K_IMAGE_PNG, 0, 0));
    const std::string png = (dir.path() / "shot.png").string();
    EXPECT_TRUE(window_->saveBackBuffer(png.c_str(), K_IMAGE_PNG, 0, 0));
    EXPECT_TRUE(std::filesystem::exists(png));
}

// A batch holds whole primitives: a capacity below one refuses every add, and a full ring
// draws what it holds before taking more.
TEST_F(PicturesTest, BatchCapacityRules) {
    ASSERT_TRUE(create());
    const std::vector<uint32_t> pixels = positionPixels(64, 64);
    auto p = newPicture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 64, 64, true, false, false, nullptr));
    struct Case {
        int nVertices;
        bool bDrawn;
    };
    // Each region needs six vertices. With fewer than six no whole region fits, so nothing draws.
    // With six, the ring holds one region and is drawn when full before the second is taken, so
    // both regions show.
    const Case cases[] = {{0, false}, {3, false}, {5, false}, {6, true}, {12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nVertices << " vertices");
        std::unique_ptr<KBatch> batch(createRendererBatch());
        // Allocation succeeds even with zero vertices; the refusal only comes at add time.
        ASSERT_TRUE(batch->allocateVertices(c.nVertices, K_BATCH_DYNL));
        clearTo(0xFF000000u);
        batch->beginBatch(p.get());
        batch->addRegion(0, 0, 16, 16, 200, 200, false, false);
        batch->addRegion(16, 16, 32, 32, 300, 200, false, false);
        batch->endBatch();
        // The first region's source (0, 0) is drawn at (200, 200), so screen (205, 203) shows
        // source (5, 3). The second region's source (16, 16) is drawn at (300, 200), so screen
        // (305, 203) shows source (21, 19).
        EXPECT_EQ(pixel(205, 203) == positionArgb(5, 3), c.bDrawn);
        EXPECT_EQ(pixel(305, 203) == positionArgb(21, 19), c.bDrawn);
    }
    std::unique_ptr<KBatch> refused(createRendererBatch());
    // A negative quad count is refused.
    EXPECT_FALSE(refused->allocateQuads(-1));
}

}  // namespace
}  // namespace d3d8test
