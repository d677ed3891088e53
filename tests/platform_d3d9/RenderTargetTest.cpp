// Render targets, read-back to system memory, texture memory layout and 16-bit formats.
#include "D3d9Fixture.h"

#include <cstring>

#include "platform/d3d9/Formats.h"

namespace d3d9test {
namespace {

class RenderTargetTest : public D3d9SceneTest {
protected:
    Texture* makeTarget(uint32_t width, uint32_t height, Format format = Format::A8R8G8B8) {
        Texture* target = nullptr;
        EXPECT_EQ(
            device_->createTexture(width, height, 1, kUsageRenderTarget, format, Pool::Default, &target),
            kOk);
        if (target) owned_.push_back(target);
        return target;
    }
    Texture* makeSystemTexture(uint32_t width, uint32_t height, Format format) {
        Texture* texture = nullptr;
        EXPECT_EQ(device_->createTexture(width, height, 1, 0, format, Pool::SystemMem, &texture), kOk);
        if (texture) owned_.push_back(texture);
        return texture;
    }
    // Back to the back buffer as the target, with the 2D view over it.
    void drawIntoTheBackBuffer() {
        Surface* back = nullptr;
        ASSERT_EQ(device_->getBackBuffer(0, 0, BackBufferType::Mono, &back), kOk);
        ASSERT_EQ(device_->setRenderTarget(0, back), kOk);
        back->release();
        set2DView();
    }
};

TEST_F(RenderTargetTest, TargetRowZeroIsTheTopAndDrawsBackTheSameWayUp) {
    Texture* target = makeTarget(64, 32);
    ASSERT_EQ(device_->setRenderTarget(0, target->levelSurface(0)), kOk);
    Viewport vp;
    ASSERT_EQ(device_->getViewport(&vp), kOk);
    EXPECT_EQ(vp.width, 64u);  // setting a target resets the viewport to it
    EXPECT_EQ(vp.height, 32u);
    set2DView(64, 32);
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0x00000000u, 1.0f, 0), kOk);
    drawQuad(quad2D(0, 0, 64, 4, 0xFFFF0000u));    // top band
    drawQuad(quad2D(0, 28, 64, 32, 0xFF0000FFu));  // bottom band
    Image image;
    ASSERT_TRUE(device_->hooks().readBack(target, 0, &image));
    EXPECT_EQ(image.argb(10, 0), 0xFFFF0000u);
    EXPECT_EQ(image.argb(10, 3), 0xFFFF0000u);
    EXPECT_EQ(image.argb(10, 4), 0x00000000u);
    EXPECT_EQ(image.argb(10, 31), 0xFF0000FFu);

    drawIntoTheBackBuffer();
    device_->setTexture(0, target);
    drawQuad(quad2D(-0.5f, -0.5f, 63.5f, 31.5f, 0xFFFFFFFFu));
    EXPECT_EQ(pixel(10, 0), 0xFFFF0000u);
    EXPECT_EQ(pixel(10, 31), 0xFF0000FFu);
}

// A test that does not look at a frame turns rasterizing off; a picture the game draws into
// a target outlives the frame, so it is still drawn and shows when a later frame is looked at.
TEST_F(RenderTargetTest, WithRasterizingOffTargetsAreStillDrawnAndTheBackBufferIsNot) {
    Texture* target = makeTarget(64, 32);
    device_->hooks().setRasterizing(false);
    ASSERT_EQ(device_->setRenderTarget(0, target->levelSurface(0)), kOk);
    set2DView(64, 32);
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF00FF00u, 1.0f, 0), kOk);
    drawQuad(quad2D(0, 0, 64, 4, 0xFFFF0000u));
    Image image;
    ASSERT_TRUE(device_->hooks().readBack(target, 0, &image));
    EXPECT_EQ(image.argb(10, 0), 0xFFFF0000u);
    EXPECT_EQ(image.argb(10, 20), 0xFF00FF00u);

    drawIntoTheBackBuffer();
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF000000u, 1.0f, 0), kOk);
    device_->hooks().setRasterizing(true);
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF0000FFu, 1.0f, 0), kOk);
    device_->hooks().setRasterizing(false);
    device_->setTexture(0, target);
    drawQuad(quad2D(-0.5f, -0.5f, 63.5f, 31.5f, 0xFFFFFFFFu));
    EXPECT_EQ(pixel(10, 0), 0xFF0000FFu);  // the back buffer kept its last rasterized clear
    device_->hooks().setRasterizing(true);
    drawQuad(quad2D(-0.5f, -0.5f, 63.5f, 31.5f, 0xFFFFFFFFu));
    EXPECT_EQ(pixel(10, 0), 0xFFFF0000u);
    EXPECT_EQ(pixel(10, 20), 0xFF00FF00u);
}

