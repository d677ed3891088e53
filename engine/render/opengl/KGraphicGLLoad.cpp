// KGraphicGL: loading, texture sizes and formats, tiled uploads, mipmap levels, the release
// of textures and the grab of the back buffer.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/KPlatform.h"
#include "engine/render/opengl/KGraphicGLShared.h"
#include "engine/render/opengl/KWindowGL.h"

using kglpicture::module;
using kglpicture::nextPowerOfTwo;
using kglpicture::toInt;
using kpicture::copyImage;

namespace {

constexpr int kMinTiledSide = 64;

}  // namespace

// ---------------------------------------------------------------- loads

// The caller's array is kept, not copied: refreshPictureFromArray reads it again, so it must
// live as long as the picture may be refreshed.
bool KGraphicGL::makePictureFromArray(const uint32_t* lpPixels, int nWidth, int nHeight, bool bTrueColor,
                                      bool bAlpha, bool bTiled, const KPictureTile* lpTiles) {
    // The count is taken in 64 bits so that a product such as 70000 by 70000 cannot overflow
    // before the check. The check refuses negative sides, pictures whose four bytes per pixel
    // exceed UINT32_MAX, and a null array with pixels in it; a 0 by 0 picture with a null array
    // passes.
    const int64_t nCount = static_cast<int64_t>(nWidth) * nHeight;
    if (nWidth < 0 || nHeight < 0 || nCount * 4 > int64_t{UINT32_MAX} || (!lpPixels && nCount > 0)) {
        KPlatform::writeLog("OpenGL: makePictureFromArray refused a %dx%d picture, ERROR", nWidth, nHeight);
        return false;
    }
    // A refusal here returns before any field is touched, so the picture keeps its previous flags,
    // sizes and textures.
    if (!uploadAllowed()) return false;
    _bTrueColor = bTrueColor;
    _bAlpha = bAlpha;
    _fWidth = static_cast<float>(nWidth);
    _fHeight = static_cast<float>(nHeight);
    uploadTextures(lpPixels, nullptr, nWidth, nHeight, bTiled, lpTiles);
    // The pointer is stored only after the upload; refreshPictureFromArray uploads from it again.
    _lpPixelArray = lpPixels;
    return true;
}

// uploadTextures sets _nTiles to 0 before the tiles are taken again, so the current list is handed
// over as a separate copy rather than as _tiles itself; the extra entry stays zeroed after the
// copied ones.
void KGraphicGL::refreshPictureFromArray() {
    if (!_lpPixelArray || !uploadAllowed()) return;
    KPictureTile table[KPictureTile::kMaxTiles + 1] = {};
    std::copy(_tiles, _tiles + _nTiles, table);
    uploadTextures(_lpPixelArray, nullptr, toInt(_fWidth), toInt(_fHeight), _nTiles != 0, table);
}

// A render target comes off the target stack and loses its pbuffer before its textures go.
// _lpPixelArray is not cleared here, so a later refresh can upload the array again.
void KGraphicGL::freePicture() {
    if (isTarget()) {
        takeOffStack();
        releasePbuffer();
    }
    for (int i = 0; i < kMaxTextures; ++i) deleteTexture(i);
    _nTextureCount = 0;
    _nTiles = 0;
    _colorImage.freePixels();
    _maskImage.freePixels();
}

// Before a decode. Off the main thread the textures stay (the upload on the main thread
// replaces them), since no OpenGL call may come from another thread. A picture made from an
// array forgets it: a refresh must not bring the old array back over the new picture.
void KGraphicGL::dropDecoded() {
    _lpPixelArray = nullptr;
    // Any slot holding a name, or being a target, means there is OpenGL state to release.
    bool bTextures = isTarget();
    for (int nName : _nTexture) bTextures = bTextures || nName != -1;
    // With nothing to release, or on the context's thread, the full free is made. Otherwise only
    // the decoded images and the tile count go.
    if (!bTextures || onGLThread()) {
        freePicture();
        return;
    }
    _nTiles = 0;
    _colorImage.freePixels();
    _maskImage.freePixels();
}

const char* KGraphicGL::logPrefix() const { return "OpenGL"; }

bool KGraphicGL::readyForUpload() { return uploadAllowed(); }

