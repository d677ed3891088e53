// KGraphicD3D9: render targets and their stack, the module's binding to the window and device,
// release and restore around a device reset, the flush of pictures when video memory runs out,
// and the grabbing of the back buffer.
#include <algorithm>

#include "engine/render/d3d9/KD3DLog.h"
#include "engine/core/KPlatform.h"
#include "engine/render/d3d9/KD3D9DeviceClients.h"
#include "engine/render/d3d9/KGraphicD3D9Shared.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Surface.h"
#include "platform/d3d9/Texture.h"

namespace d3d = platform::d3d9;
using kgraphicd3d9::toInt;

namespace {

constexpr d3d::Format kTargetDepthFormats[] = {d3d::Format::D16,  d3d::Format::D15S1, d3d::Format::D24X8,
                                               d3d::Format::D32,  d3d::Format::D24S8, d3d::Format::D24X4S4};

// Doubles from 1 until reaching n, capped at 1 << 30, so n of 1 or less gives 1. Example: 100
// gives 128 and 64 stays 64.
int nextPowerOfTwo(int n) {
    int p = 1;
    while (p < n && p < (1 << 30)) p <<= 1;
    return p;
}

// The pointer is nulled after the release, so calling this again on the same pointer does nothing.
void releaseSurface(d3d::Surface*& lpSurface) {
    if (lpSurface) lpSurface->release();
    lpSurface = nullptr;
}

// The window learns about device creation, resets and frames through this client.
const KD3D9DeviceClient kPictureClient{&KGraphicD3D9::bindWindow, &KGraphicD3D9::releaseAll,
                                       &KGraphicD3D9::restoreAll, &KGraphicD3D9::closeOpenTargets, nullptr};
// The comma expression turns the registration into a bool initializer, so the client is added
// while this unit's globals are initialized, before any code here runs.
const bool kPictureClientAdded = (KD3D9DeviceClients::add(&kPictureClient), true);

}  // namespace

// ---------------------------------------------------------------- module operations

void KGraphicD3D9::bindWindow(KWindowD3D9* lpWindow) {
    Shared& s = shared();
    s.lpWindow = lpWindow;
    s.lpDevice = lpWindow ? lpWindow->getDevice() : nullptr;
    s.deviceThread = std::this_thread::get_id();
    // The mapping, cache and stack are reset before the device check, so binding a null window
    // still leaves the shared state empty.
    useWindowTargetMapping();
    emptyCache();
    std::fill(std::begin(s.targets), std::end(s.targets), nullptr);
    releaseSurface(s.lpWindowDepth);
    releaseSurface(s.lpBackBuffer);
    // Everything below uses the device; resetStage0 dereferences it without a check.
    if (!s.lpDevice) return;
    matrixIdentity(s.identity);
    s.bWorldSet = true;
    resetStage0();

    // The back buffer is kept so that ending or dropping a target can set it back as the render
    // target. A failure is only logged, and those paths check it for null first.
    const d3d::Result nBack = s.lpDevice->getBackBuffer(0, 0, d3d::BackBufferType::Mono, &s.lpBackBuffer);
    if (d3d::failed(nBack)) d3dlog::write("GetBackBuffer returned 0x%X, ERROR", static_cast<unsigned>(nBack));
    // The window's depth surface is fetched only when the window has one; endRenderToTarget puts
    // it back after a target drew with its own.
    if (lpWindow->hasDepthBuffer()) {
        const d3d::Result nDepth = s.lpDevice->getDepthStencilSurface(&s.lpWindowDepth);
        if (d3d::failed(nDepth))
            d3dlog::write("GetStencilDepthBuffer returned 0x%X, ERROR", static_cast<unsigned>(nDepth));
    }
}

// With bAll false (a reset), only render targets are freed and the other pictures keep their
// textures. With bAll true, every picture is freed.
void KGraphicD3D9::releaseAll(bool bAll) {
    Shared& s = shared();
    {
        KScopedLock lock(s.picturesLock);
        KGraphicD3D9* lpPicture = nullptr;
        for (bool b = s.pictures.getFirst(lpPicture); b; b = s.pictures.getNext(lpPicture))
            if (bAll || lpPicture->_bRenderTarget) lpPicture->freePicture();
    }
    // The window's surfaces go in both cases; bindWindow fetches them again.
    releaseSurface(s.lpWindowDepth);
    releaseSurface(s.lpBackBuffer);
    // At clean-up the device goes away: later loads must not reach it.
    if (bAll) {
        s.lpWindow = nullptr;
        s.lpDevice = nullptr;
    }
}