// Long game tests may skip the draws into targets too. What missed a draw is marked, the mark
// follows the pixels into whatever samples them, and a read of marked pixels is counted, so a
// test that looks at them learns that it must let targets be drawn.
TEST_F(RenderTargetTest, SkippedTargetDrawsMarkTheirPixelsUntilAWholeClear) {
    Texture* first = makeTarget(64, 32);
    Texture* second = makeTarget(64, 32);
    DeviceHooks& hooks = device_->hooks();
    hooks.setRasterizing(false);
    hooks.setSkippingTargets(true);
    ASSERT_EQ(device_->setRenderTarget(0, first->levelSurface(0)), kOk);
    set2DView(64, 32);
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF00FF00u, 1.0f, 0), kOk);  // still cleared
    drawQuad(quad2D(0, 0, 64, 4, 0xFFFF0000u));                                     // skipped
    Image image;
    ASSERT_TRUE(hooks.readBack(first, 0, &image));
    EXPECT_EQ(image.argb(10, 0), 0xFF00FF00u);
    EXPECT_EQ(hooks.takeUnrasterizedReads(), 1u);
    EXPECT_EQ(hooks.takeUnrasterizedReads(), 0u);

    // Rasterized again: a target drawn from a marked one is marked, and so is the back buffer
    // drawn from that, until the frame is presented.
    hooks.setRasterizing(true);
    ASSERT_EQ(device_->setRenderTarget(0, second->levelSurface(0)), kOk);
    set2DView(64, 32);
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF000000u, 1.0f, 0), kOk);
    device_->setTexture(0, first);
    drawQuad(quad2D(-0.5f, -0.5f, 63.5f, 31.5f, 0xFFFFFFFFu));
    ASSERT_TRUE(hooks.readBack(second, 0, &image));
    EXPECT_EQ(hooks.takeUnrasterizedReads(), 1u);
    drawIntoTheBackBuffer();
    device_->setTexture(0, second);
    drawQuad(quad2D(-0.5f, -0.5f, 63.5f, 31.5f, 0xFFFFFFFFu));
    pixel(0, 0);
    EXPECT_EQ(hooks.takeUnrasterizedReads(), 1u);
    device_->setTexture(0, nullptr);
    ASSERT_EQ(device_->endScene(), kOk);
    ASSERT_EQ(device_->present(), kOk);
    ASSERT_EQ(device_->beginScene(), kOk);
    pixel(0, 0);
    EXPECT_EQ(hooks.takeUnrasterizedReads(), 0u);

    // A clear of part of a target keeps its mark; a clear of all of it takes the mark off.
    ASSERT_EQ(device_->setRenderTarget(0, first->levelSurface(0)), kOk);
    Viewport corner{0, 0, 8, 8, 0.0f, 1.0f};
    ASSERT_EQ(device_->setViewport(&corner), kOk);
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF0000FFu, 1.0f, 0), kOk);
    ASSERT_TRUE(hooks.readBack(first, 0, &image));
    EXPECT_EQ(hooks.takeUnrasterizedReads(), 1u);
    ASSERT_EQ(device_->setRenderTarget(0, first->levelSurface(0)), kOk);  // the whole target again
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF0000FFu, 1.0f, 0), kOk);
    drawQuad(quad2D(0, 0, 64, 4, 0xFFFF0000u));
    ASSERT_TRUE(hooks.readBack(first, 0, &image));
    EXPECT_EQ(image.argb(10, 0), 0xFFFF0000u);
    EXPECT_EQ(image.argb(10, 20), 0xFF0000FFu);
    EXPECT_EQ(hooks.takeUnrasterizedReads(), 0u);
}

