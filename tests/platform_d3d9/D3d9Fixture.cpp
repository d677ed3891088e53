/*
 * Implements the shared test fixture and its helpers: matrix builders, the quad and position-texel
 * generators, and the device lifecycle. D3d9Test::SetUp resets the adapter configuration and makes
 * the Direct3D object. D3d9SceneTest::SetUp goes further: it makes the device, applies the
 * engine's states and 2D view, begins a scene and clears to opaque black, the colour the tests
 * compare untouched pixels against. Every texture made through makeTexture is recorded in
 * `owned_`. TearDown releases those in reverse order, then the device, expecting a count of zero,
 * then the Direct3D object, and finally resets the configuration.
 */
#include "D3d9Fixture.h"

#include <cstring>

#include "platform/d3d9/AdapterConfig.h"
#include "tests/support/D3d9TestWindow.h"

namespace d3d9test {

Matrix identityMatrix() {
    Matrix m{};
    // The matrix is value-initialised to zeros, so only the diagonal needs setting.
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    return m;
}

Matrix orthoMatrix(float width, float height) {
    Matrix m{};
    // For width 160, x = 80 becomes 80 × 2 / 160 = 1, so the range -80 to 80 maps onto -1 to 1. z
    // is kept as is, from 0 to 1.
    m.m[0][0] = 2.0f / width;
    m.m[1][1] = 2.0f / height;
    m.m[2][2] = 1.0f;
    m.m[3][3] = 1.0f;
    return m;
}

Matrix translationMatrix(float x, float y, float z) {
    Matrix m = identityMatrix();
    // The translation goes in the bottom row because a row vector is multiplied by the matrix.
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

std::vector<Vertex2D> quad2D(float x1, float y1, float x2, float y2, uint32_t color, float u1, float v1,
                             float u2, float v2) {
    // y is negated so that game rows grow downward while the view keeps y up. The order top-left,
    // top-right, bottom-left, bottom-right makes a two-triangle strip.
    return {{x1, -y1, 0, color, u1, v1},
            {x2, -y1, 0, color, u2, v1},
            {x1, -y2, 0, color, u1, v2},
            {x2, -y2, 0, color, u2, v2}};
}

uint32_t positionTexel(uint32_t x, uint32_t y) {
    // Each channel wraps at 256, so x = 64 gives red (256) & 0xFF = 0. Pixel (3, 2) is 0xFF0C1005:
    // red 12, green 16, blue 5. Alpha is always 0xFF.
    return 0xFF000000u | ((x * 4) & 0xFF) << 16 | ((y * 8) & 0xFF) << 8 | ((x + y) & 0xFF);
}

void D3d9Test::SetUp() {
    // The configuration is reset first, so one left by an earlier test cannot affect this test's
    // object.
    resetAdapterConfig();
    d3d_ = createDirect3D(kSdkVersion);
    ASSERT_NE(d3d_, nullptr) << "no OpenGL 3.3 compatibility context";
}

void D3d9Test::TearDown() {
    // Releasing newest first frees resources before the device. The device's release must then
    // return 0, so a test that takes extra references must release them itself.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) (*it)->release();
    owned_.clear();
    if (device_) {
        EXPECT_EQ(device_->release(), 0u);
    }
    if (d3d_) d3d_->release();
    resetAdapterConfig();
}

void D3d9Test::prepareDevice() {
    makeDevice();
    setEngineStates();
    set2DView();
}

void D3d9SceneTest::SetUp() {
    D3d9Test::SetUp();
    prepareDevice();
    // The scene is begun before any draw, and the clear gives the 0xFF000000 that tests expect
    // outside drawn areas.
    ASSERT_EQ(device_->beginScene(), kOk);
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF000000u, 1.0f, 0), kOk);
}

PresentParameters D3d9Test::defaultParams() {
    PresentParameters p{};
    p.backBufferWidth = kWidth;
    p.backBufferHeight = kHeight;
    // The X8 back buffer keeps no alpha, so read-back alpha is always 255. No depth buffer is
    // requested.
    p.backBufferFormat = Format::X8R8G8B8;
    p.backBufferCount = 1;
    p.swapEffect = SwapEffect::Discard;
    p.windowed = true;
    p.presentationInterval = PresentInterval::Immediate;
    return p;
}

void D3d9Test::makeDevice(const PresentParameters* params) {
    // A null `params` selects defaultParams(). Otherwise the caller's parameters are copied and
    // that copy is passed to createDevice.
    PresentParameters p = params ? *params : defaultParams();
    ASSERT_EQ(d3d_->createDevice(kDefaultAdapter, DeviceType::Hardware, nullptr,
                                 kCreateHardwareVertexProcessing, &p, &device_),
              kOk);
}

