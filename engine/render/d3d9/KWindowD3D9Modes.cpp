// KWindowD3D9: display mode switching, the frame-rate setting and back-buffer capture.
#include <cstdio>

#include "engine/render/d3d9/KD3DLog.h"
#include "engine/core/KImageBuffer.h"
#include "engine/render/KInputState.h"
#include "engine/core/KPlatform.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Surface.h"
#include "platform/d3d9/Texture.h"
#include "platform/window/Display.h"
#include "platform/window/Input.h"

namespace pw = platform::window;
namespace d3d = platform::d3d9;

namespace {

// A reset that keeps failing during a mode switch is tried this many times (3 ms apart,
// pumping messages) before the window falls back to windowed mode.
constexpr int kMaxResetTries = 200;

// Same rule as at creation: only R8G8B8 and X8R8G8B8 count as 32-bit, and every other format
// counts as 16.
bool is32BitFormat(d3d::Format format) { return format == d3d::Format::R8G8B8 || format == d3d::Format::X8R8G8B8; }

// Marks a device rebuild, during which a flip from the message pumps only pumps.
class SwitchGuard {
public:
    // The earlier value is stored so that a nested guard, such as setMaxFrameRate run during a
    // switch, leaves the flag set until the outer guard ends.
    explicit SwitchGuard(bool& bFlag) : _bFlag(bFlag), _bWas(bFlag) { _bFlag = true; }
    ~SwitchGuard() { _bFlag = _bWas; }
    // Copying is deleted so that the flag is restored exactly once.
    SwitchGuard(const SwitchGuard&) = delete;
    SwitchGuard& operator=(const SwitchGuard&) = delete;

private:
    bool& _bFlag;
    bool _bWas;
};

}  // namespace

bool KWindowD3D9::toggleFullScreen(bool bFullScreen) {
    // Asking for the current mode, or asking before a device exists, changes nothing and still
    // reports success.
    if (bFullScreen == _bFullScreen || !_lpDevice) return true;
    // The raw pointer position is saved before the switch and put back afterwards.
    const int32_t nMouseX = KInputState::rawMouseX(), nMouseY = KInputState::rawMouseY();
    {
        SwitchGuard guard(_bSwitchingMode);
        const pw::DisplayMode desktop = pw::desktopMode();
        _bFullScreen = bFullScreen;
        pw::releaseCursorClip();

        // Windowed mode uses the game size unchanged. Full-screen mode fits the buffer to the
        // desktop and takes the desktop's refresh rate.
        int nBufferWidth = _nGameWidth, nBufferHeight = _nGameHeight;
        if (_bFullScreen) {
            fitToDesktop(desktop.width, desktop.height, &nBufferWidth, &nBufferHeight);
            _nRefreshRate = desktop.refreshRate;
        }
        _presentParams.backBufferWidth = static_cast<uint32_t>(nBufferWidth);
        _presentParams.backBufferHeight = static_cast<uint32_t>(nBufferHeight);
        _presentParams.windowed = !_bFullScreen;
        applyPresentationMode();
        // The format goes back to the desktop format before a full-screen choice, so a windowed
        // switch never keeps a full-screen format.
        _presentParams.backBufferFormat = _nDesktopFormat;
        if (_bFullScreen) chooseFullScreenFormat();
        if (_bDepthBuffer) chooseDepthFormat();

        // Marked lost before the scene ends and device objects are released, and cleared again
        // only after the reset.
        _bDeviceLost = true;
        endScene();
        releaseDeviceObjects();
        waitForResettableDevice();
        // Recomputed because the format may have changed; fallBackToWindowed recomputes it again
        // if it runs.
        _nColorDepth = is32BitFormat(_presentParams.backBufferFormat) ? 32 : 16;
        d3dlog::write("toggling display mode to %s, depth %d", _bFullScreen ? "fullscreen" : "windowed",
                            _nColorDepth);
        d3d::Result nResult = d3d::kOk;
        if (!resetWithRetries(nResult)) fallBackToWindowed();
        placeWindow();

        endTargetView();
        _bDeviceLost = false;
        rebuildAfterReset(0);
        // The pointer is remapped unless the screen is full-screen with aspect bars.
        if (!(_bFullScreen && _bAspectBars)) mapPointer(true);
        KInputState::warpMouse(nMouseX, nMouseY);
        settlePointerOverFrame();
    }
    // Runs after the guard has ended, so messages pumped here are handled as normal.
    resetFrameTiming();
    processMessages();
    beginScene();
    // Reports success even when the switch fell back to windowed mode.
    return true;
}

