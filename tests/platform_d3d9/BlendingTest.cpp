// Texture stages, vertex colours and blending: the colour arithmetic the engine's pictures
// depend on.
#include "D3d9Fixture.h"

#include <cstdio>
#include <cstdlib>

namespace d3d9test {
namespace {

// Takes the byte at `shift` from an ARGB word, so shifts 16, 8 and 0 give red, green and blue, and
// 24 gives alpha.
uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// Each of red, green and blue within `tolerance` of the expected value.
::testing::AssertionResult nearColor(uint32_t actual, uint32_t expected, int tolerance) {
    // Alpha is never compared, so the X8 back buffer's forced 255 cannot fail a check. With
    // tolerance 1, 0xFF7F007F passes against 0xFF80007F, because red differs by 1 and green and
    // blue match.
    for (int shift : {16, 8, 0}) {
        int diff = static_cast<int>(channel(actual, shift)) - static_cast<int>(channel(expected, shift));
        if (std::abs(diff) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "got 0x%08X, expected 0x%08X", actual, expected);
            // Both words go into the failure text, so a failing case shows the whole colour and
            // not only the channel that was out of range.
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

class BlendingTest : public D3d9SceneTest {
protected:
    // Blending stays enabled after this call for every later draw in the test, until the test
    // turns it off.
    void blend(Blend source, Blend destination) {
        device_->setRenderState(RenderState::AlphaBlendEnable, 1);
        device_->setRenderState(RenderState::SrcBlend, static_cast<uint32_t>(source));
        device_->setRenderState(RenderState::DestBlend, static_cast<uint32_t>(destination));
    }
    // Makes a 4 by 4 texture with every texel set to `argb`, so the sampled colour is the same
    // wherever the texture coordinates land.
    Texture* solid(uint32_t argb, Format format = Format::A8R8G8B8) {
        return makeTexture(4, 4, format, std::vector<uint32_t>(16, argb));
    }
};

TEST_F(BlendingTest, UntexturedDrawShowsItsVertexColour) {
    // No texture is bound and the quad is not shifted by half a pixel, so this checks only that
    // the vertex colour reaches a pixel well inside the quad.
    drawQuad(quad2D(0, 0, 20, 20, 0xFF336699u));
    EXPECT_EQ(pixel(5, 5), 0xFF336699u);
}

TEST_F(BlendingTest, TextureModulatedByColour7FGives127) {
    device_->setTexture(0, solid(0xFFFFFFFFu));
    // The white texture is modulated by diffuse 0x7F, giving 255 × 127 / 255 = 127 in each
    // channel.
    drawQuad(quad2D(-0.5f, -0.5f, 19.5f, 19.5f, 0x7F7F7F7Fu));
    EXPECT_EQ(pixel(5, 5), 0xFF7F7F7Fu);  // X8 back buffer: alpha reads 255
    // Alpha too, in a target that keeps it.
    Texture* target = nullptr;
    // A render-target texture with a stored alpha channel shows that alpha is also modulated:
    // texture alpha 255 × diffuse alpha 0x7F gives 0x7F.
    ASSERT_EQ(device_->createTexture(64, 64, 1, kUsageRenderTarget, Format::A8R8G8B8, Pool::Default, &target),
              kOk);
    // Registering the target in `owned_` lets TearDown release it before the device.
    owned_.push_back(target);
    Surface* surface = target->levelSurface(0);
    ASSERT_EQ(device_->setRenderTarget(0, surface), kOk);
    // The view is rebuilt for the 64 by 64 target, because the fixture's view maps 160 by 120 game
    // coordinates.
    set2DView(64, 64);
    drawQuad(quad2D(-0.5f, -0.5f, 19.5f, 19.5f, 0x7F7F7F7Fu));
    Image image;
    ASSERT_TRUE(device_->hooks().readBack(target, 0, &image));
    EXPECT_EQ(image.argb(5, 5), 0x7F7F7F7Fu);
}

TEST_F(BlendingTest, NormalAndAdditiveFactorPairs) {
    struct Case {
        Blend source, destination;
        uint32_t background, color, expected;
    };
    // Traced for case one: alpha 0x80 is about 0.502, so red is 255 × 0.502 = 0x80 and blue is 255
    // × 0.498 = 0x7F. In the multiply case, red is 0x80 × 0x80 / 255 ≈ 0x40 and green is 0x80 ×
    // 0xFF / 255 = 0x80. A sum above 255, such as 0xF0 + 0x80, saturates to 0xFF.
    const Case cases[] = {
        // normal: source x alpha + destination x (1 - alpha)
        {Blend::SrcAlpha, Blend::InvSrcAlpha, 0xFF0000FFu, 0x80FF0000u, 0xFF80007Fu},
        {Blend::SrcAlpha, Blend::InvSrcAlpha, 0xFF204060u, 0xFFA0B0C0u, 0xFFA0B0C0u},
        {Blend::SrcAlpha, Blend::InvSrcAlpha, 0xFF204060u, 0x00A0B0C0u, 0xFF204060u},
        // additive: source x alpha + destination
        {Blend::SrcAlpha, Blend::One, 0xFF204060u, 0xFF102030u, 0xFF306090u},
        {Blend::SrcAlpha, Blend::One, 0xFFF0F0F0u, 0xFF808080u, 0xFFFFFFFFu},
        {Blend::SrcAlpha, Blend::One, 0xFF204060u, 0x80204060u, 0xFF306090u},
        // premultiplied and multiply, the engine's other modes
        {Blend::One, Blend::InvSrcAlpha, 0xFF0000FFu, 0x80400000u, 0xFF40007Fu},
        {Blend::Zero, Blend::SrcColor, 0xFF808080u, 0xFF80FF00u, 0xFF408000u},
    };
    for (const Case& c : cases) {
        // Each case starts with blending off, clears to its own background, and only then sets its
        // own factor pair.
        device_->setRenderState(RenderState::AlphaBlendEnable, 0);
        ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, c.background, 1.0f, 0), kOk);
        blend(c.source, c.destination);
        drawQuad(quad2D(0, 0, 20, 20, c.color));
        // The tolerance of 1 covers rounding of the 0x80/255 fractions. The failure message names
        // the factor pair by its enum numbers.
        EXPECT_TRUE(nearColor(pixel(5, 5), c.expected, 1))
            << static_cast<int>(c.source) << "/" << static_cast<int>(c.destination);
    }
}

TEST_F(BlendingTest, X8BackBufferReadsDestinationAlphaAsOne) {
    // The clear's alpha byte is not kept: destination alpha reads 1 whatever it was.
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0x00204060u, 1.0f, 0), kOk);
    // Only the source colour survives: destination alpha reads 1, so InvDestAlpha is 0. If the
    // cleared alpha of 0 were kept, the result would be the background 0x204060.
    blend(Blend::DestAlpha, Blend::InvDestAlpha);
    drawQuad(quad2D(0, 0, 20, 20, 0x40A0B0C0u));
    EXPECT_EQ(pixel(5, 5), 0xFFA0B0C0u);
}