// Rebuilds only render targets, matching what releaseAll(false) freed. They come back empty, with
// a clear requested by createRenderTarget.
void KGraphicD3D9::restoreAll() {
    Shared& s = shared();
    KScopedLock lock(s.picturesLock);
    KGraphicD3D9* lpPicture = nullptr;
    for (bool b = s.pictures.getFirst(lpPicture); b; b = s.pictures.getNext(lpPicture))
        if (lpPicture->_bRenderTarget) lpPicture->restorePicture();
}

// Ends every target still open at the end of a frame.
void KGraphicD3D9::closeOpenTargets() {
    Shared& s = shared();
    if (!s.lpDevice) return;
    bool bClosed = false;
    // Each endRenderToTarget on the top entry pops it and reopens the one below, so the stack
    // shrinks by one entry per pass.
    while (s.targets[0]) {
        d3dlog::write("missing endRenderToTarget");
        s.targets[0]->endRenderToTarget();
        bClosed = true;
    }
    // The flip has ended its scene already; the one the last end began goes too.
    if (bClosed) s.lpDevice->endScene();
    emptyCache();
    std::fill(std::begin(s.targets), std::end(s.targets), nullptr);
    resetStage0();
}

KGraphicD3D9::ScreenMapping KGraphicD3D9::getBatchScreenMapping() { return shared().mapping; }

void KGraphicD3D9::useWindowTargetMapping() {
    Shared& s = shared();
    // Without a window the mapping is neutral: no bars, scale 1, no offset.
    if (!s.lpWindow) {
        s.mapping = {false, 1.0f, 0.0f, 0.0f};
        return;
    }
    s.mapping = {s.lpWindow->hasBars(), s.lpWindow->getScale(), static_cast<float>(s.lpWindow->getOffsetX()),
                 static_cast<float>(s.lpWindow->getOffsetY())};
}

// Stage 0 without texture, blending off, identity world: what a new target or the back
// buffer starts with.
void KGraphicD3D9::resetStage0() {
    // The device is dereferenced unchecked, so callers need a bound device.
    Shared& s = shared();
    s.lpDevice->setTexture(0, nullptr);
    s.lpTexture = nullptr;
    // The cache records the device's true state (no texture, divisors 1), so the next draw that
    // uses a texture binds it.
    s.bTextureKnown = true;
    s.fDivU = s.fDivV = 1;
    applyBlending(false, 0, 0);
    s.bWorldSet = true;
    restoreIdentityWorld();
}

// ---------------------------------------------------------------- creation

bool KGraphicD3D9::makeRenderTarget(int nWidth, int nHeight, bool bTrueColor, bool bAlpha, bool bDepthBuffer) {
    if (!waitForDevice()) return false;
    return createRenderTarget(nWidth, nHeight, bTrueColor, bAlpha, bDepthBuffer);
}

// Any old contents are freed first. The flags are stored before the size check so that
// restorePicture can rebuild with them.
bool KGraphicD3D9::createRenderTarget(int nWidth, int nHeight, bool bTrueColor, bool bAlpha, bool bDepthBuffer) {
    freePicture();
    _bTrueColor = bTrueColor;
    _bAlpha = bAlpha;
    _bDepthWanted = bDepthBuffer;
    // Each side must be between 1 and 65536.
    if (nWidth <= 0 || nHeight <= 0 || nWidth > (1 << 16) || nHeight > (1 << 16)) {
        d3dlog::write("render target of %dx%d refused, ERROR", nWidth, nHeight);
        return false;
    }
    // Each side becomes a power of two of at least 64. Example: 100x30 gives 128x64, and 128x128
    // when the window lacks non-square textures.
    int w = nextPowerOfTwo(std::max(nWidth, 64)), h = nextPowerOfTwo(std::max(nHeight, 64));
    if (!shared().lpWindow->supportsNonSquareTextures()) w = h = std::max(w, h);
    if (!createTexture(0, w, h, true, 1)) return false;
    _nTextures = 1;
    // The level-0 surface is what beginRenderToTarget binds as the render target.
    const d3d::Result nSurface = _textures[0]->getSurfaceLevel(0, &_lpTargetSurface);
    if (d3d::failed(nSurface) || !_lpTargetSurface) {
        d3dlog::write("GetSurfaceLevel returned 0x%X for a render target, ERROR",
                            static_cast<unsigned>(nSurface));
        _lpTargetSurface = nullptr;
        freePicture();
        return false;
    }
    // A depth surface is made only when it is asked for and the window has depth. If that fails,
    // the texture made above is freed as well.
    if (_bDepthWanted && shared().lpWindow->hasDepthBuffer() && !createTargetDepth(w, h)) {
        freePicture();
        return false;
    }
    // The picture size is the requested one and the texture size is the padded one;
    // beginRenderToTarget passes both to the window.
    _fWidth = static_cast<float>(nWidth);
    _fHeight = static_cast<float>(nHeight);
    _fTexWidth[0] = static_cast<float>(w);
    _fTexHeight[0] = static_cast<float>(h);
    _nTiles = 0;
    _bRenderTarget = true;
    // A new target starts with a clear request, so its first begin clears it.
    _bClearRequested = true;
    return true;
}