// Waits, pumping messages, until the device can be reset, as long as the reset retries would
// take: a device that stays lost (a full-screen window kept behind) must not hang the switch.
void KWindowD3D9::waitForResettableDevice() {
    bool bLogged = false;
    for (int i = 0; i < kMaxResetTries; ++i) {
        const d3d::Result nLevel = testDevice();
        // Either a working device or one that only waits for a reset lets the switch continue.
        // With 200 tries and 3 ms sleeps, the wait ends after roughly 600 ms of sleeping at most.
        if (d3d::succeeded(nLevel) || nLevel == d3d::kDeviceNotReset) return;
        // Only the first failure is logged, so a long wait writes one line.
        if (!bLogged) {
            d3dlog::write("waiting for device in toggleFullScreen, TestCooperativeLevel returned 0x%X",
                                static_cast<unsigned>(nLevel));
            bLogged = true;
        }
        processMessages();
        // When every try fails, the loop just ends and the reset is attempted anyway.
        sleepMs(3);
    }
}

bool KWindowD3D9::resetWithRetries(d3d::Result& nLastResult) {
    bool bLogged = false;
    for (int i = 0; i < kMaxResetTries; ++i) {
        // The last result stays in nLastResult so that the caller can log it.
        nLastResult = resetDevice();
        if (d3d::succeeded(nLastResult)) return true;
        if (!bLogged) {
            d3dlog::write("waiting for device in toggleFullScreen, Reset returned 0x%X",
                                static_cast<unsigned>(nLastResult));
            bLogged = true;
        }
        processMessages();
        sleepMs(3);
    }
    return false;
}

// The mode asked for cannot be had: back to a window of the game's size, which needs no
// display change. When even that reset fails, the next flip tries again.
void KWindowD3D9::fallBackToWindowed() {
    d3dlog::write("reset keeps failing in toggleFullScreen, falling back to windowed mode, ERROR");
    // Switches to a windowed buffer of the game size in the desktop format, then tries the reset
    // again with the same retries.
    _bFullScreen = false;
    int nBufferWidth = _nGameWidth, nBufferHeight = _nGameHeight;
    fitToDesktop(0, 0, &nBufferWidth, &nBufferHeight);
    _presentParams.backBufferWidth = static_cast<uint32_t>(nBufferWidth);
    _presentParams.backBufferHeight = static_cast<uint32_t>(nBufferHeight);
    _presentParams.windowed = true;
    _presentParams.backBufferFormat = _nDesktopFormat;
    _nColorDepth = is32BitFormat(_presentParams.backBufferFormat) ? 32 : 16;
    d3d::Result nResult = d3d::kOk;
    if (!resetWithRetries(nResult))
        d3dlog::write("Reset returned 0x%X for toggleFullScreen, ERROR", static_cast<unsigned>(nResult));
}

// The platform window follows the new mode: a centred window of the game's size, or the whole
// desktop showing the back buffer.
void KWindowD3D9::placeWindow() {
    const int nBufferWidth = static_cast<int>(_presentParams.backBufferWidth);
    const int nBufferHeight = static_cast<int>(_presentParams.backBufferHeight);
    if (!_bFullScreen) {
        // Aspect correction is switched off in windowed mode.
        noAspectCorrection();
        showWindowed(nBufferWidth, nBufferHeight);
        return;
    }
    d3dlog::write("toggled to fullscreen mode, %dx%d", nBufferWidth, nBufferHeight);
    showFullScreen(nBufferWidth, nBufferHeight);
}

