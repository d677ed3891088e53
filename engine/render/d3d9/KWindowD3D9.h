#pragma once
#include <cstdint>
#include <functional>

#include "engine/render/KMatrix.h"
#include "engine/render/KWindowBase.h"
#include "engine/render/d3d9/KPixelShaderDevice.h"
#include "platform/d3d9/Types.h"
#include "platform/window/Window.h"

class KImageBuffer;
namespace platform::d3d9 {
class Device;
class Direct3D;
}  // namespace platform::d3d9

// The game window of the Direct3D 9 back-end, over the window and Direct3D 9 stand-ins. It owns
// the device and the frame presentation; the picture and batch modules reach the device
// through getDevice and learn about resets through KD3D9DeviceClients. Main thread only.
// The Direct3D 8 window (d3d8/KWindowD3D) derives from it and overrides the protected hooks
// below where Direct3D 8 differs.
//
// What every back-end's window shares (settings, queries, frame time, back-buffer saving, the
// window procedure) is KWindowBase's. Sources by concern: KWindowD3D9.cpp (small settings and
// queries), KWindowD3D9Create.cpp (creation and clean-up), KWindowD3D9Present.cpp (flip,
// device loss), KWindowD3D9Modes.cpp (mode switch, frame rate, back-buffer capture),
// KWindowD3D9View.cpp (2D view, clip, 3D states).
class KWindowD3D9 : public KWindowBase {
public:
    // The formats whose texture and render-target support creation probes, in the order of
    // the support flags, with the names the log uses.
    static constexpr int kProbedFormatCount = 7;
    static const platform::d3d9::Format kProbedFormats[kProbedFormatCount];
    static const char* const kProbedFormatNames[kProbedFormatCount];

    explicit KWindowD3D9(bool bDepthBuffer);
    ~KWindowD3D9() override;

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
    // Quitting also ends the device's work in the background (the storage of textures made
    // ahead): the program is on its way out and makes no more pictures.
    void setQuit(bool bQuit) override;
    void setPixelShader(KPixelShader* lpShader) override;
    void setPixelShaderConstant(int nRegister, const float* lpValues) override;

    // ---- For the rest of the Direct3D 9 back-end (pictures, batches, render targets).

    // The window whose device is live: set at the end of a creation, cleared by cleanUp.
    static KWindowD3D9* getCurrent();
    platform::d3d9::Device* getDevice() const { return _lpDevice; }
    // Pictures and batches skip their device work while the device is lost, and set the flag
    // when a cooperative-level test fails before a draw.
    bool isDeviceLost() const { return _bDeviceLost; }
    void setDeviceLost(bool bLost) { _bDeviceLost = bLost; }
    bool hasDepthBuffer() const { return _bDepthBuffer; }
    // Where the game is drawn in the back buffer (bars, scale and offsets of the correction).
    bool hasBars() const { return _bAspectBars; }
    float getScale() const { return _fAspectScale; }
    int getOffsetX() const { return _nOffsetX; }
    int getOffsetY() const { return _nOffsetY; }
    // Texture and render-target support of the probed format i (0-6); false outside.
    bool isTextureFormatSupported(int i) const;
    bool isTargetFormatSupported(int i) const;
    // The clear colour as the packed ARGB value (render targets clear with 0 and put it back).
    uint32_t getClearColorValue() const { return _nClearColor; }
    void setClearColorValue(uint32_t nArgb) { _nClearColor = nArgb; }
    // Drawing into a render target: the 2D view takes the target's picture size, and the
    // target's texture size is kept. endTargetView goes back to the game size.
    void beginTargetView(int nViewWidth, int nViewHeight, int nTargetWidth, int nTargetHeight);
    void endTargetView();
    bool isRenderingToTarget() const { return _bRenderingToTarget; }
    int getViewWidth() const { return _nViewWidth; }
    int getViewHeight() const { return _nViewHeight; }
    int getTargetWidth() const { return _nTargetWidth; }
    int getTargetHeight() const { return _nTargetHeight; }
    // The drawn area of the back buffer as an image (bytes R, G, B, A; alpha 255), resized to
    // nWidth by nHeight.
    bool getBackBufferAsImage(int nWidth, int nHeight, KImageBuffer* lpImage);

    // The full-screen aspect correction: sets the drawn size, offsets, scale and bars for a
    // desktop of that size, and the back-buffer size to use.

    // The presentation parameters of the last creation, mode switch or frame-rate change.
    const platform::d3d9::PresentParameters& getPresentParams() const { return _presentParams; }

    // Test hook: replaces the sleeps of the frame pacing (1 ms) and of the mode switch's waits
    // (3 ms); null gives the thread's sleep back.
    using Sleeper = std::function<void(uint32_t nMilliseconds)>;
    static void setSleeper(Sleeper sleeper);

protected:
    const char* logPrefix() const override;
    bool captureBackBuffer(int nWidth, int nHeight, KImageBuffer* lpImage) override;
    void pauseMs(uint32_t nMilliseconds) override;

    // ---- What the Direct3D 8 window does differently; the defaults are Direct3D 9's.

