#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"

// What the pictures of every back-end share: the decoded colour and mask images, the size
// and the upload flags, the file names a picture is rebuilt from, the tile table, the loads
// from files and memory, and the choice of draw for a region (straight, turned, or tile by
// tile). Each back-end adds its upload, its draw calls and its device or context, through
// the hooks below. Decode-only loads may run on a loader thread; the hooks that touch the
// device are only reached on the main thread.
class KGraphicBase : public KGraphic {
public:
    static constexpr int kMaxTextures = 8;
    static constexpr int kTargetStackDepth = 4;
    // A file name longer than this is cut (it is what a rebuild reads again).
    static constexpr size_t kMaxFileName = KPlatform::kMaxPath;

    void setColorKey(bool bEnable, uint8_t r, uint8_t g, uint8_t b) override;
    void setOneBitAlpha(bool bOn) override;
    void setMipmapping(bool bOn) override;
    bool loadPicture(const char* szFileName, bool bTrueColor, bool bAlpha, bool bTiled, int nMode,
                     const KPictureTile* lpTiles) override;
    bool loadPictureFromMemory(const char* szName, const void* lpData, int nSize, bool bTrueColor, bool bAlpha,
                               bool bTiled, int nMode, const KPictureTile* lpTiles) override;
    bool loadPictureWithMask(const char* szColorFile, const char* szMaskFile, bool bTrueColor, bool bTiled,
                             int nMode, const KPictureTile* lpTiles) override;
    bool loadPictureWithMaskFromMemory(const char* szColorName, const void* lpColorData, int nColorSize,
                                       const char* szMaskName, const void* lpMaskData, int nMaskSize,
                                       bool bTrueColor, bool bTiled, int nMode, const KPictureTile* lpTiles) override;

    float getWidth() override { return _fWidth; }
    float getHeight() override { return _fHeight; }
    bool isTiled() override { return _nTiles != 0; }

    void drawRegion(float x1, float y1, float x2, float y2, int16_t nDestX, int16_t nDestY, bool bFlipX,
                    bool bFlipY) override;
    void drawRegionRotated(float x1, float y1, float x2, float y2, int16_t nDestX, int16_t nDestY, float fAngle,
                           float fZoom, bool bFlipX, bool bFlipY, float fPivotDX, float fPivotDY) override;
    void drawRegionBlended(float x1, float y1, float x2, float y2, int16_t nDestX, int16_t nDestY, bool bFlipX,
                           bool bFlipY) override;
    void drawRegionBlendedRotated(float x1, float y1, float x2, float y2, int16_t nDestX, int16_t nDestY,
                                  float fAngle, float fZoom, float fOpacity, bool bFlipX, bool bFlipY,
                                  float fPivotDX, float fPivotDY) override;
    void drawRegionFloat(float x1, float y1, float x2, float y2, float fDestX, float fDestY, bool bFlipX,
                         bool bFlipY) override;
    void drawRegionRotatedFloat(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fAngle,
                                float fZoom, bool bFlipX, bool bFlipY, float fPivotDX, float fPivotDY) override;
    void drawRegionBlendedFloat(float x1, float y1, float x2, float y2, float fDestX, float fDestY, bool bFlipX,
                                bool bFlipY) override;
    void drawRegionBlendedRotatedFloat(float x1, float y1, float x2, float y2, float fDestX, float fDestY,
                                       float fAngle, float fZoom, float fOpacity, bool bFlipX, bool bFlipY,
                                       float fPivotDX, float fPivotDY) override;
    void drawTiledRegionRotated(float x1, float y1, float x2, float y2, int16_t nDestX, int16_t nDestY,
                                float fAngle, float fZoom, bool bFlipX, bool bFlipY, float fPivotDX,
                                float fPivotDY) override;
    void drawFreeQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                      float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4,
                      float dy4) override;
    void drawTiledRegionBlendedRotated(float x1, float y1, float x2, float y2, int16_t nDestX, int16_t nDestY,
                                       float fAngle, float fZoom, float fOpacity, bool bFlipX, bool bFlipY,
                                       float fPivotDX, float fPivotDY) override;
    void drawTiledRegionRotatedFloat(float x1, float y1, float x2, float y2, float fDestX, float fDestY,
                                     float fAngle, float fZoom, bool bFlipX, bool bFlipY, float fPivotDX,
                                     float fPivotDY) override;
    void drawTiledRegionBlendedRotatedFloat(float x1, float y1, float x2, float y2, float fDestX, float fDestY,
                                            float fAngle, float fZoom, float fOpacity, bool bFlipX, bool bFlipY,
                                            float fPivotDX, float fPivotDY) override;

    // The picture's textures go to the device now, not at the first draw of the picture, where
    // the device sends them late (main thread): a picture about to be shown spends that time
    // before it is. Nothing where the back-end has nothing to send.
    virtual void preloadTextures() {}
    // The same in pieces, so that a large picture does not hold one frame: at most nMaxRows
    // texture rows (at least one) go now; true once the device has them all (a later draw of
    // the picture sends what is left first). A back-end without pieces sends all at once.
    virtual bool preloadTextureRows(int nMaxRows) {
        (void)nMaxRows;
        preloadTextures();
        return true;
    }
    // Whether the pieces wait for the device to make a texture's storage first (a back-end
    // that makes it ahead, on a thread of its own): preloadTextureRows sends nothing then.
    virtual bool waitsForTextureStorage() const { return false; }

    // ---- For tests and diagnostics.
    int getTileCount() const { return _nTiles; }
    const KPictureTile* getTiles() const { return _tiles; }

