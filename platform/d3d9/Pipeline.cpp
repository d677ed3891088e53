/*
 * Translates the device's Direct3D state into OpenGL fixed-function calls. prepareDraw first marks
 * groups dirty when the vertex layout changes between screen-space and transformed vertices or
 * gains or loses a diffuse colour. It then applies each dirty group in a fixed order and clears
 * every bit except a pending kLights. bindVertices points the client arrays at vertex data,
 * caching the bound buffer, the enabled arrays, the constant attributes and the active units so
 * that unchanged state makes no call. The helpers map Direct3D codes to OpenGL enums, and unknown
 * codes fall to a default.
 */
#include "platform/d3d9/Pipeline.h"

#include <algorithm>
#include <cstdint>

#include "platform/d3d9/Texture.h"

namespace platform::d3d9 {
namespace {

template <typename E>
constexpr uint32_t u(E value) {
    return static_cast<uint32_t>(value);
}

// Row-major product in which out[i][j] is the sum over k of a[i][k] * b[k][j]; for row vectors, v
// * multiply(a, b) applies a first, then b.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out.m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return out;
}

// Applied to Direct3D's clip position (row vector): y negated, half a pixel added in x and y
// of a w by h viewport, z from 0..w to -w..w.
Matrix clipAdjust(uint32_t width, uint32_t height) {
    // Each entry of the fourth row is scaled by the vertex's w, so x and y gain a multiple of w
    // and z becomes 2z - w: z 0 maps to -w and z w maps to w.
    Matrix r{};
    r.m[0][0] = 1.0f;
    r.m[1][1] = -1.0f;
    r.m[2][2] = 2.0f;
    // For width 640, x gains w/640, which after the divide is half of one pixel's 2/640 of clip
    // width; max(..., 1u) keeps a zero size from dividing by zero.
    r.m[3][0] = 1.0f / static_cast<float>(std::max(width, 1u));
    r.m[3][1] = 1.0f / static_cast<float>(std::max(height, 1u));
    r.m[3][2] = -1.0f;
    r.m[3][3] = 1.0f;
    return r;
}

// Screen-space pixels of a w by h target to Direct3D's clip space.
Matrix screenToClip(uint32_t width, uint32_t height) {
    // For a vertex with w 1, x 0..width goes to -1..1 and y 0..height to 1..-1, so row 0 lands at
    // the top of Direct3D's clip space; z passes through.
    Matrix o{};
    o.m[0][0] = 2.0f / static_cast<float>(std::max(width, 1u));
    o.m[1][1] = -2.0f / static_cast<float>(std::max(height, 1u));
    o.m[2][2] = 1.0f;
    o.m[3][0] = -1.0f;
    o.m[3][1] = 1.0f;
    o.m[3][3] = 1.0f;
    return o;
}

// Reorders an ARGB word into OpenGL's R, G, B, A floats in 0..1; 0x80FF0000 gives 1, 0, 0 and
// about 0.502.
void colorOf(uint32_t argb, float out[4]) {
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

GLenum blendFactor(uint32_t code) {
    switch (static_cast<Blend>(code)) {
        case Blend::Zero: return GL_ZERO;
        case Blend::One: return GL_ONE;
        case Blend::SrcColor: return GL_SRC_COLOR;
        case Blend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case Blend::SrcAlpha: return GL_SRC_ALPHA;
        case Blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case Blend::DestAlpha: return GL_DST_ALPHA;
        case Blend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case Blend::DestColor: return GL_DST_COLOR;
        case Blend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
        case Blend::SrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
    }
    // Codes outside the enum fall through the switch to GL_ONE.
    return GL_ONE;
}

GLenum combineSource(uint32_t arg) {
    switch (static_cast<TextureArg>(arg)) {
        case TextureArg::Texture: return GL_TEXTURE;
        case TextureArg::Diffuse: return GL_PRIMARY_COLOR;
        case TextureArg::Current: break;
    }
    // Current and any unknown code read GL_PREVIOUS, the previous unit's result, which on unit 0
    // is the primary colour.
    return GL_PREVIOUS;
}

// One half (colour or alpha) of a stage's operation as a GL_COMBINE set-up.
void combine(GLenum modeName, GLenum source0, GLenum operand0, GLenum operand, uint32_t op, uint32_t arg1,
             uint32_t arg2) {
    // Disable and unknown operations keep these defaults, a GL_REPLACE of the previous result that
    // passes it through the stage unchanged.
    GLenum mode = GL_REPLACE, first = GL_PREVIOUS, second = GL_PREVIOUS;
    switch (static_cast<TextureOp>(op)) {
        case TextureOp::Modulate:
            mode = GL_MODULATE;
            first = combineSource(arg1);
            second = combineSource(arg2);
            break;
        case TextureOp::SelectArg1: first = combineSource(arg1); break;
        case TextureOp::SelectArg2: first = combineSource(arg2); break;
        case TextureOp::Disable: break;
    }
    glTexEnvi(GL_TEXTURE_ENV, modeName, static_cast<GLint>(mode));
    glTexEnvi(GL_TEXTURE_ENV, source0, static_cast<GLint>(first));
    // GL_SOURCE1 and GL_OPERAND1 follow GL_SOURCE0 and GL_OPERAND0 in value, so + 1 names the
    // second argument; it is written even when the mode reads only the first.
    glTexEnvi(GL_TEXTURE_ENV, source0 + 1, static_cast<GLint>(second));
    // Both operands are the same: colour arguments read their colour and alpha arguments their
    // alpha, never inverted.
    glTexEnvi(GL_TEXTURE_ENV, operand0, static_cast<GLint>(operand));
    glTexEnvi(GL_TEXTURE_ENV, operand0 + 1, static_cast<GLint>(operand));
}

GLint wrapMode(uint32_t address) {
    switch (static_cast<TextureAddress>(address)) {
        case TextureAddress::Mirror: return GL_MIRRORED_REPEAT;
        case TextureAddress::Clamp: return GL_CLAMP_TO_EDGE;
        case TextureAddress::Wrap: break;
    }
    // Wrap and unknown codes repeat.
    return GL_REPEAT;
}

GLint minFilter(uint32_t filter, uint32_t mip) {
    bool linear = filter == u(TextureFilter::Linear);
    // A Point mip filter picks the nearest level and a Linear one blends two: minification Linear
    // with mip Point gives GL_LINEAR_MIPMAP_NEAREST.
    if (mip == u(TextureFilter::Point)) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    if (mip == u(TextureFilter::Linear)) return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    // Any other mip filter samples level 0 only.
    return linear ? GL_LINEAR : GL_NEAREST;
}

const void* at(const uint8_t* base, uint32_t offset) {
    // The sum is taken as an integer, since base may be a null pointer standing for offset 0 in a
    // bound buffer and adding to it as a pointer is undefined.
    return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(base) + offset);
}

}  // namespace

