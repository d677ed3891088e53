/*
 * Every virtual of KWindow is overridden inline to do nothing or return a constant, so tests can
 * build a window with no display behind it. Nothing is stored, so calls can come in any order and
 * repeated questions get the same answers. The desktop, the game screen and the actual drawing
 * size all agree at 1024 by 768.
 */
#pragma once
// A game window on which every call does nothing and every question has a plain answer (the
// 1024 by 768 game screen, focus, no quit). Test fakes derive from it and override what they
// watch.
#include "engine/render/KWindow.h"

namespace testsupport {

class StubWindow : public KWindow {
public:
    double getFrameTime() override { return 0; }
    void resetFrameTiming() override {}
    void processMessages() override {}
    void setViewTransform(float, float, float, float, bool) override {}
    void flipBackBuffer(bool) override {}
    void setAspectCorrection(bool) override {}
    void setMinimumRequirements(int, int, bool) override {}
    int getDesktopWidth() override { return 1024; }
    int getDesktopHeight() override { return 768; }
    int getRefreshRate() override { return 60; }
    bool fitsOnDesktop(int, int) override { return true; }
    // Both report success without making anything, so a caller that checks them takes its success
    // path.
    bool createGameWindow(int, int, int, bool, const char*, const void*) override { return true; }
    bool toggleFullScreen(bool) override { return true; }
    void setTitle(const char*) override {}
    void setFade(float) override {}
    void reserved11(int) override {}
    void reserved12(int) override {}
    // Since setQuit and requestQuit are ignored, this stays false: a fake must override getQuit to
    // end a loop that waits for it.
    bool getQuit() override { return false; }
    void setQuit(bool) override {}
    void requestQuit() override {}
    bool hasFocus() override { return true; }
    // A null handle, as there is no native window.
    KWindowHandle getWindowHandle() override { return nullptr; }
    bool isHardwareAccelerated() override { return true; }
    bool isDesktopWidescreen() override { return false; }
    void minimize() override {}
    void restore() override {}
    int getGameWidth() override { return 1024; }
    int getGameHeight() override { return 768; }
    int getActualWidth() override { return 1024; }
    int getActualHeight() override { return 768; }
    int getColorDepth() override { return 32; }
    // Zero video and texture memory are reported.
    int getVideoMemory() override { return 0; }
    int getFreeTextureMemory() override { return 0; }
    // An empty string is written only when the buffer has room; with nSize of 0 or less the buffer
    // is left untouched.
    void getAdapterName(char* lpBuffer, int nSize) override {
        if (nSize > 0) lpBuffer[0] = 0;
    }
    // False leaves both out parameters unwritten, so callers keep whatever values they had.
    bool getMaxTextureSize(int*, int*) override { return false; }
    bool supportsNonSquareTextures() override { return true; }
    void reserved32(int) override {}
    void setMaxFrameRate(int) override {}
    void setClearColor(float, float, float, float) override {}
    void resetViewTransform() override {}
    void setViewMatrix(const float*) override {}
    void setClipRect(bool, float, float, float, float) override {}
    void begin3D(bool, bool, int) override {}
    void setTransform3D(int, const float*) override {}
    void setAmbientLight(float, float, float, float) override {}
    void setLight(int, const KLight*) override {}
    void setMaterialColor(float, float, float, float) override {}
    void end3D() override {}
    void setMessageHook(KMessageHook) override {}
    void setEventCallback(KEventHandler) override {}
    void showBuiltInCursor(bool) override {}
    bool isMouseOverGame() override { return true; }
    // No file is written and the call reports failure.
    bool saveBackBuffer(const char*, int, int, int) override { return false; }
    void setPixelShader(KPixelShader*) override {}
    void setPixelShaderConstant(int, const float*) override {}
    // The setter below is ignored, so touch emulation always reads as off.
    bool getTouchEmulation() override { return false; }
    void setTouchEmulation(bool) override {}
    void suspendFullScreen() override {}
};

}  // namespace testsupport
