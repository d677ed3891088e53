// KGraphicD3D9: the device-state cache and every drawing operation. Positions go to the device
// as (x, -y); textured draws move their destination by half a pixel so that an unscaled draw
// lands texel on pixel.
#include <algorithm>
#include <cstring>
#include <numbers>

#include "engine/render/d3d9/KGraphicD3D9Shared.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Texture.h"

namespace d3d = platform::d3d9;
using kgraphicd3d9::packColor;

namespace {

// Untransformed vertex with one colour and one coordinate pair; the field order must match
// kVertexFormat, and sizeof(Vertex) is the stride passed with each draw.
struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};
// Vertex with a second coordinate pair, read by stage 1 in drawRegionMasked; the field order must
// match kMaskVertexFormat.
struct MaskVertex {
    float x, y, z;
    uint32_t color;
    float u0, v0, u1, v1;
};
constexpr uint32_t kVertexFormat = d3d::kFvfXyz | d3d::kFvfDiffuse | d3d::kFvfTex1;
constexpr uint32_t kMaskVertexFormat = d3d::kFvfXyz | d3d::kFvfDiffuse | d3d::kFvfTex2;

// Example: 90 degrees gives about 1.5708, the radians matrixRotationZ takes.
float radians(float fDegrees) { return fDegrees * std::numbers::pi_v<float> / 180.0f; }

// Clamps into [0, 1]; a NaN fails both comparisons and becomes 0.
float clamp01(float f) { return f > 1.0f ? 1.0f : (f > 0.0f ? f : 0.0f); }

// KBlendFactor codes as device blend codes.
constexpr int kDeviceFactor[11] = {1, 2, 9, 10, 5, 6, 7, 8, 11, 3, 4};

// Copies sizeof(d3d::Matrix) bytes straight from m, so KMatrix must be at least that large and
// keep its elements in the same order.
d3d::Matrix toDevice(const KMatrix& m) {
    d3d::Matrix out;
    std::memcpy(&out, &m, sizeof out);
    return out;
}

}  // namespace

// ---------------------------------------------------------------- state setters

void KGraphicD3D9::setTextureFilter(bool bLinear) {
    // bLinear true stores 2, otherwise 1; the same value goes to the mag, min and mip filters.
    _nFilter = bLinear ? 2 : 1;
    // Marking the shared cached filter unknown makes the next applyTextureStates resend the
    // filters, even if the value last sent happens to match.
    shared().nFilter.store(-1, std::memory_order_relaxed);
}

// Modes not listed leave both factors as they were, but the cached factors are still marked
// unknown below.
void KGraphicD3D9::setBlendMode(int nMode) {
    switch (nMode) {
        case K_BLEND_ADDITIVE:
        case 4: _nSrcBlend = 5, _nDstBlend = 2; break;
        case K_BLEND_NORMAL: _nSrcBlend = 5, _nDstBlend = 6; break;
        case K_BLEND_PREMULTIPLIED: _nSrcBlend = 2, _nDstBlend = 6; break;
        case K_BLEND_ERASE: _nSrcBlend = 1, _nDstBlend = 6; break;
        case K_BLEND_MULTIPLY: _nSrcBlend = 1, _nDstBlend = 3; break;
        default: break;
    }
    shared().nSrcBlend.store(-1, std::memory_order_relaxed);
    shared().nDstBlend.store(-1, std::memory_order_relaxed);
}

void KGraphicD3D9::setBlendFactors(int nSource, int nDestination) {
    // Indices 0 to 10 go through kDeviceFactor; any other source falls back to 5 and any other
    // destination to 2, the same pair K_BLEND_ADDITIVE sets.
    _nSrcBlend = nSource >= 0 && nSource <= 10 ? kDeviceFactor[nSource] : 5;
    _nDstBlend = nDestination >= 0 && nDestination <= 10 ? kDeviceFactor[nDestination] : 2;
    shared().nSrcBlend.store(-1, std::memory_order_relaxed);
    shared().nDstBlend.store(-1, std::memory_order_relaxed);
}

