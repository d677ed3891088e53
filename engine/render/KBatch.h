#pragma once
#include <cstdint>

#include "engine/core/KObjectBase.h"
#include "engine/core/KObjectListable.h"

class KGraphic;

// Kind of vertices a batch holds (KBatch::allocateVertices).
enum KBatchVertexKind : int32_t {
    K_BATCH_DYNTL = 0,   // screen-space vertices
    K_BATCH_DYNL = 1,    // 2D vertices in game coordinates (allocateQuads uses it)
    K_BATCH_STAT3D = 2,  // static 3D vertices with normals
};

// A vertex batch of quads and triangles drawn with one picture. Made only by
// createRendererBatch; every back-end implements all operations, in this order.
class KBatch : public KObjectListable, public KObjectBase {
public:
    KBatch() = default;
    KBatch(const KBatch&) = delete;
    KBatch& operator=(const KBatch&) = delete;
    virtual ~KBatch() = default;

    virtual bool allocateQuads(int nQuads) = 0;
    virtual bool allocateVertices(int nVertices, int nKind) = 0;
    virtual void freeBuffers() = 0;
    virtual void beginBatch(KGraphic* lpPicture) = 0;
    virtual void endBatch() = 0;

    virtual void addTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g,
                             float b, float a) = 0;
    virtual void addRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    virtual void addRegion(float x1, float y1, float x2, float y2, float fDestX, float fDestY, bool bFlipX,
                           bool bFlipY) = 0;
    virtual void addRegionRotated(float x1, float y1, float x2, float y2, float fDestX, float fDestY,
                                  float fAngle, float fZoom, float fOpacity, bool bFlipX, bool bFlipY,
                                  float fPivotDX, float fPivotDY) = 0;
    virtual void addRegionScaled(float x1, float y1, float x2, float y2, float fDestX, float fDestY,
                                 float fZoom, float fOpacity, float fPivotDX, float fPivotDY) = 0;
    // Four source points, then four destination points.
    virtual void addFreeQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                             float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                             float dx4, float dy4) = 0;
    // Three source points (u, v in picture pixels), then x, y, z, w per vertex.
    virtual void addProjectedTriangle(float u1, float v1, float u2, float v2, float u3, float v3, float x1,
                                      float y1, float z1, float w1, float x2, float y2, float z2, float w2,
                                      float x3, float y3, float z3, float w3) = 0;
    // As addProjectedTriangle, with a brightness per vertex.
    virtual void addProjectedTriangleShaded(float u1, float v1, float u2, float v2, float u3, float v3,
                                            float x1, float y1, float z1, float w1, float fBright1, float x2,
                                            float y2, float z2, float w2, float fBright2, float x3, float y3,
                                            float z3, float w3, float fBright3) = 0;
    // As addProjectedTriangle, with a colour multiplied into the tint per vertex.
    virtual void addProjectedTriangleColored(float u1, float v1, float u2, float v2, float u3, float v3,
                                             float x1, float y1, float z1, float w1, float r1, float g1,
                                             float b1, float x2, float y2, float z2, float w2, float r2,
                                             float g2, float b2, float x3, float y3, float z3, float w3,
                                             float r3, float g3, float b3) = 0;

    virtual void beginStaticUpdate() = 0;
    virtual void setStaticVertex(int nIndex, float x, float y, float z, float nx, float ny, float nz, float u,
                                 float v) = 0;
    virtual void endStaticUpdate() = 0;
    virtual void drawStatic(int nFirst, int nCount, KGraphic* lpPicture) = 0;
    // True once after the device buffer was recreated.
    virtual bool wasBufferRecreated() = 0;
};
