#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/KBatchBase.h"

class KGraphicD3D9;
class KWindowD3D9;
namespace platform::d3d9 {
class VertexBuffer;
}

// The sprite batch of the Direct3D 9 back-end: quads and triangles textured by one picture,
// collected in a client array and drawn with one call from a dynamic vertex buffer used as a
// ring; or a static buffer of 3D vertices with normals. Main thread only.
class KBatchD3D9 : public KBatchBase {
public:
    // Client vertices of the two dynamic kinds, as the device takes them.
    struct ScreenVertex {
        float x, y, z, rhw;
        uint32_t color;
        float u, v;
    };
    struct Vertex {
        float x, y, z;
        uint32_t color;
        float u, v;
    };

    KBatchD3D9();
    ~KBatchD3D9() override;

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

    bool createVertexBuffer();
    void releaseVertexBuffer();

    // Module operations, called by the window through its device client.
    static void bindDevice(KWindowD3D9* lpWindow);
    static void releaseAll();
    static void restoreAll();
    static void endFrameAll();

    // For tests.
    int getCapacity() const { return _nCapacity; }
    int getKind() const { return _nKind; }
    int getRingPosition() const { return _nRingPosition; }
    bool hasVertexBuffer() const { return _lpVertexBuffer != nullptr; }

protected:
    void addProjectedTinted(const float* lpUV, const float* lpXYZW, const float* lpFactors) override;

private:
    struct Corner {
        float x, y, u, v;
    };
    bool reserve(int nVertices);
    void put(int nIndex, const Corner& c, uint32_t nColor);
    void putProjected(int nIndex, float x, float y, float z, float w, float u, float v, uint32_t nColor);
    void addQuad(const Corner& tl, const Corner& tr, const Corner& bl, const Corner& br, uint32_t nColor);
    void addProjected(const float* uv, const float* xyzw, const uint32_t* lpColors);
    uint32_t tint(float fOpacity) const;
    bool deviceUsable() const;

    int _nCapacity = 0;
    int _nKind = -1;
    platform::d3d9::VertexBuffer* _lpVertexBuffer = nullptr;
    std::vector<ScreenVertex> _screenVertices;
    std::vector<Vertex> _vertices;
    uint8_t* _lpStaticLock = nullptr;
    bool _bCollecting = false;
    KGraphicD3D9* _lpPicture = nullptr;
    float _fTextureWidth = 0, _fTextureHeight = 0;
    int _nRingPosition = 0;
    int _nPending = 0;
    bool _bRecreated = false;
};