// The cached address mode is not cleared here; applyTextureStates compares it with _nAddress on
// every draw, so a change still reaches the device.
void KGraphicD3D9::setWrapMode(int nMode) {
    switch (nMode) {
        case K_WRAP_CLAMP: _nAddress = 3; break;
        case K_WRAP_REPEAT: _nAddress = 1; break;
        case K_WRAP_MIRROR: _nAddress = 2; break;
        default: break;
    }
}

// Each channel is clamped into [0, 1]; tintColor multiplies the stored alpha by each draw's
// opacity.
void KGraphicD3D9::setTint(float r, float g, float b, float a) {
    _fTint[0] = clamp01(r);
    _fTint[1] = clamp01(g);
    _fTint[2] = clamp01(b);
    _fTint[3] = clamp01(a);
}

// ---------------------------------------------------------------- device-state cache

void KGraphicD3D9::emptyCache() {
    // Forgets every cached device state so the next apply call sends all of them; the divisors
    // return to 1, so a divide before the next bind uses 1.
    Shared& s = shared();
    s.bTextureKnown = false;
    s.fDivU = s.fDivV = 1;
    s.nFilter.store(-1, std::memory_order_relaxed);
    s.nSrcBlend.store(-1, std::memory_order_relaxed);
    s.nDstBlend.store(-1, std::memory_order_relaxed);
    s.nAddress = -1;
    s.nAlphaBlend = -1;
}

void KGraphicD3D9::bindStage0(d3d::Texture* lpTexture, float fWidth, float fHeight) {
    Shared& s = shared();
    // setTexture is skipped when stage 0 already holds this texture; bTextureKnown tells a cached
    // null apart from an unknown binding.
    if (!s.bTextureKnown || s.lpTexture != lpTexture) {
        s.lpDevice->setTexture(0, lpTexture);
        s.lpTexture = lpTexture;
        s.bTextureKnown = true;
    }
    // The divisors turn texel positions into texture coordinates and are 1 when no texture is
    // bound. Example: a 256 by 128 texture with texel x 64 gives u 0.25.
    s.fDivU = lpTexture ? fWidth : 1;
    s.fDivV = lpTexture ? fHeight : 1;
}

void KGraphicD3D9::applyBlending(bool bOn, int nSrc, int nDst) {
    Shared& s = shared();
    // nAlphaBlend is -1 after emptyCache, which matches neither 0 nor 1, so the first call after a
    // reset always sends the state.
    if (s.nAlphaBlend != static_cast<int>(bOn)) {
        s.lpDevice->setRenderState(d3d::RenderState::AlphaBlendEnable, bOn ? 1 : 0);
        s.nAlphaBlend = bOn;
    }
    // While blending is off, no factor state is sent and the cached factors stay as they were.
    if (!bOn) return;
    if (s.nSrcBlend.load(std::memory_order_relaxed) != nSrc) {
        s.lpDevice->setRenderState(d3d::RenderState::SrcBlend, static_cast<uint32_t>(nSrc));
        s.nSrcBlend.store(nSrc, std::memory_order_relaxed);
    }
    if (s.nDstBlend.load(std::memory_order_relaxed) != nDst) {
        s.lpDevice->setRenderState(d3d::RenderState::DestBlend, static_cast<uint32_t>(nDst));
        s.nDstBlend.store(nDst, std::memory_order_relaxed);
    }
}

void KGraphicD3D9::applyTextureStates(int nTexture) {
    Shared& s = shared();
    // An index outside 0 to kMaxTextures - 1 falls back to texture 0.
    const int i = nTexture >= 0 && nTexture < kMaxTextures ? nTexture : 0;
    bindStage0(_textures[i], _fTexWidth[i], _fTexHeight[i]);
    // One cached value covers all three filter states, since they are always set together.
    if (s.nFilter.load(std::memory_order_relaxed) != _nFilter) {
        const auto filter = static_cast<uint32_t>(_nFilter);
        s.lpDevice->setSamplerState(0, d3d::SamplerState::MagFilter, filter);
        s.lpDevice->setSamplerState(0, d3d::SamplerState::MinFilter, filter);
        s.lpDevice->setSamplerState(0, d3d::SamplerState::MipFilter, filter);
        s.nFilter.store(_nFilter, std::memory_order_relaxed);
    }
    // Both address directions share _nAddress and are sent together.
    if (s.nAddress != _nAddress) {
        s.lpDevice->setSamplerState(0, d3d::SamplerState::AddressU, static_cast<uint32_t>(_nAddress));
        s.lpDevice->setSamplerState(0, d3d::SamplerState::AddressV, static_cast<uint32_t>(_nAddress));
        s.nAddress = _nAddress;
    }
}