void Pipeline::init() {
    gl_.genSamplers(kMaxTextureStages, samplers_);
    // Each unit keeps its own sampler bound from here on, so the sampler's filters and wrapping
    // override those stored with any texture; applySampler only changes parameters.
    for (uint32_t stage = 0; stage < kMaxTextureStages; ++stage) gl_.bindSampler(stage, samplers_[stage]);
    const uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    // With a maximum level of 0 the single-level texture is complete even under mipmapped
    // minification filters.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // All four bytes are 0xFF, so the BGRA texel is opaque white whatever the byte order.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    glDisable(GL_DITHER);
    glDepthFunc(GL_LEQUAL);
    // The scissor stays on: it always holds the Direct3D viewport and clips screen-space draws
    // made with a viewport covering the whole target.
    glEnable(GL_SCISSOR_TEST);
    glFrontFace(GL_CCW);
    glShadeModel(GL_SMOOTH);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Positions are in every draw, so their array stays enabled; the other arrays are switched by
    // setArray.
    glEnableClientState(GL_VERTEX_ARRAY);
    // Direct3D lights with a local viewer and adds specular after texturing.
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    // Every group is dirty, so the first draw applies everything.
    dirty_ = kAll;
}

void Pipeline::destroy() {
    // A non-zero first sampler shows init ran; zeroing the names below makes a second destroy do
    // nothing.
    if (samplers_[0]) gl_.deleteSamplers(kMaxTextureStages, samplers_);
    if (white_) glDeleteTextures(1, &white_);
    samplers_[0] = samplers_[1] = white_ = 0;
}