TEST_F(BlendingTest, TwoStageMaskTakesColourFromStageZeroAndAlphaFromBoth) {
    Texture* picture = solid(0xFFFF8000u);
    // The mask's alpha rises 4 per column (column 63 gives 252). Its colour bits are never used,
    // because stage 1 takes colour from Current.
    std::vector<uint32_t> maskTexels(64 * 4);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 64; ++x) maskTexels[y * 64 + x] = (x * 4) << 24 | 0x00123456u;
    Texture* mask = makeTexture(64, 4, Format::A8R8G8B8, maskTexels);
    blend(Blend::SrcAlpha, Blend::InvSrcAlpha);
    device_->setTexture(0, picture);
    device_->setTexture(1, mask);
    // Clamping stops coordinates at the edges from wrapping to the opposite column of the mask.
    device_->setSamplerState(1, SamplerState::AddressU, static_cast<uint32_t>(TextureAddress::Clamp));
    device_->setSamplerState(1, SamplerState::AddressV, static_cast<uint32_t>(TextureAddress::Clamp));
    device_->setTextureStageState(1, TextureStageState::ColorOp,
                                  static_cast<uint32_t>(TextureOp::SelectArg1));
    device_->setTextureStageState(1, TextureStageState::ColorArg1,
                                  static_cast<uint32_t>(TextureArg::Current));
    // Stage 1 alpha is mask alpha × Current, where Current is the picture's 255 × white diffuse
    // 255. So each column's alpha is x × 4.
    device_->setTextureStageState(1, TextureStageState::AlphaOp, static_cast<uint32_t>(TextureOp::Modulate));
    device_->setTextureStageState(1, TextureStageState::AlphaArg1,
                                  static_cast<uint32_t>(TextureArg::Texture));
    device_->setTextureStageState(1, TextureStageState::AlphaArg2,
                                  static_cast<uint32_t>(TextureArg::Current));
    const uint32_t white = 0xFFFFFFFFu;
    // These vertices are written with y already negated. They cover rows 0 to 3 and columns 0 to
    // 63, with both texture coordinate pairs running 0 to 1. The setEngineStates default sends the
    // second pair to stage 1.
    VertexMasked strip[4] = {{-0.5f, 0.5f, 0, white, 0, 0, 0, 0},
                             {63.5f, 0.5f, 0, white, 1, 0, 1, 0},
                             {-0.5f, -3.5f, 0, white, 0, 1, 0, 1},
                             {63.5f, -3.5f, 0, white, 1, 1, 1, 1}};
    ASSERT_EQ(device_->setFVF(kFvfMasked), kOk);
    ASSERT_EQ(device_->drawPrimitiveUP(PrimitiveType::TriangleStrip, 2, strip, sizeof strip[0]), kOk);
    // Afterwards stage 1 is off again and plain draws ignore the mask.
    device_->setTexture(1, nullptr);
    device_->setTextureStageState(1, TextureStageState::ColorOp, static_cast<uint32_t>(TextureOp::Disable));
    device_->setTextureStageState(1, TextureStageState::AlphaOp, static_cast<uint32_t>(TextureOp::Disable));
    device_->setTexture(0, picture);
    drawQuad(quad2D(-0.5f, 9.5f, 63.5f, 13.5f, white));

    Image image = readBackBuffer();
    for (uint32_t x = 0; x < 64; x += 7) {
        uint32_t a = x * 4;
        // Over black, red is a and green is 0x80 × a / 255 rounded. For x = 63, a = 252, red is
        // 0xFC and green is (252 × 128 + 127) / 255 = 126 = 0x7E.
        EXPECT_TRUE(nearColor(image.argb(x, 2), 0xFF000000u | (a << 16) | ((a * 0x80 + 127) / 255) << 8, 1))
            << x;
        EXPECT_EQ(image.argb(x, 11), 0xFFFF8000u) << x;
    }
}

