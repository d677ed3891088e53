// Vertex buffers used as a ring (discard and no-overwrite locks), static 3D vertices with
// lighting, and screen-space vertices from a buffer.
#include "D3d9Fixture.h"

#include <cstring>

namespace d3d9test {
namespace {

// Two triangles of a rectangle in the order the engine's batches use.
void writeQuad(Vertex2D* out, float x1, float y1, float x2, float y2, uint32_t color) {
    // Each y is negated, so a rectangle given from y1 down to y2 lands at -y1 to -y2 in the
    // vertices.
    const Vertex2D tl{x1, -y1, 0, color, 0, 0}, tr{x2, -y1, 0, color, 0, 0};
    const Vertex2D bl{x1, -y2, 0, color, 0, 0}, br{x2, -y2, 0, color, 0, 0};
    // The six corners make the triangles tl-tr-bl and tr-br-bl, which share the diagonal from tr
    // to bl; out must have room for six vertices.
    const Vertex2D order[6] = {tl, tr, bl, tr, br, bl};
    std::memcpy(out, order, sizeof order);
}

class VertexBufferTest : public D3d9SceneTest {
protected:
    // The size is in bytes, vertices times stride, in the default pool. Only a buffer actually
    // made goes onto owned_; a failed creation is reported and the test goes on with a null
    // pointer.
    VertexBuffer* makeBuffer(uint32_t vertices, uint32_t stride, uint32_t usage, uint32_t fvf) {
        VertexBuffer* buffer = nullptr;
        EXPECT_EQ(device_->createVertexBuffer(vertices * stride, usage, fvf, Pool::Default, &buffer), kOk);
        if (buffer) owned_.push_back(buffer);
        return buffer;
    }
    // Locks the whole buffer (offset and size 0) with the given flags, writes a 10 by 10 square at
    // x into vertices first to first + 5, and draws those two triangles. For example, first = 6
    // fills vertices 6 to 11 of a 12-vertex ring.
    void drawRing(VertexBuffer* buffer, uint32_t first, uint32_t flags, float x, uint32_t color) {
        void* data = nullptr;
        ASSERT_EQ(buffer->lock(0, 0, &data, flags), kOk);
        writeQuad(static_cast<Vertex2D*>(data) + first, x, 0, x + 10, 10, color);
        ASSERT_EQ(buffer->unlock(), kOk);
        ASSERT_EQ(device_->setFVF(kFvf2D), kOk);
        ASSERT_EQ(device_->setStreamSource(0, buffer, 0, sizeof(Vertex2D)), kOk);
        ASSERT_EQ(device_->drawPrimitive(PrimitiveType::TriangleList, first, 2), kOk);
    }
};

TEST_F(VertexBufferTest, RingOfDiscardAndNoOverwriteLocksKeepsEveryDraw) {
    // Twelve vertices hold two quads: the ring fills 0 to 5, then 6 to 11, then wraps back to 0.
    VertexBuffer* ring = makeBuffer(12, sizeof(Vertex2D), kUsageDynamic | kUsageWriteOnly, kFvf2D);
    drawRing(ring, 0, kLockDiscard, 0, 0xFFFF0000u);
    // No-overwrite writes only vertices 6 to 11, leaving 0 to 5 of the red draw untouched.
    drawRing(ring, 6, kLockNoOverwrite, 20, 0xFF00FF00u);
    // The ring wraps: a discard hands out fresh storage, earlier draws keep their vertices.
    drawRing(ring, 0, kLockDiscard, 40, 0xFF0000FFu);
    Image image = readBackBuffer();
    EXPECT_EQ(image.argb(5, 5), 0xFFFF0000u);
    EXPECT_EQ(image.argb(25, 5), 0xFF00FF00u);
    EXPECT_EQ(image.argb(45, 5), 0xFF0000FFu);
    // x = 15 lies between the red square (0 to 10) and the green one (20 to 30), so it must keep
    // the black of the clear; this shows that no draw spilled into the gap.
    EXPECT_EQ(image.argb(15, 5), 0xFF000000u);
}

TEST_F(VertexBufferTest, DrawsAreCheckedAgainstTheBuffer) {
    VertexBuffer* buffer = makeBuffer(6, sizeof(Vertex2D), kUsageWriteOnly, kFvf2D);
    device_->setFVF(kFvf2D);
    device_->setStreamSource(0, buffer, 0, sizeof(Vertex2D));
    // Starting at vertex 3, two triangles need vertices 3 to 8, but the buffer holds only 6.
    EXPECT_EQ(device_->drawPrimitive(PrimitiveType::TriangleList, 3, 2), kInvalidCall);  // past the end
    void* data = nullptr;
    ASSERT_EQ(buffer->lock(0, 0, &data, 0), kOk);
    EXPECT_EQ(device_->drawPrimitive(PrimitiveType::TriangleList, 0, 2), kInvalidCall);  // still locked
    EXPECT_EQ(buffer->lock(0, 0, &data, 0), kInvalidCall);
    writeQuad(static_cast<Vertex2D*>(data), 0, 0, 10, 10, 0xFFFFFFFFu);
    ASSERT_EQ(buffer->unlock(), kOk);
    EXPECT_EQ(buffer->lock(100, 200, &data, 0), kInvalidCall);
    CallRecorder& recorder = device_->hooks().recorder();
    recorder.setEnabled(true);
    ASSERT_EQ(device_->drawPrimitive(PrimitiveType::TriangleList, 0, 2), kOk);
    ASSERT_NE(recorder.last("drawPrimitive"), nullptr);
    // The recorded draw carries the vertex bytes read from the buffer: six vertices of Vertex2D.
    EXPECT_EQ(recorder.last("drawPrimitive")->vertices.size(), 6 * sizeof(Vertex2D));
    // Releasing the bound buffer unbinds it.
    owned_.pop_back();
    buffer->release();
    EXPECT_EQ(device_->drawPrimitive(PrimitiveType::TriangleList, 0, 2), kInvalidCall);
}

TEST_F(VertexBufferTest, ScreenSpaceVerticesFromABufferIgnoreTheirReciprocalW) {
    VertexBuffer* buffer = makeBuffer(4, sizeof(VertexScreen), kUsageWriteOnly, kFvfScreen);
    void* data = nullptr;
    ASSERT_EQ(buffer->lock(0, 0, &data, 0), kOk);
    const VertexScreen strip[4] = {{10, 10, 0, 0.5f, 0xFFFFFF00u, 0, 0},
                                   {30, 10, 0, 0.5f, 0xFFFFFF00u, 0, 0},
                                   {10, 20, 0, 0.5f, 0xFFFFFF00u, 0, 0},
                                   {30, 20, 0, 0.5f, 0xFFFFFF00u, 0, 0}};
    std::memcpy(data, strip, sizeof strip);
    ASSERT_EQ(buffer->unlock(), kOk);
    // The viewport cuts screen-space drawing without moving it.
    Viewport vp{0, 0, 20, kHeight, 0.0f, 1.0f};
    device_->setViewport(&vp);
    device_->setFVF(kFvfScreen);
    device_->setStreamSource(0, buffer, 0, sizeof(VertexScreen));
    ASSERT_EQ(device_->drawPrimitive(PrimitiveType::TriangleStrip, 0, 2), kOk);
    Image image = readBackBuffer();
    EXPECT_EQ(image.argb(10, 10), 0xFFFFFF00u);
    EXPECT_EQ(image.argb(19, 19), 0xFFFFFF00u);
    // (9, 10) lies left of the strip, and (15, 20) sits on its bottom edge at y = 20, which is not
    // filled.
    EXPECT_EQ(image.argb(9, 10), 0xFF000000u);
    EXPECT_EQ(image.argb(20, 15), 0xFF000000u);
    EXPECT_EQ(image.argb(15, 20), 0xFF000000u);
}

class LightingTest : public VertexBufferTest {
protected:
    // A static square at depth 0.5 facing the viewer (normal toward -z), or away from it.
    void drawSquare(float normalZ) {
        VertexBuffer* buffer = makeBuffer(6, sizeof(Vertex3D), kUsageWriteOnly, kFvf3D);
        void* data = nullptr;
        ASSERT_EQ(buffer->lock(0, 0, &data, 0), kOk);
        // The y values are negated as in writeQuad. The normal takes only its z part from normalZ.
        const Vertex3D tl{0, 0, 0.5f, 0, 0, normalZ, 0, 0}, tr{20, 0, 0.5f, 0, 0, normalZ, 0, 0};
        const Vertex3D bl{0, -20, 0.5f, 0, 0, normalZ, 0, 0}, br{20, -20, 0.5f, 0, 0, normalZ, 0, 0};
        const Vertex3D triangles[6] = {tl, tr, bl, tr, br, bl};
        std::memcpy(data, triangles, sizeof triangles);
        ASSERT_EQ(buffer->unlock(), kOk);
        device_->setFVF(kFvf3D);
        device_->setStreamSource(0, buffer, 0, sizeof(Vertex3D));
        // The target is cleared to black before each draw, so a read shows only this square.
        ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF000000u, 1.0f, 0), kOk);
        ASSERT_EQ(device_->drawPrimitive(PrimitiveType::TriangleList, 0, 2), kOk);
    }
    void setMaterial(ColorValue diffuse, ColorValue ambient) {
        Material material{};
        material.diffuse = diffuse;
        material.ambient = ambient;
        material.specular = {1, 1, 1, 1};
        ASSERT_EQ(device_->setMaterial(&material), kOk);
    }
};