void Pipeline::prepareDraw(const DeviceState& state, const VertexLayout& layout, uint32_t targetWidth,
                           uint32_t targetHeight) {
    int mode = layout.rhw ? 1 : 0;
    // Switching between screen-space and transformed vertices changes the viewport, both matrices
    // and whether lighting applies.
    if (mode != mode_) {
        dirty_ |= kViewport | kTransform | kLighting;
        mode_ = mode;
    }
    int hasDiffuse = layout.diffuseOffset >= 0 ? 1 : 0;
    // Whether a diffuse colour exists decides if colour material tracks the vertex colour.
    if (hasDiffuse != hasDiffuse_) {
        dirty_ |= kLighting;
        hasDiffuse_ = hasDiffuse;
    }
    if (!dirty_) return;
    // Screen-space vertices are never lit, whatever the render state.
    bool lit = !layout.rhw && state.rs(RenderState::Lighting);
    if (dirty_ & kViewport) applyViewport(state, layout.rhw, targetWidth, targetHeight);
    // Lights are set only when lighting is on; otherwise kLights stays set until it is.
    if ((dirty_ & kLights) && lit) {
        applyLights(state);
        // applyLights leaves the view matrix loaded as the model view, so the matrices must be
        // reloaded below; that is why lights come before them.
        dirty_ = (dirty_ & ~kLights) | kTransform;
    }
    if (dirty_ & (kViewport | kTransform)) applyMatrices(state, layout.rhw, targetWidth, targetHeight);
    if (dirty_ & kLighting) {
        if (lit)
            applyLighting(state, hasDiffuse);
        else
            glDisable(GL_LIGHTING);
    }
    if (dirty_ & kBlend) applyBlend(state);
    if (dirty_ & kDepth) applyDepth(state);
    if (dirty_ & kRaster) applyRaster(state);
    for (uint32_t stage = 0; stage < kMaxTextureStages; ++stage) {
        if (dirty_ & (kEnv0 << stage)) applyEnv(state, stage);
        if (dirty_ & textureBit(stage)) applyTexture(state, stage);
        if (dirty_ & samplerBit(stage)) applySampler(state, stage);
    }
    dirty_ &= kLights;  // lights wait until lighting is on
}

void Pipeline::applyViewport(const DeviceState& state, bool rhw, uint32_t targetWidth,
                             uint32_t targetHeight) {
    const Viewport& vp = state.viewport;
    if (rhw) {
        glViewport(0, 0, static_cast<GLsizei>(targetWidth), static_cast<GLsizei>(targetHeight));
        glDepthRange(0.0, 1.0);
    } else {
        // The window's framebuffer counts rows from the bottom: with a target 600 high, a viewport
        // at y 100 and 200 high starts at row 600 - 100 - 200 = 300.
        uint32_t y = windowTarget_ ? targetHeight_ - vp.y - vp.height : vp.y;
        glViewport(static_cast<GLint>(vp.x), static_cast<GLint>(y), static_cast<GLsizei>(vp.width),
                   static_cast<GLsizei>(vp.height));
        glDepthRange(vp.minZ, vp.maxZ);
    }
    // Every viewport change puts the scissor back on the viewport.
    restoreScissor(vp);
}

void Pipeline::restoreScissor(const Viewport& vp) {
    scissor(static_cast<int32_t>(vp.x), static_cast<int32_t>(vp.y), static_cast<int32_t>(vp.width),
            static_cast<int32_t>(vp.height));
}

void Pipeline::scissor(int32_t x, int32_t y, int32_t width, int32_t height) {
    // The same bottom-up flip as the viewport, using the height given to setTarget.
    if (windowTarget_) y = static_cast<int32_t>(targetHeight_) - y - height;
    glScissor(x, y, width, height);
}

