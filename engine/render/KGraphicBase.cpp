// KGraphicBase: the loads, the decoded images and the choice of draw every back-end shares.
#include "engine/render/KGraphicBase.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KPolygonClip.h"
#include "engine/render/KScreenTiles.h"

namespace {

// Accepts exactly the three KPictureLoadMode codes 0, 1 and 2; each public load checks it first
// and returns false before it changes any member.
bool validMode(int nMode) { return nMode >= K_LOAD_FULL && nMode <= K_LOAD_UPLOAD_ONLY; }

}  // namespace

// Disabling stores key 0 as well as the flag, so a later enable must pass the colour again.
void KGraphicBase::setColorKey(bool bEnable, uint8_t r, uint8_t g, uint8_t b) {
    _bColorKey = bEnable;
    // Packed with the first argument highest: a pixel's low 24 bits hold red lowest, so the
    // key (r, g, b) matches pixels whose blue is r and whose red is b.
    _nColorKey = bEnable ? uint32_t{r} << 16 | uint32_t{g} << 8 | b : 0;
}

// Only stored; nothing in this file reads these two flags.
void KGraphicBase::setOneBitAlpha(bool bOn) { _bOneBitAlpha = bOn; }
void KGraphicBase::setMipmapping(bool bOn) { _bMipmapping = bOn; }

// The text is formatted into a 1024-byte buffer, so longer text is cut short by vsnprintf, which
// still ends it with a nul. The result goes out as one line with the back-end's prefix.
void KGraphicBase::logLine(const char* lpszFormat, ...) const {
    char szLine[1024];
    va_list args;
    va_start(args, lpszFormat);
    std::vsnprintf(szLine, sizeof szLine, lpszFormat, args);
    va_end(args);
    KPlatform::writeLog("%s: %s", logPrefix(), szLine);
}

// A null name gives an empty string, the same state a memory load leaves.
void KGraphicBase::setFileName(std::string& name, const char* szName) {
    name.assign(szName ? szName : "");
    if (name.size() > kMaxFileName) name.resize(kMaxFileName);
}

// ---------------------------------------------------------------- loads

bool KGraphicBase::loadPicture(const char* szFileName, bool bTrueColor, bool bAlpha, bool bTiled, int nMode,
                               const KPictureTile* lpTiles) {
    if (!validMode(nMode)) return false;
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    // An upload-only call reads no file: lpData stays null and nSize stays 0, and the memory load
    // goes straight to uploading what a decode-only call kept.
    if (nMode != K_LOAD_UPLOAD_ONLY) {
        if (!szFileName || !KResourceRegistry::loadFile(szFileName, lpData, nSize)) return false;
        // The memory load takes an int size, so a file over INT32_MAX bytes is refused here rather
        // than cast to a negative size; the buffer is freed first.
        if (nSize > INT32_MAX) {
            delete[] lpData;
            return false;
        }
    }
    const bool bOk = loadPictureFromMemory(szFileName, lpData, static_cast<int>(nSize), bTrueColor, bAlpha, bTiled,
                                           nMode, lpTiles);
    // The file buffer is freed whatever the result; the decoded pixels live in _colorImage from
    // here on.
    delete[] lpData;
    // The names say what a rebuild reads again (the memory load forgets them).
    if (bOk && nMode != K_LOAD_UPLOAD_ONLY) setFileName(_szFileName, szFileName);
    return bOk;
}