// Stage 0 alpha is set to texture × diffuse, while its colour operation is left as the device sets
// it. Stage 1 is off but already reads the second coordinate pair, so a test enabling it needs
// only the operations. Cull None makes quad winding irrelevant.
void D3d9Test::setEngineStates() {
    device_->setRenderState(RenderState::AlphaBlendEnable, 0);
    device_->setRenderState(RenderState::DitherEnable, 0);
    device_->setRenderState(RenderState::SpecularEnable, 0);
    device_->setRenderState(RenderState::Lighting, 0);
    device_->setRenderState(RenderState::ColorVertex, 1);
    device_->setRenderState(RenderState::ZEnable, 0);
    device_->setRenderState(RenderState::ZWriteEnable, 0);
    device_->setRenderState(RenderState::CullMode, static_cast<uint32_t>(Cull::None));
    device_->setTextureStageState(0, TextureStageState::AlphaOp, static_cast<uint32_t>(TextureOp::Modulate));
    device_->setTextureStageState(0, TextureStageState::AlphaArg1,
                                  static_cast<uint32_t>(TextureArg::Texture));
    device_->setTextureStageState(0, TextureStageState::AlphaArg2,
                                  static_cast<uint32_t>(TextureArg::Diffuse));
    device_->setTextureStageState(0, TextureStageState::TexCoordIndex, 0);
    device_->setTextureStageState(1, TextureStageState::ColorOp, static_cast<uint32_t>(TextureOp::Disable));
    device_->setTextureStageState(1, TextureStageState::AlphaOp, static_cast<uint32_t>(TextureOp::Disable));
    device_->setTextureStageState(1, TextureStageState::TexCoordIndex, 1);
    // Only stage 0 is clamped here; a test sampling stage 1 sets its addressing itself.
    for (SamplerState s : {SamplerState::AddressU, SamplerState::AddressV})
        device_->setSamplerState(0, s, static_cast<uint32_t>(TextureAddress::Clamp));
}

void D3d9Test::set2DView(uint32_t width, uint32_t height) {
    Matrix projection = orthoMatrix(static_cast<float>(width), static_cast<float>(height));
    // Game point (x, -y) becomes (x - w/2, h/2 - y), which the ortho matrix then scales. For 160
    // by 120, game (0, 0) goes to (-80, 60) and then (-1, 1), the top-left corner. The halves use
    // integer division.
    Matrix view = translationMatrix(-static_cast<float>(width / 2), static_cast<float>(height / 2), 0);
    Matrix world = identityMatrix();
    device_->setTransform(TransformType::Projection, &projection);
    device_->setTransform(TransformType::View, &view);
    device_->setTransform(TransformType::World, &world);
}

void D3d9Test::drawQuad(const std::vector<Vertex2D>& strip) {
    // The vertex format is set on every call, because other draws in a test switch to the screen
    // or masked formats.
    ASSERT_EQ(device_->setFVF(kFvf2D), kOk);
    ASSERT_EQ(device_->drawPrimitiveUP(PrimitiveType::TriangleStrip, 2, strip.data(), sizeof(Vertex2D)), kOk);
}

Texture* D3d9Test::makeTexture(uint32_t width, uint32_t height, Format format,
                               const std::vector<uint32_t>& argb) {
    Texture* texture = nullptr;
    // There is one mip level, no usage flags and the managed pool. On failure the function returns
    // null and is not registered for release.
    EXPECT_EQ(device_->createTexture(width, height, 1, 0, format, Pool::Managed, &texture), kOk);
    if (!texture) return nullptr;
    owned_.push_back(texture);
    LockedRect locked{};
    EXPECT_EQ(texture->lockRect(0, &locked, nullptr, 0), kOk);
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch, &argb[y * width], width * 4);
    EXPECT_EQ(texture->unlockRect(0), kOk);
    return texture;
}

Texture* D3d9Test::makePositionTexture(uint32_t width, uint32_t height) {
    std::vector<uint32_t> texels(width * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) texels[y * width + x] = positionTexel(x, y);
    return makeTexture(width, height, Format::A8R8G8B8, texels);
}

Image D3d9Test::readBackBuffer() { return testsupport::readBackBuffer(*device_); }

// Each call reads the whole back buffer again, so it reflects every draw made so far.
uint32_t D3d9Test::pixel(uint32_t x, uint32_t y) { return readBackBuffer().argb(x, y); }

}  // namespace d3d9test
