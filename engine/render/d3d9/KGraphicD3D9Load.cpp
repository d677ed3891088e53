// KGraphicD3D9: loading, texture sizes and formats, tiled and mipmapped uploads.
#include <algorithm>
#include <cstring>

#include "engine/render/d3d9/KD3DLog.h"
#include "engine/core/KPlatform.h"
#include "engine/render/d3d9/KGraphicD3D9Shared.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Surface.h"
#include "platform/d3d9/Texture.h"

namespace d3d = platform::d3d9;
using kgraphicd3d9::toInt;
using kpicture::copyImage;
using kpicture::nextPowerOfTwo;

namespace {

// About ten seconds of frames at 60 Hz.
constexpr int kMaxDeviceWaitFrames = 600;

int formatIndex(d3d::Format format) {
    for (int i = 0; i < KWindowD3D9::kProbedFormatCount; ++i)
        if (KWindowD3D9::kProbedFormats[i] == format) return i;
    return -1;
}

}  // namespace

KGraphicD3D9::Shared& KGraphicD3D9::shared() {
    static Shared s;
    return s;
}

KGraphicD3D9::KGraphicD3D9() {
    Shared& s = shared();
    KScopedLock lock(s.picturesLock);
    s.pictures.append(this);
}

KGraphicD3D9::~KGraphicD3D9() {
    freePicture();
    _pixelCopy.clear();
    _nCopyWidth = _nCopyHeight = 0;
    _fWidth = _fHeight = 0;
    Shared& s = shared();
    KScopedLock lock(s.picturesLock);
    s.pictures.remove(this);
}

int KGraphicD3D9::getPictureCount() {
    Shared& s = shared();
    KScopedLock lock(s.picturesLock);
    return s.pictures.getCount();
}

KWindowD3D9* KGraphicD3D9::getBoundWindow() { return shared().lpWindow; }
d3d::Device* KGraphicD3D9::getBoundDevice() { return shared().lpDevice; }

bool KGraphicD3D9::onDeviceThread() {
    const Shared& s = shared();
    return s.lpDevice && std::this_thread::get_id() == s.deviceThread;
}

// ---------------------------------------------------------------- loads

bool KGraphicD3D9::makePictureFromArray(const uint32_t* lpPixels, int nWidth, int nHeight, bool bTrueColor,
                                        bool bAlpha, bool bTiled, const KPictureTile* lpTiles) {
    const int64_t nCount = static_cast<int64_t>(nWidth) * nHeight;
    if (nWidth < 0 || nHeight < 0 || nCount * 4 > int64_t{UINT32_MAX} || (!lpPixels && nCount > 0)) {
        d3dlog::write("makePictureFromArray refused a %dx%d picture, ERROR", nWidth, nHeight);
        return false;
    }
    // The picture keeps a copy, never the caller's pointer: the caller may free its array.
    _pixelCopy.assign(lpPixels, lpPixels + nCount);
    _nCopyWidth = nWidth;
    _nCopyHeight = nHeight;
    if (!waitForDevice()) return false;
    _bTrueColor = bTrueColor;
    _bAlpha = bAlpha;
    _fWidth = static_cast<float>(nWidth);
    _fHeight = static_cast<float>(nHeight);
    uploadTextures(_pixelCopy.data(), nullptr, nWidth, nHeight, bTiled, lpTiles);
    return true;
}

// Uploads the picture's own copy again with its tiles (the caller's array is not kept).
void KGraphicD3D9::refreshPictureFromArray() {
    if (_pixelCopy.empty()) return;
    KPictureTile table[KPictureTile::kMaxTiles + 1] = {};
    std::copy(_tiles, _tiles + _nTiles, table);
    uploadTextures(_pixelCopy.data(), nullptr, _nCopyWidth, _nCopyHeight, _nTiles != 0, table);
}

void KGraphicD3D9::freePicture() {
    // Only a picture with a target surface can be on the stack (the stack is main-thread
    // state; a picture decoded on a loader thread never reads it).
    if (_lpTargetSurface && stackIndex() >= 0) takeOffStack();
    if (_lpTargetSurface) {
        if (_lpDepthSurface) _lpDepthSurface->release();
        _lpDepthSurface = nullptr;
        _bTargetLost = true;
        _lpTargetSurface->release();
        _lpTargetSurface = nullptr;
    }
    for (int i = 0; i < kMaxTextures; ++i) releaseTexture(i);
    _nTextures = 0;
    _nTiles = 0;
    _colorImage.freePixels();
    _maskImage.freePixels();
}

