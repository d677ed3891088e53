// Direct3D's drawing conventions as the engine relies on them.
#include "D3d9Fixture.h"

namespace d3d9test {
namespace {

class ConventionsTest : public D3d9SceneTest {};

TEST_F(ConventionsTest, ClearCoversTheViewportOnly) {
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF0000FFu, 1.0f, 0), kOk);
    // The fields are x, y, width and height, so the viewport covers columns 10 to 39 and rows 20
    // to 59.
    Viewport vp{10, 20, 30, 40, 0.0f, 1.0f};
    ASSERT_EQ(device_->setViewport(&vp), kOk);
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFFFF0000u, 1.0f, 0), kOk);
    // A rectangle reaching outside the viewport is cut to it.
    Rect rect{0, 0, 15, 25};
    // The rectangle is intersected with the viewport, so only columns 10 to 14 of rows 20 to 24
    // turn green. The parts of the rectangle above and left of the viewport keep the first clear's
    // blue.
    ASSERT_EQ(device_->clear(1, &rect, kClearTarget, 0xFF00FF00u, 1.0f, 0), kOk);
    Image image = readBackBuffer();
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            bool inViewport = x >= 10 && x < 40 && y >= 20 && y < 60;
            bool inRect = inViewport && x < 15 && y < 25;
            uint32_t expected = inRect ? 0xFF00FF00u : inViewport ? 0xFFFF0000u : 0xFF0000FFu;
            ASSERT_EQ(image.argb(x, y), expected) << x << "," << y;
        }
    }
}

// Each test runs once with point filtering and once with linear filtering. Both must copy texels
// exactly, which holds only when each pixel centre samples a texel centre.
class BlitTest : public ConventionsTest, public ::testing::WithParamInterface<TextureFilter> {};

TEST_P(BlitTest, PositionTextureLandsTexelForPixel) {
    Texture* texture = makePositionTexture(64, 32);
    for (SamplerState s : {SamplerState::MagFilter, SamplerState::MinFilter})
        device_->setSamplerState(0, s, static_cast<uint32_t>(GetParam()));
    device_->setTexture(0, texture);
    // The engine shifts textured draws by half a pixel: (10, 20) becomes (9.5, 19.5).
    drawQuad(quad2D(9.5f, 19.5f, 73.5f, 51.5f, 0xFFFFFFFFu));
    Image image = readBackBuffer();
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            bool inside = x >= 10 && x < 74 && y >= 20 && y < 52;
            uint32_t expected = inside ? positionTexel(x - 10, y - 20) : 0xFF000000u;
            ASSERT_EQ(image.argb(x, y), expected) << x << "," << y;
        }
    }
}

TEST_P(BlitTest, ScreenSpaceVerticesLandTexelForPixel) {
    Texture* texture = makePositionTexture(64, 32);
    for (SamplerState s : {SamplerState::MagFilter, SamplerState::MinFilter})
        device_->setSamplerState(0, s, static_cast<uint32_t>(GetParam()));
    device_->setTexture(0, texture);
    // Pre-transformed vertices with rhw 1 bypass the view and projection and are given directly in
    // screen pixels with y down. The half-pixel offset makes the quad cover columns 30 to 93 and
    // rows 10 to 41.
    VertexScreen strip[4] = {{29.5f, 9.5f, 0, 1, 0xFFFFFFFFu, 0, 0},
                             {93.5f, 9.5f, 0, 1, 0xFFFFFFFFu, 1, 0},
                             {29.5f, 41.5f, 0, 1, 0xFFFFFFFFu, 0, 1},
                             {93.5f, 41.5f, 0, 1, 0xFFFFFFFFu, 1, 1}};
    ASSERT_EQ(device_->setFVF(kFvfScreen), kOk);
    ASSERT_EQ(device_->drawPrimitiveUP(PrimitiveType::TriangleStrip, 2, strip, sizeof(VertexScreen)), kOk);
    Image image = readBackBuffer();
    for (uint32_t y = 10; y < 42; ++y)
        for (uint32_t x = 30; x < 94; ++x) ASSERT_EQ(image.argb(x, y), positionTexel(x - 30, y - 10));
    // These probes sit one pixel left of, right of and below the covered area.
    EXPECT_EQ(image.argb(29, 10), 0xFF000000u);
    EXPECT_EQ(image.argb(94, 41), 0xFF000000u);
    EXPECT_EQ(image.argb(30, 42), 0xFF000000u);
}

INSTANTIATE_TEST_SUITE_P(Filters, BlitTest, ::testing::Values(TextureFilter::Point, TextureFilter::Linear));

}  // namespace
}  // namespace d3d9test