bool KGraphicBase::loadPictureFromMemory(const char* szName, const void* lpData, int nSize, bool bTrueColor,
                                         bool bAlpha, bool bTiled, int nMode, const KPictureTile* lpTiles) {
    if (!validMode(nMode)) return false;
    // Full and decode-only loads first clear the names, then let the back-end drop the old
    // picture, then decode. A failed decode returns false with the old picture already gone.
    if (nMode != K_LOAD_UPLOAD_ONLY) {
        _szFileName.clear();
        _szMaskFileName.clear();
        dropDecoded();
        if (!decodeInto(_colorImage, szName, lpData, nSize)) return false;
        // The sizes come from the decoded image, so getWidth and getHeight are right before any
        // upload.
        _bTrueColor = bTrueColor;
        _bAlpha = bAlpha;
        _fWidth = static_cast<float>(_colorImage.getWidth());
        _fHeight = static_cast<float>(_colorImage.getHeight());
        // Touches no device: the pixels stay in _colorImage for a later K_LOAD_UPLOAD_ONLY call on
        // the main thread.
        if (nMode == K_LOAD_DECODE_ONLY) return true;
    }
    // On an upload-only call with nothing decoded, a back-end that asks for pixels fails here;
    // otherwise uploadTextures receives a null pixel pointer.
    if (uploadNeedsDecodedPixels() && !_colorImage.getPixels()) return false;
    if (!readyForUpload()) return false;
    // Alpha is dropped only when neither image carries any and no colour key is set. Example: a
    // picture decoded without alpha, with bAlpha true and the key off, uploads with _bAlpha false.
    if (!_colorImage.hasAlpha() && !_maskImage.hasAlpha() && !_bColorKey) _bAlpha = false;
    // A mask goes to the upload only for back-ends that ask for it, letting a plain upload-only
    // call pick up a mask a decode-only mask load left behind.
    return uploadDecoded(plainLoadTakesMask() ? _maskImage.getPixels() : nullptr, bTiled, lpTiles);
}

bool KGraphicBase::loadPictureWithMask(const char* szColorFile, const char* szMaskFile, bool bTrueColor,
                                       bool bTiled, int nMode, const KPictureTile* lpTiles) {
    if (!validMode(nMode)) return false;
    unsigned char *lpColor = nullptr, *lpMask = nullptr;
    uint32_t nColorSize = 0, nMaskSize = 0;
    if (nMode != K_LOAD_UPLOAD_ONLY) {
        if (!szColorFile || !KResourceRegistry::loadFile(szColorFile, lpColor, nColorSize)) return false;
        // If either file fails to load or is too large for an int size, both buffers are freed;
        // delete[] on the mask pointer that is still null does nothing.
        if (!szMaskFile || !KResourceRegistry::loadFile(szMaskFile, lpMask, nMaskSize) || nColorSize > INT32_MAX ||
            nMaskSize > INT32_MAX) {
            delete[] lpColor;
            delete[] lpMask;
            return false;
        }
    }
    const bool bOk = loadPictureWithMaskFromMemory(szColorFile, lpColor, static_cast<int>(nColorSize), szMaskFile,
                                                   lpMask, static_cast<int>(nMaskSize), bTrueColor, bTiled, nMode,
                                                   lpTiles);
    delete[] lpColor;
    delete[] lpMask;
    // Both names are recorded only on success and never for upload-only calls, as in loadPicture.
    if (bOk && nMode != K_LOAD_UPLOAD_ONLY) {
        setFileName(_szFileName, szColorFile);
        setFileName(_szMaskFileName, szMaskFile);
    }
    return bOk;
}

bool KGraphicBase::loadPictureWithMaskFromMemory(const char* szColorName, const void* lpColorData, int nColorSize,
                                                 const char* szMaskName, const void* lpMaskData, int nMaskSize,
                                                 bool bTrueColor, bool bTiled, int nMode,
                                                 const KPictureTile* lpTiles) {
    if (!validMode(nMode)) return false;
    if (nMode != K_LOAD_UPLOAD_ONLY) {
        _szFileName.clear();
        _szMaskFileName.clear();
        dropDecoded();
        if (!decodeInto(_colorImage, szColorName, lpColorData, nColorSize)) return false;
        // A mask that fails to decode, or whose size differs from the colour image, leaves neither
        // image decoded, so a later upload-only call has nothing to send.
        if (!decodeInto(_maskImage, szMaskName, lpMaskData, nMaskSize) || !maskMatchesColor()) {
            _colorImage.freePixels();
            _maskImage.freePixels();
            return false;
        }
        _bTrueColor = bTrueColor;
        // Forced true because the mask supplies the alpha.
        _bAlpha = true;
        _fWidth = static_cast<float>(_colorImage.getWidth());
        _fHeight = static_cast<float>(_colorImage.getHeight());
        if (nMode == K_LOAD_DECODE_ONLY) return true;
    }
    if (uploadNeedsDecodedPixels() && !_colorImage.getPixels()) return false;
    // The size check runs again on upload-only calls, because the images come from an earlier
    // decode-only call; maskMatchesColor passes when there are no mask pixels.
    if (!maskMatchesColor() || !readyForUpload()) return false;
    // Set again because an upload-only call skips the decode block, where it was first set.
    _bAlpha = true;
    return uploadDecoded(_maskImage.getPixels(), bTiled, lpTiles);
}

