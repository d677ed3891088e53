/*
 * Collects quads and triangles for one picture into CPU arrays and draws them with OpenGL client
 * arrays when the batch ends or runs out of room. Separately, it holds interleaved static 3D
 * vertices, uploaded to a buffer object when one can be made, and draws ranges of them. The
 * dynamic order is allocateVertices or allocateQuads, then beginBatch, the add calls and endBatch.
 * The static order is allocateVertices with K_BATCH_STAT3D, then beginStaticUpdate,
 * setStaticVertex, endStaticUpdate and drawStatic. Every batch joins one module-wide list so
 * freeAll can release them all. g_lpGLArraysBatch records whose memory OpenGL's arrays point into,
 * and g_fGLFlipHeight turns y downward into OpenGL's upward y.
 */
#include "engine/render/opengl/KBatchGL.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/KObjectList.h"
#include "engine/core/KPlatform.h"
#include "engine/render/opengl/KGLDrawingState.h"
#include "engine/render/opengl/KGLEntryPoints.h"
#include "engine/render/opengl/KGraphicGL.h"

namespace {

// A static vertex is 8 floats, a 32-byte stride, so kMaxVertices is INT32_MAX / 32 = 67108863.
constexpr int kStaticFloats = 8;  // x, y, z, nx, ny, nz, u, v
constexpr int kStaticStride = kStaticFloats * static_cast<int>(sizeof(float));
// The largest allocation taken: far above any batch, and its byte counts fit in 32 bits.
constexpr int kMaxVertices = INT32_MAX / kStaticStride;

// A function-local static is built on first use, so a batch constructed during static
// initialisation still finds the list.
KObjectList& batches() {
    static KObjectList list;
    return list;
}

}  // namespace

KBatchGL::KBatchGL() { batches().append(this); }

// Buffers are freed while the batch is still listed, then it leaves the list.
KBatchGL::~KBatchGL() {
    freeBuffers();
    batches().remove(this);
}

// Releases the buffers of every live batch but keeps the batches themselves.
void KBatchGL::freeAll() {
    KBatchGL* lpBatch = nullptr;
    for (bool b = batches().getFirst(lpBatch); b; b = batches().getNext(lpBatch)) lpBatch->freeBuffers();
}

// ---------------------------------------------------------------- buffers

bool KBatchGL::allocateQuads(int nQuads) {
    // Six vertices are reserved per quad, so at most 67108863 / 6 = 11184810 quads are accepted.
    if (nQuads < 0 || nQuads > kMaxVertices / 6) {
        KPlatform::writeLog("OpenGL: allocateQuads(%d) refused, ERROR", nQuads);
        return false;
    }
    return allocateVertices(6 * nQuads, K_BATCH_DYNL);
}

bool KBatchGL::allocateVertices(int nVertices, int nKind) {
    // An unknown kind is refused before anything is freed. A refused vertex count comes after
    // freeBuffers, so it leaves the batch empty.
    if (nKind < K_BATCH_DYNTL || nKind > K_BATCH_STAT3D) return false;
    freeBuffers();
    if (nVertices < 0 || nVertices > kMaxVertices) {
        KPlatform::writeLog("OpenGL: allocateVertices(%d, %d) refused, ERROR", nVertices, nKind);
        return false;
    }
    const size_t n = static_cast<size_t>(nVertices);
    _nCapacity = nVertices;
    _nQuadVertices = _nTriangleVertices = 0;
    // The static kind gets one interleaved array, plus a buffer name when the entry point exists
    // and this is the GL thread. Otherwise _nVertexBuffer stays -1 and drawing reads the array in
    // memory.
    if (nKind == K_BATCH_STAT3D) {
        _lpStaticVertices = std::make_unique<float[]>(n * kStaticFloats);
        const kgl::EntryPoints& gl = kgl::entryPoints();
        if (gl.genBuffers && KGraphicGL::onGLThread()) {
            GLuint name = 0;
            gl.genBuffers(1, &name);
            _nVertexBuffer = static_cast<int>(name);
        }
        return true;
    }
    // Positions have room for 4 floats per vertex, enough for triangles' x, y, z, w. Quads pack
    // only 2 per vertex into the same array.
    _lpPositions = std::make_unique<float[]>(n * 4);
    _lpTexCoords = std::make_unique<float[]>(n * 2);
    _lpColors = std::make_unique<float[]>(n * 4);
    return true;
}

