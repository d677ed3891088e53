// KWindowGL: construction and destruction, the small settings and queries, the acceleration
// test and pixel shaders.
#include <cstring>

#include "engine/core/KThread.h"
#include "engine/render/KInputState.h"
#include "engine/render/opengl/KGLEntryPoints.h"
#include "engine/render/opengl/KGLPixelShaders.h"
#include "engine/render/opengl/KWindowGL.h"
#include "platform/window/Display.h"
#include "platform/window/MessagePump.h"

namespace pw = platform::window;
namespace wgl = platform::wgl;

namespace {

KWindowGL::Sleeper g_sleeper;

}  // namespace

KWindowGL::KWindowGL(bool bDepthBuffer) : _bDepthBuffer(bDepthBuffer) {}

KWindowGL::~KWindowGL() {
    _lpEventCallback = nullptr;
    _lpMessageHook = nullptr;
    cleanUp();
}

void KWindowGL::setSleeper(Sleeper sleeper) { g_sleeper = std::move(sleeper); }

void KWindowGL::sleepMs(uint32_t nMilliseconds) {
    if (g_sleeper)
        g_sleeper(nMilliseconds);
    else
        KThread::sleep(nMilliseconds);
}

void KWindowGL::pauseMs(uint32_t nMilliseconds) { sleepMs(nMilliseconds); }

const char* KWindowGL::logPrefix() const { return "OpenGL"; }

// ---------------------------------------------------------------- settings and queries

// The video-memory figure has no OpenGL source and is not kept.
void KWindowGL::setMinimumRequirements(int nTextureSize, int, bool bRenderTargets) {
    _nMinTextureSize = nTextureSize;
    _nNeedRenderTargets = bRenderTargets ? 1 : 0;
}

int KWindowGL::getVideoMemory() { return -1; }

int KWindowGL::getFreeTextureMemory() { return 0; }

bool KWindowGL::getMaxTextureSize(int* lpWidth, int* lpHeight) {
    if (lpWidth) *lpWidth = _nMaxTextureSize;
    if (lpHeight) *lpHeight = _nMaxTextureSize;
    return true;
}

bool KWindowGL::supportsNonSquareTextures() { return _bTextureRectangle; }

void KWindowGL::setMaxFrameRate(int nFps) {
    _nMaxFrameRate = nFps;
    if (_hGLRC) applySwapInterval();
}

void KWindowGL::applySwapInterval() {
    if (_bSwapControl) kgl::entryPoints().swapInterval(_nMaxFrameRate >= 0 ? 1 : 0);
}

// ---------------------------------------------------------------- acceleration test

// A hidden window of its own, created once; its context is gone afterwards, so whatever
// context was current (this window's) is made current again.
bool KWindowGL::isHardwareAccelerated() {
    if (_bAccelTested) return _bAccelerated;
    wgl::DeviceContext* hDC = wgl::getCurrentDC();
    wgl::RenderContext* hGLRC = wgl::getCurrentContext();
    {
        KWindowGL test(false);
        test._bTestWindow = true;
        test.createGameWindow(800, 600, -1, true, "_tessel_test_opengl_acceleration", nullptr);
        _bAccelerated = test._bAccelerated;
    }
    if (hGLRC) wgl::makeCurrent(hDC, hGLRC);
    _bAccelTested = true;
    return _bAccelerated;
}

// ---------------------------------------------------------------- back-end interface

bool KWindowGL::makeContextCurrent() { return _hDC && _hGLRC && wgl::makeCurrent(_hDC, _hGLRC); }

void KWindowGL::beginTargetView(int nTextureWidth, int nTextureHeight) {
    _nViewWidth = nTextureWidth;
    _nViewHeight = nTextureHeight;
    _bRenderingToTarget = true;
}

void KWindowGL::endTargetView() {
    _nViewWidth = _nGameWidth;
    _nViewHeight = _nGameHeight;
    _bRenderingToTarget = false;
}

void KWindowGL::useDrawnArea() {
    glViewport(_nOffsetX, _nOffsetY, _nActualWidth, _nActualHeight);
    if (_bAspectBars) {
        glScissor(_nOffsetX, _nOffsetY, _nActualWidth, _nActualHeight);
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// ---------------------------------------------------------------- pixel shaders

// The engine's shader objects hold Direct3D tokens and no fragment program: selecting one
// leaves fragment programs off, and there is no program to take its constants.
void KWindowGL::setPixelShader(KPixelShader* lpShader) {
    _lpPixelShader = lpShader;
    if (lpShader)
        selectPixelShaderGL(-1);
    else
        deselectPixelShaderGL();
}

void KWindowGL::setPixelShaderConstant(int, const float*) {}