TEST_F(RenderTargetTest, RenderTargetDataReachesSystemMemoryInDirect3DLayout) {
    Viewport vp{3, 2, 5, 4, 0.0f, 1.0f};
    ASSERT_EQ(device_->setViewport(&vp), kOk);
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF123456u, 1.0f, 0), kOk);
    Surface* back = nullptr;
    ASSERT_EQ(device_->getBackBuffer(0, 0, BackBufferType::Mono, &back), kOk);
    SurfaceDesc desc;
    ASSERT_EQ(back->getDesc(&desc), kOk);
    Texture* copy = makeSystemTexture(desc.width, desc.height, desc.format);
    Surface* level = nullptr;
    ASSERT_EQ(copy->getSurfaceLevel(0, &level), kOk);
    ASSERT_EQ(device_->getRenderTargetData(back, level), kOk);
    LockedRect locked;
    ASSERT_EQ(copy->lockRect(0, &locked, nullptr, kLockReadOnly), kOk);
    EXPECT_EQ(locked.pitch, static_cast<int32_t>(kWidth * 4));
    auto word = [&](uint32_t x, uint32_t y) {
        uint32_t value;
        std::memcpy(&value, static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * 4, 4);
        return value & 0xFFFFFFu;
    };
    EXPECT_EQ(word(3, 2), 0x123456u);
    EXPECT_EQ(word(7, 5), 0x123456u);
    EXPECT_EQ(word(8, 5), 0u);
    EXPECT_EQ(word(3, 6), 0u);
    EXPECT_EQ(copy->unlockRect(0), kOk);

    // Sizes or formats that differ are refused.
    Texture* small = makeSystemTexture(8, 8, desc.format);
    Surface* smallLevel = small->levelSurface(0);
    EXPECT_EQ(device_->getRenderTargetData(back, smallLevel), kInvalidCall);
    Texture* managed =
        makeTexture(kWidth, kHeight, Format::X8R8G8B8, std::vector<uint32_t>(kWidth * kHeight));
    EXPECT_EQ(device_->getRenderTargetData(back, managed->levelSurface(0)), kInvalidCall);
    level->release();
    back->release();
}

// The 16-bit formats keep exactly the words written, rows `pitch` apart, and draw them with
// each channel widened by repeating its top bits.
TEST_F(RenderTargetTest, SixteenBitTexelsAreKeptAndDrawnExactly) {
    struct Case {
        Format format;
        uint16_t words[3];
        uint32_t drawn[3];
    };
    const Case cases[] = {
        {Format::R5G6B5, {0xF800, 0x07E0, 0x8A52}, {0xFFFF0000u, 0xFF00FF00u, 0xFF8C4994u}},
        {Format::X1R5G5B5, {0x7C00, 0x03E0, 0x3A4B}, {0xFFFF0000u, 0xFF00FF00u, 0xFF73945Au}},
        {Format::A1R5G5B5, {0xFC00, 0x83E0, 0xBA4B}, {0xFFFF0000u, 0xFF00FF00u, 0xFF73945Au}},
        {Format::A4R4G4B4, {0xFF00, 0xF0F0, 0xF123}, {0xFFFF0000u, 0xFF00FF00u, 0xFF112233u}},
    };
    for (const Case& c : cases) {
        Texture* texture = nullptr;
        ASSERT_EQ(device_->createTexture(3, 2, 1, 0, c.format, Pool::Managed, &texture), kOk);
        owned_.push_back(texture);
        LockedRect locked;
        ASSERT_EQ(texture->lockRect(0, &locked, nullptr, kLockDiscard), kOk);
        EXPECT_EQ(locked.pitch, 8);  // 3 x 2 bytes, rounded up to 4
        for (uint32_t y = 0; y < 2; ++y)
            std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch, c.words, 6);
        ASSERT_EQ(texture->unlockRect(0), kOk);
        Image image;
        ASSERT_TRUE(device_->hooks().readBack(texture, 0, &image));
        ASSERT_EQ(image.bytes.size(), 16u);
        EXPECT_EQ(std::memcmp(image.row(1), c.words, 6), 0);

        device_->setTexture(0, texture);
        drawQuad(quad2D(-0.5f, -0.5f, 2.5f, 1.5f, 0xFFFFFFFFu));
        Image drawn = readBackBuffer();
        for (uint32_t x = 0; x < 3; ++x)
            EXPECT_EQ(drawn.argb(x, 1), c.drawn[x]) << static_cast<int>(c.format) << " texel " << x;
    }
}