TEST_F(LightingTest, DirectionalLightAndAmbient) {
    device_->setRenderState(RenderState::Lighting, 1);
    setMaterial({0.5f, 0.25f, 1.0f, 1.0f}, {1, 1, 1, 1});
    Light light{};
    light.type = LightType::Directional;
    light.diffuse = {1, 1, 1, 1};
    // Against the normal (0, 0, -1), the light is head-on, so the diffuse is the material's (0.5,
    // 0.25, 1.0) times white. That gives red 0.5 × 255 ≈ 128, green 64 and blue 255.
    light.direction = {0, 0, 1};  // travelling into the screen
    ASSERT_EQ(device_->setLight(0, &light), kOk);
    ASSERT_EQ(device_->lightEnable(0, true), kOk);
    drawSquare(-1.0f);
    uint32_t lit = pixel(5, 5);
    EXPECT_NEAR(static_cast<int>((lit >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(static_cast<int>((lit >> 8) & 0xFF), 64, 1);
    EXPECT_EQ(lit & 0xFF, 0xFFu);
    // With the normal at +z, the light's contribution falls to zero, and the pixel must come out
    // black.
    drawSquare(1.0f);  // facing away: unlit
    EXPECT_EQ(pixel(5, 5), 0xFF000000u);
    // Ambient alone: the render state's colour times the material's ambient.
    ASSERT_EQ(device_->lightEnable(0, false), kOk);
    // Ambient 0x40 times the material's ambient of 1.0 leaves each channel at 0x40.
    device_->setRenderState(RenderState::Ambient, 0xFF404040u);
    drawSquare(-1.0f);
    EXPECT_EQ(pixel(5, 5), 0xFF404040u);
    // Back in 2D, lighting off: vertex colours again.
    device_->setRenderState(RenderState::Lighting, 0);
    drawQuad(quad2D(0, 0, 10, 10, 0xFF123456u));
    EXPECT_EQ(pixel(5, 5), 0xFF123456u);
}

}  // namespace
}  // namespace d3d9test