// The colour image (and lpMaskPixels) at the colour image's size; the decoded pixels go.
bool KGraphicBase::uploadDecoded(const uint32_t* lpMaskPixels, bool bTiled, const KPictureTile* lpTiles) {
    // Returns true whatever uploadTextures reports. Both images' pixels are freed afterwards, so a
    // second upload-only call finds nothing decoded.
    uploadTextures(_colorImage.getPixels(), lpMaskPixels, static_cast<int>(_colorImage.getWidth()),
                   static_cast<int>(_colorImage.getHeight()), bTiled, lpTiles);
    _colorImage.freePixels();
    _maskImage.freePixels();
    return true;
}

// The target image is emptied first, so any failure leaves it without pixels. Null data or a size
// of 0 or below fails without a decode. KImageBuffer::getFormatFromFileName chooses the decoder
// from szName.
bool KGraphicBase::decodeInto(KImageBuffer& image, const char* szName, const void* lpData, int nSize) {
    image.freePixels();
    if (!lpData || nSize <= 0) return false;
    return image.decode(KImageBuffer::getFormatFromFileName(szName), static_cast<const unsigned char*>(lpData),
                        static_cast<uint32_t>(nSize));
}

// Having no mask pixels counts as a match. Example: a 256x128 colour image with a 256x256 mask
// logs both sizes and returns false with both images freed.
bool KGraphicBase::maskMatchesColor() {
    if (!_maskImage.getPixels()) return true;
    if (_maskImage.getWidth() == _colorImage.getWidth() && _maskImage.getHeight() == _colorImage.getHeight())
        return true;
    logLine("mask picture is %ux%u, colour picture is %ux%u, ERROR", _maskImage.getWidth(), _maskImage.getHeight(),
            _colorImage.getWidth(), _colorImage.getHeight());
    _colorImage.freePixels();
    _maskImage.freePixels();
    return false;
}

// ---------------------------------------------------------------- choice of draw

void KGraphicBase::drawRegion(float x1, float y1, float x2, float y2, int16_t nDestX, int16_t nDestY, bool bFlipX,
                              bool bFlipY) {
    // The int16_t destination widens exactly to float. Every int form forwards to its Float form,
    // so the choice between tiled and straight drawing is made in one place.
    drawRegionFloat(x1, y1, x2, y2, nDestX, nDestY, bFlipX, bFlipY);
}

void KGraphicBase::drawRegionFloat(float x1, float y1, float x2, float y2, float fDestX, float fDestY, bool bFlipX,
                                   bool bFlipY) {
    // A tiled picture sends even an unturned region through the tile walk, at 0 degrees, zoom 1
    // and no pivot, because the region may span several textures while drawStraight handles one.
    if (_nTiles) return drawTiledRegionRotatedFloat(x1, y1, x2, y2, fDestX, fDestY, 0, 1, bFlipX, bFlipY, 0, 0);
    drawStraight(x1, y1, x2, y2, fDestX, fDestY, false, bFlipX, bFlipY);
}

void KGraphicBase::drawRegionBlended(float x1, float y1, float x2, float y2, int16_t nDestX, int16_t nDestY,
                                     bool bFlipX, bool bFlipY) {
    drawRegionBlendedFloat(x1, y1, x2, y2, nDestX, nDestY, bFlipX, bFlipY);
}

void KGraphicBase::drawRegionBlendedFloat(float x1, float y1, float x2, float y2, float fDestX, float fDestY,
                                          bool bFlipX, bool bFlipY) {
    // The tile walk gets opacity 1 here, the opacity an unturned blended draw has.
    if (_nTiles)
        return drawTiledRegionBlendedRotatedFloat(x1, y1, x2, y2, fDestX, fDestY, 0, 1, 1, bFlipX, bFlipY, 0, 0);
    drawStraight(x1, y1, x2, y2, fDestX, fDestY, true, bFlipX, bFlipY);
}

void KGraphicBase::drawRegionRotated(float x1, float y1, float x2, float y2, int16_t nDestX, int16_t nDestY,
                                     float fAngle, float fZoom, bool bFlipX, bool bFlipY, float fPivotDX,
                                     float fPivotDY) {
    drawRegionRotatedFloat(x1, y1, x2, y2, nDestX, nDestY, fAngle, fZoom, bFlipX, bFlipY, fPivotDX, fPivotDY);
}

