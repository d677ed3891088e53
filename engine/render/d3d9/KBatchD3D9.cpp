/*
 * Collects sprite and triangle vertices in CPU arrays and copies each finished run into a device
 * vertex buffer used as a ring, drawing it as a triangle list; a third, static kind has no CPU
 * array and is written straight into the locked buffer. Every batch shares one module record
 * holding the window, its device and the list of live batches, and a device client registered at
 * start-up rebinds the device, releases and recreates every buffer around a device loss, and
 * rewinds each ring at the end of a frame. A dynamic batch is used as allocate, beginBatch with a
 * picture, any number of add calls, then endBatch. A static batch is used as beginStaticUpdate,
 * setStaticVertex, endStaticUpdate, then drawStatic, which refuses while the buffer is still
 * locked.
 */
#include "engine/render/d3d9/KBatchD3D9.h"
#include "engine/render/d3d9/KD3DLog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/core/KObjectList.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KMatrix.h"
#include "engine/render/d3d9/KD3D9DeviceClients.h"
#include "engine/render/d3d9/KGraphicD3D9.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/VertexBuffer.h"

namespace d3d = platform::d3d9;

namespace {

// Position, normal and texture coordinates with no colour, laid out to match kStaticFormat.
struct StaticVertex {
    float x, y, z, nx, ny, nz, u, v;
};

// Screen vertices carry an already transformed position with its reciprocal w, while world
// vertices go through the device transforms.
constexpr uint32_t kScreenFormat = d3d::kFvfXyzRhw | d3d::kFvfDiffuse | d3d::kFvfTex1;
constexpr uint32_t kWorldFormat = d3d::kFvfXyz | d3d::kFvfDiffuse | d3d::kFvfTex1;
constexpr uint32_t kStaticFormat = d3d::kFvfXyz | d3d::kFvfNormal | d3d::kFvfTex1;
// Indexed by _nKind in the creation log, so the order follows the kind constants.
constexpr const char* kKindNames[3] = {"DYNTL", "DYNL", "STAT3D"};

// Any kind other than the two dynamic ones gets the static vertex size.
uint32_t strideOf(int nKind) {
    switch (nKind) {
        case K_BATCH_DYNTL: return sizeof(KBatchD3D9::ScreenVertex);
        case K_BATCH_DYNL: return sizeof(KBatchD3D9::Vertex);
        default: return sizeof(StaticVertex);
    }
}

uint32_t formatOf(int nKind) {
    return nKind == K_BATCH_DYNTL ? kScreenFormat : (nKind == K_BATCH_DYNL ? kWorldFormat : kStaticFormat);
}

// A colour component as the device byte: x 255 truncated, low eight bits kept.
uint32_t channel(float f) {
    const float v = f * 255.0f;
    // NaN and values beyond about two billion give 0 instead of reaching the integer conversion.
    if (!(v > -2.0e9f && v < 2.0e9f)) return 0;
    // Truncation goes toward zero, and only the low byte is kept: 0.5 gives 127, 1.2 gives 306 &
    // 0xFF = 50, and -0.1 gives -25, whose low byte is 231.
    return static_cast<uint32_t>(static_cast<int64_t>(v)) & 0xFFu;
}

// Packed as alpha, red, green, blue from the top byte down: opaque red (1, 0, 0, 1) gives
// 0xFFFF0000.
uint32_t packColor(float r, float g, float b, float a) {
    return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

struct Module {
    KWindowD3D9* lpWindow = nullptr;
    d3d::Device* lpDevice = nullptr;
    KMatrix identity{};
    KObjectList batches;
};

// A function-local static, so it exists by the time any batch constructor or the device client
// first uses it.
Module& module() {
    static Module m;
    return m;
}

// Hands the client list bindDevice, a release function, restoreAll and endFrameAll, so the device
// code reaches every batch without knowing any of them.
const KD3D9DeviceClient kBatchClient{
    &KBatchD3D9::bindDevice,
    [](bool bAll) {
        KBatchD3D9::releaseAll();
        // At clean-up the device goes away.
        if (bAll) KBatchD3D9::bindDevice(nullptr);
    },
    &KBatchD3D9::restoreAll, nullptr, &KBatchD3D9::endFrameAll};
// The comma expression registers the client during static initialisation of this file.
const bool kBatchClientAdded = (KD3D9DeviceClients::add(&kBatchClient), true);

template <class F>
void forEachBatch(F f) {
    KBatchD3D9* lpBatch = nullptr;
    // Walks the shared list through getFirst and getNext, calling f on each batch that is still
    // constructed.
    for (bool b = module().batches.getFirst(lpBatch); b; b = module().batches.getNext(lpBatch)) f(*lpBatch);
}

}  // namespace

KBatchD3D9::KBatchD3D9() { module().batches.append(this); }

KBatchD3D9::~KBatchD3D9() {
    freeBuffers();
    module().batches.remove(this);
}

// ---------------------------------------------------------------- module operations

void KBatchD3D9::bindDevice(KWindowD3D9* lpWindow) {
    // A null window clears the device as well, so later calls find no device and do nothing.
    Module& m = module();
    m.lpWindow = lpWindow;
    m.lpDevice = lpWindow ? lpWindow->getDevice() : nullptr;
    matrixIdentity(m.identity);
}

void KBatchD3D9::releaseAll() {
    forEachBatch([](KBatchD3D9& batch) {
        // Flags the loss for wasBufferRecreated while the CPU arrays and capacity stay, which lets
        // restoreAll rebuild a buffer of the same size.
        batch._bRecreated = true;
        batch.releaseVertexBuffer();
    });
}

void KBatchD3D9::restoreAll() {
    forEachBatch([](KBatchD3D9& batch) { batch.createVertexBuffer(); });
}

void KBatchD3D9::endFrameAll() {
    forEachBatch([](KBatchD3D9& batch) {
        // Rewinding makes the next endBatch lock with discard, so a new frame never appends behind
        // the last frame's vertices.
        batch._nRingPosition = 0;
        batch._bCollecting = false;
    });
}

bool KBatchD3D9::deviceUsable() const {
    const Module& m = module();
    if (!m.lpWindow || !m.lpDevice || !KGraphicD3D9::onDeviceThread()) return false;
    // A failing cooperative-level test marks the window lost, so its own reset path takes over and
    // no batch draws meanwhile.
    if (m.lpWindow->isDeviceLost() || d3d::failed(m.lpDevice->testCooperativeLevel())) {
        m.lpWindow->setDeviceLost(true);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- buffers

bool KBatchD3D9::allocateQuads(int nQuads) {
    // Six vertices per quad, and the bound keeps 6 * nQuads inside an int.
    if (nQuads < 0 || nQuads > INT32_MAX / 6) {
        d3dlog::write("allocateQuads(%d) refused, ERROR", nQuads);
        return false;
    }
    return allocateVertices(6 * nQuads, K_BATCH_DYNL);
}

bool KBatchD3D9::allocateVertices(int nVertices, int nKind) {
    // The old buffers go first, so a refused call leaves the batch with no capacity.
    freeBuffers();
    if (nKind < K_BATCH_DYNTL || nKind > K_BATCH_STAT3D) return false;
    // The device buffer's length is a 32-bit count of bytes.
    if (nVertices < 0 || int64_t{nVertices} * strideOf(nKind) > int64_t{UINT32_MAX}) {
        d3dlog::write("allocateVertices(%d, %d) refused, ERROR", nVertices, nKind);
        return false;
    }
    // Only the two dynamic kinds get CPU arrays; static vertices are written through the lock.
    if (nKind == K_BATCH_DYNTL) _screenVertices.resize(static_cast<size_t>(nVertices));
    if (nKind == K_BATCH_DYNL) _vertices.resize(static_cast<size_t>(nVertices));
    _nCapacity = nVertices;
    _nKind = nKind;
    _nRingPosition = 0;
    _nPending = 0;
    _bCollecting = false;
    // A buffer that cannot be made yet does not fail the allocation; restoreAll retries it once a
    // device is bound.
    createVertexBuffer();
    return true;
}

void KBatchD3D9::freeBuffers() {
    releaseVertexBuffer();
    _screenVertices.clear();
    _screenVertices.shrink_to_fit();
    _vertices.clear();
    _vertices.shrink_to_fit();
    // Without arrays nothing may be collected.
    _nCapacity = 0;
    _nPending = 0;
    _bCollecting = false;
}

bool KBatchD3D9::createVertexBuffer() {
    // A batch with nothing allocated needs no buffer, and that counts as success.
    if (_nCapacity == 0) return true;
    releaseVertexBuffer();
    d3d::Device* lpDevice = module().lpDevice;
    if (!lpDevice || !KGraphicD3D9::onDeviceThread()) return false;
    // Static data is written rarely, so only the ring kinds ask for a dynamic buffer. The default
    // pool is why every buffer is released before a device reset.
    const uint32_t nUsage = _nKind == K_BATCH_STAT3D ? d3d::kUsageWriteOnly : d3d::kUsageDynamic | d3d::kUsageWriteOnly;
    const d3d::Result nResult =
        lpDevice->createVertexBuffer(static_cast<uint32_t>(_nCapacity) * strideOf(_nKind), nUsage, formatOf(_nKind),
                                     d3d::Pool::Default, &_lpVertexBuffer);
    if (d3d::failed(nResult) || !_lpVertexBuffer) {
        _lpVertexBuffer = nullptr;
        d3dlog::write("CreateVertexBuffer returned 0x%X for %d %s vertices, error",
                            static_cast<unsigned>(nResult), _nCapacity, kKindNames[_nKind]);
        return false;
    }
    return true;
}

void KBatchD3D9::releaseVertexBuffer() {
    if (!_lpVertexBuffer) return;
    // A static lock still open is closed before release.
    if (_lpStaticLock) _lpVertexBuffer->unlock();
    _lpStaticLock = nullptr;
    _lpVertexBuffer->release();
    _lpVertexBuffer = nullptr;
}

// ---------------------------------------------------------------- collecting and drawing

void KBatchD3D9::beginBatch(KGraphic* lpPicture) {
    auto* lpD3D9Picture = dynamic_cast<KGraphicD3D9*>(lpPicture);
    // Anything but a Direct3D 9 picture, or a missing buffer, leaves the batch not collecting, so
    // every add call returns at once.
    if (!lpD3D9Picture || !_lpVertexBuffer) return;
    _lpPicture = lpD3D9Picture;
    // The texture size is cached to turn picture pixels into texture coordinates.
    _fTextureWidth = lpD3D9Picture->getTextureWidth();
    _fTextureHeight = lpD3D9Picture->getTextureHeight();
    _nPending = 0;
    _bCollecting = true;
}

void KBatchD3D9::endBatch() {
    if (!_bCollecting) return;
    _bCollecting = false;
    if (_nPending <= 0) return;
    const int nPending = _nPending;
    // Pending vertices are dropped before the device checks, so a lost device discards them
    // instead of drawing them later.
    _nPending = 0;
    if (!_lpVertexBuffer || !_lpPicture || !deviceUsable()) return;
    KGraphicD3D9::restoreIdentityWorld();
    _lpPicture->applyBlendedStates(0);
    const uint32_t nStride = strideOf(_nKind);
    void* lpData = nullptr;
    // Discard at the ring's start and no-overwrite when appending let the GPU keep reading earlier
    // parts of the buffer while later ones are written.
    const uint32_t nFlags = _nRingPosition == 0 ? d3d::kLockDiscard : d3d::kLockNoOverwrite;
    if (d3d::failed(_lpVertexBuffer->lock(0, 0, &lpData, nFlags)) || !lpData) return;
    const void* lpSource = _nKind == K_BATCH_DYNTL ? static_cast<const void*>(&_screenVertices[_nRingPosition])
                                                   : static_cast<const void*>(&_vertices[_nRingPosition]);
    // The whole buffer is locked, so the write goes at the ring position's byte offset.
    std::memcpy(static_cast<uint8_t*>(lpData) + static_cast<size_t>(_nRingPosition) * nStride, lpSource,
                static_cast<size_t>(nPending) * nStride);
    _lpVertexBuffer->unlock();
    d3d::Device* lpDevice = module().lpDevice;
    lpDevice->setFVF(formatOf(_nKind));
    lpDevice->setStreamSource(0, _lpVertexBuffer, 0, nStride);
    lpDevice->drawPrimitive(d3d::PrimitiveType::TriangleList, static_cast<uint32_t>(_nRingPosition),
                            static_cast<uint32_t>(nPending / 3));
    // Example: with capacity 600, position 594 and 6 pending, the ring wraps to 0.
    _nRingPosition = (_nRingPosition + nPending) % _nCapacity;
}

// Room for n more vertices: a full ring is drawn and restarted. Never writes past the arrays.
bool KBatchD3D9::reserve(int nVertices) {
    if (!_bCollecting || (_nKind != K_BATCH_DYNTL && _nKind != K_BATCH_DYNL)) return false;
    // Example: with capacity 600, position 590 and 6 pending, 6 more would reach 602, so the 6 are
    // drawn, the ring restarts at 0 and collecting resumes with the same picture; a request larger
    // than the whole capacity fails.
    if (_nCapacity < _nRingPosition + _nPending + nVertices) {
        KGraphicD3D9* lpPicture = _lpPicture;
        endBatch();
        _nRingPosition = 0;
        beginBatch(lpPicture);
        if (!_bCollecting || _nCapacity < nVertices) return false;
    }
    return true;
}

// One vertex at its final position (already moved by half a pixel).
void KBatchD3D9::put(int nIndex, const Corner& c, uint32_t nColor) {
    if (_nKind == K_BATCH_DYNL) {
        // World vertices get y negated and z 0.
        _vertices[static_cast<size_t>(nIndex)] = {c.x, -c.y, 0.0f, nColor, c.u, c.v};
        return;
    }
    putProjected(nIndex, c.x, c.y, 0.0f, 1.0f, c.u, c.v, nColor);
}

void KBatchD3D9::putProjected(int nIndex, float x, float y, float z, float w, float u, float v, uint32_t nColor) {
    const KGraphicD3D9::ScreenMapping mapping = KGraphicD3D9::getBatchScreenMapping();
    // When the mapping is on, screen coordinates are scaled and then offset, for example x 10 at
    // scale 2 and offset 5 becomes 25.
    if (mapping.bOn) {
        x = x * mapping.fScale + mapping.fOffsetX;
        y = y * mapping.fScale + mapping.fOffsetY;
    }
    // Example: w 1 gives a reciprocal of 1, and w -2 gives 0.5.
    _screenVertices[static_cast<size_t>(nIndex)] = {x, y, z, std::fabs(1.0f / w), nColor, u, v};
}

// Two triangles: top-left, top-right, bottom-left, then top-right, bottom-right, bottom-left.
void KBatchD3D9::addQuad(const Corner& tl, const Corner& tr, const Corner& bl, const Corner& br, uint32_t nColor) {
    if (!reserve(6)) return;
    // New vertices go right after the pending run in the array that mirrors the ring.
    const int i = _nRingPosition + _nPending;
    const Corner* order[6] = {&tl, &tr, &bl, &tr, &br, &bl};
    for (int k = 0; k < 6; ++k) put(i + k, *order[k], nColor);
    _nPending += 6;
}

uint32_t KBatchD3D9::tint(float fOpacity) const {
    const float* t = _lpPicture->getTint();
    return packColor(t[0], t[1], t[2], t[3] * fOpacity);
}

void KBatchD3D9::addTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g, float b,
                             float a) {
    // The test on a also rejects NaN, so an invisible or unreadable alpha adds nothing.
    if (!(a > 0) || !reserve(3)) return;
    const uint32_t c = packColor(r, g, b, a);
    const int i = _nRingPosition + _nPending;
    put(i, {x1 - 0.5f, y1 - 0.5f, 0, 0}, c);
    put(i + 1, {x2 - 0.5f, y2 - 0.5f, 0, 0}, c);
    put(i + 2, {x3 - 0.5f, y3 - 0.5f, 0, 0}, c);
    _nPending += 3;
}

void KBatchD3D9::addRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!(a > 0) || !_bCollecting) return;
    const float l = x1 - 0.5f, t = y1 - 0.5f, rt = x2 - 0.5f, bt = y2 - 0.5f;
    addQuad({l, t, 0, 0}, {rt, t, 0, 0}, {l, bt, 0, 0}, {rt, bt, 0, 0}, packColor(r, g, b, a));
}