// Before a decode. Off the device's thread the textures stay (the upload on the main thread
// replaces them), since no device call may come from another thread.
void KGraphicD3D9::dropDecoded() {
    bool bDeviceObjects = _lpTargetSurface || _lpDepthSurface;
    for (d3d::Texture* lpTexture : _textures) bDeviceObjects = bDeviceObjects || lpTexture;
    if (!bDeviceObjects || onDeviceThread()) {
        freePicture();
        return;
    }
    _nTiles = 0;
    _colorImage.freePixels();
    _maskImage.freePixels();
}

const char* KGraphicD3D9::logPrefix() const { return d3dlog::prefix(); }

bool KGraphicD3D9::readyForUpload() { return waitForDevice(); }

// Uploads need the device: on its own thread, and not lost. A lost device is waited for by
// presenting frames, which resets it as soon as it can be; a device that stays unusable for
// kMaxDeviceWaitFrames frames fails the upload instead of holding the game for ever.
bool KGraphicD3D9::waitForDevice() {
    Shared& s = shared();
    if (!s.lpWindow || !s.lpDevice) {
        d3dlog::write("no device to upload a picture to, ERROR");
        return false;
    }
    if (!onDeviceThread()) {
        d3dlog::write("picture upload refused off the main thread, ERROR");
        return false;
    }
    int nFrames = 0;
    while (s.lpWindow && s.lpDevice &&
           (s.lpWindow->isDeviceLost() || d3d::failed(s.lpDevice->testCooperativeLevel()))) {
        if (nFrames++ == kMaxDeviceWaitFrames) {
            d3dlog::write("device still lost, picture upload abandoned, ERROR");
            return false;
        }
        if (nFrames == 1) d3dlog::write("device lost, waiting for reset");  // once: the log is bounded
        s.lpWindow->flipBackBuffer(true);
    }
    return s.lpDevice != nullptr;
}

// Managed textures reach OpenGL at their first draw; this sends them now (device thread only,
// and not while the device is lost: they then go at the first draw after the reset).
void KGraphicD3D9::preloadTextures() {
    Shared& s = shared();
    if (!onDeviceThread() || (s.lpWindow && s.lpWindow->isDeviceLost())) return;
    for (int i = 0; i < _nTextures; ++i)
        if (_textures[i]) _textures[i]->preLoad();
}

// Every texture's storage is ordered from the device's storage thread at the first call (the
// slow part of a large texture); then texture after texture, the first not yet whole gets its
// next piece once its storage is made.
bool KGraphicD3D9::preloadTextureRows(int nMaxRows) {
    Shared& s = shared();
    if (!onDeviceThread() || (s.lpWindow && s.lpWindow->isDeviceLost())) return true;
    const uint32_t nRows = static_cast<uint32_t>(std::max(nMaxRows, 1));
    for (int i = 0; i < _nTextures; ++i)
        if (_textures[i]) _textures[i]->orderStorage();
    for (int i = 0; i < _nTextures; ++i)
        if (_textures[i] && !_textures[i]->preLoadRows(nRows)) return false;
    return true;
}

bool KGraphicD3D9::waitsForTextureStorage() const {
    for (int i = 0; i < _nTextures; ++i)
        if (_textures[i] && _textures[i]->waitsForStorage()) return true;
    return false;
}

// ---------------------------------------------------------------- upload

bool KGraphicD3D9::uploadTextures(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nWidth, int nHeight,
                                  bool bTiled, const KPictureTile* lpTiles) {
    if (!onDeviceThread()) return false;
    const bool bMask = lpMaskPixels && _bAlpha;
    if (!bTiled) {
        _nTiles = 0;
        uploadUntiled(lpPixels, lpMaskPixels, nWidth, nHeight, bMask);
        return true;
    }
    if (!takeTiles(nWidth, nHeight, lpTiles)) {
        for (int i = 0; i < kMaxTextures; ++i) releaseTexture(i);
        _nTextures = 0;
        return true;
    }
    uploadTiled(lpPixels, lpMaskPixels, nWidth, nHeight, bMask);
    return true;
}

