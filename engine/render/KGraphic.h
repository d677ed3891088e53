/*
 * Declares the abstract picture interface that each renderer back-end implements, along with the
 * integer codes its calls take: load modes, blend presets, explicit blend factors, wrap modes, and
 * the per-pixel callback of a back-buffer grab. A picture gets its pixels from one of the load
 * calls, from makePictureFromArray, from makeRenderTarget or from grabBackBuffer. It is then drawn
 * through the region, primitive and free-quad calls, while the state setters change how later
 * draws sample and blend. A two-step load calls K_LOAD_DECODE_ONLY and later K_LOAD_UPLOAD_ONLY on
 * the same object, so the decoded pixels kept between the two calls are state the calls share.
 */
#pragma once
#include <cstdint>

#include "engine/core/KObjectBase.h"
#include "engine/core/KObjectListable.h"
#include "engine/render/KPictureTile.h"

// How a load call works (argument nMode of the load operations).
enum KPictureLoadMode : int32_t {
    // Codes outside 0 to 2 make every load in KGraphicBase return false before it reads a file or
    // touches any state.
    K_LOAD_FULL = 0,         // decode and upload in one call
    K_LOAD_DECODE_ONLY = 1,  // decode and keep the pixels; touches no device object
    K_LOAD_UPLOAD_ONLY = 2,  // upload the kept pixels, then drop them; main thread only
};

// Blending presets of KGraphic::setBlendMode (code 4 is the same as 0).
enum KBlendMode : int32_t {
    K_BLEND_ADDITIVE = 0,       // source alpha, one
    K_BLEND_NORMAL = 1,         // source alpha, one minus source alpha
    K_BLEND_PREMULTIPLIED = 2,  // one, one minus source alpha
    K_BLEND_ERASE = 3,          // zero, one minus source alpha
    K_BLEND_MULTIPLY = 5,       // zero, source colour
};

// Explicit blend factors of KGraphic::setBlendFactors.
enum KBlendFactor : int32_t {
    K_BLENDFACTOR_ZERO = 0,
    K_BLENDFACTOR_ONE = 1,
    K_BLENDFACTOR_DST_COLOR = 2,
    K_BLENDFACTOR_INV_DST_COLOR = 3,
    K_BLENDFACTOR_SRC_ALPHA = 4,
    K_BLENDFACTOR_INV_SRC_ALPHA = 5,
    K_BLENDFACTOR_DST_ALPHA = 6,
    K_BLENDFACTOR_INV_DST_ALPHA = 7,
    K_BLENDFACTOR_SRC_ALPHA_SAT = 8,
    K_BLENDFACTOR_SRC_COLOR = 9,
    K_BLENDFACTOR_INV_SRC_COLOR = 10,
};

// Texture addressing of KGraphic::setWrapMode.
enum KWrapMode : int32_t {
    K_WRAP_CLAMP = 0,
    K_WRAP_REPEAT = 1,
    K_WRAP_MIRROR = 2,
};

// May change the colour of each pixel grabbed from the back buffer.
using KGrabPixelCallback = void (*)(int x, int y, int* r, int* g, int* b);

// A picture held by the renderer back-end in one or more textures, or a render target.
// Made only by createRendererGraphic; every back-end implements all operations, in this order.
// Angles are degrees, counter-clockwise on screen; colours are floats in 0..1.
class KGraphic : public KObjectListable, public KObjectBase {
public:
    // Copy and assignment are deleted, so pictures travel by pointer or reference; the virtual
    // destructor lets a back-end object be destroyed through a KGraphic pointer.
    KGraphic() = default;
    KGraphic(const KGraphic&) = delete;
    KGraphic& operator=(const KGraphic&) = delete;
    virtual ~KGraphic() = default;

