#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/KBatchBase.h"

class KGraphicGL;

// The batch of the OpenGL back-end: quads and triangles textured by one picture, collected in
// client arrays and drawn with one call; or static 3D vertices, uploaded into a vertex buffer
// object when the driver has them. Quads and triangles never wait together: an adder of one
// kind draws what the other kind collected first. Main thread only.
class KBatchGL : public KBatchBase {
public:
    KBatchGL();
    ~KBatchGL() override;

    bool allocateQuads(int nQuads) override;
    bool allocateVertices(int nVertices, int nKind) override;
    void freeBuffers() override;
    void beginBatch(KGraphic* lpPicture) override;
    void endBatch() override;
    void addTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g, float b,
                     float a) override;
    void addRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void addRegion(float x1, float y1, float x2, float y2, float fDestX, float fDestY, bool bFlipX,
                   bool bFlipY) override;
    void addRegionRotated(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fAngle,
                          float fZoom, float fOpacity, bool bFlipX, bool bFlipY, float fPivotDX,
                          float fPivotDY) override;
    void addFreeQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4, float dx1,
                     float dy1, float dx2, float dy2, float dx3, float dy3, float dx4, float dy4) override;
    void beginStaticUpdate() override;
    void setStaticVertex(int nIndex, float x, float y, float z, float nx, float ny, float nz, float u,
                         float v) override;
    void endStaticUpdate() override;
    void drawStatic(int nFirst, int nCount, KGraphic* lpPicture) override;
    bool wasBufferRecreated() override;

    // Every OpenGL batch frees its buffers (window destruction).
    static void freeAll();

    // For tests.
    int getCapacity() const { return _nCapacity; }
    int getQuadVertices() const { return _nQuadVertices; }
    int getTriangleVertices() const { return _nTriangleVertices; }
    bool isCollecting() const { return _bCollecting; }
    int getVertexBuffer() const { return _nVertexBuffer; }

protected:
    void addProjectedTinted(const float* lpUV, const float* lpXYZW, const float* lpFactors) override;

private:
    struct Corner {
        float x, y, u, v;
    };
    // Room for one more primitive of the kind (quads or triangles), flushing first when the
    // other kind waits or the room is short. False when it cannot be had.
    bool makeRoom(bool bQuad);
    void putQuad(const Corner* lpCorners, const float* lpColor);
    void putTriangle(const float* lpXYZW, const float* lpUV, const float* lpColors);
    void putScaled(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fAngle, float fZoom,
                   float fOpacity, bool bFlipX, bool bFlipY, float fPivotDX, float fPivotDY);
    void putProjected(const float* lpUV, const float* lpVertices, const float* lpColors);
    void tint(float* lpColor, float fOpacity) const;

    int _nCapacity = 0;
    std::unique_ptr<float[]> _lpPositions;
    std::unique_ptr<float[]> _lpTexCoords;
    std::unique_ptr<float[]> _lpColors;
    std::unique_ptr<float[]> _lpStaticVertices;
    bool _bCollecting = false;
    bool _bStaticWriting = false;
    int _nVertexBuffer = -1;
    KGraphicGL* _lpPicture = nullptr;
    float _fDivisorU = 0, _fDivisorV = 0;
    int _nQuadVertices = 0;
    int _nTriangleVertices = 0;
};
