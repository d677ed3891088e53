/*
 * Keeps the last value each watched setter was given in a public field that a test reads back
 * after the code under test has run: setTint fills tint, setBlendMode fills blendMode and
 * setTextureFilter fills linearFilter. Every size query answers from width and height, which a
 * test may change before use. Other setters (colour key, blend factors, wrap mode, mipmapping) are
 * accepted and forgotten, and every draw call returns at once, so no call has any effect beyond
 * these fields.
 */
#pragma once
// A picture that remembers the state set on it (tint, blend mode, filter) and draws nothing.
// Loads succeed; render targets and grabs are refused. Test fakes derive from it and
// override the calls they watch.
#include <cstdint>

#include "engine/render/KGraphic.h"

namespace testsupport {

class RecordingGraphic : public KGraphic {
public:
    // Opaque white, with r, g, b and a all 1, until setTint is called; each call replaces all four
    // values.
    float tint[4] = {1, 1, 1, 1};
    // Stays -1 until setBlendMode is first called; each call overwrites it.
    int blendMode = -1;
    // Holds the last flag passed to setTextureFilter, and is false before any call.
    bool linearFilter = false;
    // Both the picture and the texture size queries read these, so the two always agree; they are
    // 256 by 256 until a test sets them.
    float width = 256, height = 256;

    void setTint(float r, float g, float b, float a) override {
        tint[0] = r, tint[1] = g, tint[2] = b, tint[3] = a;
    }
    void setBlendMode(int nMode) override { blendMode = nMode; }

    void setColorKey(bool, uint8_t, uint8_t, uint8_t) override {}
    void setOneBitAlpha(bool) override {}
    void setMipmapping(bool) override {}
    // Every load and make-from-array call returns true without reading its source, so the code
    // under test goes on as if the picture existed, whatever path it gave.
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
    // Always refused, so code that asks for a render target gets a failure; the target calls below
    // do nothing.
    bool makeRenderTarget(int, int, bool, bool, bool) override { return false; }
    void requestRenderTargetClear() override {}
    void beginRenderToTarget() override {}
    void endRenderToTarget() override {}
    bool isRenderTargetLost() override { return false; }
    // Returns false without calling the callback, so no pixels are ever handed over.
    bool grabBackBuffer(KGrabPixelCallback, bool, const KPictureTile*) override { return false; }
    float getWidth() override { return width; }
    float getHeight() override { return height; }
    float getTextureWidth() override { return width; }
    float getTextureHeight() override { return height; }
    void setTextureFilter(bool bLinear) override { linearFilter = bLinear; }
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
    // These are fixed answers that do not depend on anything loaded: divisors of 1, and a picture
    // that is never tiled.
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

}  // namespace testsupport