void KGraphicBase::drawRegionRotatedFloat(float x1, float y1, float x2, float y2, float fDestX, float fDestY,
                                          float fAngle, float fZoom, bool bFlipX, bool bFlipY, float fPivotDX,
                                          float fPivotDY) {
    // !(fZoom > 0) also catches NaN, so a zoom of 0, below 0 or NaN draws nothing and the hooks
    // below only ever see a zoom above 0.
    if (!(fZoom > 0)) return;
    if (_nTiles)
        return drawTiledRegionRotatedFloat(x1, y1, x2, y2, fDestX, fDestY, fAngle, fZoom, bFlipX, bFlipY, fPivotDX,
                                           fPivotDY);
    drawRotated(x1, y1, x2, y2, fDestX, fDestY, fAngle, fZoom, 1, false, bFlipX, bFlipY, fPivotDX, fPivotDY);
}

void KGraphicBase::drawRegionBlendedRotated(float x1, float y1, float x2, float y2, int16_t nDestX, int16_t nDestY,
                                            float fAngle, float fZoom, float fOpacity, bool bFlipX, bool bFlipY,
                                            float fPivotDX, float fPivotDY) {
    drawRegionBlendedRotatedFloat(x1, y1, x2, y2, nDestX, nDestY, fAngle, fZoom, fOpacity, bFlipX, bFlipY, fPivotDX,
                                  fPivotDY);
}

void KGraphicBase::drawRegionBlendedRotatedFloat(float x1, float y1, float x2, float y2, float fDestX, float fDestY,
                                                 float fAngle, float fZoom, float fOpacity, bool bFlipX, bool bFlipY,
                                                 float fPivotDX, float fPivotDY) {
    // Example: fOpacity 0 returns here before any back-end call.
    if (!(fZoom > 0) || !(fOpacity > 0)) return;
    if (_nTiles)
        return drawTiledRegionBlendedRotatedFloat(x1, y1, x2, y2, fDestX, fDestY, fAngle, fZoom, fOpacity, bFlipX,
                                                  bFlipY, fPivotDX, fPivotDY);
    drawRotated(x1, y1, x2, y2, fDestX, fDestY, fAngle, fZoom, fOpacity, true, bFlipX, bFlipY, fPivotDX, fPivotDY);
}

void KGraphicBase::drawTiledRegionRotated(float x1, float y1, float x2, float y2, int16_t nDestX, int16_t nDestY,
                                          float fAngle, float fZoom, bool bFlipX, bool bFlipY, float fPivotDX,
                                          float fPivotDY) {
    drawTiledRegionRotatedFloat(x1, y1, x2, y2, nDestX, nDestY, fAngle, fZoom, bFlipX, bFlipY, fPivotDX, fPivotDY);
}

void KGraphicBase::drawTiledRegionBlendedRotated(float x1, float y1, float x2, float y2, int16_t nDestX,
                                                 int16_t nDestY, float fAngle, float fZoom, float fOpacity,
                                                 bool bFlipX, bool bFlipY, float fPivotDX, float fPivotDY) {
    drawTiledRegionBlendedRotatedFloat(x1, y1, x2, y2, nDestX, nDestY, fAngle, fZoom, fOpacity, bFlipX, bFlipY,
                                       fPivotDX, fPivotDY);
}

void KGraphicBase::drawTiledRegionRotatedFloat(float x1, float y1, float x2, float y2, float fDestX, float fDestY,
                                               float fAngle, float fZoom, bool bFlipX, bool bFlipY, float fPivotDX,
                                               float fPivotDY) {
    // The plain tiled walk passes opacity 1 and bBlended false; the blended one below passes the
    // caller's opacity and true.
    drawTiled(x1, y1, x2, y2, fDestX, fDestY, fAngle, fZoom, 1, false, bFlipX, bFlipY, fPivotDX, fPivotDY);
}

void KGraphicBase::drawTiledRegionBlendedRotatedFloat(float x1, float y1, float x2, float y2, float fDestX,
                                                      float fDestY, float fAngle, float fZoom, float fOpacity,
                                                      bool bFlipX, bool bFlipY, float fPivotDX, float fPivotDY) {
    drawTiled(x1, y1, x2, y2, fDestX, fDestY, fAngle, fZoom, fOpacity, true, bFlipX, bFlipY, fPivotDX, fPivotDY);
}

