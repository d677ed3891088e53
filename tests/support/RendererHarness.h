#pragma once
// A game window of one renderer back-end on the headless stand-ins, made through the back-end
// factory: RendererHarness for tests that run the same drawing through every back-end and
// compare (no sleeps, the back buffer read back before the flip shows it), and RendererTest,
// the fixture of the suites of one back-end (a manual clock that the window's sleeps advance).
// A back-end joins the comparisons by adding its code to comparedRenderers() and its cases to
// RendererHarness.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/KEvent.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KWindow.h"
#include "platform/system/Clock.h"
#include "platform/window/Display.h"
#include "platform/window/Window.h"

namespace testsupport {

// A back buffer: ARGB words (alpha highest), row 0 at the top.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t argb(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
    bool empty() const { return pixels.empty(); }
};

// The back-ends the comparisons run through, the reference (Direct3D 9) first.
const std::vector<int>& comparedRenderers();
// "D3D9", "D3D8", "OpenGL": for test names.
std::string rendererName(int nRenderer);

class RendererHarness {
public:
    explicit RendererHarness(int nRenderer);
    ~RendererHarness();
    RendererHarness(const RendererHarness&) = delete;
    RendererHarness& operator=(const RendererHarness&) = delete;

    // Makes the window and creates it; false when creation fails.
    bool open(int nWidth = 1024, int nHeight = 768, bool bWindowed = true);
    // Deletes the window (and everything the stand-ins kept of it).
    void close();
    int renderer() const { return renderer_; }
    KWindow* window() const { return window_; }
    platform::window::Handle handle() const;
    Screen readBackBuffer();
    // Fills the whole back buffer with one ARGB colour, outside any view or picture.
    void clear(uint32_t nArgb);

private:
    int renderer_;
    KWindow* window_ = nullptr;
};

// Bytes R, G, B, A of a pixel, as decoded pictures hold them.
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a);
// A pixel that encodes its position: red x, green y (low bytes), blue their high nibbles.
uint32_t positionPixel(int x, int y);
// The same pixel as a back buffer reads it (ARGB, opaque).
uint32_t positionArgb(int x, int y);
std::vector<uint32_t> positionPicture(int nWidth, int nHeight);
// A picture of the current back-end made from pixels (bytes R, G, B, A), which must outlive it.
std::unique_ptr<KGraphic> arrayPicture(const std::vector<uint32_t>& pixels, int nWidth, int nHeight, bool bAlpha,
                                       bool bTiled = false, const KPictureTile* lpTiles = nullptr);

// The window stand-in's handle of a game window (kNoWindow for none).
platform::window::Handle windowHandle(KWindow* lpWindow);

// What every test's event callback saw, in order.
std::vector<KEvent>& events();
bool recordEvent(KEvent* lpEvent);  // records and accepts
std::vector<KEventType> eventTypes();

// The log's lines that start with szPrefix ("D3D9:", "OpenGL:"...) since the last clear.
std::vector<std::string> logLinesStartingWith(const char* szPrefix);

// Fills the whole back buffer of a back-end's window with one ARGB colour, outside any view
// or picture.
void clearBackBuffer(int nRenderer, KWindow* lpWindow, uint32_t nArgb);

// ---- Comparing back-ends

// A rectangle of the screen.
struct Area {
    int x, y, w, h;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
// The largest difference of one channel between two ARGB pixels.
int channelDistance(uint32_t a, uint32_t b);
// A back-end's window cleared to nClear, the scene drawn, and its back buffer read back; an
// empty screen (and a failure) when the window cannot be made.
Screen drawThrough(int nRenderer, uint32_t nClear, const std::function<void(KWindow*)>& drawScene);
// How a screen differs from the reference: pixels that differ outside the given areas, those
// inside them that differ by more than nTolerance in a channel, and those within it; the first
// ten bad pixels described.
struct ScreenDifference {
    int nOutside = 0, nBeyondTolerance = 0, nWithinTolerance = 0;
    std::string first;
};
ScreenDifference compareScreens(const Screen& reference, const Screen& screen, const std::vector<Area>& areas,
                                int nTolerance);

// ---- The fixture of one back-end's suites

// What the fixture does not depend on the window's class.
class RendererFixture : public ::testing::Test {
protected:
    // bManualClock: clock_ is installed for the test.
    RendererFixture(int nRenderer, bool bManualClock);

    // Fresh stand-ins (testAdapterConfig() as the Direct3D adapter), the window's sleeps
    // recorded in slept_ (advancing clock_), no presentation waits, no events, an empty log.
    void SetUp() override;
    // Resets the stand-ins, the simulated desktop, the adapter and the clock.
    void TearDown() override;

    // Makes the window object of the back-end (with a depth buffer when asked).
    KWindow* makeWindow(bool bDepthBuffer) const;
    // Creates the game window of 1024 by 768 on the simulated desktop when one is given (128 MB
    // of video memory measured); its presents never wait for a display rate.
    bool createGameWindow(KWindow* lpWindow, const char* szTitle, bool bWindowed,
                          std::optional<platform::window::DisplayMode> desktop, bool bAspectCorrection, int nDepth);

    int renderer_;
    bool bManualClock_;
    platform::clock::ManualClock clock_;
    std::vector<uint32_t> slept_;
};

// The fixture with the window of its back-end's class in window_ (deleted after the test).
template <class Window>
class RendererTest : public RendererFixture {
protected:
    RendererTest(int nRenderer, bool bManualClock) : RendererFixture(nRenderer, bManualClock) {}

    void TearDown() override {
        delete window_;
        window_ = nullptr;
        RendererFixture::TearDown();
    }

    // Makes the window object and creates the game window (see createGameWindow). The object
    // stays in window_ when the creation fails.
    bool openWindow(const char* szTitle, bool bWindowed = true,
                    std::optional<platform::window::DisplayMode> desktop = std::nullopt,
                    bool bAspectCorrection = false, int nDepth = 32, bool bDepthBuffer = false) {
        window_ = static_cast<Window*>(makeWindow(bDepthBuffer));
        return createGameWindow(window_, szTitle, bWindowed, desktop, bAspectCorrection, nDepth);
    }
    platform::window::Handle handle() const { return windowHandle(window_); }
    // Pumps the window's messages (input injected through the window stand-in).
    void pump() { window_->processMessages(); }

    Window* window_ = nullptr;
};

}  // namespace testsupport