// Nothing is collected without arrays; and when OpenGL's arrays point into this batch's,
// they are pointed back at the module's before the memory goes.
void KBatchGL::freeBuffers() {
    const kgl::EntryPoints& gl = kgl::entryPoints();
    // A buffer can be deleted only on the GL thread. Off it, the name is simply forgotten.
    if (_nVertexBuffer != -1 && gl.deleteBuffers && KGraphicGL::onGLThread()) {
        const GLuint name = static_cast<GLuint>(_nVertexBuffer);
        gl.deleteBuffers(1, &name);
    }
    _nVertexBuffer = -1;
    // Off the GL thread the arrays cannot be re-pointed, so the marker is cleared. The next batch
    // drawn then sets its own pointers.
    if (g_lpGLArraysBatch == this) {
        if (KGraphicGL::onGLThread())
            KGraphicGL::bindModuleArrays();
        else
            g_lpGLArraysBatch = nullptr;
    }
    _lpPositions.reset();
    _lpTexCoords.reset();
    _lpColors.reset();
    _lpStaticVertices.reset();
    _nCapacity = 0;
    _nQuadVertices = _nTriangleVertices = 0;
    _bCollecting = _bStaticWriting = false;
}

// ---------------------------------------------------------------- collecting and drawing

void KBatchGL::beginBatch(KGraphic* lpPicture) {
    auto* lpGLPicture = dynamic_cast<KGraphicGL*>(lpPicture);
    // A non-OpenGL picture, or a batch without dynamic arrays, leaves the batch closed, so every
    // add call drops its shape.
    if (!lpGLPicture || !_lpPositions) return;
    _lpPicture = lpGLPicture;
    // The divisors turn source pixel coordinates into texture coordinates: u = x / divisor.
    _fDivisorU = lpGLPicture->getTexCoordDivisorU();
    _fDivisorV = lpGLPicture->getTexCoordDivisorV();
    _nQuadVertices = _nTriangleVertices = 0;
    _bCollecting = true;
}

// An empty batch stays open, so that later adders still collect.
void KBatchGL::endBatch() {
    if (!_bCollecting || (_nQuadVertices == 0 && _nTriangleVertices == 0)) return;
    _bCollecting = false;
    // Off the GL thread the collected shapes are discarded and the batch is closed.
    if (!KGraphicGL::onGLThread()) {
        _nQuadVertices = _nTriangleVertices = 0;
        return;
    }
    // The texture and colour pointers are set only when another batch held the arrays. The vertex
    // pointer is set per kind because quads use 2 floats per position and triangles 4.
    if (g_lpGLArraysBatch != this) {
        g_lpGLArraysBatch = this;
        glEnableClientState(GL_COLOR_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, _lpTexCoords.get());
        glColorPointer(4, GL_FLOAT, 0, _lpColors.get());
    }
    _lpPicture->bindTextureBlended(0, 1);
    g_bGLColorSet = true;  // the colour array gives the colours
    // makeRoom flushes whenever the other kind is pending, so at most one of these two counts is
    // non-zero here.
    if (_nQuadVertices > 0) {
        glVertexPointer(2, GL_FLOAT, 0, _lpPositions.get());
        glDrawArrays(GL_QUADS, 0, _nQuadVertices);
        _nQuadVertices = 0;
    }
    if (_nTriangleVertices > 0) {
        glVertexPointer(4, GL_FLOAT, 0, _lpPositions.get());
        glDrawArrays(GL_TRIANGLES, 0, _nTriangleVertices);
        _nTriangleVertices = 0;
    }
}

// Flushes and reopens when the other kind is pending or the next primitive would not fit. With
// capacity 6, a second quad needs 4 + 4 = 8 and forces a flush, while two triangles fit exactly
// and a third forces one.
bool KBatchGL::makeRoom(bool bQuad) {
    if (!_bCollecting) return false;
    const int nNeed = bQuad ? 4 : 3;
    const int nUsed = bQuad ? _nQuadVertices : _nTriangleVertices;
    const int nOther = bQuad ? _nTriangleVertices : _nQuadVertices;
    if (nOther > 0 || nUsed + nNeed > _nCapacity) {
        KGraphicGL* lpPicture = _lpPicture;
        endBatch();
        beginBatch(lpPicture);
    }
    // An allocation smaller than one primitive never holds one: the primitive is dropped.
    return _bCollecting && nNeed <= _nCapacity;
}