// The factors are passed through but go unused, because applyBlending returns as soon as blending
// is off.
void KGraphicD3D9::applyOpaqueStates(int nTexture) {
    applyTextureStates(nTexture);
    applyBlending(false, _nSrcBlend, _nDstBlend);
}

void KGraphicD3D9::applyBlendedStates(int nTexture) {
    applyTextureStates(nTexture);
    applyBlending(true, _nSrcBlend, _nDstBlend);
}

// Unbinds stage 0 and blends with this picture's factors, for points, lines and filled shapes
// whose vertices carry only colour.
void KGraphicD3D9::applyFlatStates() {
    bindStage0(nullptr, 1, 1);
    applyBlending(true, _nSrcBlend, _nDstBlend);
}

void KGraphicD3D9::setWorld(const KMatrix& m) {
    const d3d::Matrix world = toDevice(m);
    shared().lpDevice->setTransform(d3d::TransformType::World, &world);
}

void KGraphicD3D9::restoreIdentityWorld() {
    Shared& s = shared();
    // bWorldSet is raised only by setRotatedWorld, so runs of unrotated draws make no transform
    // call; with no device there is nothing to restore.
    if (!s.bWorldSet || !s.lpDevice) return;
    const d3d::Matrix world = toDevice(s.identity);
    s.lpDevice->setTransform(d3d::TransformType::World, &world);
    s.bWorldSet = false;
}

// Scale, then turn, then move the origin to the centre (screen terms) less half a pixel.
void KGraphicD3D9::setRotatedWorld(float fZoom, float fAngle, float fCentreX, float fCentreY) {
    // Example: fZoom 2, fAngle 90, centre (100, 50): a vertex at (1, 0) scales to (2, 0), turns by
    // 90 degrees, then moves by (99.5, -49.5); the translation's y is negated because positions
    // reach the device as (x, -y).
    KMatrix scale, rotation, translation, m;
    matrixScaling(scale, fZoom, fZoom, 1.0f);
    matrixRotationZ(rotation, radians(fAngle));
    matrixTranslation(translation, fCentreX - 0.5f, -(fCentreY - 0.5f), 0.0f);
    matrixMultiply(m, scale, rotation);
    matrixMultiply(m, m, translation);
    setWorld(m);
    // Marks the world changed so the next unrotated draw restores the identity first.
    shared().bWorldSet = true;
}

// The device is tested before every primitive; a failed test marks it lost for the flip.
bool KGraphicD3D9::beforePrimitive() {
    Shared& s = shared();
    // Draws from another thread, or before a window and device are bound, are dropped without
    // marking anything.
    if (!s.lpWindow || !s.lpDevice || !onDeviceThread()) return false;
    // Either the window already knows the device is lost or the cooperative-level test fails; in
    // both cases the window is flagged and the caller skips its draw.
    if (s.lpWindow->isDeviceLost() || d3d::failed(s.lpDevice->testCooperativeLevel())) {
        s.lpWindow->setDeviceLost(true);
        return false;
    }
    return true;
}

// Only the alpha carries the opacity; red, green and blue come straight from the tint.
uint32_t KGraphicD3D9::tintColor(float fOpacity) const {
    return packColor(_fTint[0], _fTint[1], _fTint[2], _fTint[3] * fOpacity);
}

// ---------------------------------------------------------------- quad emitters

void KGraphicD3D9::emitRegionQuad(float sx1, float sy1, float sx2, float sy2, float fLeft, float fTop, bool bFlipX,
                                  bool bFlipY, float fOpacity) {
    // The destination keeps the source region's size, so the copy is unscaled in the quad's own
    // space. Example: region (10, 20)-(42, 36) at (99.5, 99.5) gives right 131.5 and bottom 115.5.
    emitRectQuad(sx1, sy1, sx2, sy2, fLeft, fTop, fLeft + (sx2 - sx1), fTop + (sy2 - sy1), bFlipX, bFlipY, fOpacity);
}