void KGraphicD3D9::uploadUntiled(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nWidth, int nHeight,
                                 bool bMask) {
    int w, h;
    if (shared().lpWindow->supportsNonSquareTextures() && !_bMipmapping) {
        w = nextPowerOfTwo(nWidth);
        h = nextPowerOfTwo(nHeight);
    } else {
        w = h = nextPowerOfTwo(std::max(nWidth, nHeight));
    }
    for (int i = 1; i < kMaxTextures; ++i) releaseTexture(i);
    _nTextures = 1;

    int nLevels = 1;
    if (_bMipmapping)
        for (int s = w; s > 64; s /= 2) nLevels++;
    // A single level is filled with the whole picture at texel (0, 0).
    createTexture(0, w, h, false, nLevels);
    _fTexWidth[0] = static_cast<float>(w);
    _fTexHeight[0] = static_cast<float>(h);
    if (nLevels == 1) {
        fill(lpPixels, lpMaskPixels, bMask, nWidth, nHeight, 0, 0, 0, nWidth, nHeight, 0, 0, 0);
        return;
    }
    // Each level from the one above it, halved.
    KImageBuffer work, workMask;
    copyImage(work, lpPixels, nWidth, nHeight);
    if (bMask) copyImage(workMask, lpMaskPixels, nWidth, nHeight);
    for (int nLevel = 0; nLevel < nLevels; ++nLevel) {
        const int lw = static_cast<int>(work.getWidth()), lh = static_cast<int>(work.getHeight());
        fill(work.getPixels(), workMask.getPixels(), bMask, lw, lh, 0, 0, 0, lw, lh, 0, 0, nLevel);
        if (nLevel == nLevels - 1) break;
        // A side of one pixel stays one pixel: the resize cannot make an empty picture.
        const uint32_t hw = std::max(1, lw / 2), hh = std::max(1, lh / 2);
        work.resize(hw, hh);
        if (bMask) workMask.resize(hw, hh);
    }
}

void KGraphicD3D9::uploadTiled(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, int nWidth, int nHeight,
                               bool bMask) {
    int nNeedW[kMaxTextures] = {}, nNeedH[kMaxTextures] = {};
    int nCount = 0;
    for (int i = 0; i < _nTiles; ++i) {
        const KPictureTile& t = _tiles[i];
        nNeedW[t.nTexture] = std::max(nNeedW[t.nTexture], toInt(t.fX1 - t.fX0 + t.fTexX));
        nNeedH[t.nTexture] = std::max(nNeedH[t.nTexture], toInt(t.fY1 - t.fY0 + t.fTexY));
        if (t.nTexture < tableTextureLimit()) nCount = std::max(nCount, t.nTexture + 1);
    }
    for (int i = nCount; i < kMaxTextures; ++i) releaseTexture(i);
    _nTextures = nCount;
    const bool bNonSquare = shared().lpWindow->supportsNonSquareTextures();
    for (int t = 0; t < nCount; ++t) {
        int w = nextPowerOfTwo(std::max(nNeedW[t], 64)), h = nextPowerOfTwo(std::max(nNeedH[t], 64));
        if (!bNonSquare) w = h = std::max(w, h);
        createTexture(t, w, h, false, 1);
        _fTexWidth[t] = static_cast<float>(w);
        _fTexHeight[t] = static_cast<float>(h);
        for (int i = 0; i < _nTiles; ++i) {
            const KPictureTile& tile = _tiles[i];
            if (tile.nTexture != t) continue;
            fill(lpPixels, lpMaskPixels, bMask, nWidth, nHeight, t, toInt(tile.fX0), toInt(tile.fY0), toInt(tile.fX1),
                 toInt(tile.fY1), toInt(tile.fTexX), toInt(tile.fTexY), 0);
        }
    }
}

void KGraphicD3D9::fill(const uint32_t* lpPixels, const uint32_t* lpMaskPixels, bool bMask, int nSrcWidth,
                        int nSrcHeight, int nTexture, int nX0, int nY0, int nX1, int nY1, int nDestX, int nDestY,
                        int nLevel) {
    d3d::Texture* lpTexture = _textures[nTexture];
    if (!lpTexture || !lpPixels) return;
    if (bMask)
        preparePixelsWithMask(lpPixels, lpMaskPixels, nSrcWidth, nSrcHeight, lpTexture, nX0, nY0, nX1, nY1, nDestX,
                              nDestY, nLevel);
    else
        preparePixels(lpPixels, nSrcWidth, nSrcHeight, lpTexture, nX0, nY0, nX1, nY1, nDestX, nDestY, nLevel);
}