// The picture's tint, or white when it has none, with alpha scaled by the opacity: a tint alpha of
// 0.5 at opacity 0.4 gives 0.2.
void KBatchGL::tint(float* lpColor, float fOpacity) const {
    const bool bTinted = _lpPicture && _lpPicture->isTinted();
    const float* t = bTinted ? _lpPicture->getTint() : nullptr;
    lpColor[0] = t ? t[0] : 1.0f;
    lpColor[1] = t ? t[1] : 1.0f;
    lpColor[2] = t ? t[2] : 1.0f;
    lpColor[3] = (t ? t[3] : 1.0f) * fOpacity;
}

// Quads: positions as packed x, y pairs.
void KBatchGL::putQuad(const Corner* lpCorners, const float* lpColor) {
    // Quad vertex v takes positions 2v and 2v + 1, texture coordinates 2v and 2v + 1, and colours
    // 4v to 4v + 3.
    for (int i = 0; i < 4; ++i) {
        const size_t v = static_cast<size_t>(_nQuadVertices + i);
        _lpPositions[2 * v] = lpCorners[i].x;
        _lpPositions[2 * v + 1] = lpCorners[i].y;
        _lpTexCoords[2 * v] = lpCorners[i].u;
        _lpTexCoords[2 * v + 1] = lpCorners[i].v;
        std::copy(lpColor, lpColor + 4, &_lpColors[4 * v]);
    }
    _nQuadVertices += 4;
}

// Triangles: positions as x, y, z, w.
void KBatchGL::putTriangle(const float* lpXYZW, const float* lpUV, const float* lpColors) {
    // Triangle vertex v takes positions 4v to 4v + 3 and keeps its own colour.
    for (int i = 0; i < 3; ++i) {
        const size_t v = static_cast<size_t>(_nTriangleVertices + i);
        std::copy(lpXYZW + 4 * i, lpXYZW + 4 * i + 4, &_lpPositions[4 * v]);
        _lpTexCoords[2 * v] = lpUV[2 * i];
        _lpTexCoords[2 * v + 1] = lpUV[2 * i + 1];
        std::copy(lpColors + 4 * i, lpColors + 4 * i + 4, &_lpColors[4 * v]);
    }
    _nTriangleVertices += 3;
}

void KBatchGL::addTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g, float b,
                           float a) {
    if (!makeRoom(false)) return;
    // y is flipped against the flip height: with a height of 600, y = 100 goes to 500.
    const float h = g_fGLFlipHeight;
    const float xyzw[12] = {x1, h - y1, 0, 1, x2, h - y2, 0, 1, x3, h - y3, 0, 1};
    // With zero texture coordinates every vertex samples the bound picture at (0, 0).
    const float uv[6] = {};
    const float colors[12] = {r, g, b, a, r, g, b, a, r, g, b, a};
    putTriangle(xyzw, uv, colors);
}

void KBatchGL::addRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!makeRoom(true)) return;
    const float h = g_fGLFlipHeight;
    const Corner corners[4] = {{x1, h - y1, 0, 0}, {x2, h - y1, 0, 0}, {x2, h - y2, 0, 0}, {x1, h - y2, 0, 0}};
    const float color[4] = {r, g, b, a};
    putQuad(corners, color);
}

void KBatchGL::addRegion(float x1, float y1, float x2, float y2, float fDestX, float fDestY, bool bFlipX,
                         bool bFlipY) {
    if (!makeRoom(true)) return;
    const float h = g_fGLFlipHeight, w = x2 - x1, rh = y2 - y1;
    // With a divisor of 256, x1 = 32 and x2 = 96 give u from 0.125 to 0.375. A flip swaps the
    // pair.
    float u1 = x1 / _fDivisorU, u2 = x2 / _fDivisorU, t1 = y1 / _fDivisorV, t2 = y2 / _fDivisorV;
    if (bFlipX) std::swap(u1, u2);
    if (bFlipY) std::swap(t1, t2);
    const Corner corners[4] = {{fDestX, h - fDestY, u1, t1},
                               {fDestX + w, h - fDestY, u2, t1},
                               {fDestX + w, h - fDestY - rh, u2, t2},
                               {fDestX, h - fDestY - rh, u1, t2}};
    float color[4];
    tint(color, 1.0f);
    putQuad(corners, color);
}

