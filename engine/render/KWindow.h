#pragma once
#include <cstdint>

#include "engine/core/KObjectBase.h"
#include "engine/render/KEvent.h"
#include "engine/render/KLight.h"

class KPixelShader;

// The game window together with its rendering device. Made only by createRendererWindow;
// every back-end implements all operations, in this order. The object is inert until
// createGameWindow is called. The reserved slots do nothing in every back-end.
class KWindow : public KObjectBase {
public:
    KWindow() = default;
    KWindow(const KWindow&) = delete;
    KWindow& operator=(const KWindow&) = delete;
    virtual ~KWindow() = default;

    // In full screen, keep the game's aspect on a desktop of another shape (bars).
    virtual void setAspectCorrection(bool bEnable) = 0;
    virtual void setMinimumRequirements(int nTextureSize, int nVideoMemoryBytes, bool bRenderTargets) = 0;
    virtual int getDesktopWidth() = 0;
    virtual int getDesktopHeight() = 0;
    virtual int getRefreshRate() = 0;
    virtual bool fitsOnDesktop(int nWidth, int nHeight) = 0;
    // lpUnused is accepted and never read.
    virtual bool createGameWindow(int nWidth, int nHeight, int nDepth, bool bWindowed, const char* szTitle,
                                  const void* lpUnused) = 0;
    virtual bool toggleFullScreen(bool bFullScreen) = 0;
    virtual void setTitle(const char* szTitle) = 0;
    // Below 1 the flip darkens the frame by 1 - fFade.
    virtual void setFade(float fFade) = 0;
    virtual void reserved11(int nUnused) = 0;
    virtual void reserved12(int nUnused) = 0;
    virtual bool getQuit() = 0;
    virtual void setQuit(bool bQuit) = 0;
    virtual void requestQuit() = 0;
    virtual bool hasFocus() = 0;
    virtual KWindowHandle getWindowHandle() = 0;
    virtual bool isHardwareAccelerated() = 0;
    virtual bool isDesktopWidescreen() = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;
    virtual int getGameWidth() = 0;
    virtual int getGameHeight() = 0;
    virtual int getActualWidth() = 0;
    virtual int getActualHeight() = 0;
    virtual int getColorDepth() = 0;
    // Texture memory in KB, rounded up.
    virtual int getVideoMemory() = 0;
    virtual int getFreeTextureMemory() = 0;
    // Copies the adapter description into lpBuffer, always terminated.
    virtual void getAdapterName(char* lpBuffer, int nSize) = 0;
    virtual bool getMaxTextureSize(int* lpWidth, int* lpHeight) = 0;
    virtual bool supportsNonSquareTextures() = 0;
    virtual void reserved32(int nUnused) = 0;
    // Below 0: no vertical sync; 0: vertical sync; above 0: vertical sync and pacing to nFps.
    virtual void setMaxFrameRate(int nFps) = 0;
    virtual void resetFrameTiming() = 0;
    // Mean recent frame time in milliseconds.
    virtual double getFrameTime() = 0;

    virtual void setClearColor(float r, float g, float b, float a) = 0;
    virtual void setViewTransform(float fOffsetX, float fOffsetY, float fAngle, float fZoom, bool bClear) = 0;
    virtual void resetViewTransform() = 0;
    // 16 floats, row-major, for row vectors.
    virtual void setViewMatrix(const float* lpMatrix) = 0;
    virtual void setClipRect(bool bEnable, float x1, float y1, float x2, float y2) = 0;

    virtual void begin3D(bool bClearDepth, bool bWriteDepth, int nCullMode) = 0;
    // nKind: 0 projection, 1 view, 2 world.
    virtual void setTransform3D(int nKind, const float* lpMatrix) = 0;
    virtual void setAmbientLight(float r, float g, float b, float a) = 0;
    // Lights 0 to 7; null disables the light.
    virtual void setLight(int nIndex, const KLight* lpLight) = 0;
    virtual void setMaterialColor(float r, float g, float b, float a) = 0;
    virtual void end3D() = 0;

    virtual void processMessages() = 0;
    virtual void flipBackBuffer(bool bWaitWhileInactive) = 0;
    virtual void setMessageHook(KMessageHook lpHook) = 0;
    virtual void setEventCallback(KEventHandler lpCallback) = 0;
    virtual void showBuiltInCursor(bool bShow) = 0;
    virtual bool isMouseOverGame() = 0;
    virtual bool saveBackBuffer(const char* szFileName, int nFormat, int nWidth, int nHeight) = 0;
    // Null selects no pixel shader.
    virtual void setPixelShader(KPixelShader* lpShader) = 0;
    // One constant register of four floats.
    virtual void setPixelShaderConstant(int nRegister, const float* lpValues) = 0;
    virtual bool getTouchEmulation() = 0;
    virtual void setTouchEmulation(bool bOn) = 0;
    // Leaves full screen until the next flip (system dialogs).
    virtual void suspendFullScreen() = 0;
};