    // In KGraphicBase the key flag is also read at upload time: a picture whose colour and mask
    // carry no alpha keeps the caller's bAlpha only while the key is on.
    virtual void setColorKey(bool bEnable, uint8_t r, uint8_t g, uint8_t b) = 0;
    virtual void setOneBitAlpha(bool bOn) = 0;
    virtual void setMipmapping(bool bOn) = 0;
    // nMode takes a KPictureLoadMode code. On K_LOAD_UPLOAD_ONLY the KGraphicBase version reads no
    // file and uploads what an earlier decode-only call kept, so the name is neither read nor
    // recorded. A null lpTiles selects the fixed tile layout for the picture's size.
    virtual bool loadPicture(const char* szFileName, bool bTrueColor, bool bAlpha, bool bTiled,
                             int nMode, const KPictureTile* lpTiles) = 0;
    // szName is not opened: KGraphicBase uses it only to choose the decoder. Null data or a size
    // of 0 or below fails. The data is read during the call, and loadPicture frees its buffer
    // straight after.
    virtual bool loadPictureFromMemory(const char* szName, const void* lpData, int nSize,
                                       bool bTrueColor, bool bAlpha, bool bTiled, int nMode,
                                       const KPictureTile* lpTiles) = 0;
    // Both images must decode and have the same size, or the load fails with both freed. These
    // loads take no bAlpha because the mask supplies alpha, and KGraphicBase forces alpha on.
    virtual bool loadPictureWithMask(const char* szColorFile, const char* szMaskFile, bool bTrueColor,
                                     bool bTiled, int nMode, const KPictureTile* lpTiles) = 0;
    virtual bool loadPictureWithMaskFromMemory(const char* szColorName, const void* lpColorData,
                                               int nColorSize, const char* szMaskName,
                                               const void* lpMaskData, int nMaskSize, bool bTrueColor,
                                               bool bTiled, int nMode, const KPictureTile* lpTiles) = 0;
    // Pixels are 32 bits, bytes red, green, blue, alpha; the array is remembered for refresh.
    virtual bool makePictureFromArray(const uint32_t* lpPixels, int nWidth, int nHeight, bool bTrueColor,
                                      bool bAlpha, bool bTiled, const KPictureTile* lpTiles) = 0;
    virtual void refreshPictureFromArray() = 0;
    virtual void freePicture() = 0;

    // Draws issued between beginRenderToTarget and endRenderToTarget go into this target, so the
    // two calls come in pairs.
    virtual bool makeRenderTarget(int nWidth, int nHeight, bool bTrueColor, bool bAlpha,
                                  bool bDepthBuffer) = 0;
    virtual void requestRenderTargetClear() = 0;
    virtual void beginRenderToTarget() = 0;
    virtual void endRenderToTarget() = 0;
    virtual bool isRenderTargetLost() = 0;
    // bTiled and lpTiles mean the same as in the loads; the callback sees each grabbed pixel's
    // position and may overwrite its red, green and blue through the pointers.
    virtual bool grabBackBuffer(KGrabPixelCallback lpCallback, bool bTiled, const KPictureTile* lpTiles) = 0;

    // The picture size in pixels; in KGraphicBase it is taken from the decoded colour image, so it
    // is already valid after a decode-only load, before any texture exists. The texture sizes
    // below are reported by each back-end.
    virtual float getWidth() = 0;
    virtual float getHeight() = 0;
    virtual float getTextureWidth() = 0;
    virtual float getTextureHeight() = 0;

    virtual void setTextureFilter(bool bLinear) = 0;
    virtual void setBlendMode(int nMode) = 0;
    virtual void setBlendFactors(int nSource, int nDestination) = 0;
    virtual void setWrapMode(int nMode) = 0;
    virtual void setTint(float r, float g, float b, float a) = 0;

