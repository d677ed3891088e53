#pragma once
// A headless device with a 160 by 120 back buffer and the small drawing helpers the tests
// share: the engine's 2D set-up (orthographic projection, view moving the origin to the
// top-left, positions (x, -y)), quads in the three vertex formats, and pixel read-back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/d3d9/Device.h"
#include "platform/d3d9/Direct3D.h"
#include "platform/d3d9/Image.h"
#include "platform/d3d9/Surface.h"
#include "platform/d3d9/Texture.h"
#include "platform/d3d9/VertexBuffer.h"

namespace d3d9test {

using namespace platform::d3d9;

constexpr uint32_t kWidth = 160;
constexpr uint32_t kHeight = 120;

// Engine vertex formats.
constexpr uint32_t kFvf2D = kFvfXyz | kFvfDiffuse | kFvfTex1;         // 24 bytes
constexpr uint32_t kFvfScreen = kFvfXyzRhw | kFvfDiffuse | kFvfTex1;  // 28 bytes
constexpr uint32_t kFvfMasked = kFvfXyz | kFvfDiffuse | kFvfTex2;     // 32 bytes
constexpr uint32_t kFvf3D = kFvfXyz | kFvfNormal | kFvfTex1;          // 32 bytes

struct Vertex2D {
    float x, y, z;
    uint32_t color;
    float u, v;
};
struct VertexScreen {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};
struct VertexMasked {
    float x, y, z;
    uint32_t color;
    float u0, v0, u1, v1;
};
struct Vertex3D {
    float x, y, z, nx, ny, nz, u, v;
};

Matrix identityMatrix();
Matrix orthoMatrix(float width, float height);  // left-handed, depth 0 to 1
Matrix translationMatrix(float x, float y, float z);

// A strip of four 2D vertices covering game rectangle (x1, y1)-(x2, y2) with texture
// rectangle (u1, v1)-(u2, v2); positions are taken as given (callers shift by -0.5).
std::vector<Vertex2D> quad2D(float x1, float y1, float x2, float y2, uint32_t color, float u1 = 0,
                             float v1 = 0, float u2 = 1, float v2 = 1);

// ARGB pixel (x, y) of a texture that encodes positions: red 4x, green 8y, blue x + y.
uint32_t positionTexel(uint32_t x, uint32_t y);

class D3d9Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the device (once per test); null params: the defaults below.
    void makeDevice(const PresentParameters* params = nullptr);
    static PresentParameters defaultParams();

    // The states the engine's window sets at creation (blending and lighting off, stage 0
    // texture x diffuse, stage 1 off) and a 2D view of the whole target.
    void setEngineStates();
    void set2DView(uint32_t width = kWidth, uint32_t height = kHeight);
    // The device with those states and view.
    void prepareDevice();
    void drawQuad(const std::vector<Vertex2D>& strip);

    // A managed texture filled from ARGB words (row 0 first).
    Texture* makeTexture(uint32_t width, uint32_t height, Format format, const std::vector<uint32_t>& argb);
    Texture* makePositionTexture(uint32_t width, uint32_t height);

    Image readBackBuffer();
    uint32_t pixel(uint32_t x, uint32_t y);  // back buffer, ARGB

    Direct3D* d3d_ = nullptr;
    Device* device_ = nullptr;
    std::vector<RefCounted*> owned_;  // released before the device
};

// The prepared device with a begun scene and a black back buffer.
class D3d9SceneTest : public D3d9Test {
protected:
    void SetUp() override;
};

}  // namespace d3d9test
