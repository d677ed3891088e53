#pragma once
// A page picture and a sprite batch that record what the text code asks of them.
#include <string>
#include <vector>

#include "engine/render/KBatch.h"
#include "engine/render/KGraphic.h"

namespace texttest {

class RecordingGraphic : public KGraphic {
public:
    float tint[4] = {1, 1, 1, 1};
    int blendMode = -1;

    void setTint(float r, float g, float b, float a) override {
        tint[0] = r, tint[1] = g, tint[2] = b, tint[3] = a;
    }
    void setBlendMode(int nMode) override { blendMode = nMode; }

    void setColorKey(bool, uint8_t, uint8_t, uint8_t) override {}
    void setOneBitAlpha(bool) override {}
    void setMipmapping(bool) override {}
    bool loadPicture(const char*, bool, bool, bool, int, const KPictureTile*) override { return true; }
    bool loadPictureFromMemory(const char*, const void*, int, bool, bool, bool, int, const KPictureTile*) override {
        return true;
    }
    bool loadPictureWithMask(const char*, const char*, bool, bool, int, const KPictureTile*) override { return true; }
    bool loadPictureWithMaskFromMemory(const char*, const void*, int, const char*, const void*, int, bool, bool, int,
                                       const KPictureTile*) override {
        return true;
    }
    bool makePictureFromArray(const uint32_t*, int, int, bool, bool, bool, const KPictureTile*) override { return true; }
    void refreshPictureFromArray() override {}
    void freePicture() override {}
    bool makeRenderTarget(int, int, bool, bool, bool) override { return false; }
    void requestRenderTargetClear() override {}
    void beginRenderToTarget() override {}
    void endRenderToTarget() override {}
    bool isRenderTargetLost() override { return false; }
    bool grabBackBuffer(KGrabPixelCallback, bool, const KPictureTile*) override { return false; }
    float getWidth() override { return 256; }
    float getHeight() override { return 256; }
    float getTextureWidth() override { return 256; }
    float getTextureHeight() override { return 256; }
    void setTextureFilter(bool) override {}
    void setBlendFactors(int, int) override {}
    void setWrapMode(int) override {}
    void plotPixel(float, float, float, float, float, float) override {}
    void drawLine(float, float, float, float, float, float, float, float) override {}
    void fillRect(float, float, float, float, float, float, float, float) override {}
    void fillQuad(float, float, float, float, float, float, float, float, float, float, float, float) override {}
    void drawRegion(float, float, float, float, int16_t, int16_t, bool, bool) override {}
    void drawRegionRotated(float, float, float, float, int16_t, int16_t, float, float, bool, bool, float,
                           float) override {}
    void drawRegionBlended(float, float, float, float, int16_t, int16_t, bool, bool) override {}
    void drawRegionBlendedRotated(float, float, float, float, int16_t, int16_t, float, float, float, bool, bool,
                                  float, float) override {}
    void drawFreeQuad(float, float, float, float, float, float, float, float, float, float, float, float, float,
                      float, float, float) override {}
    void drawRegionStretched(float, float, float, float, float, float, float, float, float, float, bool, bool, float,
                             float) override {}
    void drawRegionFloat(float, float, float, float, float, float, bool, bool) override {}
    void drawRegionRotatedFloat(float, float, float, float, float, float, float, float, bool, bool, float,
                                float) override {}
    void drawRegionBlendedFloat(float, float, float, float, float, float, bool, bool) override {}
    void drawRegionBlendedRotatedFloat(float, float, float, float, float, float, float, float, float, bool, bool,
                                       float, float) override {}
    void drawRegionMasked(float, float, float, float, KGraphic*, float, float, float, float, float, float, float,
                          float, bool, bool) override {}
    float getTexCoordDivisorU() override { return 1; }
    float getTexCoordDivisorV() override { return 1; }
    bool isTiled() override { return false; }
    void drawTiledRegionRotated(float, float, float, float, int16_t, int16_t, float, float, bool, bool, float,
                                float) override {}
    void drawTiledRegionBlendedRotated(float, float, float, float, int16_t, int16_t, float, float, float, bool, bool,
                                       float, float) override {}
    void drawTiledRegionRotatedFloat(float, float, float, float, float, float, float, float, bool, bool, float,
                                     float) override {}
    void drawTiledRegionBlendedRotatedFloat(float, float, float, float, float, float, float, float, float, bool,
                                            bool, float, float) override {}
};

// One addRegionScaled call.
struct Quad {
    KGraphic* page;
    float sx1, sy1, sx2, sy2;
    float x, y, zoom, opacity, pivotX, pivotY;
};

class RecordingBatch : public KBatch {
public:
    std::vector<Quad> quads;
    // "begin", "end" and "quad" in call order; tests add their callbacks' lines.
    std::vector<std::string> events;
    KGraphic* current = nullptr;

    void beginBatch(KGraphic* lpPicture) override {
        events.push_back("begin");
        current = lpPicture;
    }
    void endBatch() override {
        events.push_back("end");
        current = nullptr;
    }
    void addRegionScaled(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fZoom,
                         float fOpacity, float fPivotDX, float fPivotDY) override {
        events.push_back("quad");
        quads.push_back({current, x1, y1, x2, y2, fDestX, fDestY, fZoom, fOpacity, fPivotDX, fPivotDY});
    }
    std::vector<float> xs() const {
        std::vector<float> out;
        for (const Quad& q : quads) out.push_back(q.x);
        return out;
    }
    void clear() {
        quads.clear();
        events.clear();
    }

    bool allocateQuads(int) override { return true; }
    bool allocateVertices(int, int) override { return true; }
    void freeBuffers() override {}
    void addTriangle(float, float, float, float, float, float, float, float, float, float) override {}
    void addRect(float, float, float, float, float, float, float, float) override {}
    void addRegion(float, float, float, float, float, float, bool, bool) override {}
    void addRegionRotated(float, float, float, float, float, float, float, float, float, bool, bool, float,
                          float) override {}
    void addFreeQuad(float, float, float, float, float, float, float, float, float, float, float, float, float, float,
                     float, float) override {}
    void addProjectedTriangle(float, float, float, float, float, float, float, float, float, float, float, float,
                              float, float, float, float, float, float) override {}
    void addProjectedTriangleShaded(float, float, float, float, float, float, float, float, float, float, float,
                                    float, float, float, float, float, float, float, float, float, float) override {}
    void addProjectedTriangleColored(float, float, float, float, float, float, float, float, float, float, float,
                                     float, float, float, float, float, float, float, float, float, float, float,
                                     float, float, float, float, float) override {}
    void beginStaticUpdate() override {}
    void setStaticVertex(int, float, float, float, float, float, float, float, float) override {}
    void endStaticUpdate() override {}
    void drawStatic(int, int, KGraphic*) override {}
    bool wasBufferRecreated() override { return false; }
};

}  // namespace texttest
