// KWindowBase: the settings, queries, frame timing, back-buffer saving and window procedure
// every back-end's window shares.
#include "engine/render/KWindowBase.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KInputState.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/KText.h"
#include "engine/render/KWindowEvents.h"
#include "platform/window/Display.h"
#include "platform/window/Input.h"
#include "platform/window/MessagePump.h"

namespace pw = platform::window;

namespace {

// What getFrameTime reports while no positive mean exists: 1000 / 60, about 16.67 ms, one frame at
// 60 frames a second.
constexpr double kDefaultFrameTime = 1000.0 / 60.0;

}  // namespace

// ---------------------------------------------------------------- creation and mode switches

// The prefixes are plain words, so they go into the format as they are.
void KWindowBase::logLine(const char* szFormat, ...) {
    if (!logsLines()) return;
    // The prefix and the caller's format become one format string, such as "OpenGL: actual game
    // window: %d x %d", so the unchanged argument list fills it and the log gets a single line.
    const std::string format = std::string(logPrefix()) + ": " + szFormat;
    va_list args;
    va_start(args, szFormat);
    KPlatform::writeLogV(format.c_str(), args);
    va_end(args);
}

void KWindowBase::logPlatformError() {
    // An empty error string means the platform layer has nothing to report, and no line is
    // written.
    const std::string error = pw::lastError();
    if (!error.empty()) logLine("window system reports: %s", error.c_str());
}

void KWindowBase::beginCreation(int nWidth, int nHeight, bool bWindowed, const char* szTitle) {
    _nGameWidth = nWidth;
    _nGameHeight = nHeight;
    // Copies the game size into the actual size, so it must come after the two assignments above;
    // called earlier, it would copy the previous creation's size.
    noAspectCorrection();
    _bFullScreen = !bWindowed;
    _bRestoreFullScreen = _bSkipNextWait = false;
    // Alt+Return and F10 never reach the window: the window stand-in keeps system keys to
    // itself, which is what the accelerator table of two unhandled commands achieved.
    std::strncpy(_szTitle, szTitle ? szTitle : "", sizeof _szTitle - 1);
    // strncpy leaves no terminator when the title fills all 255 bytes, so the last byte is forced
    // to zero.
    _szTitle[sizeof _szTitle - 1] = 0;
}

std::string KWindowBase::windowClassName() {
    std::string name;
    // Each char16_t is narrowed to its low byte, which keeps the name intact only for ASCII; the
    // loop stops at the zero terminator.
    for (const char16_t* p = getWindowClassName(); *p; ++p) name += static_cast<char>(*p);
    return name;
}

bool KWindowBase::registerWindowClass(const std::string& szName) {
    if (pw::isClassRegistered(szName)) pw::unregisterClass(szName);
    if (!pw::registerClass({szName, &KWindowBase::windowProc, pw::kClassDoubleClicks})) return false;
    // Records that this object did the registration, so unregisterWindowClass leaves alone a name
    // it never registered.
    _bClassRegistered = true;
    return true;
}

void KWindowBase::unregisterWindowClass(const std::string& szName) {
    if (!_bClassRegistered) return;
    pw::unregisterClass(szName);
    _bClassRegistered = false;
}

bool KWindowBase::openPlatformWindow(const std::string& szClassName, bool bOwnMessages) {
    const pw::DisplayMode desktop = pw::desktopMode();
    pw::WindowParams params;
    params.className = szClassName;
    params.title = _szTitle;
    params.width = _nActualWidth;
    params.height = _nActualHeight;
    // Centres the window, for example 800 x 600 on a 1920 x 1080 desktop at 560, 240; a window
    // larger than the desktop gets a negative position.
    params.x = (desktop.width - params.width) / 2;
    params.y = (desktop.height - params.height) / 2;
    params.fullScreen = _bFullScreen;
    // With no user data, windowProc finds no KWindowBase and passes every message to the default
    // procedure.
    params.userData = bOwnMessages ? this : nullptr;
    _hWnd = pw::createWindow(params);
    if (_hWnd != pw::kNoWindow) return true;
    logPlatformError();
    return false;
}

void KWindowBase::noAspectCorrection() {
    _nActualWidth = _nGameWidth;
    _nActualHeight = _nGameHeight;
    _nOffsetX = _nOffsetY = 0;
    _bAspectBars = false;
    _fAspectScale = 1.0f;
}

