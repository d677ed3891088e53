// KWindowD3D9: frame presentation, device loss and the wait for the GPU.
#include <algorithm>

#include "engine/render/d3d9/KD3DLog.h"
#include "engine/render/KInputState.h"
#include "engine/core/KPlatform.h"
#include "engine/render/d3d9/KD3D9DeviceClients.h"
#include "engine/render/d3d9/KPixelShader.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Query.h"
#include "platform/window/MessagePump.h"
#include "platform/window/Messages.h"

namespace pw = platform::window;
namespace d3d = platform::d3d9;

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// A vertex of the untextured flat rectangles: position, ARGB colour, texture coordinates.
struct FlatVertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};
constexpr uint32_t kFlatVertexFormat = d3d::kFvfXyz | d3d::kFvfDiffuse | d3d::kFvfTex1;

uint32_t presentChannel(float f) { return static_cast<uint32_t>(static_cast<int>(f * 255.0f)) & 0xFFu; }

}  // namespace

void KWindowD3D9::flipBackBuffer(bool bWaitWhileInactive) {
    if (!_lpDevice) return;
    // Called again from inside (the window procedure runs in this flip's message pump): the
    // outer flip ends and begins the scenes, so this one only recovers the device and pumps.
    if (_nFlipDepth > 0 || _bSwitchingMode) {
        if (!_bSwitchingMode) recoverLostDevice();
        processMessages();
        return;
    }
    FlipGuard guard(_nFlipDepth);
    finishFrame();
    recoverLostDevice();
    const bool bPresented = !_bDeviceLost && d3d::succeeded(_lpDevice->present());
    waitForGpu(bPresented);
    processMessages();
    leaveFullScreenBehind();
    if (bWaitWhileInactive) waitWhileInactive();
    beginNextFrame();
}

// Steps before the present: clip off, cursor, bars, veil, end of scene, open targets closed.
void KWindowD3D9::finishFrame() {
    if (_bClipActive) setClipRect(false, 0, 0, 0, 0);
    if (_bBuiltInCursor && !_bPointerOverFrame && hasFocus()) KInputState::drawCursor();
    setViewTransform(0, 0, 0, 1, false);
    if (_bAspectBars) drawBars();
    if (_fFade < 1.0f)
        drawFlatRect(-1, -1, static_cast<float>(_nGameWidth + 1), static_cast<float>(_nGameHeight + 1), 0, 0, 0,
                     1.0f - _fFade);
    endScene();
    KD3D9DeviceClients::closeOpenRenderTargets();
    KD3D9DeviceClients::frameEnd();
}

// Black just outside the game area, then, when the drawn area leaves room in the back
// buffer, the bars themselves in back-buffer pixels.
void KWindowD3D9::drawBars() {
    const float w = static_cast<float>(_nGameWidth), h = static_cast<float>(_nGameHeight);
    drawFlatRect(w - 0.5f, -1, w + 2, h + 1, 0, 0, 0, 1);
    drawFlatRect(-1, h - 0.5f, w + 1, h + 2, 0, 0, 0, 1);
    if (_nOffsetX <= 0 && _nOffsetY <= 0) return;

    endScene();
    setWholeBufferViewport();
    beginScene();
    const uint32_t nBufferWidth = _presentParams.backBufferWidth, nBufferHeight = _presentParams.backBufferHeight;
    KMatrix projection, view, world;
    matrixOrthoLH(projection, static_cast<float>(nBufferWidth), static_cast<float>(nBufferHeight), 0, 1);
    matrixTranslation(view, -static_cast<float>(nBufferWidth / 2), static_cast<float>(nBufferHeight / 2), 0);
    matrixIdentity(world);
    setDeviceTransform(d3d::TransformType::Projection, projection);
    setDeviceTransform(d3d::TransformType::View, view);
    setDeviceTransform(d3d::TransformType::World, world);

    const float ox = static_cast<float>(_nOffsetX), oy = static_cast<float>(_nOffsetY);
    const float dw = static_cast<float>(_nActualWidth), dh = static_cast<float>(_nActualHeight);
    if (_nOffsetX < 1) {
        drawFlatRect(-1, -1, dw + 1, oy, 0, 0, 0, 1);
        drawFlatRect(-1, oy + dh, dw + 1, oy + dh + 1 + oy, 0, 0, 0, 1);
    } else {
        drawFlatRect(-1, -1, ox, dh + 1, 0, 0, 0, 1);
        drawFlatRect(ox + dw, -1, ox + dw + 1 + ox, dh + 1, 0, 0, 0, 1);
    }
    endScene();
    setDrawnViewport();
    beginScene();
    setViewTransform(0, 0, 0, 1, false);
}