    // 9 or 8: the version named in the creation log.
    virtual int apiVersion() const { return 9; }
    // Makes _lpD3D; false when the interface cannot be made.
    virtual bool openDirect3D();
    // Makes _lpDevice from _presentParams for the window.
    virtual platform::d3d9::Result createDeviceObject(SDL_Window* lpWindow, uint32_t nFlags);
    // The swap effect and presentation interval for the current mode and frame-rate setting.
    virtual void applyPresentationMode();
    virtual platform::d3d9::Result resetDevice();
    virtual platform::d3d9::Result testDevice();
    // Frames per second the flip paces to; 0 or less: no pacing.
    virtual int pacingRate() const { return _nMaxFrameRate; }
    // Called by the flip after its message pump: what to do when a full-screen window is no
    // longer in front (Direct3D 9 leaves it to the device).
    virtual void leaveFullScreenBehind() {}
    // What a whole-view clear touches: the colour only for Direct3D 9.
    virtual uint32_t viewClearFlags() { return platform::d3d9::kClearTarget; }
    // After the present (bPresented: it succeeded): keeps the device from queueing frames
    // ahead in full screen. Direct3D 9 waits on an event query.
    virtual void waitForGpu(bool bPresented);
    // Drops the version's own objects at the end of cleanUp.
    virtual void releaseApiFronts() {}

    void cleanUp();
    void releaseDeviceObjects();
    void rebuildAfterReset(uint32_t nBlankColor);
    void endScene();

    // The pixel shaders' four device calls over this window's device.
    class ShaderDevice : public KPixelShaderDevice {
    public:
        explicit ShaderDevice(KWindowD3D9& window) : _window(window) {}
        int32_t createPixelShader(const uint32_t* lpTokens, ShaderHandle* lpShader) override;
        void releasePixelShader(ShaderHandle hShader) override;
        void setPixelShader(ShaderHandle hShader) override;
        void setPixelShaderConstant(int nRegister, const float* lpValues) override;

    private:
        KWindowD3D9& _window;
    };

    // Creation.
    bool failCreation(const char* szMessage);
    bool openWindow(int nBufferWidth, int nBufferHeight);
    void logAdapter();
    bool createDevice(int nDepthBits);
    bool probeDevice(uint32_t& nMemory);
    bool checkMinimumRequirements(uint32_t nMemory);
    void chooseFullScreenFormat();
    int chooseDepthFormat();
    void setRenderStates();
    void bindDeviceClients();

    // Presentation.
    void finishFrame();
    void drawBars();
    void drawFlatRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
    void recoverLostDevice();
    void waitWhileInactive();
    void beginNextFrame();
    void blankBuffers(uint32_t nColor);
    bool beginScene();
    platform::d3d9::Result setViewport(int x, int y, int nWidth, int nHeight);
    platform::d3d9::Result setDrawnViewport();
    platform::d3d9::Result setWholeBufferViewport();
    static void sleepMs(uint32_t nMilliseconds);

    // Mode switches.
    void setPresentParams(int nBufferWidth, int nBufferHeight);
    void waitForResettableDevice();
    bool resetWithRetries(platform::d3d9::Result& nLastResult);
    void fallBackToWindowed();
    void placeWindow();
    bool drawnAreaInside(const platform::d3d9::SurfaceDesc& desc) const;

    // View.
    void setDeviceTransform(platform::d3d9::TransformType type, const KMatrix& matrix);
    void setViewportKeepingScene(int x, int y, int nWidth, int nHeight);
    void restoreViewportAfterClip();
    KMatrix centring() const;

    bool _bDepthBuffer;
    // The presentation parameters used by creation, mode switches, the vertical-sync change
    // and the reset after device loss; the desktop's display format read at creation; and the
    // current 2D view matrix before the centring step.
    platform::d3d9::PresentParameters _presentParams{};
    platform::d3d9::Format _nDesktopFormat = platform::d3d9::Format::Unknown;
    KMatrix _viewMatrix{};
    int _nMinVideoMemory = 4194304;
    int _nRequirements = 0;
    platform::d3d9::Direct3D* _lpD3D = nullptr;
    platform::d3d9::Device* _lpDevice = nullptr;
    bool _bDeviceLost = false;
    bool _bInScene = false;
    int _nTargetWidth = 0, _nTargetHeight = 0;
    int _nRequestedDepth = -1;
    bool _bClipActive = false;
    float _fClipRect[4] = {};
    uint32_t _nClearColor = 0;
    int _nMaxTextureWidth = 0, _nMaxTextureHeight = 0;
    uint32_t _nTextureMemory = 0;
    bool _bNonSquareTextures = false;
    bool _bTextureFormat[kProbedFormatCount] = {};
    bool _bTargetFormat[kProbedFormatCount] = {};

    ShaderDevice _shaderDevice{*this};
    // A mode switch rebuilds the device (a flip called from its message pumps only pumps; a
    // flip called from inside a flip must not begin a second scene either).
    bool _bSwitchingMode = false;
};