void KWindowBase::fitToDesktop(int nDesktopWidth, int nDesktopHeight, int* lpWidth, int* lpHeight) {
    noAspectCorrection();
    _bDesktopWidescreen = false;
    if (!_bFullScreen) return;
    if (!_bAspectCorrection) {
        logLine("actual game window: %d x %d", _nActualWidth, _nActualHeight);
        return;
    }
    // Guards the two divisions below; a zero or negative size leaves the game drawn one to one.
    if (*lpHeight <= 0 || nDesktopHeight <= 0 || *lpWidth <= 0) return;
    const float g = static_cast<float>(*lpWidth) / static_cast<float>(*lpHeight);
    const float d = static_cast<float>(nDesktopWidth) / static_cast<float>(nDesktopHeight);
    // Example: a game of 800 x 600 (g 1.333) on 1920 x 1080 (d 1.778) is scaled by 1080 / 600 =
    // 1.8 to 1440 x 1080, with bars left and right.
    if (g <= d && d < 2.0f) {
        logLine("desktop dimensions are %dx%d: widescreen", nDesktopWidth, nDesktopHeight);
        _bDesktopWidescreen = _bAspectBars = true;
        _fAspectScale = static_cast<float>(nDesktopHeight) / static_cast<float>(*lpHeight);
    } else if (d < g - 0.01f && d > 1.0f) {
        logLine("desktop dimensions are %dx%d: narrow", nDesktopWidth, nDesktopHeight);
        _bAspectBars = true;
        _fAspectScale = static_cast<float>(nDesktopWidth) / static_cast<float>(*lpWidth);
    } else {
        logLine("desktop dimensions are %dx%d: 4:3 screen", nDesktopWidth, nDesktopHeight);
        return;
    }
    // Flooring keeps the scaled size within the desktop; for the widescreen example the offset is
    // then (1920 - 1440) / 2 = 240.
    _nActualWidth = static_cast<int>(std::floor(static_cast<float>(*lpWidth) * _fAspectScale));
    _nActualHeight = static_cast<int>(std::floor(static_cast<float>(*lpHeight) * _fAspectScale));
    if (_bDesktopWidescreen)
        _nOffsetX = (nDesktopWidth - _nActualWidth) / 2;
    else
        _nOffsetY = (nDesktopHeight - _nActualHeight) / 2;
    *lpWidth = nDesktopWidth;
    *lpHeight = nDesktopHeight;
    logLine("enabling 4:3 aspect correction, actual game window resized to %dx%d", _nActualWidth, _nActualHeight);
}

// A clip rectangle's right and bottom edges are exclusive, so the edges lie one past the
// last pixel: the last row and column of the game stay within reach.
bool KWindowBase::clipCursorToGame() {
    pw::releaseCursorClip();
    if (!_bFullScreen) return false;
    // Without bars, or with the cursor hidden and the game drawn at least full height, the cursor
    // is kept to the game's own rectangle, and false leaves the mouse transform alone.
    if (!_bAspectBars || (KInputState::isCursorHidden() && _nActualHeight >= _nGameHeight)) {
        pw::clipCursor(_hWnd, {0, 0, _nGameWidth, _nGameHeight});
        return false;
    }
    // For the widescreen example this clips to 240, 0, 1680, 1080.
    pw::clipCursor(_hWnd, {_nOffsetX, _nOffsetY, _nOffsetX + _nActualWidth, _nOffsetY + _nActualHeight});
    return true;
}

void KWindowBase::showWindowed(int nBufferWidth, int nBufferHeight) {
    const pw::DisplayMode desktop = pw::desktopMode();
    pw::setFullScreen(_hWnd, false);
    pw::setBackBufferSize(_hWnd, {nBufferWidth, nBufferHeight});
    pw::setClientSize(_hWnd, {_nGameWidth, _nGameHeight});
    // The window is centred on the desktop mode read before leaving full screen.
    pw::setPosition(_hWnd, {(desktop.width - _nGameWidth) / 2, (desktop.height - _nGameHeight) / 2});
    pw::show(_hWnd);
    pw::setFocus(_hWnd);
}

void KWindowBase::showFullScreen(int nBufferWidth, int nBufferHeight) {
    pw::setFullScreen(_hWnd, true);
    pw::setBackBufferSize(_hWnd, {nBufferWidth, nBufferHeight});
    pw::show(_hWnd);
}

bool KWindowBase::mapPointer(bool bDrawnArea) {
    // One to one: no offset and a scale of 1.
    if (!bDrawnArea) return KInputState::setMouseTransform(0, 0, 1.0f);
    // The scale is the inverse of _fAspectScale: 600 / 1080, about 0.556, in the widescreen
    // example.
    return KInputState::setMouseTransform(_nOffsetX, _nOffsetY,
                                          static_cast<float>(_nGameHeight) / static_cast<float>(_nActualHeight));
}

void KWindowBase::settlePointerOverFrame() {
    if (!_bPointerOverFrame) return;
    // The system cursor is hidden again only when the game hides the cursor; either way the flag
    // is cleared.
    if (KInputState::isCursorHidden()) KInputState::setSystemCursorVisible(false);
    _bPointerOverFrame = false;
}

void KWindowBase::releaseSharedClients() {
    KText::releaseSharedBatch();
    KInputState::detachWindow();
}