void Pipeline::setTarget(bool window, uint32_t height) {
    if (window != windowTarget_) {
        // Moving the clip origin to the upper left turns the picture over for the window's
        // bottom-up rows, so the viewport must be recomputed.
        gl_.clipControl(window ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
        windowTarget_ = window;
        dirty_ |= kViewport;
    }
    if (height != targetHeight_) {
        targetHeight_ = height;
        // The height matters only in the window's row flip, so a texture target needs no new
        // viewport.
        if (windowTarget_) dirty_ |= kViewport;
    }
}

void Pipeline::applyMatrices(const DeviceState& state, bool rhw, uint32_t targetWidth,
                             uint32_t targetHeight) {
    // Zero-initialised, so only the diagonal needs setting for the identity.
    Matrix projection, modelView{};
    if (rhw) {
        // Pixels to Direct3D clip space, then the OpenGL adjustment for the whole target.
        projection = multiply(screenToClip(targetWidth, targetHeight), clipAdjust(targetWidth, targetHeight));
        for (int i = 0; i < 4; ++i) modelView.m[i][i] = 1.0f;
    } else {
        projection = multiply(state.transform(TransformType::Projection),
                              clipAdjust(state.viewport.width, state.viewport.height));
        // Row vectors are multiplied by World, then View.
        modelView = multiply(state.transform(TransformType::World), state.transform(TransformType::View));
    }
    // A row-major matrix for row vectors is, read column-major, its transpose for column
    // vectors: OpenGL's convention. No copy needed.
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(&projection.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&modelView.m[0][0]);
}

void Pipeline::applyLights(const DeviceState& state) {
    // OpenGL keeps light positions in eye space as of the call: set them under the view.
    glMatrixMode(GL_MODELVIEW);
    // Positions and spot directions given below are transformed by this view matrix into eye
    // space.
    glLoadMatrixf(&state.transform(TransformType::View).m[0][0]);
    for (uint32_t i = 0; i < kMaxLights; ++i) {
        GLenum light = GL_LIGHT0 + i;
        if (!state.lightEnabled[i]) {
            glDisable(light);
            continue;
        }
        const Light& l = state.lights[i];
        glLightfv(light, GL_DIFFUSE, &l.diffuse.r);
        glLightfv(light, GL_SPECULAR, &l.specular.r);
        glLightfv(light, GL_AMBIENT, &l.ambient.r);
        float attenuation[3] = {l.attenuation0, l.attenuation1, l.attenuation2};
        if (l.type == LightType::Directional) {
            // Direct3D's direction is where the light travels; OpenGL's w = 0 position points
            // toward the light, hence the negation.
            float position[4] = {-l.direction.x, -l.direction.y, -l.direction.z, 0.0f};
            glLightfv(light, GL_POSITION, position);
            attenuation[0] = 1.0f;
            attenuation[1] = attenuation[2] = 0.0f;
        } else {
            float position[4] = {l.position.x, l.position.y, l.position.z, 1.0f};
            glLightfv(light, GL_POSITION, position);
            // All-zero attenuation would divide by zero, so a constant factor of 1 is used.
            if (attenuation[0] == 0.0f && attenuation[1] == 0.0f && attenuation[2] == 0.0f)
                attenuation[0] = 1.0f;
        }
        glLightf(light, GL_CONSTANT_ATTENUATION, attenuation[0]);
        glLightf(light, GL_LINEAR_ATTENUATION, attenuation[1]);
        glLightf(light, GL_QUADRATIC_ATTENUATION, attenuation[2]);
        if (l.type == LightType::Spot) {
            glLightfv(light, GL_SPOT_DIRECTION, &l.direction.x);
            // Phi is the full outer cone in radians and OpenGL's cutoff is the half-angle in
            // degrees (57.29578 is 180 / pi): phi 1.0 gives about 28.6 degrees, clamped to
            // OpenGL's 0..90.
            glLightf(light, GL_SPOT_CUTOFF, std::clamp(l.phi * 0.5f * 57.29578f, 0.0f, 90.0f));
            glLightf(light, GL_SPOT_EXPONENT, std::clamp(l.falloff, 0.0f, 128.0f));
        } else {
            // A cutoff of 180 makes the light shine in all directions.
            glLightf(light, GL_SPOT_CUTOFF, 180.0f);
        }
        glEnable(light);
    }
}

void Pipeline::applyLighting(const DeviceState& state, bool hasDiffuse) {
    glEnable(GL_LIGHTING);
    float ambient[4];
    // The Ambient render state becomes the global ambient added to every lit vertex.
    colorOf(state.rs(RenderState::Ambient), ambient);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    const Material& m = state.material;
    // Vertex colour drives the diffuse only when ColorVertex is on and the vertex has a diffuse
    // colour.
    bool vertexColor = state.rs(RenderState::ColorVertex) && hasDiffuse;
    // Colour material overwrites the stored diffuse while on: set the material after it.
    if (vertexColor) {
        glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    } else {
        glDisable(GL_COLOR_MATERIAL);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &m.diffuse.r);
    }
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &m.ambient.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR,
                 state.rs(RenderState::SpecularEnable) ? &m.specular.r : black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &m.emissive.r);
    // OpenGL accepts shininess only in 0..128.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.power, 0.0f, 128.0f));
}