// An untextured rectangle blended over the frame (positions (x, -y) as all 2D drawing).
void KWindowD3D9::drawFlatRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (a <= 0.0f) return;
    const uint32_t nColor = presentChannel(a) << 24 | presentChannel(r) << 16 | presentChannel(g) << 8 | presentChannel(b);
    const FlatVertex strip[4] = {{x1, -y1, 0, nColor, 0, 0},
                                 {x2, -y1, 0, nColor, 0, 0},
                                 {x1, -y2, 0, nColor, 0, 0},
                                 {x2, -y2, 0, nColor, 0, 0}};
    KMatrix world;
    matrixIdentity(world);
    _lpDevice->setTexture(0, nullptr);
    _lpDevice->setRenderState(d3d::RenderState::AlphaBlendEnable, 1);
    _lpDevice->setRenderState(d3d::RenderState::SrcBlend, static_cast<uint32_t>(d3d::Blend::SrcAlpha));
    _lpDevice->setRenderState(d3d::RenderState::DestBlend, static_cast<uint32_t>(d3d::Blend::InvSrcAlpha));
    setDeviceTransform(d3d::TransformType::World, world);
    _lpDevice->setFVF(kFlatVertexFormat);
    _lpDevice->drawPrimitiveUP(d3d::PrimitiveType::TriangleStrip, 2, strip, sizeof(FlatVertex));
}

// A device that can be reset now is reset and everything on it rebuilt; one that is merely
// lost stays lost (nothing is presented or begun) until a later flip finds it resettable.
void KWindowD3D9::recoverLostDevice() {
    const d3d::Result nLevel = testDevice();
    if (d3d::succeeded(nLevel)) return;
    _bDeviceLost = true;
    if (nLevel != d3d::kDeviceNotReset) return;
    d3dlog::write("device lost, resetting");
    KD3D9DeviceClients::deviceLost(false);
    KPixelShader::releaseAll();
    const d3d::Result nReset = resetDevice();
    if (d3d::failed(nReset))
        d3dlog::write("Reset returned 0x%X for flipBackBuffer, ERROR", static_cast<unsigned>(nReset));
    _bDeviceLost = false;
    rebuildAfterReset(kOpaqueBlack);
}

// In full screen on vertical sync, wait until the device has drawn the frame, so that it does
// not queue frames ahead.
void KWindowD3D9::waitForGpu(bool) {
    if (_nMaxFrameRate < 0 || !_bFullScreen) return;
    d3d::Query* lpQuery = nullptr;
    if (d3d::failed(_lpDevice->createQuery(d3d::QueryType::Event, &lpQuery)) || !lpQuery) return;
    lpQuery->issue(d3d::kIssueEnd);
    uint32_t nDone = 0;
    while (lpQuery->getData(&nDone, sizeof nDone, d3d::kGetDataFlush) == d3d::kFalse) {
    }
    lpQuery->release();
}

void KWindowD3D9::setQuit(bool bQuit) {
    KWindowBase::setQuit(bQuit);
    if (bQuit && _lpDevice) _lpDevice->stopBackgroundWork();
}