TEST_F(RenderTargetTest, PartialLockUploadsOnlyItsRectangle) {
    Texture* texture = makeTexture(8, 8, Format::A8R8G8B8, std::vector<uint32_t>(64, 0xFF0000FFu));
    Rect rect{2, 3, 5, 4};
    LockedRect locked;
    ASSERT_EQ(texture->lockRect(0, &locked, &rect, 0), kOk);
    EXPECT_EQ(texture->lockRect(0, &locked, nullptr, 0), kInvalidCall);  // already locked
    for (int x = 0; x < 3; ++x) static_cast<uint32_t*>(locked.bits)[x] = 0xFFFF0000u;
    ASSERT_EQ(texture->unlockRect(0), kOk);
    EXPECT_EQ(texture->unlockRect(0), kInvalidCall);
    device_->setTexture(0, texture);
    drawQuad(quad2D(-0.5f, -0.5f, 7.5f, 7.5f, 0xFFFFFFFFu));
    Image image = readBackBuffer();
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            EXPECT_EQ(image.argb(x, y), (y == 3 && x >= 2 && x < 5) ? 0xFFFF0000u : 0xFF0000FFu)
                << x << "," << y;
}

TEST_F(RenderTargetTest, MipChainLevelsHaveTheirOwnSizesAndCopies) {
    Texture* texture = nullptr;
    ASSERT_EQ(device_->createTexture(64, 16, 0, 0, Format::A8R8G8B8, Pool::Managed, &texture), kOk);
    owned_.push_back(texture);
    ASSERT_EQ(texture->getLevelCount(), 7u);  // 64, 32, 16, 8, 4, 2, 1
    SurfaceDesc desc;
    ASSERT_EQ(texture->getLevelDesc(3, &desc), kOk);
    EXPECT_EQ(desc.width, 8u);
    EXPECT_EQ(desc.height, 2u);
    EXPECT_EQ(desc.pool, Pool::Managed);
    EXPECT_EQ(texture->getLevelDesc(7, &desc), kInvalidCall);
    Texture* tooMany = nullptr;
    EXPECT_EQ(device_->createTexture(64, 16, 8, 0, Format::A8R8G8B8, Pool::Managed, &tooMany), kInvalidCall);
    Image image;
    ASSERT_TRUE(device_->hooks().readBack(texture, 6, &image));
    EXPECT_EQ(image.width, 1u);
    EXPECT_EQ(image.argb(0, 0), 0u);  // new textures are zero-filled
}

TEST_F(RenderTargetTest, RenderTargetsCannotBeLockedAndNeedTheDefaultPool) {
    Texture* target = makeTarget(64, 64);
    LockedRect locked;
    EXPECT_EQ(target->lockRect(0, &locked, nullptr, 0), kInvalidCall);
    Texture* bad = nullptr;
    EXPECT_EQ(device_->createTexture(64, 64, 1, kUsageRenderTarget, Format::A8R8G8B8, Pool::Managed, &bad),
              kInvalidCall);
    // R8G8B8 is not offered by default.
    EXPECT_EQ(device_->createTexture(64, 64, 1, 0, Format::R8G8B8, Pool::Managed, &bad), kInvalidCall);
    EXPECT_EQ(bad, nullptr);
}

TEST_F(RenderTargetTest, DepthBufferOfATargetTestsAndClears) {
    Texture* target = makeTarget(32, 32, Format::X8R8G8B8);
    Surface* depth = nullptr;
    ASSERT_EQ(device_->createDepthStencilSurface(32, 32, Format::D16, 0, 0, true, &depth), kOk);
    owned_.push_back(depth);
    ASSERT_EQ(device_->setRenderTarget(0, target->levelSurface(0)), kOk);
    ASSERT_EQ(device_->setDepthStencilSurface(depth), kOk);
    set2DView(32, 32);
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0), kOk);
    device_->setRenderState(RenderState::ZEnable, 1);
    device_->setRenderState(RenderState::ZWriteEnable, 1);
    auto at = [](float z, uint32_t color) {
        auto strip = quad2D(0, 0, 16, 16, color);
        for (Vertex2D& v : strip) v.z = z;
        return strip;
    };
    drawQuad(at(0.25f, 0xFFFF0000u));
    drawQuad(at(0.75f, 0xFF00FF00u));  // behind: hidden
    Image image;
    ASSERT_TRUE(device_->hooks().readBack(target, 0, &image));
    EXPECT_EQ(image.argb(4, 4), 0xFFFF0000u);
    // A stencil clear needs a stencil format; no depth buffer means no depth clear.
    EXPECT_EQ(device_->clear(0, nullptr, kClearStencil, 0, 1.0f, 0), kInvalidCall);
    ASSERT_EQ(device_->setDepthStencilSurface(nullptr), kOk);
    EXPECT_EQ(device_->clear(0, nullptr, kClearZBuffer, 0, 1.0f, 0), kInvalidCall);
}

}  // namespace
}  // namespace d3d9test