void KBatchD3D9::addRegion(float x1, float y1, float x2, float y2, float fDestX, float fDestY, bool bFlipX,
                           bool bFlipY) {
    if (!_bCollecting) return;
    // Example: x1 32 on a 256-pixel texture gives u 0.125; flipping swaps the edges' coordinates,
    // not the positions.
    float u1 = x1 / _fTextureWidth, u2 = x2 / _fTextureWidth, v1 = y1 / _fTextureHeight, v2 = y2 / _fTextureHeight;
    if (bFlipX) std::swap(u1, u2);
    if (bFlipY) std::swap(v1, v2);
    // The destination keeps the region's pixel size.
    const float l = fDestX - 0.5f, t = fDestY - 0.5f, r = l + (x2 - x1), b = t + (y2 - y1);
    addQuad({l, t, u1, v1}, {r, t, u2, v1}, {l, b, u1, v2}, {r, b, u2, v2}, tint(1));
}

void KBatchD3D9::addRegionRotated(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fAngle,
                                  float fZoom, float fOpacity, bool bFlipX, bool bFlipY, float fPivotDX,
                                  float fPivotDY) {
    if (!(fZoom > 0) || !(fOpacity > 0) || !_bCollecting) return;
    const float w = x2 - x1, h = y2 - y1;
    const float cx = w / 2 + fPivotDX, cy = h / 2 + fPivotDY;
    // The zoom keeps the pivot in place.
    const float l = (fDestX - 0.5f) + cx - fZoom * cx, t = (fDestY - 0.5f) + cy - fZoom * cy;
    const float r = l + fZoom * w, b = t + fZoom * h;
    float u1 = x1 / _fTextureWidth, u2 = x2 / _fTextureWidth, v1 = y1 / _fTextureHeight, v2 = y2 / _fTextureHeight;
    if (bFlipX) std::swap(u1, u2);
    if (bFlipY) std::swap(v1, v2);
    Corner c[4] = {{l, t, u1, v1}, {r, t, u2, v1}, {l, b, u1, v2}, {r, b, u2, v2}};
    if (fAngle != 0) {
        // Counter-clockwise on screen about the zoomed rectangle's centre.
        const float a = fAngle * std::numbers::pi_v<float> / 180.0f, s = std::sin(a), co = std::cos(a);
        const float mx = (l + r) / 2, my = (t + b) / 2;
        for (Corner& k : c) {
            const float dx = k.x - mx, dy = k.y - my;
            // At 90 degrees a corner to the right of the centre moves to above it, since screen y
            // grows downward.
            k.x = mx + dx * co + dy * s;
            k.y = my - dx * s + dy * co;
        }
    }
    addQuad(c[0], c[1], c[2], c[3], tint(fOpacity));
}