void KGraphicBase::drawFreeQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                                float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4, float dy4) {
    // Packed as x, y pairs, so s[2*i] and s[2*i+1] are corner i+1, which is how cutFreeQuadAtTiles
    // indexes them.
    const float s[8] = {sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4};
    const float d[8] = {dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4};
    drawFreeQuadCorners(s, d);
}

// ---------------------------------------------------------------- walks over the tiles

bool KGraphicBase::takeTiles(int nWidth, int nHeight, const KPictureTile* lpTiles) {
    // Cleared first, so any refusal below leaves the picture untiled.
    _nTiles = 0;
    if (!lpTiles) {
        // With no caller table, the fixed layout for this size is used, cut to kMaxTiles records
        // if the layout gives more.
        KPictureTile layout[kScreenTileLayoutRecords] = {};
        const int n = std::min(getScreenTileLayout(static_cast<unsigned>(nWidth), static_cast<unsigned>(nHeight), layout),
                               static_cast<int>(KPictureTile::kMaxTiles));
        std::copy(layout, layout + n, _tiles);
        _nTiles = n;
        return n > 0;
    }
    const int n = KPictureTile::countTiles(lpTiles);
    for (int i = 0; i < n; ++i) {
        // Every slot is checked before any record is copied, so a bad record refuses the whole
        // table and leaves _nTiles at 0.
        if (lpTiles[i].nTexture < 0 || lpTiles[i].nTexture >= kMaxTextures) {
            KPlatform::writeLog("%s: tile %d uses texture %d, outside 0 to 7, ERROR", logPrefix(), i,
                                lpTiles[i].nTexture);
            return false;
        }
    }
    std::copy(lpTiles, lpTiles + n, _tiles);
    _nTiles = n;
    // An empty table, whose first record already ends the list, gives false.
    return n > 0;
}

void KGraphicBase::walkTiles(float x1, float y1, float x2, float y2, bool bFlipX, bool bFlipY,
                             const std::function<void(const TilePart&)>& drawPart) const {
    // Places stay relative to the region asked for, so that an origin below 0 moves what is
    // drawn right (down) by as much.
    const float ox = x1, oy = y1, fRegionW = x2 - x1, fRegionH = y2 - y1;
    // The clamp runs after ox and oy were saved: the walk skips the part before 0, while lx = x -
    // ox still counts from the origin asked for. Example: x1 = -10 starts the walk at 0, and the
    // first part lands at lx = 10.
    x1 = std::max(x1, 0.0f);
    y1 = std::max(y1, 0.0f);
    // fLevel[i] is the texture row down to which tile i has already drawn; every tile starts at
    // row 0.
    float fLevel[KPictureTile::kMaxTiles] = {};
    float y = y1;
    while (y < y2) {
        // The band height starts above the region's whole height and shrinks to the shortest part
        // met in the band, so the next band begins where the first of those parts ends.
        float fStep = (y2 - y1) + 1;
        float x = x1;
        while (x < x2) {
            bool bFound = false;
            for (int i = 0; i < _nTiles; ++i) {
                const KPictureTile& t = _tiles[i];
                // Only a tile containing the current point takes part; its right and bottom edges
                // are exclusive.
                if (!(t.fX0 <= x && x < t.fX1 && t.fY0 <= y && y < t.fY1)) continue;
                // tx and ty move the point into the tile's texture. w and h run to the tile's edge
                // or the region's, whichever is nearer. Example: a tile from 0 to 256 with fTexX
                // 0, at x 200 with x2 300, gives tx 200 and w 56.
                const float tx = x - t.fX0 + t.fTexX, ty = y - t.fY0 + t.fTexY;
                const float w = std::min(t.fX1, x2) - x, h = std::min(t.fY1, y2) - y;
                float lx = x - ox, ly = y - oy;
                // Flipping mirrors the part's place inside the region: with a region width of 100,
                // a part at lx 0 with w 40 moves to lx 60.
                if (bFlipX) lx = fRegionW - lx - w;
                if (bFlipY) ly = fRegionH - ly - h;
                // Rows this tile already gave in an earlier band are skipped by cutting the top of
                // the part down to fLevel. Example: fLevel 64, ty 32 and h 64 draw texture rows 64
                // to 96 at ly + 32.
                if (fLevel[i] < ty + h) {
                    const float fSkip = fLevel[i] > ty ? fLevel[i] - ty : 0;
                    if (w > 0) drawPart({t.nTexture, tx, ty + fSkip, tx + w, ty + h, lx, ly + fSkip});
                    fLevel[i] = ty + h;
                }
                // x moves past the tile even when nothing was drawn, and the remaining tiles are
                // then tested at the new x.
                x += w;
                if (w > 0) bFound = true;
                fStep = std::min(fStep, h);
            }
            // When no tile covers x with any width, the rest of the band is left blank.
            if (!bFound) x = x2;
        }
        y += fStep;
        // A band of zero, negative or NaN height ends the walk, so the outer loop cannot spin
        // forever.
        if (!(fStep > 0)) break;
    }
}

