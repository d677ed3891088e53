#pragma once
#include <cstdint>
#include <string>

#include "engine/render/KWindow.h"
#include "platform/window/Window.h"

class KImageBuffer;

// What the game windows of every back-end share: the window handle, title and sizes, the
// quit, fade, cursor and touch flags, the event callback and message hook, the frame pacing
// and the frame-time history, and the saving of the back buffer to a file. Each back-end adds
// its device or context, its creation, its mode switches, its flip and its view. Main thread
// only.
class KWindowBase : public KWindow {
public:
    void setAspectCorrection(bool bEnable) override;
    int getDesktopWidth() override;
    int getDesktopHeight() override;
    int getRefreshRate() override;
    bool fitsOnDesktop(int nWidth, int nHeight) override;
    void setTitle(const char* szTitle) override;
    void setFade(float fFade) override;
    void reserved11(int nUnused) override;
    void reserved12(int nUnused) override;
    bool getQuit() override;
    void setQuit(bool bQuit) override;
    void requestQuit() override;
    bool hasFocus() override;
    KWindowHandle getWindowHandle() override;
    bool isDesktopWidescreen() override;
    void minimize() override;
    void restore() override;
    int getGameWidth() override;
    int getGameHeight() override;
    int getActualWidth() override;
    int getActualHeight() override;
    int getColorDepth() override;
    void getAdapterName(char* lpBuffer, int nSize) override;
    void reserved32(int nUnused) override;
    void resetFrameTiming() override;
    double getFrameTime() override;

    void processMessages() override;
    void setMessageHook(KMessageHook lpHook) override;
    void setEventCallback(KEventHandler lpCallback) override;
    void showBuiltInCursor(bool bShow) override;
    bool isMouseOverGame() override;
    bool saveBackBuffer(const char* szFileName, int nFormat, int nWidth, int nHeight) override;
    bool getTouchEmulation() override;
    void setTouchEmulation(bool bOn) override;
    void suspendFullScreen() override;

protected:
    // ---- What each back-end supplies.

    // "D3D9", "D3D8", "OpenGL": the start of this window's log lines.
    virtual const char* logPrefix() const = 0;
    // The drawn area of the back buffer as an image of nWidth by nHeight (bytes R, G, B, A).
    virtual bool captureBackBuffer(int nWidth, int nHeight, KImageBuffer* lpImage) = 0;
    // The frame pacing's sleep (tests replace it).
    virtual void pauseMs(uint32_t nMilliseconds) = 0;
    // False for a window whose lines stay out of the log (a hidden probing window).
    virtual bool logsLines() const { return true; }

    // ---- The window procedure every back-end registers: a message goes to the window stored
    // with its handle (as a KWindowBase pointer), and KWindowEvents turns it into KEvent records.
    static intptr_t windowProc(platform::window::Handle hWnd, uint32_t nMessage, uintptr_t wParam,
                               intptr_t lParam);

    // ---- Shared steps of creation and mode switches.

    // "<prefix>: " and the formatted text as one log line, unless this window keeps out of
    // the log.
    void logLine(const char* szFormat, ...) __attribute__((format(printf, 2, 3)));
    // The platform layer cannot log: its last error goes to the log beside our own line.
    void logPlatformError();