void KBatchD3D9::addFreeQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                             float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4, float dy4) {
    // reserve also checks collecting and the kind, so no separate test is needed.
    if (!reserve(6)) return;
    const Corner c[4] = {{dx1 - 0.5f, dy1 - 0.5f, sx1 / _fTextureWidth, sy1 / _fTextureHeight},
                         {dx2 - 0.5f, dy2 - 0.5f, sx2 / _fTextureWidth, sy2 / _fTextureHeight},
                         {dx3 - 0.5f, dy3 - 0.5f, sx3 / _fTextureWidth, sy3 / _fTextureHeight},
                         {dx4 - 0.5f, dy4 - 0.5f, sx4 / _fTextureWidth, sy4 / _fTextureHeight}};
    const uint32_t nColor = tint(1);
    const int order[6] = {0, 1, 3, 1, 2, 3};  // points 1, 2, 4 then 2, 3, 4
    const int i = _nRingPosition + _nPending;
    for (int k = 0; k < 6; ++k) put(i + k, c[order[k]], nColor);
    _nPending += 6;
}

void KBatchD3D9::addProjectedTinted(const float* lpUV, const float* lpXYZW, const float* lpFactors) {
    if (!_bCollecting) return;
    const float* t = _lpPicture->getTint();
    uint32_t colors[3];
    for (int k = 0; k < 3; ++k) {
        const float* f = lpFactors + 3 * k;
        // Each vertex's three factors scale the tint's red, green and blue; alpha is the tint's
        // alone.
        colors[k] = packColor(t[0] * f[0], t[1] * f[1], t[2] * f[2], t[3]);
    }
    addProjected(lpUV, lpXYZW, colors);
}