void Pipeline::applyBlend(const DeviceState& state) {
    if (state.rs(RenderState::AlphaBlendEnable))
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    // The factors are set even with blending off, so turning it on later needs no other group.
    glBlendFunc(blendFactor(state.rs(RenderState::SrcBlend)), blendFactor(state.rs(RenderState::DestBlend)));
}

void Pipeline::applyDepth(const DeviceState& state) {
    if (state.rs(RenderState::ZEnable))
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(state.rs(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);
}

void Pipeline::applyRaster(const DeviceState& state) {
    // Rows run downward in both Direct3D's screen and our framebuffer, so a triangle that is
    // clockwise on screen has positive area for OpenGL: it is OpenGL's counter-clockwise.
    uint32_t cull = state.rs(RenderState::CullMode);
    if (cull == u(Cull::Clockwise) || cull == u(Cull::CounterClockwise)) {
        glEnable(GL_CULL_FACE);
        // With glFrontFace(GL_CCW) set in init, the triangles Direct3D sees as clockwise are
        // OpenGL's front faces.
        glCullFace(cull == u(Cull::Clockwise) ? GL_FRONT : GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    if (state.rs(RenderState::DitherEnable))
        glEnable(GL_DITHER);
    else
        glDisable(GL_DITHER);
}

void Pipeline::activeUnit(uint32_t stage) {
    // The starting value ~0u matches no unit, so the first call always selects one; the cache
    // holds only if no other code changes the active unit.
    if (activeUnit_ != stage) {
        gl_.activeTexture(GL_TEXTURE0 + stage);
        activeUnit_ = stage;
    }
}

void Pipeline::clientUnit(uint32_t stage) {
    if (clientUnit_ != stage) {
        gl_.clientActiveTexture(GL_TEXTURE0 + stage);
        clientUnit_ = stage;
    }
}

void Pipeline::applyEnv(const DeviceState& state, uint32_t stage) {
    activeUnit(stage);
    if (!state.stageEnabled(stage)) {
        // A disabled unit passes the previous result through untextured.
        glDisable(GL_TEXTURE_2D);
        return;
    }
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    using S = TextureStageState;
    combine(GL_COMBINE_RGB, GL_SOURCE0_RGB, GL_OPERAND0_RGB, GL_SRC_COLOR, state.tss(stage, S::ColorOp),
            state.tss(stage, S::ColorArg1), state.tss(stage, S::ColorArg2));
    combine(GL_COMBINE_ALPHA, GL_SOURCE0_ALPHA, GL_OPERAND0_ALPHA, GL_SRC_ALPHA, state.tss(stage, S::AlphaOp),
            state.tss(stage, S::AlphaArg1), state.tss(stage, S::AlphaArg2));
}

void Pipeline::applyTexture(const DeviceState& state, uint32_t stage) {
    activeUnit(stage);
    const Texture* texture = state.textures[stage];
    // A missing texture, or one without an OpenGL name, samples the white texture, so a modulate
    // leaves the other argument unchanged.
    GLuint name = texture && texture->glTexture() ? texture->glTexture() : white_;
    glBindTexture(GL_TEXTURE_2D, name);
}

void Pipeline::applySampler(const DeviceState& state, uint32_t stage) {
    using S = SamplerState;
    // Sampler objects are addressed by name, so the active unit need not change.
    GLuint sampler = samplers_[stage];
    // Any magnification filter other than Linear samples the nearest texel.
    bool linearMag = state.ss(stage, S::MagFilter) == u(TextureFilter::Linear);
    gl_.samplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, linearMag ? GL_LINEAR : GL_NEAREST);
    gl_.samplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                          minFilter(state.ss(stage, S::MinFilter), state.ss(stage, S::MipFilter)));
    gl_.samplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrapMode(state.ss(stage, S::AddressU)));
    gl_.samplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrapMode(state.ss(stage, S::AddressV)));
}