bool KGraphicD3D9::createTargetDepth(int nWidth, int nHeight) {
    d3d::Result nResult = d3d::kInvalidCall;
    // The formats are tried in order and the first one the device accepts is kept; nResult keeps
    // the last failure for the log.
    for (d3d::Format format : kTargetDepthFormats) {
        nResult = shared().lpDevice->createDepthStencilSurface(static_cast<uint32_t>(nWidth),
                                                               static_cast<uint32_t>(nHeight), format, 0, 0, true,
                                                               &_lpDepthSurface);
        if (d3d::succeeded(nResult) && _lpDepthSurface) return true;
    }
    _lpDepthSurface = nullptr;
    d3dlog::write("CreateDepthStencilSurface returned 0x%X while creating render target depth buffer, ERROR",
                        static_cast<unsigned>(nResult));
    return false;
}

// Frees pictures that can be reloaded from their files, oldest first, until the target fits;
// then reloads them as managed textures.
void KGraphicD3D9::flushAndRetry(KGraphicD3D9* lpTarget, int nWidth, int nHeight, int nFormat, d3d::Texture** lpOut,
                                 int32_t& nResult) {
    d3dlog::write("out of VRAM for render target, size %dx%d, pixel format %d, flushing", nWidth, nHeight,
                        nFormat);
    Shared& s = shared();
    // Only pictures that have a file name and are not render targets can be flushed; the target
    // being made is never flushed.
    auto flushable = [lpTarget](const KGraphicD3D9* p) {
        return p != lpTarget && !p->_bRenderTarget && !p->_szFileName.empty();
    };
    KScopedLock lock(s.picturesLock);
    int nWalked = 0, nFlushed = 0;
    KGraphicD3D9* p = nullptr;
    // Each flushed picture is followed by one more creation attempt. The walk stops at the first
    // result other than out of video memory, or at the end of the list.
    for (bool b = s.pictures.getFirst(p); b && nResult == d3d::kOutOfVideoMemory; b = s.pictures.getNext(p)) {
        // Counts the pictures visited, so that the second pass restores the same prefix of the
        // list under the same lock.
        ++nWalked;
        if (!flushable(p)) continue;
        // The tile table stays, so that the rebuild below uses the same tiles.
        const int nTiles = p->_nTiles;
        p->freePicture();
        p->_nTiles = nTiles;
        ++nFlushed;
        nResult = s.lpDevice->createTexture(static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight), 1,
                                            d3d::kUsageRenderTarget, static_cast<d3d::Format>(nFormat),
                                            d3d::Pool::Default, lpOut);
    }
    // Example: with list A (target), B (file), C (file), D, and success after C, nWalked is 3 and
    // nFlushed is 2. B and C are reloaded, and D is never touched.
    p = nullptr;
    bool b = s.pictures.getFirst(p);
    for (int i = 0; i < nWalked && b; ++i, b = s.pictures.getNext(p))
        if (flushable(p)) p->restorePicture();

    if (d3d::failed(nResult))
        d3dlog::write("CreateSurface (render target) returned 0x%X after flushing managed textures, size "
                            "%dx%d, pixel format %d, ERROR",
                            static_cast<unsigned>(nResult), nWidth, nHeight, nFormat);
    else
        d3dlog::write("render target created after flushing %d texture%s", nFlushed,
                            nFlushed < 2 ? "" : "s");
}