// Three vertices (x, y, z) with the reciprocal of |w|, texture coordinates from picture pixels.
void KBatchD3D9::addProjected(const float* uv, const float* xyzw, const uint32_t* lpColors) {
    // Only screen batches hold projected vertices.
    if (_nKind != K_BATCH_DYNTL || !reserve(3)) return;
    const int i = _nRingPosition + _nPending;
    for (int k = 0; k < 3; ++k) {
        const float* p = xyzw + 4 * k;
        putProjected(i + k, p[0] - 0.5f, p[1] - 0.5f, p[2], p[3], uv[2 * k] / _fTextureWidth,
                     uv[2 * k + 1] / _fTextureHeight, lpColors[k]);
    }
    _nPending += 3;
}

// ---------------------------------------------------------------- static vertices

void KBatchD3D9::beginStaticUpdate() {
    if (_nKind != K_BATCH_STAT3D || _lpStaticLock || !_lpVertexBuffer || !KGraphicD3D9::onDeviceThread()) return;
    void* lpData = nullptr;
    // Flags 0 lock the whole buffer for writing until endStaticUpdate.
    if (d3d::succeeded(_lpVertexBuffer->lock(0, 0, &lpData, 0))) _lpStaticLock = static_cast<uint8_t*>(lpData);
}