// ---------------------------------------------------------------- textures

int KGraphicD3D9::chooseFormat(bool bRenderTarget) const {
    KWindowD3D9* lpWindow = shared().lpWindow;
    auto supported = [&](d3d::Format format) {
        const int i = formatIndex(format);
        return bRenderTarget ? lpWindow->isTargetFormatSupported(i) : lpWindow->isTextureFormatSupported(i);
    };
    d3d::Format format;
    if (_bTrueColor && _bAlpha) {
        format = supported(d3d::Format::A8R8G8B8)                       ? d3d::Format::A8R8G8B8
                 : supported(d3d::Format::A1R5G5B5) && _bOneBitAlpha ? d3d::Format::A1R5G5B5
                                                                        : d3d::Format::A4R4G4B4;
    } else if (_bTrueColor) {
        format = supported(d3d::Format::R8G8B8)     ? d3d::Format::R8G8B8
                 : supported(d3d::Format::X8R8G8B8) ? d3d::Format::X8R8G8B8
                 : supported(d3d::Format::R5G6B5)   ? d3d::Format::R5G6B5
                                                    : d3d::Format::X1R5G5B5;
    } else if (_bAlpha) {
        format = supported(d3d::Format::A1R5G5B5) && _bOneBitAlpha ? d3d::Format::A1R5G5B5 : d3d::Format::A4R4G4B4;
    } else {
        format = supported(d3d::Format::R5G6B5) ? d3d::Format::R5G6B5 : d3d::Format::X1R5G5B5;
    }
    return static_cast<int>(format);
}

bool KGraphicD3D9::createTexture(int nIndex, int nWidth, int nHeight, bool bRenderTarget, int nLevels) {
    Shared& s = shared();
    if (!s.lpDevice) return false;
    const int nFormat = chooseFormat(bRenderTarget);
    // Same format, size and level count: the texture is filled again as it is.
    if (!bRenderTarget && _textures[nIndex] && _formats[nIndex] == nFormat &&
        _fTexWidth[nIndex] == static_cast<float>(nWidth) && _fTexHeight[nIndex] == static_cast<float>(nHeight) &&
        _textures[nIndex]->getLevelCount() == static_cast<uint32_t>(nLevels))
        return true;
    releaseTexture(nIndex);

    d3d::Texture* lpTexture = nullptr;
    const d3d::Format format = static_cast<d3d::Format>(nFormat);
    if (bRenderTarget) {
        if (!createWithFlush(nIndex, nWidth, nHeight, nFormat, &lpTexture)) return false;
    } else if (d3d::failed(s.lpDevice->createTexture(static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight),
                                                     static_cast<uint32_t>(nLevels), 0, format, d3d::Pool::Managed,
                                                     &lpTexture))) {
        lpTexture = nullptr;
    }
    if (lpTexture) _formats[nIndex] = nFormat;
    _textures[nIndex] = lpTexture;
    return lpTexture != nullptr;
}

// A render target's texture; when video memory runs out, pictures that can be reloaded from
// their files make room for it.
bool KGraphicD3D9::createWithFlush(int nIndex, int nWidth, int nHeight, int nFormat, d3d::Texture** lpOut) {
    (void)nIndex;
    d3d::Device* lpDevice = shared().lpDevice;
    d3d::Result nResult = lpDevice->createTexture(static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight), 1,
                                                  d3d::kUsageRenderTarget, static_cast<d3d::Format>(nFormat),
                                                  d3d::Pool::Default, lpOut);
    if (nResult == d3d::kOutOfVideoMemory) {
        flushAndRetry(this, nWidth, nHeight, nFormat, lpOut, nResult);
    } else if (d3d::failed(nResult)) {
        d3dlog::write("CreateSurface returned 0x%08X for a render target, size %dx%d, pixel format %d, ERROR",
                            static_cast<unsigned>(nResult), nWidth, nHeight, nFormat);
    }
    if (d3d::failed(nResult)) *lpOut = nullptr;
    return *lpOut != nullptr;
}

void KGraphicD3D9::releaseTexture(int nIndex) {
    d3d::Texture*& lpTexture = _textures[nIndex];
    if (!lpTexture) return;
    // The cache must not take a later texture at the same address for this one.
    Shared& s = shared();
    if (s.lpTexture == lpTexture) s.bTextureKnown = false;
    lpTexture->release();
    lpTexture = nullptr;
    _formats[nIndex] = -1;
}