// Uploads need the window's context: a window, and the thread it was made on.
bool KGraphicGL::uploadAllowed() const {
    if (onGLThread()) return true;
    // attachWindow stores an empty thread id when no window is bound, which tells the two refusals
    // apart.
    if (kglpicture::module().glThread.load() == std::thread::id())
        KPlatform::writeLog("OpenGL: no window to upload a picture to, ERROR");
    else
        KPlatform::writeLog("OpenGL: picture upload refused off the main thread, ERROR");
    return false;
}

// ---------------------------------------------------------------- upload

bool KGraphicGL::uploadTextures(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nWidth, int nHeight,
                                bool bTiled, const KPictureTile* lpTiles) {
    // The mask counts only for a picture with alpha; without alpha the mask pointer is ignored and
    // the plain copy is used.
    const bool bMask = lpMaskPixels && _bAlpha;
    // The untiled path leaves the count at 0, which is how a later refresh knows to upload
    // untiled.
    _nTiles = 0;
    if (!bTiled) {
        uploadUntiled(lpPixels, lpMaskPixels, nWidth, nHeight, bMask);
    } else if (takeTiles(nWidth, nHeight, lpTiles)) {
        uploadTiled(lpPixels, lpMaskPixels, nWidth, nHeight, bMask);
    } else {
        // When the tiles cannot be taken, the picture is left with no textures at all.
        for (int i = 0; i < kMaxTextures; ++i) deleteTexture(i);
        _nTextureCount = 0;
    }
    // putTexture binds with glBindTexture without updating the binding cache, so the cache is
    // cleared here and the next selectTexture binds again.
    unbindTexture();
    // Always true, even when the tiles were refused.
    return true;
}

int KGraphicGL::internalFormat() const {
    // True colour asks for sized 8-bit formats, otherwise the unsized ones. The pixel data is
    // always passed as RGBA bytes either way.
    if (_bAlpha) return _bTrueColor ? GL_RGBA8 : GL_RGBA;
    return _bTrueColor ? GL_RGB8 : GL_RGB;
}