    // The sizes and flags every creation starts from: game and actual size nWidth by
    // nHeight, no offset, no aspect correction, full screen unless bWindowed, no pending
    // switch; the title kept.
    void beginCreation(int nWidth, int nHeight, bool bWindowed, const char* szTitle);
    // The game's window class name (ASCII) as the window stand-in takes it.
    static std::string windowClassName();
    // Registers szName with the shared window procedure, replacing an earlier registration;
    // unregisterWindowClass undoes it when this window registered it.
    bool registerWindowClass(const std::string& szName);
    void unregisterWindowClass(const std::string& szName);
    // Windows have no frame here: a window of the actual size centred on the primary screen,
    // or the whole desktop in full screen. Its messages reach this window when bOwnMessages.
    bool openPlatformWindow(const std::string& szClassName, bool bOwnMessages);
    // The actual size, offset and scale for a full-screen back buffer of *lpWidth by
    // *lpHeight on the desktop: with aspect correction on a desktop of another shape the
    // game is scaled to fit with bars, and the back buffer becomes the desktop's size.
    void fitToDesktop(int nDesktopWidth, int nDesktopHeight, int* lpWidth, int* lpHeight);
    // The game drawn one to one: actual size the game's, no offset, no bars.
    void noAspectCorrection();
    // In full screen the cursor is kept inside the game. True when it was clipped to the
    // drawn area, whose offset and scale then become the mouse transform.
    bool clipCursorToGame();
    // The platform window follows a mode switch: a centred window of the game's size, or
    // the whole desktop, each showing a back buffer of nBufferWidth by nBufferHeight.
    void showWindowed(int nBufferWidth, int nBufferHeight);
    void showFullScreen(int nBufferWidth, int nBufferHeight);
    // Pointer positions map into the drawn area (its offset and scale) when bDrawnArea, else
    // one to one. True when the mapping changed.
    bool mapPointer(bool bDrawnArea);
    // After a switch, a pointer left over the frame hides the system cursor again when the
    // game hides it.
    void settlePointerOverFrame();
    // What every window releases before its device or context: the text batch shared by
    // all fonts, and the input state's hold on this window.
    void releaseSharedClients();

    // ---- Shared steps of the flip.

    // Counts a flip in progress for as long as it runs.
    class FlipGuard {
    public:
        explicit FlipGuard(int& nDepth) : _nDepth(nDepth) { ++_nDepth; }
        ~FlipGuard() { --_nDepth; }
        FlipGuard(const FlipGuard&) = delete;
        FlipGuard& operator=(const FlipGuard&) = delete;

    private:
        int& _nDepth;
    };

    // Holds the frame until its share of the period at nRate frames a second has passed; the
    // period's fraction is carried over, and a frame that ran long is paid back by the
    // following ones running without a wait. nNow is read again after each sleep.
    void paceFrame(uint32_t& nNow, int nRate);
    // The time since the last flip (0 .. 2000 ms, 0 for the first) enters the history of 8,
    // whose mean over the frames since the last reset is the frame time.
    void recordFrameTime(uint32_t nNow);

    platform::window::Handle _hWnd = platform::window::kNoWindow;
    bool _bClassRegistered = false;
    bool _bAspectCorrection = false;
    int _nMinTextureSize = 512;
    int _nGameWidth = 0, _nGameHeight = 0;
    int _nActualWidth = 0, _nActualHeight = 0;
    int _nOffsetX = 0, _nOffsetY = 0;
    int _nViewWidth = 0, _nViewHeight = 0;
    int _nColorDepth = -1;
    int _nRefreshRate = 60;
    bool _bDesktopWidescreen = false;
    // Full screen on a desktop of another shape: the game is drawn scaled by _fAspectScale,
    // with bars.
    bool _bAspectBars = false;
    float _fAspectScale = 1.0f;
    bool _bFullScreen = false;
    bool _bRestoreFullScreen = false;
    bool _bSkipNextWait = false;
    int _nMaxFrameRate = 0;
    int64_t _nLastFrameMs = -1;  // a clock reading (32-bit milliseconds), or -1 for none
    float _fPacingRemainder = 0.0f;
    double _fFrameTimes[8] = {};
    int _nFrameTimeCount = 0;
    double _fMeanFrameTime = 0.0;
    bool _bRenderingToTarget = false;
    bool _bQuit = false;
    float _fFade = 1.0f;
    KMessageHook _lpMessageHook = nullptr;
    KEventHandler _lpEventCallback = nullptr;
    char _szTitle[256] = {};
    char _szAdapterName[256] = {};
    bool _bBuiltInCursor = false;
    bool _bPointerOverFrame = false;
    KPixelShader* _lpPixelShader = nullptr;
    bool _bTouchEmulation = false;
    // A flip runs (a flip called from the window procedure inside it only pumps messages).
    int _nFlipDepth = 0;

private:
    intptr_t handleMessage(platform::window::Handle hWnd, uint32_t nMessage, uintptr_t wParam, intptr_t lParam);
};