void KGraphicD3D9::emitRectQuad(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2,
                                bool bFlipX, bool bFlipY, float fOpacity) {
    const Shared& s = shared();
    // Reads the texture bound by the caller's apply call; nothing is drawn when stage 0 holds no
    // texture.
    if (!s.lpTexture) return;
    // Flipping swaps destination edges rather than texture coordinates, so the mirrored image
    // covers the same rectangle.
    if (bFlipX) std::swap(dx1, dx2);
    if (bFlipY) std::swap(dy1, dy2);
    // Divides by the divisors bindStage0 recorded for the bound texture, which may be a tile's
    // texture rather than texture 0.
    const float u1 = sx1 / s.fDivU, v1 = sy1 / s.fDivV, u2 = sx2 / s.fDivU, v2 = sy2 / s.fDivV;
    const uint32_t c = tintColor(fOpacity);
    // Top-left, top-right, bottom-left, bottom-right: the strip's two triangles cover the
    // rectangle; every y is negated for the device.
    const Vertex strip[4] = {{dx1, -dy1, 0, c, u1, v1},
                             {dx2, -dy1, 0, c, u2, v1},
                             {dx1, -dy2, 0, c, u1, v2},
                             {dx2, -dy2, 0, c, u2, v2}};
    // The device test runs last, so a lost device only skips the draw call itself.
    if (!beforePrimitive()) return;
    s.lpDevice->setFVF(kVertexFormat);
    s.lpDevice->drawPrimitiveUP(d3d::PrimitiveType::TriangleStrip, 2, strip, sizeof(Vertex));
}

// ---------------------------------------------------------------- flat shapes

namespace {

// The vertex format is set on every draw because a masked draw may have left the two-coordinate
// format.
void drawFlat(d3d::Device* lpDevice, d3d::PrimitiveType type, uint32_t nCount, const Vertex* lpVertices) {
    lpDevice->setFVF(kVertexFormat);
    lpDevice->drawPrimitiveUP(type, nCount, lpVertices, sizeof(Vertex));
}

}  // namespace

// No half-pixel shift here: the point lands at (x, -y) under the identity world.
void KGraphicD3D9::plotPixel(float x, float y, float r, float g, float b, float a) {
    if (!onDeviceThread()) return;
    applyFlatStates();
    restoreIdentityWorld();
    const Vertex point{x, -y, 0, packColor(r, g, b, a), 0, 0};
    if (beforePrimitive()) drawFlat(shared().lpDevice, d3d::PrimitiveType::PointList, 1, &point);
}

void KGraphicD3D9::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!onDeviceThread()) return;
    applyFlatStates();
    restoreIdentityWorld();
    const uint32_t c = packColor(r, g, b, a);
    const Vertex line[2] = {{x1, -y1, 0, c, 0, 0}, {x2, -y2, 0, c, 0, 0}};
    if (beforePrimitive()) drawFlat(shared().lpDevice, d3d::PrimitiveType::LineList, 1, line);
}

// Corners passed in outline order: top-left, top-right, bottom-right, bottom-left.
void KGraphicD3D9::fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    fillQuad(x1, y1, x2, y1, x2, y2, x1, y2, r, g, b, a);
}

// Corners in order around the outline, sent as the strip 1, 2, 4, 3.
void KGraphicD3D9::fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r,
                            float g, float b, float a) {
    if (!onDeviceThread()) return;
    applyFlatStates();
    restoreIdentityWorld();
    const uint32_t c = packColor(r, g, b, a);
    // The strip visits corners 1, 2, 4, 3, so its triangles (1, 2, 4) and (2, 4, 3) cover a convex
    // outline.
    const Vertex strip[4] = {{x1, -y1, 0, c, 0, 0}, {x2, -y2, 0, c, 0, 0}, {x4, -y4, 0, c, 0, 0}, {x3, -y3, 0, c, 0, 0}};
    if (beforePrimitive()) drawFlat(shared().lpDevice, d3d::PrimitiveType::TriangleStrip, 2, strip);
}