TEST_F(BlendingTest, SamplerAddressModesAndOneLevelTextureWithMipFilter) {
    std::vector<uint32_t> ramp(4 * 1);
    // The ramp's red values are 0, 60, 120 and 180. The pixel values are checked exactly, so each
    // pixel must hit a texel centre.
    for (uint32_t x = 0; x < 4; ++x) ramp[x] = 0xFF000000u | (x * 60) << 16;
    Texture* texture = makeTexture(4, 1, Format::X8R8G8B8, ramp);
    device_->setTexture(0, texture);
    // A one-level texture is complete whatever the mip filter.
    device_->setSamplerState(0, SamplerState::MipFilter, static_cast<uint32_t>(TextureFilter::Linear));
    struct Case {
        TextureAddress mode;
        uint32_t red[8];  // pixels 0..7 for u running 0..2
    };
    const Case cases[] = {
        {TextureAddress::Wrap, {0, 60, 120, 180, 0, 60, 120, 180}},
        {TextureAddress::Mirror, {0, 60, 120, 180, 180, 120, 60, 0}},
        {TextureAddress::Clamp, {0, 60, 120, 180, 180, 180, 180, 180}},
    };
    for (const Case& c : cases) {
        device_->setSamplerState(0, SamplerState::AddressU, static_cast<uint32_t>(c.mode));
        // Eight pixels span u from 0 to 2, a quarter unit each. Pixel x samples texel coordinate x
        // + 0.5, so pixels 4 to 7 fall beyond the texture. Wrap repeats texels 0 to 3 there,
        // Mirror reverses them, and Clamp holds texel 3.
        drawQuad(quad2D(-0.5f, -0.5f, 7.5f, 0.5f, 0xFFFFFFFFu, 0, 0, 2, 1));
        // No clear is needed between cases, because each opaque draw rewrites the same eight
        // pixels.
        Image image = readBackBuffer();
        for (uint32_t x = 0; x < 8; ++x)
            EXPECT_EQ(image.argb(x, 0), 0xFF000000u | c.red[x] << 16) << static_cast<int>(c.mode) << " " << x;
    }
}

