#pragma once
#include <cstdint>

#include "engine/core/KImageBuffer.h"
#include "engine/render/KGraphicBase.h"
#include "platform/wgl/Wgl.h"

class KWindowGL;
class KBatchGL;

// The picture of the OpenGL back-end: one image in one or more textures (tiled for large
// pictures), or a render target drawn into through a pbuffer. The loads and the choice of
// draw are KGraphicBase's. Decode-only loads may run on a
// loader thread; everything else, and every OpenGL call, runs on the main thread whose
// context is current.
//
// Sources by concern: KGraphicGLLoad.cpp (loading, texture sizes, upload, mipmap levels,
// release, back-buffer grab), KGraphicGLFill.cpp (colour key and bleeding), KGraphicGLState.cpp
// (the shared drawing state and the settings), KGraphicGLDraw.cpp (drawing), KGraphicGLTarget.cpp
// (render targets).
class KGraphicGL : public KGraphicBase {
public:
    KGraphicGL();
    ~KGraphicGL() override;

    // A mipmapped picture's filter takes the matching mipmap filter.
    void setMipmapping(bool bOn) override;
    bool makePictureFromArray(const uint32_t* lpPixels, int nWidth, int nHeight, bool bTrueColor, bool bAlpha,
                              bool bTiled, const KPictureTile* lpTiles) override;
    void refreshPictureFromArray() override;
    void freePicture() override;

    bool makeRenderTarget(int nWidth, int nHeight, bool bTrueColor, bool bAlpha, bool bDepthBuffer) override;
    void requestRenderTargetClear() override;
    void beginRenderToTarget() override;
    void endRenderToTarget() override;
    bool isRenderTargetLost() override;
    bool grabBackBuffer(KGrabPixelCallback lpCallback, bool bTiled, const KPictureTile* lpTiles) override;

    float getTextureWidth() override { return _fTextureWidth[0]; }
    float getTextureHeight() override { return _fTextureHeight[0]; }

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

    float getTexCoordDivisorU() override;
    float getTexCoordDivisorV() override;

    // ---- Module operations: the drawing state shared by every picture and batch.

    // Binds the drawing state to the window and resets it (creation, mode switches).
    static void attachWindow(KWindowGL* lpWindow);
    // After each swap: closes the render targets left open, one log line each, and resets
    // the drawing state.
    static void endFrame();
    // An untextured rectangle with normal blending (the window's bars and fade veil).
    static void fillFlatRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
    // Every picture frees its textures (window destruction).
    static void freeAll();
    // The module's own client arrays bound again after a batch's.
    static void bindModuleArrays();
    // No texture bound: both targets and the texture-coordinate array off.
    static void unbindTexture();
    // Blending on or off, sent only when it changes.
    static void setBlending(bool bOn);

    // ---- Shared with the batch.

    void bindTexture(int nSlot);
    void bindTextureBlended(int nSlot, float fOpacity);
    void setFlatState(float r, float g, float b, float a);
    void drawQuad(float x1, float y1, float x2, float y2, float fLeft, float fTop, bool bFlipX, bool bFlipY);
    void drawQuadTo(float x1, float y1, float x2, float y2, float fLeft, float fTop, float fRight, float fBottom,
                    bool bFlipX, bool bFlipY);
    bool isTinted() const { return _bTinted; }
    const float* getTint() const { return _fTint; }
    // The texture's name in slot i, -1 when none.
    int getTextureName(int i) const { return i >= 0 && i < kMaxTextures ? _nTexture[i] : -1; }
    int getTextureTarget(int i) const { return i >= 0 && i < kMaxTextures ? _nTarget[i] : 0; }
    static bool onGLThread();

    // ---- For tests and diagnostics.
    int getTextureCount() const { return _nTextureCount; }
    int getInternalFormat(int i) const { return i >= 0 && i < kMaxTextures ? _nInternalFormat[i] : -1; }
    int getFilter() const { return _nFilter; }
    static int getPictureCount();