    virtual void plotPixel(float x, float y, float r, float g, float b, float a) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    virtual void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    virtual void fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          float r, float g, float b, float a) = 0;

    // x1, y1 to x2, y2 is the source rectangle in picture pixels, right and bottom edges exclusive
    // (the KGraphicBase tile walk runs while x < x2). The int16_t destinations limit a position to
    // -32768..32767, while the Float forms take any position.
    virtual void drawRegion(float x1, float y1, float x2, float y2, int16_t nDestX, int16_t nDestY,
                            bool bFlipX, bool bFlipY) = 0;
    // KGraphicBase draws nothing when fZoom is not above 0, NaN included; in the blended rotated
    // forms it also draws nothing when fOpacity is not above 0.
    virtual void drawRegionRotated(float x1, float y1, float x2, float y2, int16_t nDestX, int16_t nDestY,
                                   float fAngle, float fZoom, bool bFlipX, bool bFlipY, float fPivotDX,
                                   float fPivotDY) = 0;
    // The blended forms differ from the plain ones only in the bBlended flag KGraphicBase hands
    // the back-end and, in the rotated forms, an opacity; the plain forms draw at opacity 1.
    virtual void drawRegionBlended(float x1, float y1, float x2, float y2, int16_t nDestX, int16_t nDestY,
                                   bool bFlipX, bool bFlipY) = 0;
    virtual void drawRegionBlendedRotated(float x1, float y1, float x2, float y2, int16_t nDestX,
                                          int16_t nDestY, float fAngle, float fZoom, float fOpacity,
                                          bool bFlipX, bool bFlipY, float fPivotDX, float fPivotDY) = 0;
    // Source corner n lands on destination corner n, so both quads must list their corners in the
    // same winding order.
    virtual void drawFreeQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                              float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                              float dx4, float dy4) = 0;
    virtual void drawRegionStretched(float x1, float y1, float x2, float y2, float fDestX1, float fDestY1,
                                     float fDestX2, float fDestY2, float fOpacity, float fAngle, bool bFlipX,
                                     bool bFlipY, float fPivotDX, float fPivotDY) = 0;
    virtual void drawRegionFloat(float x1, float y1, float x2, float y2, float fDestX, float fDestY,
                                 bool bFlipX, bool bFlipY) = 0;
    virtual void drawRegionRotatedFloat(float x1, float y1, float x2, float y2, float fDestX, float fDestY,
                                        float fAngle, float fZoom, bool bFlipX, bool bFlipY, float fPivotDX,
                                        float fPivotDY) = 0;
    virtual void drawRegionBlendedFloat(float x1, float y1, float x2, float y2, float fDestX, float fDestY,
                                        bool bFlipX, bool bFlipY) = 0;
    virtual void drawRegionBlendedRotatedFloat(float x1, float y1, float x2, float y2, float fDestX,
                                               float fDestY, float fAngle, float fZoom, float fOpacity,
                                               bool bFlipX, bool bFlipY, float fPivotDX, float fPivotDY) = 0;
    virtual void drawRegionMasked(float x1, float y1, float x2, float y2, KGraphic* lpMask, float fMaskX1,
                                  float fMaskY1, float fMaskX2, float fMaskY2, float fDestX1, float fDestY1,
                                  float fDestX2, float fDestY2, bool bFlipX, bool bFlipY) = 0;

    // What divides a picture coordinate into a texture coordinate (1 for pixel-addressed textures).
    virtual float getTexCoordDivisorU() = 0;
    virtual float getTexCoordDivisorV() = 0;
    // True once a tiled upload has taken at least one tile; from then on, KGraphicBase routes
    // every region draw through the tile walk.
    virtual bool isTiled() = 0;

    // These may be called directly; in KGraphicBase the int16_t forms only forward to the Float
    // ones.
    virtual void drawTiledRegionRotated(float x1, float y1, float x2, float y2, int16_t nDestX,
                                        int16_t nDestY, float fAngle, float fZoom, bool bFlipX, bool bFlipY,
                                        float fPivotDX, float fPivotDY) = 0;
    virtual void drawTiledRegionBlendedRotated(float x1, float y1, float x2, float y2, int16_t nDestX,
                                               int16_t nDestY, float fAngle, float fZoom, float fOpacity,
                                               bool bFlipX, bool bFlipY, float fPivotDX, float fPivotDY) = 0;
    virtual void drawTiledRegionRotatedFloat(float x1, float y1, float x2, float y2, float fDestX,
                                             float fDestY, float fAngle, float fZoom, bool bFlipX, bool bFlipY,
                                             float fPivotDX, float fPivotDY) = 0;
    virtual void drawTiledRegionBlendedRotatedFloat(float x1, float y1, float x2, float y2, float fDestX,
                                                    float fDestY, float fAngle, float fZoom, float fOpacity,
                                                    bool bFlipX, bool bFlipY, float fPivotDX,
                                                    float fPivotDY) = 0;
};