void KWindowD3D9::setMaxFrameRate(int nFps) {
    const int nOld = _nMaxFrameRate;
    _nMaxFrameRate = nFps;
    // A reset is needed only when the sign changes, because the sign alone picks vertical sync.
    // For example, 60 to 30 only stores the value, while 60 to -1 resets. Without a device the
    // value is just kept for the next applyPresentationMode.
    if ((nOld < 0) == (nFps < 0) || !_lpDevice) return;

    SwitchGuard guard(_bSwitchingMode);
    applyPresentationMode();
    _bDeviceLost = true;
    endScene();
    releaseDeviceObjects();
    // Tried once, with no retries; a failure is logged and the rebuild goes on.
    const d3d::Result nReset = resetDevice();
    if (d3d::failed(nReset))
        d3dlog::write("Reset returned 0x%X for setMaxFrameRate, ERROR", static_cast<unsigned>(nReset));
    // Cleared before the rebuild: the pictures' restore waits while the device counts as lost.
    _bDeviceLost = false;
    rebuildAfterReset(0);
    beginScene();
}

// ---------------------------------------------------------------- back-buffer capture

namespace {

// Bytes of one back-buffer pixel; 0 for formats the capture does not read.
int bytesPerPixel(d3d::Format format) {
    // Used both to reject unreadable formats and to find the byte offset of the drawn area's first
    // column.
    switch (format) {
        case d3d::Format::A8R8G8B8:
        case d3d::Format::X8R8G8B8: return 4;
        case d3d::Format::R5G6B5:
        case d3d::Format::X1R5G5B5:
        case d3d::Format::A1R5G5B5: return 2;
        default: return 0;
    }
}

// One row of back-buffer pixels in the image's byte order R, G, B, A (opaque).
void convertRow(d3d::Format format, const uint8_t* lpSource, uint32_t* lpTarget, int nWidth) {
    switch (format) {
        case d3d::Format::A8R8G8B8:
        case d3d::Format::X8R8G8B8:
            // In memory, X8R8G8B8 pixels are stored as blue, green, red, then the unused byte, so
            // byte 2 is red.
            for (int x = 0; x < nWidth; ++x, lpSource += 4)
                lpTarget[x] = KImageBuffer::packPixel(lpSource[2], lpSource[1], lpSource[0], 255);
            return;
        case d3d::Format::R5G6B5:
            for (int x = 0; x < nWidth; ++x, lpSource += 2) {
                // The two bytes are read little-endian. For example, white 0xFFFF gives 248, 252
                // and 248, because the low bits of each channel stay zero.
                const uint32_t p = static_cast<uint32_t>(lpSource[0] | lpSource[1] << 8);
                lpTarget[x] = KImageBuffer::packPixel(static_cast<uint8_t>((p & 0xF800) >> 8),
                                                      static_cast<uint8_t>((p & 0x07E0) >> 3),
                                                      static_cast<uint8_t>((p & 0x1F) << 3), 255);
            }
            return;
        case d3d::Format::X1R5G5B5:
        case d3d::Format::A1R5G5B5:
            for (int x = 0; x < nWidth; ++x, lpSource += 2) {
                const uint32_t p = static_cast<uint32_t>(lpSource[0] | lpSource[1] << 8);
                // The top bit is ignored and alpha is always 255, so A1R5G5B5 captures as opaque.
                lpTarget[x] = KImageBuffer::packPixel(static_cast<uint8_t>((p & 0x7C00) >> 7),
                                                      static_cast<uint8_t>((p & 0x03E0) >> 2),
                                                      static_cast<uint8_t>((p & 0x1F) << 3), 255);
            }
            return;
        default: return;
    }
}

template <typename T>
void releaseObject(T*& lpObject) {
    // The pointer is set to null, so a second release does nothing.
    if (lpObject) lpObject->release();
    lpObject = nullptr;
}

}  // namespace

bool KWindowD3D9::drawnAreaInside(const d3d::SurfaceDesc& desc) const {
    // The drawn rectangle must fit inside the surface. For example, an offset of 10 and a width of
    // 800 need a width of at least 810.
    return _nOffsetX >= 0 && _nOffsetY >= 0 && _nActualWidth > 0 && _nActualHeight > 0 &&
           static_cast<uint32_t>(_nOffsetX + _nActualWidth) <= desc.width &&
           static_cast<uint32_t>(_nOffsetY + _nActualHeight) <= desc.height;
}

