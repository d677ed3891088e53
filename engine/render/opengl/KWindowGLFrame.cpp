// KWindowGL: the end of a frame (flip) and the capture of the back buffer.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KInputState.h"
#include "engine/render/opengl/KGLDrawingState.h"
#include "engine/render/opengl/KGraphicGL.h"
#include "engine/render/opengl/KWindowGL.h"
#include "platform/window/MessagePump.h"
#include "platform/window/Messages.h"

namespace pw = platform::window;
namespace wgl = platform::wgl;

void KWindowGL::flipBackBuffer(bool bWaitWhileInactive) {
    if (!_hGLRC) return;
    // Called again from inside (the window procedure runs in this flip's message pump): the
    // outer flip ends the frame, this one only pumps.
    if (_nFlipDepth > 0) {
        processMessages();
        return;
    }
    FlipGuard guard(_nFlipDepth);
    if (_bFullScreen) updateMouseTransform();
    if (_bClipping) setClipRect(false, 0, 0, 0, 0);
    if (_bBuiltInCursor && !_bPointerOverFrame && hasFocus()) KInputState::drawCursor();
    setViewTransform(0, 0, 0, 1, false);
    if (_bAspectBars) drawBars();
    if (_fFade < 1.0f)
        KGraphicGL::fillFlatRect(-1, -1, static_cast<float>(_nGameWidth + 1), static_cast<float>(_nGameHeight + 1), 0,
                                 0, 0, 1.0f - _fFade);
    wgl::swapBuffers(_hDC);
    KGraphicGL::endFrame();
    processMessages();
    if (bWaitWhileInactive) waitWhileInactive();

    uint32_t nNow = KPlatform::getTickMs();
    if (_bTouchEmulation && _lpEventCallback) {
        const int64_t nElapsed = static_cast<int64_t>(nNow) - _nLastFrameMs;
        KInputState::updateDelayedRelease(static_cast<int32_t>(std::min<int64_t>(nElapsed, INT32_MAX)),
                                          _lpEventCallback);
    }
    if (_nMaxFrameRate > 0 && _nLastFrameMs != -1) paceFrame(nNow, _nMaxFrameRate);
    recordFrameTime(nNow);
    if (_bRestoreFullScreen) {
        _bRestoreFullScreen = false;
        toggleFullScreen(true);
    }
}

// In full screen the cursor is confined again and the mouse transform follows the drawn area.
void KWindowGL::updateMouseTransform() {
    const int32_t x = KInputState::rawMouseX(), y = KInputState::rawMouseY();
    const bool bDrawnArea = confineCursor();
    const bool bChanged = mapPointer(bDrawnArea);
    if (bChanged) KInputState::warpMouse(x, y);
}

// Black just beyond the game area's right and bottom edges (starting at the game's width and
// height, so that the last column and row stay the game's), then, when the drawn area leaves
// room in the display mode, the bars themselves in mode pixels.
void KWindowGL::drawBars() {
    const float w = static_cast<float>(_nGameWidth), h = static_cast<float>(_nGameHeight);
    KGraphicGL::fillFlatRect(w, -1, w + 2, h + 1, 0, 0, 0, 1);
    KGraphicGL::fillFlatRect(-1, h, w + 1, h + 2, 0, 0, 0, 1);
    if (_nOffsetX < 1 && _nOffsetY < 1) return;

    glViewport(0, 0, _nModeWidth, _nModeHeight);
    glDisable(GL_SCISSOR_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, _nModeWidth, 0, _nModeHeight, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    g_fGLFlipHeight = static_cast<float>(_nModeHeight);
    const float ox = static_cast<float>(_nOffsetX), oy = static_cast<float>(_nOffsetY);
    const float aw = static_cast<float>(_nActualWidth), ah = static_cast<float>(_nActualHeight);
    if (_nOffsetX < 1) {
        KGraphicGL::fillFlatRect(-1, -1, aw + 1, oy, 0, 0, 0, 1);
        KGraphicGL::fillFlatRect(-1, oy + ah, aw + 1, 2 * oy + ah + 1, 0, 0, 0, 1);
    } else {
        KGraphicGL::fillFlatRect(-1, -1, ox, ah + 1, 0, 0, 0, 1);
        KGraphicGL::fillFlatRect(ox + aw, -1, 2 * ox + aw + 1, ah + 1, 0, 0, 0, 1);
    }
    useDrawnArea();
    setViewTransform(0, 0, 0, 1, false);
    g_fGLFlipHeight = h;
}

// While another window is in front the game stands still. A quit request (the close box, or
// the quit message) ends the wait, so that a game in the background can still be closed.
// Time spent waiting is not frame time.
void KWindowGL::waitWhileInactive() {
    if (_bSkipNextWait) {
        _bSkipNextWait = false;
        return;
    }
    while (pw::isWindow(_hWnd) && !pw::isForeground(_hWnd) && !_bQuit) {
        const pw::Message message = pw::waitMessage();
        if (message.window == pw::kNoWindow && message.message == pw::kMsgQuit) {
            _bQuit = true;
            break;
        }
        pw::dispatchMessage(message);
        resetFrameTiming();
    }
}

// ---------------------------------------------------------------- back-buffer capture

bool KWindowGL::captureBackBuffer(int nWidth, int nHeight, KImageBuffer* lpImage) {
    if (!readDrawnArea(lpImage)) return false;
    lpImage->resize(static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight));
    return true;
}

// Rows of 8-bit RGB: packed, so the pack alignment is one byte.
bool KWindowGL::readDrawnArea(KImageBuffer* lpImage) {
    if (!_hGLRC || !lpImage || _nActualWidth <= 0 || _nActualHeight <= 0) return false;
    const size_t w = static_cast<size_t>(_nActualWidth), h = static_cast<size_t>(_nActualHeight);
    std::vector<uint8_t> rgb(w * h * 3, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(_nOffsetX, _nOffsetY, _nActualWidth, _nActualHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    auto* lpPixels = new uint32_t[w * h];
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* lpRow = rgb.data() + (h - 1 - y) * w * 3;  // OpenGL's rows run bottom-up
        for (size_t x = 0; x < w; ++x)
            lpPixels[y * w + x] = KImageBuffer::packPixel(lpRow[3 * x], lpRow[3 * x + 1], lpRow[3 * x + 2], 255);
    }
    lpImage->setPixels(static_cast<uint32_t>(w), static_cast<uint32_t>(h), false, lpPixels);
    return true;
}