// ---------------------------------------------------------------- settings and queries

void KWindowBase::setAspectCorrection(bool bEnable) { _bAspectCorrection = bEnable; }

int KWindowBase::getDesktopWidth() { return pw::desktopMode().width; }

int KWindowBase::getDesktopHeight() { return pw::desktopMode().height; }

// In full screen the mode's stored rate is reported; in a window, the desktop's current rate.
int KWindowBase::getRefreshRate() { return _bFullScreen ? _nRefreshRate : pw::desktopMode().refreshRate; }

// Windows here have no frame: the client size is the window's size.
bool KWindowBase::fitsOnDesktop(int nWidth, int nHeight) {
    const pw::DisplayMode desktop = pw::desktopMode();
    return nWidth <= desktop.width && nHeight <= desktop.height;
}

void KWindowBase::setTitle(const char* szTitle) {
    // Before a window exists, or with a null title, even the stored title stays unchanged.
    if (!pw::isWindow(_hWnd) || !szTitle) return;
    std::strncpy(_szTitle, szTitle, sizeof _szTitle - 1);
    _szTitle[sizeof _szTitle - 1] = 0;
    pw::setTitle(_hWnd, _szTitle);
}

void KWindowBase::setFade(float fFade) { _fFade = fFade; }

void KWindowBase::reserved11(int) {}

void KWindowBase::reserved12(int) {}

void KWindowBase::reserved32(int) {}

bool KWindowBase::getQuit() { return _bQuit; }

void KWindowBase::setQuit(bool bQuit) { _bQuit = bQuit; }

void KWindowBase::requestQuit() {
    setQuit(true);
    // The flag is set first, so getQuit is true at once, before the pump sees the posted quit
    // message.
    pw::postQuitMessage(0);
}

bool KWindowBase::hasFocus() { return pw::isForeground(_hWnd); }

// The platform handle is widened through uintptr_t into the pointer-typed KWindowHandle.
KWindowHandle KWindowBase::getWindowHandle() { return reinterpret_cast<KWindowHandle>(static_cast<uintptr_t>(_hWnd)); }

bool KWindowBase::isDesktopWidescreen() { return _bDesktopWidescreen; }

void KWindowBase::minimize() {
    if (pw::isWindow(_hWnd)) pw::minimize(_hWnd);
}

void KWindowBase::restore() {
    if (pw::isWindow(_hWnd)) pw::show(_hWnd);
}

int KWindowBase::getGameWidth() { return _nGameWidth; }

int KWindowBase::getGameHeight() { return _nGameHeight; }

int KWindowBase::getActualWidth() { return _nActualWidth; }

int KWindowBase::getActualHeight() { return _nActualHeight; }

int KWindowBase::getColorDepth() { return _nColorDepth; }

// With no room there is nowhere to put the terminator, so nothing is written.
void KWindowBase::getAdapterName(char* lpBuffer, int nSize) {
    if (!lpBuffer || nSize <= 0) return;
    std::strncpy(lpBuffer, _szAdapterName, static_cast<size_t>(nSize));
    // strncpy leaves no terminator when the name has nSize characters or more; with nSize 1 the
    // caller gets an empty string.
    lpBuffer[nSize - 1] = 0;
}

void KWindowBase::setMessageHook(KMessageHook lpHook) { _lpMessageHook = lpHook; }

void KWindowBase::setEventCallback(KEventHandler lpCallback) { _lpEventCallback = lpCallback; }

void KWindowBase::showBuiltInCursor(bool bShow) { _bBuiltInCursor = bShow; }

// The pointer counts as over the game only while it is off the frame and the window is in the
// foreground.
bool KWindowBase::isMouseOverGame() { return !_bPointerOverFrame && hasFocus(); }

bool KWindowBase::getTouchEmulation() { return _bTouchEmulation; }

void KWindowBase::setTouchEmulation(bool bOn) {
    _bTouchEmulation = bOn;
    KInputState::setTouchEmulation(bOn);
}

void KWindowBase::suspendFullScreen() {
    if (!_bFullScreen) return;
    toggleFullScreen(false);
    // The flag is set only after a switch out of full screen, so the later switch back happens
    // only when full screen was really left.
    _bRestoreFullScreen = true;
}

void KWindowBase::processMessages() {
    pw::Message message;
    while (pw::isWindow(_hWnd) && pw::peekMessage(message)) pw::dispatchMessage(message);
}

// ---------------------------------------------------------------- frame timing