void KGraphicD3D9::drawFlatRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    // Static, so it blends with the fixed pair 5, 6 rather than a picture's factors; a zero,
    // negative or NaN alpha draws nothing.
    if (!(a > 0) || !onDeviceThread()) return;
    bindStage0(nullptr, 1, 1);
    applyBlending(true, 5, 6);
    restoreIdentityWorld();
    const uint32_t c = packColor(r, g, b, a);
    const Vertex strip[4] = {{x1, -y1, 0, c, 0, 0}, {x2, -y1, 0, c, 0, 0}, {x1, -y2, 0, c, 0, 0}, {x2, -y2, 0, c, 0, 0}};
    Shared& s = shared();
    // Unlike beforePrimitive, a failed test here only skips the draw and does not flag the window.
    if (s.lpWindow->isDeviceLost() || d3d::failed(s.lpDevice->testCooperativeLevel())) return;
    drawFlat(s.lpDevice, d3d::PrimitiveType::TriangleStrip, 2, strip);
}

// ---------------------------------------------------------------- region copies

void KGraphicD3D9::drawStraight(float x1, float y1, float x2, float y2, float fDestX, float fDestY, bool bBlended,
                                bool bFlipX, bool bFlipY) {
    if (!onDeviceThread()) return;
    if (bBlended)
        applyBlendedStates(0);
    else
        applyOpaqueStates(0);
    // The identity world must be back in place because the quad below is given in screen terms.
    restoreIdentityWorld();
    // Half a pixel comes off the destination so an unscaled copy maps texels onto pixels; opacity
    // is fixed at 1.
    emitRegionQuad(x1, y1, x2, y2, fDestX - 0.5f, fDestY - 0.5f, bFlipX, bFlipY, 1);
}

// Turned and zoomed about the region's centre moved by the pivot offset.
void KGraphicD3D9::drawRotated(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fAngle,
                               float fZoom, float fOpacity, bool bBlended, bool bFlipX, bool bFlipY, float fPivotDX,
                               float fPivotDY) {
    if (!onDeviceThread()) return;
    if (bBlended)
        applyBlendedStates(0);
    else
        applyOpaqueStates(0);
    // hw and hh are the offsets from the region's top-left to the turning centre. Example: a
    // region 64 wide with pivot dx 8 gives hw 40.
    const float hw = (x2 - x1) / 2 + fPivotDX, hh = (y2 - y1) / 2 + fPivotDY;
    // The world puts the turning centre at the destination plus those offsets, with the half pixel
    // taken off inside setRotatedWorld.
    setRotatedWorld(fZoom, fAngle, fDestX + hw, fDestY + hh);
    // The quad is built around the origin, top-left at (-hw, -hh), and the world scales, turns and
    // moves it.
    emitRegionQuad(x1, y1, x2, y2, -hw, -hh, bFlipX, bFlipY, fOpacity);
}

// Always blended, and the zoom stays 1 because the stretch comes from the destination rectangle
// itself.
void KGraphicD3D9::drawRegionStretched(float x1, float y1, float x2, float y2, float fDestX1, float fDestY1,
                                       float fDestX2, float fDestY2, float fOpacity, float fAngle, bool bFlipX,
                                       bool bFlipY, float fPivotDX, float fPivotDY) {
    if (!onDeviceThread()) return;
    applyBlendedStates(0);
    // Centre offsets come from the destination size, not the source region. Example: a destination
    // 200 wide with no pivot gives hw 100.
    const float hw = (fDestX2 - fDestX1) / 2 + fPivotDX, hh = (fDestY2 - fDestY1) / 2 + fPivotDY;
    setRotatedWorld(1.0f, fAngle, fDestX1 + hw, fDestY1 + hh);
    // Right and bottom are the destination size less the offsets, so the quad spans exactly the
    // destination around the centre.
    emitRectQuad(x1, y1, x2, y2, -hw, -hh, (fDestX2 - fDestX1) - hw, (fDestY2 - fDestY1) - hh, bFlipX, bFlipY,
                 fOpacity);
}

// ---------------------------------------------------------------- masked and free quads