TEST_F(BlendingTest, CullModesFollowScreenWinding) {
    // Clockwise on screen (y down): top-left, top-right, bottom-left.
    Vertex2D clockwise[3] = {
        {0, 0, 0, 0xFFFFFFFFu, 0, 0}, {20, 0, 0, 0xFFFFFFFFu, 0, 0}, {0, -20, 0, 0xFFFFFFFFu, 0, 0}};
    device_->setFVF(kFvf2D);
    const std::pair<Cull, bool> cases[] = {
        {Cull::None, true}, {Cull::Clockwise, false}, {Cull::CounterClockwise, true}};
    for (auto [mode, drawn] : cases) {
        ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF000000u, 1.0f, 0), kOk);
        device_->setRenderState(RenderState::CullMode, static_cast<uint32_t>(mode));
        ASSERT_EQ(device_->drawPrimitiveUP(PrimitiveType::TriangleList, 1, clockwise, sizeof(Vertex2D)), kOk);
        EXPECT_EQ(pixel(3, 3), drawn ? 0xFFFFFFFFu : 0xFF000000u) << static_cast<int>(mode);
    }
}

TEST_F(BlendingTest, PointsAndLinesLandOnWholePixels) {
    // A point at a whole coordinate, with no half-pixel shift, lands on exactly one pixel, here
    // (7, 5).
    Vertex2D point{7, -5, 0, 0xFFFF0000u, 0, 0};
    Vertex2D line[2] = {{2, -9, 0, 0xFF00FF00u, 0, 0}, {12, -9, 0, 0xFF00FF00u, 0, 0}};
    device_->setFVF(kFvf2D);
    ASSERT_EQ(device_->drawPrimitiveUP(PrimitiveType::PointList, 1, &point, sizeof point), kOk);
    ASSERT_EQ(device_->drawPrimitiveUP(PrimitiveType::LineList, 1, line, sizeof(Vertex2D)), kOk);
    Image image = readBackBuffer();
    EXPECT_EQ(image.argb(7, 5), 0xFFFF0000u);
    // OR-ing the four neighbours gives 0xFF000000 only if every one of them is black, so a single
    // stray colour bit fails the check.
    EXPECT_EQ(image.argb(6, 5) | image.argb(8, 5) | image.argb(7, 4) | image.argb(7, 6), 0xFF000000u);
    // Only the line's interior, 3 to 11, is checked. Its end pixels at 2 and 12 are not checked.
    for (uint32_t x = 3; x < 12; ++x) EXPECT_EQ(image.argb(x, 9), 0xFF00FF00u) << x;
    EXPECT_EQ(image.argb(6, 8) | image.argb(6, 10), 0xFF000000u);
}

}  // namespace
}  // namespace d3d9test