void KWindowBase::paceFrame(uint32_t& nNow, int nRate) {
    const float fPeriod = 1000.0f / static_cast<float>(nRate);
    // Example at 60 frames a second: the period is 16.667 ms. With no remainder the target is 16
    // ms, and each such frame adds 0.667, so every third frame or so waits 17 ms. nRate must be
    // above zero.
    const int nTarget = static_cast<int>(fPeriod + _fPacingRemainder);
    const uint32_t nLast = static_cast<uint32_t>(_nLastFrameMs);
    int nElapsed;
    for (;;) {
        // Unsigned subtraction survives a wrap of the tick counter, and the minimum of 1 keeps a
        // frame with no tick change from counting as zero.
        nElapsed = std::max(1, static_cast<int>(nNow - nLast));
        if (nElapsed >= nTarget) break;
        pauseMs(1);
        nNow = KPlatform::getTickMs();
    }
    // A frame of 30 ms subtracts 13.33, so the following targets drop below the time already spent
    // and those frames pass without a wait.
    _fPacingRemainder += fPeriod - static_cast<float>(nElapsed);
}

void KWindowBase::recordFrameTime(uint32_t nNow) {
    double fFrame = 0.0;
    if (_nLastFrameMs != -1)
        fFrame = std::clamp(static_cast<int32_t>(nNow - static_cast<uint32_t>(_nLastFrameMs)), 0, 2000);
    _nLastFrameMs = nNow;
    // Shifts the history one place toward the front, dropping the oldest entry, so the newest is
    // always at index 7.
    std::copy(_fFrameTimes + 1, _fFrameTimes + 8, _fFrameTimes);
    _fFrameTimes[7] = fFrame;
    _nFrameTimeCount = std::min(_nFrameTimeCount + 1, 8);
    double fSum = 0.0;
    // Only the last _nFrameTimeCount entries are summed, for example indices 5 to 7 for a count of
    // 3, so entries from before a reset are ignored without being cleared.
    for (int i = 8 - _nFrameTimeCount; i < 8; ++i) fSum += _fFrameTimes[i];
    _fMeanFrameTime = fSum / _nFrameTimeCount;
}

void KWindowBase::resetFrameTiming() {
    // The history and _fPacingRemainder are kept. The next flip records 0 for its frame, so
    // getFrameTime gives the default until a positive time arrives.
    _nLastFrameMs = -1;
    _fMeanFrameTime = 0.0;
    _nFrameTimeCount = 0;
}

double KWindowBase::getFrameTime() { return _fMeanFrameTime > 0.0 ? _fMeanFrameTime : kDefaultFrameTime; }

// ---------------------------------------------------------------- back-buffer saving

// The file's result counts: a write or a close that fails (a full disk) is a failure.
bool KWindowBase::saveBackBuffer(const char* szFileName, int nFormat, int nWidth, int nHeight) {
    if (!szFileName) return false;
    KImageBuffer image;
    // A zero width or height selects the game's size.
    if (!captureBackBuffer(nWidth ? nWidth : _nGameWidth, nHeight ? nHeight : _nGameHeight, &image)) return false;
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    // Every path after encode releases lpData with delete[]; a successful encode that yields no
    // data also counts as a failure.
    if (!image.encode(static_cast<KImageFormat>(nFormat), lpData, nSize, 94) || !lpData || nSize == 0) {
        delete[] lpData;
        KPlatform::writeLog("%s: failed to encode image in format %d for saveBackBuffer", logPrefix(), nFormat);
        return false;
    }
    // The raw pixels are freed before the file is written, leaving only the encoded copy in
    // memory.
    image.freePixels();
    FILE* lpFile = std::fopen(szFileName, "wb");
    if (!lpFile) {
        delete[] lpData;
        return false;
    }
    bool bWritten = std::fwrite(lpData, 1, nSize, lpFile) == nSize;
    // fclose runs even after a failed write, so the file is always closed.
    bWritten = std::fclose(lpFile) == 0 && bWritten;
    delete[] lpData;
    return bWritten;
}

// ---------------------------------------------------------------- window procedure

intptr_t KWindowBase::windowProc(pw::Handle hWnd, uint32_t nMessage, uintptr_t wParam, intptr_t lParam) {
    auto* lpWindow = static_cast<KWindowBase*>(pw::userData(hWnd));
    // A window opened without its own messages has no user data and gets only the default
    // procedure.
    if (!lpWindow) return pw::defaultProcedure(hWnd, nMessage, wParam, lParam);
    return lpWindow->handleMessage(hWnd, nMessage, wParam, lParam);
}

intptr_t KWindowBase::handleMessage(pw::Handle hWnd, uint32_t nMessage, uintptr_t wParam, intptr_t lParam) {
    // The window's flags, handle, hook and callback are gathered into one state record, which
    // windowevents::handleMessage uses to process the message.
    const windowevents::WindowEventState state{*this,          _hWnd,           _bFullScreen, _bTouchEmulation,
                                               _lpMessageHook, _lpEventCallback, _bSkipNextWait,
                                               _bPointerOverFrame, _bQuit};
    return windowevents::handleMessage(state, hWnd, nMessage, wParam, lParam);
}