void KGraphicD3D9::drawRegionMasked(float x1, float y1, float x2, float y2, KGraphic* lpMask, float fMaskX1,
                                    float fMaskY1, float fMaskX2, float fMaskY2, float fDestX1, float fDestY1,
                                    float fDestX2, float fDestY2, bool bFlipX, bool bFlipY) {
    // Only a picture of this back-end can serve as a mask; any other draws nothing.
    auto* lpMaskPicture = dynamic_cast<KGraphicD3D9*>(lpMask);
    if (!lpMaskPicture || !onDeviceThread()) return;
    Shared& s = shared();
    applyBlendedStates(0);
    restoreIdentityWorld();
    // Masked draws use the identity world, so the half-pixel shift is applied to the corners
    // directly.
    float l = fDestX1 - 0.5f, r = fDestX2 - 0.5f, t = fDestY1 - 0.5f, b = fDestY2 - 0.5f;
    if (bFlipX) std::swap(l, r);
    if (bFlipY) std::swap(t, b);
    // Both sets of coordinates divide by the first texture of their picture, so only texture 0 of
    // each takes part.
    const float mw = lpMaskPicture->_fTexWidth[0], mh = lpMaskPicture->_fTexHeight[0];
    const float u1 = x1 / _fTexWidth[0], v1 = y1 / _fTexHeight[0], u2 = x2 / _fTexWidth[0], v2 = y2 / _fTexHeight[0];
    const float mu1 = fMaskX1 / mw, mv1 = fMaskY1 / mh, mu2 = fMaskX2 / mw, mv2 = fMaskY2 / mh;
    const uint32_t c = tintColor(1);
    const MaskVertex strip[4] = {{l, -t, 0, c, u1, v1, mu1, mv1},
                                 {r, -t, 0, c, u2, v1, mu2, mv1},
                                 {l, -b, 0, c, u1, v2, mu1, mv2},
                                 {r, -b, 0, c, u2, v2, mu2, mv2}};
    // Stage 1 multiplies the alpha by the mask's texel; it is outside the cache.
    d3d::Device* lpDevice = s.lpDevice;
    // Stage 1 follows the mask picture's own filter and address settings; these calls bypass the
    // cache, so nothing cached is disturbed.
    lpDevice->setTexture(1, lpMaskPicture->_textures[0]);
    lpDevice->setSamplerState(1, d3d::SamplerState::MagFilter, static_cast<uint32_t>(lpMaskPicture->_nFilter));
    lpDevice->setSamplerState(1, d3d::SamplerState::MinFilter, static_cast<uint32_t>(lpMaskPicture->_nFilter));
    lpDevice->setSamplerState(1, d3d::SamplerState::AddressU, static_cast<uint32_t>(lpMaskPicture->_nAddress));
    lpDevice->setSamplerState(1, d3d::SamplerState::AddressV, static_cast<uint32_t>(lpMaskPicture->_nAddress));
    lpDevice->setTextureStageState(1, d3d::TextureStageState::ColorOp, static_cast<uint32_t>(d3d::TextureOp::SelectArg1));
    lpDevice->setTextureStageState(1, d3d::TextureStageState::ColorArg1, static_cast<uint32_t>(d3d::TextureArg::Current));
    lpDevice->setTextureStageState(1, d3d::TextureStageState::AlphaOp, static_cast<uint32_t>(d3d::TextureOp::Modulate));
    lpDevice->setTextureStageState(1, d3d::TextureStageState::AlphaArg1, static_cast<uint32_t>(d3d::TextureArg::Texture));
    lpDevice->setTextureStageState(1, d3d::TextureStageState::AlphaArg2, static_cast<uint32_t>(d3d::TextureArg::Current));
    if (beforePrimitive()) {
        lpDevice->setFVF(kMaskVertexFormat);
        lpDevice->drawPrimitiveUP(d3d::PrimitiveType::TriangleStrip, 2, strip, sizeof(MaskVertex));
    }
    // Stage 1 is turned off again whether or not the draw ran, so later single-texture draws see
    // only stage 0.
    lpDevice->setTexture(1, nullptr);
    lpDevice->setTextureStageState(1, d3d::TextureStageState::ColorOp, static_cast<uint32_t>(d3d::TextureOp::Disable));
    lpDevice->setTextureStageState(1, d3d::TextureStageState::AlphaOp, static_cast<uint32_t>(d3d::TextureOp::Disable));
}

