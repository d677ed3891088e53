// KWindowGL: switching between full screen and a window.
#include <GL/gl.h>

#include "engine/core/KPlatform.h"
#include "engine/render/KInputState.h"
#include "engine/render/opengl/KGLPixelShaders.h"
#include "engine/render/opengl/KGraphicGL.h"
#include "engine/render/opengl/KWindowGL.h"
#include "platform/wgl/DisplaySettings.h"
#include "platform/window/Display.h"
#include "platform/window/Input.h"

namespace pw = platform::window;
namespace wgl = platform::wgl;

bool KWindowGL::toggleFullScreen(bool bFullScreen) {
    if (bFullScreen == _bFullScreen || !_hGLRC) return true;
    const int32_t nMouseX = KInputState::rawMouseX(), nMouseY = KInputState::rawMouseY();
    _bFullScreen = bFullScreen;
    pw::releaseCursorClip();
    const bool bResult = bFullScreen ? enterFullScreen() : (leaveFullScreen(), true);

    // The drawable takes the window's new back-buffer size when the context is made current.
    makeContextCurrent();
    useDrawnArea();
    endTargetView();
    KGraphicGL::attachWindow(this);
    setPixelShaderWindowGL(this);
    KInputState::attachWindow(this);
    const bool bDrawnAreaClip = confineCursor();
    if (bDrawnAreaClip) mapPointer(true);
    KInputState::warpMouse(nMouseX, nMouseY);
    KPlatform::setCurrentWindow(this);

    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    flipBackBuffer(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    useDrawnArea();
    settlePointerOverFrame();
    applySwapInterval();
    resetFrameTiming();
    processMessages();
    return bResult;
}

// Full screen is the desktop's: the "display mode" is the back buffer's size, shown scaled.
// A mode that cannot be had leaves the window as it was, without correction.
bool KWindowGL::enterFullScreen() {
    const wgl::DisplaySettings desktop = wgl::currentDisplaySettings();
    int nModeWidth = _nGameWidth, nModeHeight = _nGameHeight;
    fitToDesktop(desktop.width, desktop.height, &nModeWidth, &nModeHeight);
    _nRefreshRate = desktop.frequency;
    _nModeWidth = nModeWidth;
    _nModeHeight = nModeHeight;
    logLine("toggling display mode to fullscreen");
    const wgl::DisplaySettings mode{_nModeWidth, _nModeHeight, desktop.bitsPerPixel, 0};
    if (!wgl::changeDisplaySettings(&mode)) {
        logLine("failed to switch to fullscreen, continuing in windowed mode");
        _bFullScreen = false;
        noCorrection();
        return false;
    }
    logLine("toggled to fullscreen mode, %dx%dx%d", _nModeWidth, _nModeHeight, desktop.bitsPerPixel);
    showFullScreen(_nModeWidth, _nModeHeight);
    return true;
}

void KWindowGL::leaveFullScreen() {
    logLine("toggling to windowed mode");
    wgl::changeDisplaySettings(nullptr);
    noCorrection();
    _nColorDepth = wgl::currentDisplaySettings().bitsPerPixel;
    showWindowed(_nGameWidth, _nGameHeight);
}
