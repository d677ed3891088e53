#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/KWindowBase.h"
#include "platform/wgl/Wgl.h"
#include "platform/window/Window.h"

class KImageBuffer;

// The game window of the OpenGL back-end, over the window stand-in and the WGL-style
// surface: the window, its device context and its OpenGL context, the display mode of full
// screen and its 4:3 correction, the extensions the pictures, batches and render targets
// read, the frame cycle and the window procedure. Main thread only.
//
// Game coordinates have y downward; OpenGL's have y upward: every 2D vertex is submitted with
// y replaced by H - y, H being the flip height of the drawing state (KGraphicGL).
//
// What every back-end's window shares (settings, queries, frame time, back-buffer saving, the
// window procedure) is KWindowBase's. Sources by concern: KWindowGL.cpp (small settings and
// queries, pixel shaders), KWindowGLCreate.cpp (creation, the extensions, the acceleration
// test, clean-up), KWindowGLModes.cpp (display-mode switches), KWindowGLFrame.cpp (flip,
// back-buffer capture), KWindowGLView.cpp (2D view, clip, 3D states).
class KWindowGL : public KWindowBase {
public:
    explicit KWindowGL(bool bDepthBuffer);
    ~KWindowGL() override;

    void setMinimumRequirements(int nTextureSize, int nVideoMemoryBytes, bool bRenderTargets) override;
    bool createGameWindow(int nWidth, int nHeight, int nDepth, bool bWindowed, const char* szTitle,
                          const void* lpUnused) override;
    bool toggleFullScreen(bool bFullScreen) override;
    bool isHardwareAccelerated() override;
    int getVideoMemory() override;
    int getFreeTextureMemory() override;
    bool getMaxTextureSize(int* lpWidth, int* lpHeight) override;
    bool supportsNonSquareTextures() override;
    void setMaxFrameRate(int nFps) override;

    void setClearColor(float r, float g, float b, float a) override;
    void setViewTransform(float fOffsetX, float fOffsetY, float fAngle, float fZoom, bool bClear) override;
    void resetViewTransform() override;
    void setViewMatrix(const float* lpMatrix) override;
    void setClipRect(bool bEnable, float x1, float y1, float x2, float y2) override;
    void begin3D(bool bClearDepth, bool bWriteDepth, int nCullMode) override;
    void setTransform3D(int nKind, const float* lpMatrix) override;
    void setAmbientLight(float r, float g, float b, float a) override;
    void setLight(int nIndex, const KLight* lpLight) override;
    void setMaterialColor(float r, float g, float b, float a) override;
    void end3D() override;

    void flipBackBuffer(bool bWaitWhileInactive) override;
    void setPixelShader(KPixelShader* lpShader) override;
    void setPixelShaderConstant(int nRegister, const float* lpValues) override;

    // ---- For the rest of the OpenGL back-end (pictures, batches, render targets).

    platform::wgl::DeviceContext* getDC() const { return _hDC; }
    platform::wgl::RenderContext* getContext() const { return _hGLRC; }
    // Makes the window's context current again (after the acceleration test, or for a
    // program that draws through other contexts between frames).
    bool makeContextCurrent();
    bool isAspectActive() const { return _bAspectBars; }
    int getOffsetX() const { return _nOffsetX; }
    int getOffsetY() const { return _nOffsetY; }
    int getModeWidth() const { return _nModeWidth; }
    int getModeHeight() const { return _nModeHeight; }
    bool hasMultitexture() const { return _bMultitexture; }
    bool hasRenderTargets() const { return _bRenderTargets; }
    bool hasVertexBuffers() const { return _bVertexBuffers; }
    bool hasPixelShaders() const { return _bPixelShaders; }
    int getClampToEdge() const { return _nClampToEdge; }
    // Drawing into a render target: the 2D view takes the target's texture size;
    // endTargetView goes back to the game size.
    void beginTargetView(int nTextureWidth, int nTextureHeight);
    void endTargetView();
    bool isRenderingToTarget() const { return _bRenderingToTarget; }
    int getViewWidth() const { return _nViewWidth; }
    int getViewHeight() const { return _nViewHeight; }
    const float* getClearColor() const { return _fClearColor; }
    // Viewport on the drawn area, with the scissor kept on it while the correction is on.
    void useDrawnArea();
    // The drawn area of the current drawable as an image (bytes R, G, B, A; alpha 255), rows
    // from the top.
    bool readDrawnArea(KImageBuffer* lpImage);

    // Test hook: replaces the 1 ms sleeps of the frame pacing; null gives the thread's back.
    using Sleeper = std::function<void(uint32_t nMilliseconds)>;
    static void setSleeper(Sleeper sleeper);

protected:
    const char* logPrefix() const override;
    bool captureBackBuffer(int nWidth, int nHeight, KImageBuffer* lpImage) override;
    void pauseMs(uint32_t nMilliseconds) override;
    bool logsLines() const override;

private:
    // Creation.
    std::string className() const;
    bool failCreation(const char* szMessage);
    bool openWindow();
    bool createContext();
    void setInitialState();
    void blankFrames();
    void readDriver();
    void detectSoftwareRenderer();
    void probeExtensions(double fVersion);
    void probeWglExtensions();
    void logCapabilities();
    bool confineCursor();
    void bindModules(bool bDrawnAreaClip);
    bool checkMinimumRequirements();
    void applySwapInterval();
    void cleanUp();
    void forgetEntryPoints();

    // Modes.
    bool enterFullScreen();
    void leaveFullScreen();
    void noCorrection();

    // Frame.
    void drawBars();
    void waitWhileInactive();
    void updateMouseTransform();
    static void sleepMs(uint32_t nMilliseconds);

    bool _bDepthBuffer;
    bool _bTestWindow = false;
    int _nNeedRenderTargets = 0;
    platform::wgl::DeviceContext* _hDC = nullptr;
    platform::wgl::RenderContext* _hGLRC = nullptr;
    int _nModeWidth = 0, _nModeHeight = 0;
    float _fClearColor[4] = {0, 0, 0, 1};
    bool _bClipping = false;
    int _nMaxTextureSize = 0;
    bool _bAccelTested = false;
    bool _bAccelerated = false;
    bool _bTextureRectangle = false;
    bool _bSwapControl = false;
    bool _bMultitexture = false;
    int _nClampToEdge = 0;
    bool _bRenderTargets = false;
    bool _bVertexBuffers = false;
    bool _bPixelShaders = false;
    float _fProjection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float _fView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool _bWglExtensionsFound = false;
};