void KGraphicBase::cutFreeQuadAtTiles(const float* s, const float* d, const std::function<bool(int)>& beginPiece,
                                      const std::function<bool(const TileTriangle&)>& drawTriangle) const {
    KPictureTile pieces[KPictureTile::kMaxTiles];
    // The tiles are first split into pieces by splitTilesIntoPieces, using the picture's size.
    const int nPieces = splitTilesIntoPieces(_nTiles, _tiles, _fWidth, _fHeight, pieces);
    // The quad is two triangles, made of zero-based corners 0, 1, 2 and 0, 2, 3.
    const int tri[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int p = 0; p < nPieces; ++p) {
        const KPictureTile& piece = pieces[p];
        // Pieces no more than one pixel wide or high are skipped.
        if (!(piece.fX1 - piece.fX0 > 1 && piece.fY1 - piece.fY0 > 1)) continue;
        KClipTriangle clipped[2 * kMaxClipTriangles];
        int nSource[2 * kMaxClipTriangles];
        int nCount = 0;
        for (int k = 0; k < 2; ++k) {
            const int* a = tri[k];
            // Each source triangle is clipped to the piece's rectangle; nSource records which
            // triangle each clipped triangle came from, so that it can be mapped onto the matching
            // destination triangle.
            const int n = clipTriangleToRect(s[2 * a[0]], s[2 * a[0] + 1], s[2 * a[1]], s[2 * a[1] + 1], s[2 * a[2]],
                                             s[2 * a[2] + 1], piece.fX0, piece.fY0, piece.fX1, piece.fY1,
                                             clipped + nCount);
            std::fill(nSource + nCount, nSource + nCount + n, k);
            nCount += n;
        }
        // beginPiece is called only for pieces that some triangle reaches, so a back-end prepares
        // a texture only when it will draw from it.
        if (nCount == 0 || !beginPiece(piece.nTexture)) continue;
        for (int i = 0; i < nCount; ++i) {
            const int* a = tri[nSource[i]];
            const float sx[3] = {s[2 * a[0]], s[2 * a[1]], s[2 * a[2]]};
            const float sy[3] = {s[2 * a[0] + 1], s[2 * a[1] + 1], s[2 * a[2] + 1]};
            // Signed area term of the whole source triangle, passed with both source and
            // destination triangles to interpolateTexCoords to place each clipped corner in the
            // destination.
            const float fArea = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
            const float px[3] = {clipped[i].x1, clipped[i].x2, clipped[i].x3};
            const float py[3] = {clipped[i].y1, clipped[i].y2, clipped[i].y3};
            TileTriangle t;
            for (int j = 0; j < 3; ++j) {
                interpolateTexCoords(fArea, sx[0], sy[0], sx[1], sy[1], sx[2], sy[2], px[j], py[j], d[2 * a[0]],
                                     d[2 * a[0] + 1], d[2 * a[1]], d[2 * a[1] + 1], d[2 * a[2]], d[2 * a[2] + 1],
                                     &t.x[j], &t.y[j]);
                // u and v are the clipped source point moved into the piece's texture, in pixels.
                t.u[j] = px[j] - piece.fX0 + piece.fTexX;
                t.v[j] = py[j] - piece.fY0 + piece.fTexY;
            }
            // A false return ends this piece only; the next piece still begins.
            if (!drawTriangle(t)) break;
        }
    }
}