void Pipeline::setArray(GLenum array, bool on, bool& current) {
    // `current` is the caller's cached flag, so an unchanged array makes no call.
    if (on == current) return;
    if (on)
        glEnableClientState(array);
    else
        glDisableClientState(array);
    current = on;
}

void Pipeline::bindVertices(const DeviceState& state, const VertexLayout& layout, GLuint buffer,
                            const uint8_t* base) {
    // ~0u at start forces the first bind; bufferBound keeps the cache right after binds made
    // elsewhere.
    if (buffer != boundBuffer_) {
        gl_.bindBuffer(GL_ARRAY_BUFFER, buffer);
        boundBuffer_ = buffer;
    }
    GLsizei stride = static_cast<GLsizei>(layout.stride);
    // Screen-space vertices carry four floats (x, y, z, rhw), transformed ones three.
    glVertexPointer(layout.rhw ? 4 : 3, GL_FLOAT, stride, base);
    // A missing component reads a constant: zero normal, white, texture coordinates 0, 0.
    // Constants are set only when they may have changed (a draw from an array leaves the
    // current value undefined): setting one makes the driver revalidate its state.
    setArray(GL_NORMAL_ARRAY, layout.normalOffset >= 0, normalArray_);
    if (normalArray_) {
        glNormalPointer(GL_FLOAT, stride, at(base, static_cast<uint32_t>(layout.normalOffset)));
        constantNormal_ = false;
    } else if (!constantNormal_) {
        glNormal3f(0.0f, 0.0f, 0.0f);
        constantNormal_ = true;
    }
    setArray(GL_COLOR_ARRAY, layout.diffuseOffset >= 0, colorArray_);
    if (colorArray_) {  // ARGB words are the bytes B, G, R, A
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride,
                       at(base, static_cast<uint32_t>(layout.diffuseOffset)));
        constantColor_ = false;
    } else if (!constantColor_) {
        glColor4ub(255, 255, 255, 255);
        constantColor_ = true;
    }
    for (uint32_t stage = 0; stage < kMaxTextureStages; ++stage) {
        uint32_t index = state.tss(stage, TextureStageState::TexCoordIndex);
        // TexCoordIndex picks one of the vertex's coordinate sets: index 1 with only one set
        // leaves the stage on constant 0, 0.
        bool on = state.stageEnabled(stage) && index < layout.texCount;
        // The client unit is switched only when the array is or was on; otherwise nothing on that
        // unit changes.
        if (on || texArray_[stage]) {
            clientUnit(stage);
            setArray(GL_TEXTURE_COORD_ARRAY, on, texArray_[stage]);
        }
        if (on) {
            glTexCoordPointer(2, GL_FLOAT, stride, at(base, layout.texOffset[index]));
            constantTexCoord_[stage] = false;
        } else if (!constantTexCoord_[stage]) {
            // multiTexCoord names the unit itself, so no client unit switch is needed.
            gl_.multiTexCoord2f(GL_TEXTURE0 + stage, 0.0f, 0.0f);
            constantTexCoord_[stage] = true;
        }
    }
}

}  // namespace platform::d3d9
