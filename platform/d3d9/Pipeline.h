#pragma once
// Turns the device's state into OpenGL fixed-function state, lazily: setters mark groups
// dirty and a draw applies only what changed since the last draw.
//
// Conventions reproduced here:
// - Pixel centres sit at integer coordinates and row 0 is the top: after Direct3D's
//   projection the clip position gets y negated and half a pixel added in x and y, and z is
//   mapped from 0..w to -w..w. Framebuffer row 0 is then the top row of the picture, so
//   read-back and textures need no flipping.
// - Screen-space vertices are render-target pixels: they are drawn with a viewport covering
//   the whole target, and the scissor (always the Direct3D viewport) cuts them.
// - The window's own framebuffer (when it holds the back buffer) keeps its rows bottom-up:
//   drawing into it, the clip origin moves to the upper left, which turns the picture over
//   with the same projection, winding and pixel-edge rule, and viewport and scissor rows
//   are counted from the bottom.
// - A stage without a texture samples a 1 by 1 opaque white texture.
#include <cstdint>

#include "platform/d3d9/DeviceState.h"
#include "platform/d3d9/GlFunctions.h"

namespace platform::d3d9 {

class Pipeline {
public:
    enum Dirty : uint32_t {
        kViewport = 1u << 0,
        kTransform = 1u << 1,
        kBlend = 1u << 2,
        kDepth = 1u << 3,
        kRaster = 1u << 4,
        kLighting = 1u << 5,
        kLights = 1u << 6,
        kEnv0 = 1u << 7,       // colour and alpha operations of a stage (two bits)
        kTexture0 = 1u << 9,   // texture bound on a stage (two bits)
        kSampler0 = 1u << 11,  // filters and addressing of a stage (two bits)
        kAll = (1u << 13) - 1,
    };

    explicit Pipeline(const GlFunctions& gl) : gl_(gl) {}
    // Makes the samplers and the white texture and sets the state that never changes.
    void init();
    void destroy();

    void markDirty(uint32_t bits) { dirty_ |= bits; }
    static uint32_t envBits(uint32_t fromStage) { return (kEnv0 << fromStage) & (3u * kEnv0); }
    static uint32_t textureBit(uint32_t stage) { return kTexture0 << stage; }
    static uint32_t samplerBit(uint32_t stage) { return kSampler0 << stage; }
    // Someone else bound a texture or a vertex buffer for an upload.
    void textureBindingLost() { dirty_ |= 3u * kTexture0; }
    void bufferBound(GLuint buffer) { boundBuffer_ = buffer; }

    // Brings OpenGL up to date for a draw with `layout` into a target of the given size.
    void prepareDraw(const DeviceState& state, const VertexLayout& layout, uint32_t targetWidth,
                     uint32_t targetHeight);
    // Points the vertex arrays at `base` (client memory, or an offset when `buffer` is not 0).
    void bindVertices(const DeviceState& state, const VertexLayout& layout, GLuint buffer,
                      const uint8_t* base);
    // The scissor back to the viewport (after a clear of other rectangles or a blit).
    void restoreScissor(const Viewport& viewport);
    // The scissor on a rectangle of target pixels, row 0 at the top.
    void scissor(int32_t x, int32_t y, int32_t width, int32_t height);
    // What the next draws go into: the window's framebuffer (rows bottom-up) or a texture's
    // (rows top-down), `height` rows high.
    void setTarget(bool window, uint32_t height);

private:
    void applyViewport(const DeviceState& state, bool rhw, uint32_t targetWidth, uint32_t targetHeight);
    void applyMatrices(const DeviceState& state, bool rhw, uint32_t targetWidth, uint32_t targetHeight);
    void applyLights(const DeviceState& state);
    void applyLighting(const DeviceState& state, bool hasDiffuse);
    void applyBlend(const DeviceState& state);
    void applyDepth(const DeviceState& state);
    void applyRaster(const DeviceState& state);
    void applyEnv(const DeviceState& state, uint32_t stage);
    void applyTexture(const DeviceState& state, uint32_t stage);
    void applySampler(const DeviceState& state, uint32_t stage);
    void activeUnit(uint32_t stage);
    void clientUnit(uint32_t stage);
    void setArray(GLenum array, bool on, bool& current);

    const GlFunctions& gl_;
    GLuint samplers_[kMaxTextureStages] = {0, 0};
    GLuint white_ = 0;
    uint32_t dirty_ = kAll;
    int mode_ = -1;        // 0 transformed, 1 screen space
    int hasDiffuse_ = -1;  // colour material follows the vertex colour
    GLuint boundBuffer_ = ~0u;
    bool normalArray_ = false, colorArray_ = false;
    bool texArray_[kMaxTextureStages] = {false, false};
    bool constantNormal_ = false, constantColor_ = false;
    bool constantTexCoord_[kMaxTextureStages] = {false, false};
    uint32_t activeUnit_ = ~0u, clientUnit_ = ~0u;
    bool windowTarget_ = false;
    uint32_t targetHeight_ = 0;
};

}  // namespace platform::d3d9