// The region zoomed about its centre moved by the pivot; with an angle, the corners turn
// about the centre of the zoomed rectangle (counter-clockwise on screen for a positive one).
void KBatchGL::putScaled(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fAngle,
                         float fZoom, float fOpacity, bool bFlipX, bool bFlipY, float fPivotDX, float fPivotDY) {
    // A 100x50 region at (10, 20) with zoom 2 and no pivot gives cx = 50 and cy = 25. Left is -40,
    // right 160, top -5 and bottom 95, and the centre stays at (60, 45).
    const float h = g_fGLFlipHeight, w = x2 - x1, rh = y2 - y1;
    const float cx = w / 2 + fPivotDX, cy = rh / 2 + fPivotDY;
    const float fLeft = fDestX + cx - fZoom * cx, fRight = fLeft + fZoom * w;
    const float fTop = fDestY + cy - fZoom * cy, fBottom = fTop + fZoom * rh;
    float u1 = x1 / _fDivisorU, u2 = x2 / _fDivisorU, t1 = y1 / _fDivisorV, t2 = y2 / _fDivisorV;
    if (bFlipX) std::swap(u1, u2);
    if (bFlipY) std::swap(t1, t2);
    Corner corners[4] = {{fLeft, h - fTop, u1, t1},
                         {fRight, h - fTop, u2, t1},
                         {fRight, h - fBottom, u2, t2},
                         {fLeft, h - fBottom, u1, t2}};
    if (fAngle != 0) {
        // The turn is made in flipped, upward-y coordinates: at 90 degrees an offset (dx, dy)
        // becomes (-dy, dx).
        const float theta = fAngle * std::numbers::pi_v<float> / 180.0f, c = std::cos(theta), s = std::sin(theta);
        const float mx = (fLeft + fRight) / 2, my = h - (fTop + fBottom) / 2;
        for (Corner& k : corners) {
            const float dx = k.x - mx, dy = k.y - my;
            k.x = mx + dx * c - dy * s;
            k.y = my + dx * s + dy * c;
        }
    }
    float color[4];
    tint(color, fOpacity);
    putQuad(corners, color);
}

void KBatchGL::addRegionRotated(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fAngle,
                                float fZoom, float fOpacity, bool bFlipX, bool bFlipY, float fPivotDX, float fPivotDY) {
    // Written as !(x > 0), the test also rejects NaN opacity or zoom, before any room is made.
    if (!(fOpacity > 0) || !(fZoom > 0) || !makeRoom(true)) return;
    putScaled(x1, y1, x2, y2, fDestX, fDestY, fAngle, fZoom, fOpacity, bFlipX, bFlipY, fPivotDX, fPivotDY);
}

void KBatchGL::addFreeQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                           float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4, float dy4) {
    if (!makeRoom(true)) return;
    // Each corner pairs its own source point, divided into texture coordinates, with its own
    // destination, so any four-sided mapping can be drawn.
    const float h = g_fGLFlipHeight, u = _fDivisorU, v = _fDivisorV;
    const Corner corners[4] = {{dx1, h - dy1, sx1 / u, sy1 / v},
                               {dx2, h - dy2, sx2 / u, sy2 / v},
                               {dx3, h - dy3, sx3 / u, sy3 / v},
                               {dx4, h - dy4, sx4 / u, sy4 / v}};
    float color[4];
    tint(color, 1.0f);
    putQuad(corners, color);
}

void KBatchGL::addProjectedTinted(const float* lpUV, const float* lpXYZW, const float* lpFactors) {
    if (!makeRoom(false)) return;
    float colors[12];
    // lpFactors holds 9 values, red, green and blue per vertex, multiplied into the tint. Alpha
    // comes from the tint alone.
    for (int i = 0; i < 3; ++i) {
        tint(colors + 4 * i, 1.0f);
        for (int c = 0; c < 3; ++c) colors[4 * i + c] *= lpFactors[3 * i + c];
    }
    putProjected(lpUV, lpXYZW, colors);
}

// Each vertex (x, y, z, w) goes out as |w| (x, H - y, 1 - z, 1): OpenGL's divide by w puts it
// at (x, H - y) with depth 1 - z, and interpolates texture coordinates and colours with
// perspective correction.
void KBatchGL::putProjected(const float* lpUV, const float* lpVertices, const float* lpColors) {
    // For a height of 600 and the vertex (10, 100, 0.25, 2), the output is (20, 1000, 1.5, 2),
    // which divides back to (10, 500, 0.75). A negative w gives the same result as its absolute
    // value.
    const float h = g_fGLFlipHeight;
    float xyzw[12], uv[6];
    for (int i = 0; i < 3; ++i) {
        const float* p = lpVertices + 4 * i;
        const float aw = std::fabs(p[3]);
        xyzw[4 * i] = aw * p[0];
        xyzw[4 * i + 1] = aw * (h - p[1]);
        xyzw[4 * i + 2] = aw * (1 - p[2]);
        xyzw[4 * i + 3] = aw;
        uv[2 * i] = lpUV[2 * i] / _fDivisorU;
        uv[2 * i + 1] = lpUV[2 * i + 1] / _fDivisorV;
    }
    putTriangle(xyzw, uv, lpColors);
}

