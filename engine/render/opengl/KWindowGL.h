#pragma once
#include <cstdint>
#include <functional>

#include "engine/render/KWindow.h"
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
// Sources by concern: KWindowGL.cpp (small settings and queries, pixel shaders),
// KWindowGLCreate.cpp (creation, the extensions, the acceleration test, clean-up),
// KWindowGLModes.cpp (display-mode switches), KWindowGLFrame.cpp (flip, frame time,
// messages, back-buffer capture), KWindowGLView.cpp (2D view, clip, 3D states),
// KWindowGLProc.cpp (window procedure).
class KWindowGL : public KWindow {
public:
    explicit KWindowGL(bool bDepthBuffer);
    ~KWindowGL() override;

    void setAspectCorrection(bool bEnable) override;
    void setMinimumRequirements(int nTextureSize, int nVideoMemoryBytes, bool bRenderTargets) override;
    int getDesktopWidth() override;
    int getDesktopHeight() override;
    int getRefreshRate() override;
    bool fitsOnDesktop(int nWidth, int nHeight) override;
    bool createGameWindow(int nWidth, int nHeight, int nDepth, bool bWindowed, const char* szTitle,
                          const void* lpUnused) override;
    bool toggleFullScreen(bool bFullScreen) override;
    void setTitle(const char* szTitle) override;
    void setFade(float fFade) override;
    void reserved11(int nUnused) override;
    void reserved12(int nUnused) override;
    bool getQuit() override;
    void setQuit(bool bQuit) override;
    void requestQuit() override;
    bool hasFocus() override;
    KWindowHandle getWindowHandle() override;
    bool isHardwareAccelerated() override;
    bool isDesktopWidescreen() override;
    void minimize() override;
    void restore() override;
    int getGameWidth() override;
    int getGameHeight() override;
    int getActualWidth() override;
    int getActualHeight() override;
    int getColorDepth() override;
    int getVideoMemory() override;
    int getFreeTextureMemory() override;
    void getAdapterName(char* lpBuffer, int nSize) override;
    bool getMaxTextureSize(int* lpWidth, int* lpHeight) override;
    bool supportsNonSquareTextures() override;
    void reserved32(int nUnused) override;
    void setMaxFrameRate(int nFps) override;
    void resetFrameTiming() override;
    double getFrameTime() override;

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

    void processMessages() override;
    void flipBackBuffer(bool bWaitWhileInactive) override;
    void setMessageHook(KMessageHook lpHook) override;
    void setEventCallback(KEventHandler lpCallback) override;
    void showBuiltInCursor(bool bShow) override;
    bool isMouseOverGame() override;
    bool saveBackBuffer(const char* szFileName, int nFormat, int nWidth, int nHeight) override;
    void setPixelShader(KPixelShader* lpShader) override;
    void setPixelShaderConstant(int nRegister, const float* lpValues) override;
    bool getTouchEmulation() override;
    void setTouchEmulation(bool bOn) override;
    void suspendFullScreen() override;

    // ---- For the rest of the OpenGL back-end (pictures, batches, render targets).

    platform::wgl::DeviceContext* getDC() const { return _hDC; }
    platform::wgl::RenderContext* getContext() const { return _hGLRC; }
    // Makes the window's context current again (after the acceleration test, or for a
    // program that draws through other contexts between frames).
    bool makeContextCurrent();
    bool isAspectActive() const { return _bAspectActive; }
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

    // The full-screen aspect correction for a desktop of that size; the mode size in and out.
    void adjustForDesktop(int nDesktopWidth, int nDesktopHeight, int* lpWidth, int* lpHeight);

    // Test hook: replaces the 1 ms sleeps of the frame pacing; null gives the thread's back.
    using Sleeper = std::function<void(uint32_t nMilliseconds)>;
    static void setSleeper(Sleeper sleeper);

private:
    // Creation.
    void logLine(const char* szFormat, ...) __attribute__((format(printf, 2, 3)));
    bool failCreation(const char* szMessage);
    bool registerWindowClass();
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
    void paceFrame(uint32_t& nNow);
    void recordFrameTime(uint32_t nNow);
    void updateMouseTransform();
    static void sleepMs(uint32_t nMilliseconds);

    // Window procedure.
    static intptr_t windowProc(platform::window::Handle hWnd, uint32_t nMessage, uintptr_t wParam,
                               intptr_t lParam);
    intptr_t handleMessage(platform::window::Handle hWnd, uint32_t nMessage, uintptr_t wParam, intptr_t lParam);

    bool _bDepthBuffer;
    bool _bAspectCorrection = false;
    bool _bTestWindow = false;
    int _nMinTextureSize = 512;
    int _nNeedRenderTargets = 0;
    platform::window::Handle _hWnd = platform::window::kNoWindow;
    bool _bClassRegistered = false;
    platform::wgl::DeviceContext* _hDC = nullptr;
    platform::wgl::RenderContext* _hGLRC = nullptr;
    int _nGameWidth = 0, _nGameHeight = 0;
    int _nActualWidth = 0, _nActualHeight = 0;
    int _nOffsetX = 0, _nOffsetY = 0;
    int _nViewWidth = 0, _nViewHeight = 0;
    int _nModeWidth = 0, _nModeHeight = 0;
    int _nColorDepth = -1;
    int _nRefreshRate = 60;
    bool _bDesktopWidescreen = false;
    bool _bAspectActive = false;
    float _fAspectScale = 1.0f;
    bool _bFullScreen = false;
    bool _bRestoreFullScreen = false;
    bool _bSkipInactiveWait = false;
    int _nMaxFrameRate = 0;
    int64_t _nLastFrameTime = -1;  // a clock reading (32-bit milliseconds), or -1 for none
    float _fPacingCarry = 0.0f;
    double _fFrameTimes[8] = {};
    int _nFrameTimeCount = 0;
    double _fMeanFrameTime = 0.0;
    bool _bRenderingToTarget = false;
    bool _bQuit = false;
    float _fFade = 1.0f;
    float _fClearColor[4] = {0, 0, 0, 1};
    bool _bClipping = false;
    KMessageHook _lpMessageHook = nullptr;
    KEventHandler _lpEventCallback = nullptr;
    char _szTitle[256] = {};
    char _szAdapterName[256] = {};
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
    bool _bBuiltInCursor = false;
    bool _bCursorOverFrame = false;
    KPixelShader* _lpPixelShader = nullptr;
    bool _bTouchEmulation = false;
    float _fProjection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float _fView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool _bWglExtensionsFound = false;
    // A flip runs (a flip called from the window procedure inside it only pumps messages).
    int _nFlipDepth = 0;
};