// Rebuilds the picture from what it kept: an empty target, its pixel copy or its files.
void KGraphicD3D9::restorePicture() {
    // The tile count is clamped and the table copied before anything frees the picture, so the
    // rebuild uses the previous tiles.
    const int w = toInt(_fWidth), h = toInt(_fHeight), n = std::min(_nTiles, static_cast<int>(KPictureTile::kMaxTiles));
    KPictureTile table[KPictureTile::kMaxTiles + 1] = {};
    std::copy(_tiles, _tiles + n, table);
    // The sources are tried in order: an empty target, then the kept pixel copy, then the files.
    if (_bRenderTarget) {
        createRenderTarget(w, h, _bTrueColor, _bAlpha, _bDepthWanted);
    } else if (!_pixelCopy.empty()) {
        freePicture();
        uploadTextures(_pixelCopy.data(), nullptr, _nCopyWidth, _nCopyHeight, n != 0, table);
    } else if (!_szFileName.empty()) {
        // The names are taken as copies before freePicture runs, and the load reads those copies.
        const std::string name = _szFileName, maskName = _szMaskFileName;
        freePicture();
        if (maskName.empty())
            loadPicture(name.c_str(), _bTrueColor, _bAlpha, n != 0, K_LOAD_FULL, table);
        else
            loadPictureWithMask(name.c_str(), maskName.c_str(), _bTrueColor, n != 0, K_LOAD_FULL, table);
    }
    Shared& s = shared();
    // Stage 0 is left without a texture and the cache says so, so the next draw binds its own
    // texture.
    if (!s.lpDevice) return;
    s.lpDevice->setTexture(0, nullptr);
    s.lpTexture = nullptr;
    s.bTextureKnown = true;
    s.fDivU = s.fDivV = 1;
}

// ---------------------------------------------------------------- the target stack

void KGraphicD3D9::requestRenderTargetClear() { _bClearRequested = true; }

// Reports the lost flag once and clears it; a later call returns false until the flag is set
// again. Pictures that are not targets always return false.
bool KGraphicD3D9::isRenderTargetLost() {
    if (!_bRenderTarget) return false;
    const bool bLost = _bTargetLost;
    _bTargetLost = false;
    return bLost;
}

// 0 is the target being drawn into; -1 means the picture is not open.
int KGraphicD3D9::stackIndex() const {
    const Shared& s = shared();
    for (int i = 0; i < kTargetStackDepth; ++i)
        if (s.targets[i] == this) return i;
    return -1;
}

void KGraphicD3D9::pushOnStack() {
    Shared& s = shared();
    // Every entry moves down one slot; with a full stack, the bottom entry falls off.
    std::copy_backward(s.targets, s.targets + kTargetStackDepth - 1, s.targets + kTargetStackDepth);
    s.targets[0] = this;
}

void KGraphicD3D9::beginRenderToTarget() {
    Shared& s = shared();
    // This silently does nothing for a non-target, for a target without a surface, or off the
    // device thread.
    if (!_bRenderTarget || !_lpTargetSurface || !onDeviceThread()) return;
    pushOnStack();
    d3d::Device* lpDevice = s.lpDevice;
    // The scene on the previous surface (back buffer or outer target) is ended before switching,
    // and a new scene begins on this target.
    lpDevice->endScene();
    lpDevice->setRenderTarget(0, _lpTargetSurface);
    // Without its own depth surface, the target keeps whatever depth surface was set before.
    if (_lpDepthSurface) lpDevice->setDepthStencilSurface(_lpDepthSurface);
    const int w = toInt(_fWidth), h = toInt(_fHeight);
    // The viewport covers the requested size, not the texture. Example: a 100x30 target in a
    // 128x64 texture draws into 100x30.
    const d3d::Viewport viewport{0, 0, static_cast<uint32_t>(w), static_cast<uint32_t>(h), 0.0f, 1.0f};
    lpDevice->setViewport(&viewport);
    lpDevice->beginScene();
    s.mapping = {false, 1.0f, 0.0f, 0.0f};

    KWindowD3D9* lpWindow = s.lpWindow;
    lpWindow->beginTargetView(w, h, toInt(_fTexWidth[0]), toInt(_fTexHeight[0]));
    // The clear colour is 0 only for this call, so a requested clear wipes the target to 0 while
    // the window keeps its own colour.
    const uint32_t nClearColor = lpWindow->getClearColorValue();
    lpWindow->setClearColorValue(0);
    lpWindow->setViewTransform(0, 0, 0, 1, _bClearRequested);
    lpWindow->setClearColorValue(nClearColor);
    _bClearRequested = false;
    emptyCache();
    resetStage0();
}

