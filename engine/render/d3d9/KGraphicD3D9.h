#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KImageBuffer.h"
#include "engine/render/KGraphicBase.h"
#include "engine/render/KMatrix.h"

class KWindowD3D9;
namespace platform::d3d9 {
class Device;
class Surface;
class Texture;
}  // namespace platform::d3d9

// The picture of the Direct3D 9 back-end: one image in one or more textures (tiled for large
// pictures), or a render target. The loads and the choice of draw are KGraphicBase's. Decode-only loads may run on a loader thread; everything
// else, and every device call, runs on the main thread that made the device.
//
// Sources by concern: KGraphicD3D9Load.cpp (loading, texture sizes and formats, upload),
// KGraphicD3D9Fill.cpp (pixel conversion, colour key and bleeding), KGraphicD3D9Draw.cpp
// (device-state cache and drawing), KGraphicD3D9Target.cpp (render targets, device loss,
// back-buffer grabbing and the module's binding to the window).
class KGraphicD3D9 : public KGraphicBase {
public:
    KGraphicD3D9();
    ~KGraphicD3D9() override;

    bool makePictureFromArray(const uint32_t* lpPixels, int nWidth, int nHeight, bool bTrueColor, bool bAlpha,
                              bool bTiled, const KPictureTile* lpTiles) override;
    void refreshPictureFromArray() override;
    void freePicture() override;
    void preloadTextures() override;
    bool preloadTextureRows(int nMaxRows) override;
    bool waitsForTextureStorage() const override;

    bool makeRenderTarget(int nWidth, int nHeight, bool bTrueColor, bool bAlpha, bool bDepthBuffer) override;
    void requestRenderTargetClear() override;
    void beginRenderToTarget() override;
    void endRenderToTarget() override;
    bool isRenderTargetLost() override;
    bool grabBackBuffer(KGrabPixelCallback lpCallback, bool bTiled, const KPictureTile* lpTiles) override;

    float getTextureWidth() override { return _fTexWidth[0]; }
    float getTextureHeight() override { return _fTexHeight[0]; }

    void setTextureFilter(bool bLinear) override;
    void setBlendMode(int nMode) override;
    void setBlendFactors(int nSource, int nDestination) override;
    void setWrapMode(int nMode) override;
    void setTint(float r, float g, float b, float a) override;

    void plotPixel(float x, float y, float r, float g, float b, float a) override;
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r, float g,
                  float b, float a) override;

    void drawRegionStretched(float x1, float y1, float x2, float y2, float fDestX1, float fDestY1, float fDestX2,
                             float fDestY2, float fOpacity, float fAngle, bool bFlipX, bool bFlipY, float fPivotDX,
                             float fPivotDY) override;
    void drawRegionMasked(float x1, float y1, float x2, float y2, KGraphic* lpMask, float fMaskX1, float fMaskY1,
                          float fMaskX2, float fMaskY2, float fDestX1, float fDestY1, float fDestX2, float fDestY2,
                          bool bFlipX, bool bFlipY) override;

    float getTexCoordDivisorU() override { return _fTexWidth[0]; }
    float getTexCoordDivisorV() override { return _fTexHeight[0]; }

    // ---- Module operations, called by the window through its device clients.

    // At device creation and after every reset: takes the window, its device and its buffers.
    static void bindWindow(KWindowD3D9* lpWindow);
    // Before a reset (bAll false: render targets only) or at clean-up (bAll true: everything).
    static void releaseAll(bool bAll);
    // After a reset: render targets come back empty.
    static void restoreAll();
    // From the flip: closes targets left open, one log line each.
    static void closeOpenTargets();
    // Untextured rectangle with normal blending (the window's bars and fade veil).
    static void drawFlatRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);

    // ---- For the sprite batch.

    // Stage 0 with texture nTexture of this picture, its filter, address mode and blending.
    void applyBlendedStates(int nTexture);
    void applyOpaqueStates(int nTexture);
    void applyFlatStates();
    // Sets the identity world transform when a draw left another one.
    static void restoreIdentityWorld();
    // Where pre-transformed batch vertices go: the window's correction outside render targets.
    struct ScreenMapping {
        bool bOn;
        float fScale;
        float fOffsetX, fOffsetY;
    };
    static ScreenMapping getBatchScreenMapping();
    const float* getTint() const { return _fTint; }
    static KWindowD3D9* getBoundWindow();
    static platform::d3d9::Device* getBoundDevice();
    // True once the caller's thread is the one that made the bound device.
    static bool onDeviceThread();

    // ---- For tests and diagnostics.
    int getTextureCount() const { return _nTextures; }
    platform::d3d9::Texture* getTexture(int i) const { return i >= 0 && i < kMaxTextures ? _textures[i] : nullptr; }
    int getTextureFormat(int i) const { return i >= 0 && i < kMaxTextures ? _formats[i] : -1; }
    static int getPictureCount();

    // Texture fill (one rectangle of the whole source picture into one level).
    void preparePixels(const uint32_t* lpPixels, int nSrcWidth, int nSrcHeight, platform::d3d9::Texture* lpTexture,
                       int nX0, int nY0, int nX1, int nY1, int nDestX, int nDestY, int nLevel);
    void preparePixelsWithMask(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nSrcWidth, int nSrcHeight,
                               platform::d3d9::Texture* lpTexture, int nX0, int nY0, int nX1, int nY1, int nDestX,
                               int nDestY, int nLevel);