    // Texture fill: the source rectangle x0..x1 by y0..y1 (end exclusive) of a picture of
    // nSrcWidth by nSrcHeight pixels into an image of nDestWidth by nDestHeight at
    // (nDestX, nDestY), cut to both.
    void preparePixels(const uint32_t* lpPixels, int nSrcWidth, int nSrcHeight, uint32_t* lpDest, int nDestWidth,
                       int nDestHeight, int nX0, int nY0, int nX1, int nY1, int nDestX, int nDestY) const;
    void preparePixelsWithMask(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nSrcWidth,
                               int nSrcHeight, uint32_t* lpDest, int nDestWidth, int nDestHeight, int nX0, int nY0,
                               int nX1, int nY1, int nDestX, int nDestY) const;

protected:
    const char* logPrefix() const override;
    void dropDecoded() override;
    bool readyForUpload() override;
    bool uploadTextures(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nWidth, int nHeight,
                        bool bTiled, const KPictureTile* lpTiles) override;
    bool plainLoadTakesMask() const override { return true; }
    bool uploadNeedsDecodedPixels() const override { return true; }
    void drawStraight(float x1, float y1, float x2, float y2, float fDestX, float fDestY, bool bBlended, bool bFlipX,
                      bool bFlipY) override;
    void drawRotated(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fAngle, float fZoom,
                     float fOpacity, bool bBlended, bool bFlipX, bool bFlipY, float fPivotDX,
                     float fPivotDY) override;
    void drawFreeQuadCorners(const float* s, const float* d) override;
    void drawTiled(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fAngle, float fZoom,
                   float fOpacity, bool bBlended, bool bFlipX, bool bFlipY, float fPivotDX, float fPivotDY) override;

private:
    // Loading.
    void uploadTiled(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nWidth, int nHeight, bool bMask);
    void uploadUntiled(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nWidth, int nHeight, bool bMask);
    void uploadLevels(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nWidth, int nHeight, bool bMask,
                      int nSide);
    void fill(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, bool bMask, int nSrcWidth, int nSrcHeight,
              uint32_t* lpDest, int nDestWidth, int nDestHeight, int nX0, int nY0, int nX1, int nY1, int nDestX,
              int nDestY) const;
    void putTexture(int nSlot, int nTarget, int nWidth, int nHeight, const uint32_t* lpImage, bool bLevels);
    int internalFormat() const;
    void deleteTexture(int nSlot);
    bool uploadAllowed() const;

    // Drawing.
    // The texture in a slot bound, with its pending settings; blending and colour untouched.
    void selectTexture(int nSlot);
    void sendPendingSettings(int nSlot);
    void applyBlend();
    void drawFreeQuadTiled(const float* s, const float* d);
    void markPending(bool bFilter, bool bWrap);

    // Render targets.
    bool isTarget() const { return _hPbuffer != nullptr; }
    int stackIndex() const;
    void pushOnStack();
    void takeOffStack();
    void releasePbuffer();

    const uint32_t* _lpPixelArray = nullptr;
    int _nFilter;
    int _nBlendSource, _nBlendDestination;
    int _nWrap;
    bool _bTinted = false;
    float _fTint[4] = {1, 1, 1, 1};
    int _nTextureCount = 0;
    int _nTexture[kMaxTextures];
    int _nInternalFormat[kMaxTextures];
    float _fTextureWidth[kMaxTextures];
    float _fTextureHeight[kMaxTextures];
    int _nTarget[kMaxTextures];
    bool _bFilterPending[kMaxTextures];
    bool _bWrapPending[kMaxTextures];
    bool _bHasLevels[kMaxTextures] = {};  // the texture has its mipmap chain
    bool _bClearRequested = false;
    platform::wgl::Pbuffer* _hPbuffer = nullptr;
    platform::wgl::DeviceContext* _hPbufferDC = nullptr;
    platform::wgl::RenderContext* _hPbufferGLRC = nullptr;
};