// Vertex i of each triangle goes to 3 (i / 3) + 2 - (i mod 3): the winding is reversed.
void KBatchD3D9::setStaticVertex(int nIndex, float x, float y, float z, float nx, float ny, float nz, float u,
                                 float v) {
    if (nIndex < 0 || nIndex >= _nCapacity || !_lpStaticLock) return;
    // Example: indices 0, 1 and 2 go to 2, 1 and 0, and index 3 goes to 5.
    const int nPosition = 3 * (nIndex / 3) + 2 - nIndex % 3;
    if (nPosition >= _nCapacity) return;  // the last, incomplete triangle of an odd capacity
    const StaticVertex vertex{x, y, z, nx, ny, nz, u, v};
    std::memcpy(_lpStaticLock + static_cast<size_t>(nPosition) * sizeof vertex, &vertex, sizeof vertex);
}

void KBatchD3D9::endStaticUpdate() {
    if (!_lpStaticLock) return;
    _lpVertexBuffer->unlock();
    _lpStaticLock = nullptr;
}

void KBatchD3D9::drawStatic(int nFirst, int nCount, KGraphic* lpPicture) {
    if (_nKind != K_BATCH_STAT3D || !_lpVertexBuffer) return;
    nFirst = std::max(nFirst, 0);
    if (nFirst >= _nCapacity) return;
    // Example: with capacity 600, first 598 and count 10, the count becomes 2, and 2 / 3 draws no
    // triangle; a remainder below three vertices is always dropped.
    if (int64_t{nFirst} + nCount >= _nCapacity) nCount = _nCapacity - nFirst;
    if (_lpStaticLock || nCount < 1 || !deviceUsable()) return;
    if (auto* lpD3D9Picture = dynamic_cast<KGraphicD3D9*>(lpPicture)) lpD3D9Picture->applyBlendedStates(0);
    d3d::Device* lpDevice = module().lpDevice;
    lpDevice->setFVF(kStaticFormat);
    lpDevice->setStreamSource(0, _lpVertexBuffer, 0, sizeof(StaticVertex));
    lpDevice->drawPrimitive(d3d::PrimitiveType::TriangleList, static_cast<uint32_t>(nFirst),
                            static_cast<uint32_t>(nCount / 3));
}

bool KBatchD3D9::wasBufferRecreated() {
    // Reading the flag clears it, so each loss is reported once.
    const bool b = _bRecreated;
    _bRecreated = false;
    return b;
}