protected:
    const char* logPrefix() const override;
    void dropDecoded() override;
    bool readyForUpload() override;
    bool uploadTextures(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nWidth, int nHeight,
                        bool bTiled, const KPictureTile* lpTiles) override;
    void drawStraight(float x1, float y1, float x2, float y2, float fDestX, float fDestY, bool bBlended, bool bFlipX,
                      bool bFlipY) override;
    void drawRotated(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fAngle, float fZoom,
                     float fOpacity, bool bBlended, bool bFlipX, bool bFlipY, float fPivotDX,
                     float fPivotDY) override;
    void drawFreeQuadCorners(const float* s, const float* d) override;
    void drawTiled(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fAngle, float fZoom,
                   float fOpacity, bool bBlended, bool bFlipX, bool bFlipY, float fPivotDX, float fPivotDY) override;

    // How many textures a tile table can give a picture: a tile of a higher index is never
    // filled. Direct3D 9 stops at seven (index 7 never raises the count).
    virtual int tableTextureLimit() const { return 7; }

private:
    struct Shared;
    static Shared& shared();

    // Loading.
    void uploadUntiled(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nWidth, int nHeight, bool bMask);
    void uploadTiled(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nWidth, int nHeight, bool bMask);
    void fill(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, bool bMask, int nSrcWidth, int nSrcHeight,
              int nTexture, int nX0, int nY0, int nX1, int nY1, int nDestX, int nDestY, int nLevel);
    // A new texture reads as zeros (the device's rule): nothing is written into it here, and
    // each fill writes only its own rectangle.
    bool createTexture(int nIndex, int nWidth, int nHeight, bool bRenderTarget, int nLevels);
    int chooseFormat(bool bRenderTarget) const;
    bool createWithFlush(int nIndex, int nWidth, int nHeight, int nFormat, platform::d3d9::Texture** lpOut);
    void releaseTexture(int nIndex);
    bool waitForDevice();

    // Drawing.
    bool beforePrimitive();
    void setWorld(const KMatrix& m);
    void setRotatedWorld(float fZoom, float fAngle, float fCentreX, float fCentreY);
    uint32_t tintColor(float fOpacity) const;
    void emitRegionQuad(float sx1, float sy1, float sx2, float sy2, float fLeft, float fTop, bool bFlipX,
                        bool bFlipY, float fOpacity);
    void emitRectQuad(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2,
                      bool bFlipX, bool bFlipY, float fOpacity);
    void drawFreeQuadTiled(const float* s, const float* d);
    void applyTextureStates(int nTexture);
    static void applyBlending(bool bOn, int nSrc, int nDst);
    static void bindStage0(platform::d3d9::Texture* lpTexture, float fWidth, float fHeight);
    static void emptyCache();
    static void resetStage0();

    // Render targets.
    bool createRenderTarget(int nWidth, int nHeight, bool bTrueColor, bool bAlpha, bool bDepthBuffer);
    bool createTargetDepth(int nWidth, int nHeight);
    void restorePicture();
    int stackIndex() const;
    void takeOffStack();
    void pushOnStack();
    static void flushAndRetry(KGraphicD3D9* lpTarget, int nWidth, int nHeight, int nFormat,
                              platform::d3d9::Texture** lpOut, int32_t& nResult);
    static void useWindowTargetMapping();

    // Copy of the pixels given to makePictureFromArray, or of the grabbed back buffer; it
    // records its own size, so a restore never reads past it.
    std::vector<uint32_t> _pixelCopy;
    int _nCopyWidth = 0, _nCopyHeight = 0;
    int _nFilter = 1;
    int _nSrcBlend = 5, _nDstBlend = 6;
    int _nAddress = 3;
    float _fTint[4] = {1, 1, 1, 1};
    int _nTextures = 0;
    platform::d3d9::Texture* _textures[kMaxTextures] = {};
    int _formats[kMaxTextures] = {-1, -1, -1, -1, -1, -1, -1, -1};
    float _fTexWidth[kMaxTextures] = {};
    float _fTexHeight[kMaxTextures] = {};
    bool _bRenderTarget = false;
    bool _bClearRequested = false;
    platform::d3d9::Surface* _lpTargetSurface = nullptr;
    platform::d3d9::Surface* _lpDepthSurface = nullptr;
    bool _bDepthWanted = false;
    bool _bTargetLost = false;
};