// ---------------------------------------------------------------- static vertices

void KBatchGL::beginStaticUpdate() {
    // Writing is possible only for a static allocation.
    if (_lpStaticVertices) _bStaticWriting = true;
}

void KBatchGL::setStaticVertex(int nIndex, float x, float y, float z, float nx, float ny, float nz, float u,
                               float v) {
    // Indices outside the allocation are dropped. Vertex n is written at float n * 8.
    if (!_bStaticWriting || nIndex < 0 || nIndex >= _nCapacity) return;
    const float values[kStaticFloats] = {x, y, z, nx, ny, nz, u, v};
    std::copy(values, values + kStaticFloats, &_lpStaticVertices[static_cast<size_t>(nIndex) * kStaticFloats]);
}

void KBatchGL::endStaticUpdate() {
    const kgl::EntryPoints& gl = kgl::entryPoints();
    // The whole allocation is uploaded, capacity * 32 bytes, written or not. Without a buffer,
    // drawStatic reads the array directly.
    if (_bStaticWriting && _nVertexBuffer != -1 && KGraphicGL::onGLThread()) {
        gl.bindBuffer(GL_ARRAY_BUFFER_ARB, static_cast<GLuint>(_nVertexBuffer));
        gl.bufferData(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(_nCapacity) * kStaticStride,
                      _lpStaticVertices.get(), GL_STATIC_DRAW_ARB);
        gl.bindBuffer(GL_ARRAY_BUFFER_ARB, 0);
    }
    _bStaticWriting = false;
}

// Without a picture the vertices are drawn untextured.
void KBatchGL::drawStatic(int nFirst, int nCount, KGraphic* lpPicture) {
    if (!_lpStaticVertices || !KGraphicGL::onGLThread()) return;
    // For capacity 100, first 90 and count 20, the count becomes 10; a negative first becomes 0.
    nFirst = std::clamp(nFirst, 0, _nCapacity);
    nCount = std::clamp(nCount, 0, _nCapacity - nFirst);
    const kgl::EntryPoints& gl = kgl::entryPoints();
    // Claiming the arrays makes the next dynamic endBatch re-point its texture and colour arrays.
    g_lpGLArraysBatch = this;
    const bool bBuffer = _nVertexBuffer != -1;
    // With a buffer bound the "pointers" are offsets into it: counted as integers, never as
    // offsets from a null pointer.
    const uintptr_t nBase = bBuffer ? 0 : reinterpret_cast<uintptr_t>(_lpStaticVertices.get());
    // Positions, normals and texture coordinates sit at 0, 12 and 24 bytes within each 32-byte
    // vertex, either in the buffer or in the array's memory.
    if (bBuffer) gl.bindBuffer(GL_ARRAY_BUFFER_ARB, static_cast<GLuint>(_nVertexBuffer));
    glVertexPointer(3, GL_FLOAT, kStaticStride, reinterpret_cast<const void*>(nBase));
    glNormalPointer(GL_FLOAT, kStaticStride, reinterpret_cast<const void*>(nBase + 3 * sizeof(float)));
    glTexCoordPointer(2, GL_FLOAT, kStaticStride, reinterpret_cast<const void*>(nBase + 6 * sizeof(float)));
    glEnableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    if (auto* lpGLPicture = dynamic_cast<KGraphicGL*>(lpPicture)) {
        lpGLPicture->bindTextureBlended(0, 1);
    } else {
        // Without a picture, the vertices are drawn untextured in opaque white.
        KGraphicGL::unbindTexture();
        glColor4f(1, 1, 1, 1);
    }
    g_bGLColorSet = true;
    glDrawArrays(GL_TRIANGLES, nFirst, nCount);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // Unbinding the buffer makes later client-array pointers mean memory addresses again.
    if (bBuffer) gl.bindBuffer(GL_ARRAY_BUFFER_ARB, 0);
}

// Always false for this batch type.
bool KBatchGL::wasBufferRecreated() { return false; }