bool KWindowD3D9::getBackBufferAsImage(int nWidth, int nHeight, KImageBuffer* lpImage) {
    if (!_lpDevice || !lpImage) return false;
    d3d::Surface* lpBack = nullptr;
    d3d::Result nResult = _lpDevice->getBackBuffer(0, 0, d3d::BackBufferType::Mono, &lpBack);
    if (d3d::failed(nResult) || !lpBack) {
        d3dlog::write("GetBackBuffer returned 0x%X for getBackBufferAsImage, ERROR",
                            static_cast<unsigned>(nResult));
        return false;
    }
    d3d::SurfaceDesc desc{};
    nResult = lpBack->getDesc(&desc);
    if (d3d::failed(nResult)) {
        d3dlog::write("GetDesc returned 0x%X for getBackBufferAsImage, ERROR", static_cast<unsigned>(nResult));
        releaseObject(lpBack);
        return false;
    }
    d3d::Texture* lpCopy = nullptr;
    // A system-memory texture of the back buffer's size and format receives the copy, because
    // getRenderTargetData needs such a destination to copy into.
    nResult = _lpDevice->createTexture(desc.width, desc.height, 1, 0, desc.format, d3d::Pool::SystemMem, &lpCopy);
    if (d3d::failed(nResult) || !lpCopy) {
        d3dlog::write("CreateTexture returned 0x%X for getBackBufferAsImage, ERROR",
                            static_cast<unsigned>(nResult));
        releaseObject(lpBack);
        return false;
    }
    d3d::Surface* lpCopySurface = nullptr;
    const bool bCopied = d3d::succeeded(lpCopy->getSurfaceLevel(0, &lpCopySurface)) &&
                         d3d::succeeded(_lpDevice->getRenderTargetData(lpBack, lpCopySurface));
    // The back buffer and the copy's surface are released whether or not the copy worked.
    releaseObject(lpCopySurface);
    releaseObject(lpBack);
    if (!bCopied) {
        releaseObject(lpCopy);
        return false;
    }
    d3d::LockedRect locked{};
    nResult = lpCopy->lockRect(0, &locked, nullptr, d3d::kLockReadOnly);
    if (d3d::failed(nResult)) {
        d3dlog::write("LockRect returned 0x%X for getBackBufferAsImage, ERROR", static_cast<unsigned>(nResult));
        releaseObject(lpCopy);
        return false;
    }
    // Both checks run with the copy locked, so each failure path unlocks it before releasing it.
    const char* szProblem = nullptr;
    if (bytesPerPixel(desc.format) == 0)
        szProblem = "unsupported backbuffer format 0x%X in getBackBufferAsImage, ERROR";
    else if (!drawnAreaInside(desc))  // never expected; it would read past the copy
        szProblem = "drawn area outside backbuffer of format 0x%X in getBackBufferAsImage, ERROR";
    if (szProblem) {
        d3dlog::write(szProblem, static_cast<unsigned>(desc.format));
        lpCopy->unlockRect(0);
        releaseObject(lpCopy);
        return false;
    }
    // Only the drawn area is read: _nActualWidth by _nActualHeight pixels starting at the offset,
    // which leaves out any bars.
    auto* lpPixels = new uint32_t[static_cast<size_t>(_nActualWidth) * static_cast<size_t>(_nActualHeight)];
    for (int y = 0; y < _nActualHeight; ++y) {
        // Rows are stepped by the lock pitch, which can be wider than the width times the bytes
        // per pixel.
        const uint8_t* lpRow = static_cast<const uint8_t*>(locked.bits) +
                               static_cast<size_t>(y + _nOffsetY) * static_cast<size_t>(locked.pitch) +
                               static_cast<size_t>(_nOffsetX) * static_cast<size_t>(bytesPerPixel(desc.format));
        convertRow(desc.format, lpRow, lpPixels + static_cast<size_t>(y) * static_cast<size_t>(_nActualWidth),
                   _nActualWidth);
    }
    lpCopy->unlockRect(0);
    releaseObject(lpCopy);
    // The buffer is not freed here; it is handed to setPixels at the drawn size. The image is then
    // resized to the size the caller asked for.
    lpImage->setPixels(static_cast<uint32_t>(_nActualWidth), static_cast<uint32_t>(_nActualHeight), false, lpPixels);
    lpImage->resize(static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight));
    return true;
}