protected:
    // ---- What each back-end supplies.

    // "D3D9", "D3D8", "OpenGL": the start of this picture's log lines.
    virtual const char* logPrefix() const = 0;
    // Before a decode: frees the picture where its device objects may be touched from this
    // thread, else only the tiles and the decoded images (the upload replaces the rest).
    virtual void dropDecoded() = 0;
    // Whether an upload may run now; waits for a lost device where the back-end can.
    virtual bool readyForUpload() = 0;
    virtual bool uploadTextures(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nWidth, int nHeight,
                                bool bTiled, const KPictureTile* lpTiles) = 0;
    // Whether a load without a mask uploads a mask image an earlier decode-only load left.
    virtual bool plainLoadTakesMask() const { return false; }
    // Whether an upload-only load with nothing decoded fails rather than upload nothing.
    virtual bool uploadNeedsDecodedPixels() const { return false; }
    // One texture's region at (fDestX, fDestY), unscaled; the picture is not tiled.
    virtual void drawStraight(float x1, float y1, float x2, float y2, float fDestX, float fDestY, bool bBlended,
                              bool bFlipX, bool bFlipY) = 0;
    // Turned by fAngle degrees and zoomed about the region's centre moved by the pivot
    // offset; fZoom and (blended) fOpacity are above 0; the picture is not tiled.
    virtual void drawRotated(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fAngle,
                             float fZoom, float fOpacity, bool bBlended, bool bFlipX, bool bFlipY, float fPivotDX,
                             float fPivotDY) = 0;
    // The free quadrilateral s -> d: four source corners (picture pixels) and four
    // destination corners, x and y each, in the order the caller gave them.
    virtual void drawFreeQuadCorners(const float* s, const float* d) = 0;
    // The same over the tiles, each part from its own texture.
    virtual void drawTiled(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fAngle,
                           float fZoom, float fOpacity, bool bBlended, bool bFlipX, bool bFlipY, float fPivotDX,
                           float fPivotDY) = 0;

    // ---- The tile table and shared walks over the tiles.

    // Fills the tile table of a tiled upload: the caller's tiles (up to 16, ending at the
    // first record whose fX0 is not below its fX1), or the fixed layout for the picture's size
    // when the caller gives no table. A table naming a texture slot outside 0 to 7 cannot be
    // placed: it is refused whole, with a log line. False when no tile is taken: the upload
    // then leaves the picture with no tiles and no textures, and it draws nothing.
    bool takeTiles(int nWidth, int nHeight, const KPictureTile* lpTiles);

    // A part of a tiled region: its texture, its source rectangle in that texture, and where
    // its top-left corner lands relative to the region's (mirrored where flipped).
    struct TilePart {
        int nTexture;
        float sx1, sy1, sx2, sy2;
        float x, y;
    };
    // Walks the region in row bands; in each band every tile met from left to right gives its
    // part from its own texture. Each tile remembers the texture row it has given down to, so
    // that where tiles overlap each row is drawn once, from the tile met first. A part of the
    // region outside the picture (an origin below 0) is left blank without moving the rest.
    void walkTiles(float x1, float y1, float x2, float y2, bool bFlipX, bool bFlipY,
                   const std::function<void(const TilePart&)>& drawPart) const;

    // A triangle of a free quadrilateral cut at the tiles: destination corners, and source
    // pixels in its piece's texture.
    struct TileTriangle {
        float x[3], y[3];
        float u[3], v[3];
    };
    // The free quadrilateral s -> d (four corners each, x and y) of a tiled picture: each tile
    // piece takes the parts of the source triangles (1, 2, 3) and (1, 3, 4) inside it, each
    // clipped triangle mapped onto the matching destination triangle. beginPiece(texture)
    // false skips a piece; drawTriangle false skips the rest of its piece.
    void cutFreeQuadAtTiles(const float* s, const float* d, const std::function<bool(int)>& beginPiece,
                            const std::function<bool(const TileTriangle&)>& drawTriangle) const;

    // ---- Shared steps.

    // "<prefix>: " and the formatted text as one log line.
    void logLine(const char* lpszFormat, ...) const __attribute__((format(printf, 2, 3)));
    bool decodeInto(KImageBuffer& image, const char* szName, const void* lpData, int nSize);
    // The fill reads the mask with the colour picture's size, so a mask of another size is
    // refused (both images are freed).
    bool maskMatchesColor();
    void setFileName(std::string& name, const char* szName);

    bool _bColorKey = false;
    uint32_t _nColorKey = 0;
    bool _bOneBitAlpha = false;
    bool _bMipmapping = false;
    KImageBuffer _colorImage;
    KImageBuffer _maskImage;
    float _fWidth = 0, _fHeight = 0;
    bool _bTrueColor = false, _bAlpha = false;
    int _nTiles = 0;
    KPictureTile _tiles[KPictureTile::kMaxTiles] = {};
    // What a rebuild reads again: the files of the last file load, empty after any other.
    std::string _szFileName;
    std::string _szMaskFileName;

private:
    bool uploadDecoded(const uint32_t* lpMaskPixels, bool bTiled, const KPictureTile* lpTiles);
};