void KGraphicD3D9::drawFreeQuadCorners(const float* s, const float* d) {
    if (!onDeviceThread()) return;
    // Tiled pictures take the tiled path, which binds each tile's own texture.
    if (_nTiles) return drawFreeQuadTiled(s, d);
    applyBlendedStates(0);
    restoreIdentityWorld();
    const Shared& sh = shared();
    const uint32_t c = tintColor(1);
    Vertex strip[4];
    const int order[4] = {0, 1, 3, 2};  // corners 1, 2, 4, 3
    for (int i = 0; i < 4; ++i) {
        const int k = order[i];
        // s and d hold the four corners as x, y pairs; each destination corner gets the half-pixel
        // shift and the y negation.
        strip[i] = {d[2 * k] - 0.5f, -(d[2 * k + 1] - 0.5f), 0, c, s[2 * k] / sh.fDivU, s[2 * k + 1] / sh.fDivV};
    }
    if (beforePrimitive()) {
        sh.lpDevice->setFVF(kVertexFormat);
        sh.lpDevice->drawPrimitiveUP(d3d::PrimitiveType::TriangleStrip, 2, strip, sizeof(Vertex));
    }
}

// Each tile piece draws the parts of the source triangles that fall inside it.
void KGraphicD3D9::drawFreeQuadTiled(const float* s, const float* d) {
    Shared& sh = shared();
    const uint32_t c = tintColor(1);
    // Runs before each tile piece; it reports false without touching the device once the window
    // has flagged the device lost.
    auto beginPiece = [&](int nTexture) {
        if (sh.lpWindow->isDeviceLost()) return false;
        applyBlendedStates(nTexture);
        restoreIdentityWorld();
        return true;
    };
    // The triangle's texel coordinates are divided by the divisors that the piece's
    // applyBlendedStates set for its texture.
    auto drawTriangle = [&](const TileTriangle& t) {
        Vertex corners[3];
        for (int j = 0; j < 3; ++j)
            corners[j] = {t.x[j] - 0.5f, -(t.y[j] - 0.5f), 0, c, t.u[j] / sh.fDivU, t.v[j] / sh.fDivV};
        // A failed device test reports false and skips this triangle.
        if (!beforePrimitive()) return false;
        sh.lpDevice->setFVF(kVertexFormat);
        sh.lpDevice->drawPrimitiveUP(d3d::PrimitiveType::TriangleList, 1, corners, sizeof(Vertex));
        return true;
    };
    cutFreeQuadAtTiles(s, d, beginPiece, drawTriangle);
}

// ---------------------------------------------------------------- tiled region draws

// Each tile's part of the region from its own texture (the walk is KGraphicBase's).
void KGraphicD3D9::drawTiled(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fAngle,
                             float fZoom, float fOpacity, bool bBlended, bool bFlipX, bool bFlipY, float fPivotDX,
                             float fPivotDY) {
    // Nothing is drawn without tiles, or with a zero, negative or NaN zoom.
    if (!_nTiles || !(fZoom > 0) || !onDeviceThread()) return;
    // One world transform serves every tile part, so all parts scale and turn together about the
    // whole region's centre.
    const float hw = (x2 - x1) / 2 + fPivotDX, hh = (y2 - y1) / 2 + fPivotDY;
    setRotatedWorld(fZoom, fAngle, fDestX + hw, fDestY + hh);
    walkTiles(x1, y1, x2, y2, bFlipX, bFlipY, [&](const TilePart& part) {
        if (bBlended)
            applyBlendedStates(part.nTexture);
        else
            applyOpaqueStates(part.nTexture);
        // States are reapplied per part because each part may sit in a different texture; its
        // destination is its position less the centre offsets.
        emitRegionQuad(part.sx1, part.sy1, part.sx2, part.sy2, part.x - hw, part.y - hh, bFlipX, bFlipY, fOpacity);
    });
}