// While another window is in front the game stands still. A quit request (the close box, or
// the quit message) ends the wait, so that a game in the background can still be closed.
// Time spent waiting is not frame time.
void KWindowD3D9::waitWhileInactive() {
    if (_bSkipNextWait) {
        _bSkipNextWait = false;
        return;
    }
    bool bWaited = false;
    while (pw::isWindow(_hWnd) && !pw::isForeground(_hWnd) && !_bQuit) {
        const pw::Message message = pw::waitMessage();
        bWaited = true;
        if (message.window == pw::kNoWindow && message.message == pw::kMsgQuit) {
            _bQuit = true;
            break;
        }
        pw::dispatchMessage(message);
    }
    if (bWaited) resetFrameTiming();
}

// After the present: cursor clip and mouse transform in full screen, delayed touch release,
// pacing, frame time, and the next scene.
void KWindowD3D9::beginNextFrame() {
    if (_bDeviceLost || d3d::failed(testDevice())) return;
    if (_bFullScreen) {
        const int32_t x = KInputState::rawMouseX(), y = KInputState::rawMouseY();
        const bool bDrawnArea = clipCursorToGame();
        const bool bChanged = mapPointer(bDrawnArea);
        if (bChanged) KInputState::warpMouse(x, y);
    }
    uint32_t nNow = KPlatform::getTickMs();
    if (_bTouchEmulation && _lpEventCallback) {
        const int64_t nElapsed = static_cast<int64_t>(nNow) - _nLastFrameMs;
        KInputState::updateDelayedRelease(static_cast<int32_t>(std::min<int64_t>(nElapsed, INT32_MAX)),
                                          _lpEventCallback);
    }
    const int nRate = pacingRate();
    if (nRate > 0 && _nLastFrameMs != -1) paceFrame(nNow, nRate);
    recordFrameTime(nNow);

    setDrawnViewport();
    beginScene();
    if (_bRestoreFullScreen) {
        toggleFullScreen(true);
        _bRestoreFullScreen = false;
    }
}

// ---------------------------------------------------------------- device rebuild

// Before a reset: everything that lives in the default pool goes.
void KWindowD3D9::releaseDeviceObjects() {
    KPixelShader::releaseAll();
    KD3D9DeviceClients::deviceLost(false);
}

// After a reset (tried): initial states, both buffers blanked, the view, then the pictures,
// batches and shaders rebuilt and bound again.
void KWindowD3D9::rebuildAfterReset(uint32_t nBlankColor) {
    setRenderStates();
    setWholeBufferViewport();
    blankBuffers(nBlankColor);
    setDrawnViewport();
    setViewTransform(0, 0, 0, 1, false);
    KD3D9DeviceClients::deviceReset();
    KPixelShader::restoreAll();
    bindDeviceClients();
}

// Both buffers of the swap chain cleared to one colour.
void KWindowD3D9::blankBuffers(uint32_t nColor) {
    for (int i = 0; i < 2; ++i) {
        _lpDevice->beginScene();
        _lpDevice->clear(0, nullptr, viewClearFlags(), nColor, 1.0f, 0);
        _lpDevice->endScene();
        _lpDevice->present();
    }
}

bool KWindowD3D9::beginScene() {
    _bInScene = _lpDevice && d3d::succeeded(_lpDevice->beginScene());
    return _bInScene;
}

void KWindowD3D9::endScene() {
    if (!_bInScene) return;
    _lpDevice->endScene();
    _bInScene = false;
}

d3d::Result KWindowD3D9::setViewport(int x, int y, int nWidth, int nHeight) {
    if (x < 0 || y < 0 || nWidth < 0 || nHeight < 0) return d3d::kInvalidCall;
    const d3d::Viewport viewport{static_cast<uint32_t>(x), static_cast<uint32_t>(y), static_cast<uint32_t>(nWidth),
                                 static_cast<uint32_t>(nHeight), 0.0f, 1.0f};
    return _lpDevice->setViewport(&viewport);
}

d3d::Result KWindowD3D9::setDrawnViewport() { return setViewport(_nOffsetX, _nOffsetY, _nActualWidth, _nActualHeight); }

d3d::Result KWindowD3D9::setWholeBufferViewport() {
    return setViewport(0, 0, static_cast<int>(_presentParams.backBufferWidth),
                       static_cast<int>(_presentParams.backBufferHeight));
}