// Only the current top target ends. The scene moves back to the back buffer, and then the target
// below is reopened.
void KGraphicD3D9::endRenderToTarget() {
    if (!_bRenderTarget || !onDeviceThread()) return;
    // Only the target being drawn into can end; ending another would leave the device
    // drawing into the wrong surface.
    if (stackIndex() != 0) {
        d3dlog::write("endRenderToTarget on a picture that is not the current render target, ERROR");
        return;
    }
    Shared& s = shared();
    d3d::Device* lpDevice = s.lpDevice;
    lpDevice->endScene();
    if (s.lpBackBuffer) lpDevice->setRenderTarget(0, s.lpBackBuffer);
    // Depth is put back when the window has its own depth surface or this target set one; a null
    // window depth unsets the target's.
    if (s.lpWindowDepth || _lpDepthSurface) lpDevice->setDepthStencilSurface(s.lpWindowDepth);
    KWindowD3D9* lpWindow = s.lpWindow;
    // The viewport returns to the drawn area at the window's offsets.
    const d3d::Viewport viewport{static_cast<uint32_t>(lpWindow->getOffsetX()),
                                 static_cast<uint32_t>(lpWindow->getOffsetY()),
                                 static_cast<uint32_t>(lpWindow->getActualWidth()),
                                 static_cast<uint32_t>(lpWindow->getActualHeight()), 0.0f, 1.0f};
    lpDevice->setViewport(&viewport);
    lpDevice->beginScene();
    emptyCache();
    resetStage0();
    useWindowTargetMapping();
    lpWindow->endTargetView();
    lpWindow->setViewTransform(0, 0, 0, 1, false);

    // Pop; the target below, if any, is opened again with its contents kept.
    std::copy(s.targets + 1, s.targets + kTargetStackDepth, s.targets);
    s.targets[kTargetStackDepth - 1] = nullptr;
    // The entry below is popped as well, because beginRenderToTarget pushes it again. Example:
    // stack [B, A] ending B gives [A], then an empty stack, then [A] open with no clear unless one
    // was requested.
    if (KGraphicD3D9* lpBelow = s.targets[0]) {
        std::copy(s.targets + 1, s.targets + kTargetStackDepth, s.targets);
        s.targets[kTargetStackDepth - 1] = nullptr;
        lpBelow->beginRenderToTarget();
    }
}

// A target freed or deleted while open leaves the stack; when it is the one being drawn into,
// drawing goes back to the target below or the back buffer.
void KGraphicD3D9::takeOffStack() {
    Shared& s = shared();
    const int i = stackIndex();
    if (i < 0) return;
    // While the picture is current and the device is usable, the normal end runs, which also
    // reopens the target below.
    if (i == 0 && s.lpWindow && !s.lpWindow->isDeviceLost() && onDeviceThread()) {
        endRenderToTarget();
        return;
    }
    // Otherwise the entry is removed from its slot, and the entries below it move up one.
    std::copy(s.targets + i + 1, s.targets + kTargetStackDepth, s.targets + i);
    s.targets[kTargetStackDepth - 1] = nullptr;
    // A lost device gets no scene calls; only the surfaces are put back.
    if (i == 0 && s.lpDevice && onDeviceThread()) {
        if (s.lpBackBuffer) s.lpDevice->setRenderTarget(0, s.lpBackBuffer);
        s.lpDevice->setDepthStencilSurface(s.lpWindowDepth);
        if (s.lpWindow) s.lpWindow->endTargetView();
        useWindowTargetMapping();
    }
}

// ---------------------------------------------------------------- back-buffer grab

bool KGraphicD3D9::grabBackBuffer(KGrabPixelCallback, bool bTiled, const KPictureTile* lpTiles) {
    Shared& s = shared();
    if (!s.lpWindow || !onDeviceThread()) return false;
    // The image is taken at game size.
    const int w = s.lpWindow->getGameWidth(), h = s.lpWindow->getGameHeight();
    KImageBuffer image;
    if (!s.lpWindow->getBackBufferAsImage(w, h, &image) || !image.getPixels()) return false;
    const int iw = static_cast<int>(image.getWidth()), ih = static_cast<int>(image.getHeight());
    // The copy is treated as true colour without alpha.
    _bTrueColor = true;
    _bAlpha = false;
    _fWidth = static_cast<float>(iw);
    _fHeight = static_cast<float>(ih);
    // The pixels are kept so that restorePicture can upload them again after the device is reset.
    _pixelCopy.assign(image.getPixels(), image.getPixels() + static_cast<size_t>(iw) * static_cast<size_t>(ih));
    _nCopyWidth = iw;
    _nCopyHeight = ih;
    uploadTextures(_pixelCopy.data(), nullptr, iw, ih, bTiled, lpTiles);
    return true;
}