void KGraphicGL::uploadTiled(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nWidth, int nHeight,
                             bool bMask) {
    int nNeedW[kMaxTextures] = {}, nNeedH[kMaxTextures] = {};
    int nCount = 0;
    for (int i = 0; i < _nTiles; ++i) {
        const KPictureTile& t = _tiles[i];
        // Each texture must reach as far as its furthest tile: a tile 100 pixels wide placed at
        // texture x 20 needs 120.
        nNeedW[t.nTexture] = std::max(nNeedW[t.nTexture], toInt(t.fX1 - t.fX0 + t.fTexX));
        nNeedH[t.nTexture] = std::max(nNeedH[t.nTexture], toInt(t.fY1 - t.fY0 + t.fTexY));
        // The texture count is the highest index used plus one; slots from that index on are
        // deleted below.
        nCount = std::max(nCount, t.nTexture + 1);
    }
    for (int i = nCount; i < kMaxTextures; ++i) deleteTexture(i);
    _nTextureCount = nCount;
    const bool bRectangles = g_lpGLWindow->supportsNonSquareTextures();
    for (int t = 0; t < nCount; ++t) {
        int w, h, nTarget = GL_TEXTURE_2D;
        if (bRectangles) {
            // Each side is rounded up separately, with at least 64: a need of 120 by 40 gives 128
            // by 64. Unequal sides take the rectangle target.
            w = nextPowerOfTwo(std::max(nNeedW[t], kMinTiledSide));
            h = nextPowerOfTwo(std::max(nNeedH[t], kMinTiledSide));
            if (w != h) nTarget = GL_TEXTURE_RECTANGLE_NV;
        } else {
            // Without rectangle support the texture is square from the largest of the two needs
            // and 64: 120 by 40 gives 128 by 128.
            w = h = nextPowerOfTwo(std::max({kMinTiledSide, nNeedW[t], nNeedH[t]}));
        }
        // The image starts all zero, so texels no tile covers are transparent black.
        std::vector<uint32_t> image(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
        for (int i = 0; i < _nTiles; ++i) {
            const KPictureTile& tile = _tiles[i];
            if (tile.nTexture != t) continue;
            fill(lpPixels, lpMaskPixels, bMask, nWidth, nHeight, image.data(), w, h, toInt(tile.fX0), toInt(tile.fY0),
                 toInt(tile.fX1), toInt(tile.fY1), toInt(tile.fTexX), toInt(tile.fTexY));
        }
        // Tiled textures are never given mipmap levels.
        putTexture(t, nTarget, w, h, image.data(), false);
    }
}

void KGraphicGL::uploadUntiled(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nWidth, int nHeight,
                               bool bMask) {
    int w, h, nTarget = GL_TEXTURE_2D;
    // Mipmapping forces a square GL_TEXTURE_2D, because uploadLevels writes square levels to that
    // target. A 300 by 100 picture gives a 512 by 128 rectangle without mipmapping, and 512 by 512
    // with it.
    if (g_lpGLWindow->supportsNonSquareTextures() && !_bMipmapping) {
        w = nextPowerOfTwo(nWidth);
        h = nextPowerOfTwo(nHeight);
        if (w != h) nTarget = GL_TEXTURE_RECTANGLE_NV;
    } else {
        w = h = nextPowerOfTwo(std::max(nWidth, nHeight));
    }
    // Slot 0 is kept so that putTexture can reuse it when its size and format still match.
    for (int i = 1; i < kMaxTextures; ++i) deleteTexture(i);
    _nTextureCount = 1;
    std::vector<uint32_t> image(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
    // With a null array (an empty picture) the texture is uploaded all zero.
    if (lpPixels) fill(lpPixels, lpMaskPixels, bMask, nWidth, nHeight, image.data(), w, h, 0, 0, nWidth, nHeight, 0, 0);
    putTexture(0, nTarget, w, h, image.data(), _bMipmapping);
    // The chain follows every upload of level 0, so that a picture uploaded again never
    // keeps the levels of its old pixels.
    if (_bMipmapping && lpPixels) uploadLevels(lpPixels, lpMaskPixels, nWidth, nHeight, bMask, w);
}

// Each level from the picture halved again (to at least one pixel a side), placed at the
// level's corner and cut to it, down to the 1 by 1 level.
void KGraphicGL::uploadLevels(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nWidth, int nHeight,
                              bool bMask, int nSide) {
    KImageBuffer work, workMask;
    // The level images are built in copies, so the resizes never touch the caller's pixels.
    copyImage(work, lpPixels, nWidth, nHeight);
    if (bMask) copyImage(workMask, lpMaskPixels, nWidth, nHeight);
    int w = nWidth, h = nHeight;
    // s halves the texture side while w and h halve the picture, floored at 1. For a 512 side and
    // a 300 by 100 picture: level 1 is 256 with 150 by 50, level 2 is 128 with 75 by 25, and so
    // on, ending at level 9, which is 1 with 1 by 1.
    for (int nLevel = 1, s = nSide / 2; s >= 1; ++nLevel, s /= 2) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        // Each level is resized from the previous one, not from the original picture.
        work.resize(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
        if (bMask) workMask.resize(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
        // The sizes are read back from the buffer rather than taken from w and h.
        const int lw = static_cast<int>(work.getWidth()), lh = static_cast<int>(work.getHeight());
        std::vector<uint32_t> image(static_cast<size_t>(s) * static_cast<size_t>(s), 0u);
        fill(work.getPixels(), workMask.getPixels(), bMask, lw, lh, image.data(), s, s, 0, 0, lw, lh, 0, 0);
        // This writes to the texture putTexture left bound; the target is GL_TEXTURE_2D because a
        // mipmapped untiled texture is always square.
        glTexImage2D(GL_TEXTURE_2D, nLevel, internalFormat(), s, s, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    }
}

void KGraphicGL::fill(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, bool bMask, int nSrcWidth,
                      int nSrcHeight, uint32_t* lpDest, int nDestWidth, int nDestHeight, int nX0, int nY0, int nX1,
                      int nY1, int nDestX, int nDestY) const {
    if (bMask)
        preparePixelsWithMask(lpPixels, lpMaskPixels, nSrcWidth, nSrcHeight, lpDest, nDestWidth, nDestHeight, nX0, nY0,
                              nX1, nY1, nDestX, nDestY);
    else
        preparePixels(lpPixels, nSrcWidth, nSrcHeight, lpDest, nDestWidth, nDestHeight, nX0, nY0, nX1, nY1, nDestX,
                      nDestY);
}

// Level 0 of a texture slot: replaced in place when the slot holds a texture of the same
// size, format and target, else made anew. The texture stays bound for the levels.
void KGraphicGL::putTexture(int nSlot, int nTarget, int nWidth, int nHeight, const uint32_t* lpImage, bool bLevels) {
    const int nFormat = internalFormat();
    const GLenum target = static_cast<GLenum>(nTarget);
    // Every upload, even one in place, has its filter and wrap sent again at the next select. It
    // also records whether levels exist, so sendPendingSettings can avoid a mipmap filter.
    _bFilterPending[nSlot] = _bWrapPending[nSlot] = true;
    _bHasLevels[nSlot] = bLevels;
    // Rows are tightly packed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Reuse needs an existing name with the same target, format, width and height.
    if (_nTexture[nSlot] != -1 && _nTarget[nSlot] == nTarget && _nInternalFormat[nSlot] == nFormat &&
        _fTextureWidth[nSlot] == static_cast<float>(nWidth) && _fTextureHeight[nSlot] == static_cast<float>(nHeight)) {
        glBindTexture(target, static_cast<GLuint>(_nTexture[nSlot]));
        // Only level 0 is replaced here; any higher levels are left as they were.
        glTexSubImage2D(target, 0, 0, 0, nWidth, nHeight, GL_RGBA, GL_UNSIGNED_BYTE, lpImage);
        return;
    }
    // deleteTexture resets the slot's record, including _bHasLevels, which is why the flags are
    // set again after it.
    deleteTexture(nSlot);
    GLuint name = 0;
    glGenTextures(1, &name);
    _nTexture[nSlot] = static_cast<int>(name);
    _nTarget[nSlot] = nTarget;
    _nInternalFormat[nSlot] = nFormat;
    _fTextureWidth[nSlot] = static_cast<float>(nWidth);
    _fTextureHeight[nSlot] = static_cast<float>(nHeight);
    _bFilterPending[nSlot] = _bWrapPending[nSlot] = true;
    _bHasLevels[nSlot] = bLevels;
    // Bound without updating g_nGLBoundTexture; uploadTextures clears the cache afterwards.
    glBindTexture(target, name);
    glTexImage2D(target, 0, nFormat, nWidth, nHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, lpImage);
}

void KGraphicGL::deleteTexture(int nSlot) {
    int& nName = _nTexture[nSlot];
    if (nName != -1) {
        // Without the window's context the name went with it.
        if (onGLThread()) {
            // Clearing the cache keeps a texture that later gets the same name from being taken as
            // already bound.
            if (nName == g_nGLBoundTexture) unbindTexture();
            const GLuint name = static_cast<GLuint>(nName);
            glDeleteTextures(1, &name);
        }
        nName = -1;
    }
    // The slot goes back to the constructor's defaults, so putTexture's reuse test fails for it.
    _nInternalFormat[nSlot] = -1;
    _fTextureWidth[nSlot] = _fTextureHeight[nSlot] = 1.0f;
    _nTarget[nSlot] = GL_TEXTURE_2D;
    _bHasLevels[nSlot] = false;
}

// ---------------------------------------------------------------- back-buffer grab

bool KGraphicGL::grabBackBuffer(KGrabPixelCallback lpCallback, bool bTiled, const KPictureTile* lpTiles) {
    if (!uploadAllowed()) return false;
    // The old textures and array go before the read, so a failed read leaves the picture empty.
    freePicture();
    _lpPixelArray = nullptr;
    KImageBuffer image;
    if (!g_lpGLWindow->readDrawnArea(&image) || !image.getPixels()) return false;
    const int w = static_cast<int>(image.getWidth()), h = static_cast<int>(image.getHeight());
    if (lpCallback) {
        uint32_t* lpPixels = image.getPixels();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t& p = lpPixels[static_cast<size_t>(y) * w + x];
                // Red is the low byte, blue the third.
                int r = static_cast<int>(p & 0xFF), g = static_cast<int>(p >> 8 & 0xFF), b = static_cast<int>(p >> 16 & 0xFF);
                lpCallback(x, y, &r, &g, &b);
                // The callback's values are cast to bytes, keeping only the low eight bits (300
                // becomes 44), and every pixel is made opaque.
                p = KImageBuffer::packPixel(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255);
            }
    }
    // While the aspect mode is active, the grab is scaled to the game's size.
    if (g_lpGLWindow->isAspectActive())
        image.resize(static_cast<uint32_t>(g_lpGLWindow->getGameWidth()), static_cast<uint32_t>(g_lpGLWindow->getGameHeight()));
    // A grabbed picture is treated as opaque true colour.
    _bTrueColor = true;
    _bAlpha = false;
    _fWidth = static_cast<float>(image.getWidth());
    _fHeight = static_cast<float>(image.getHeight());
    uploadTextures(image.getPixels(), nullptr, static_cast<int>(image.getWidth()), static_cast<int>(image.getHeight()),
                   bTiled, lpTiles);
    return true;
}
