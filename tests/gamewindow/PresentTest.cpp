// Frame presentation: frame time and pacing on a manual clock, the vertical-sync change, device
// loss at a flip, the bars and the fade veil, a flip re-entered from the window procedure,
// and the wait while another window is in front.
#include <cmath>
#include <thread>

#include "platform/d3d9/Surface.h"
#include "platform/window/MessagePump.h"
#include "platform/window/Messages.h"
#include "platform/window/TestHooks.h"
#include "tests/gamewindow/GameWindowFixture.h"
#include "tests/support/TestSupport.h"

namespace gamewindowtest {
namespace {

using PresentTest = GameWindowTest;

TEST_F(PresentTest, FrameTimeIsTheClampedMeanOfTheLastEightFrames) {
    ASSERT_TRUE(create());
    EXPECT_EQ(window_->getFrameTime(), 16.666666666666668);
    window_->flipBackBuffer(true);  // first frame: recorded as 0, so the default still shows
    EXPECT_EQ(window_->getFrameTime(), 16.666666666666668);

    struct Frame {
        double fMs;
        double fMean;
    };
    const Frame frames[] = {
        {20, 10.0},                            // (0 + 20) / 2
        {30, 50.0 / 3},                        // (0 + 20 + 30) / 3
        {5000, 2050.0 / 4},                    // counted as 2000
        {10, 2060.0 / 5}, {10, 2070.0 / 6}, {10, 2080.0 / 7}, {10, 2090.0 / 8},
        {10, 2100.0 / 8},                      // the first 0 drops out
        {10, 2090.0 / 8},                      // then the 20
    };
    for (const Frame& frame : frames) {
        clock_.advanceMs(frame.fMs);
        window_->flipBackBuffer(true);
        EXPECT_DOUBLE_EQ(window_->getFrameTime(), frame.fMean) << "after a frame of " << frame.fMs;
    }
    EXPECT_TRUE(slept_.empty());  // no pacing without a frame-rate limit

    window_->resetFrameTiming();
    EXPECT_EQ(window_->getFrameTime(), 16.666666666666668);
    clock_.advanceMs(40);
    window_->flipBackBuffer(true);
    EXPECT_EQ(window_->getFrameTime(), 16.666666666666668);
}

TEST_F(PresentTest, SixtyFramesASecondAlternateSixteenAndSeventeenMilliseconds) {
    ASSERT_TRUE(create());
    window_->setMaxFrameRate(60);
    window_->flipBackBuffer(true);  // after a timing reset: no pacing
    EXPECT_TRUE(slept_.empty());
    std::vector<uint64_t> frameMs;
    for (int i = 0; i < 6; ++i) {
        const uint64_t nStart = clock_.micros();
        window_->flipBackBuffer(true);  // the frame itself takes no time
        frameMs.push_back((clock_.micros() - nStart) / 1000);
    }
    EXPECT_EQ(frameMs, (std::vector<uint64_t>{16, 17, 16, 17, 17, 16}));
    for (uint32_t nMs : slept_) EXPECT_EQ(nMs, 1u);
    EXPECT_DOUBLE_EQ(window_->getFrameTime(), 99.0 / 7);  // with the first frame's 0

    // A long frame is paid back: the next frame does not wait.
    clock_.advanceMs(40);
    window_->flipBackBuffer(true);
    slept_.clear();
    window_->flipBackBuffer(true);
    EXPECT_TRUE(slept_.empty());
}

TEST_F(PresentTest, OnlyAChangeOfVerticalSyncResetsTheDevice) {
    ASSERT_TRUE(create());
    auto& recorder = device()->hooks().recorder();
    recorder.setEnabled(true);
    struct Step {
        int nFps;
        size_t nResets;
        d3d::PresentInterval interval;
    };
    const Step steps[] = {{30, 0, d3d::PresentInterval::One},
                          {-1, 1, d3d::PresentInterval::Immediate},
                          {-5, 0, d3d::PresentInterval::Immediate},
                          {0, 1, d3d::PresentInterval::One},
                          {0, 0, d3d::PresentInterval::One}};
    for (const Step& step : steps) {
        recorder.clear();
        window_->setMaxFrameRate(step.nFps);
        EXPECT_EQ(recorder.count("reset"), step.nResets) << step.nFps;
        EXPECT_EQ(window_->getPresentParams().presentationInterval, step.interval) << step.nFps;
        EXPECT_FALSE(window_->isDeviceLost()) << step.nFps;
    }
    fillGameRect(0, 0, 10, 10, kWhite);  // a scene is begun after the change
}

TEST_F(PresentTest, ADeviceThatCanBeResetIsResetAtTheFlip) {
    ASSERT_TRUE(create());
    auto drawPattern = [this] {
        fillGameRect(100, 100, 300, 200, 0xFFFF0000u);
        fillGameRect(500, 400, 520, 700, 0xFF00FF00u);
    };
    const int probes[][2] = {{100, 100}, {299, 199}, {300, 200}, {510, 500}, {0, 0}, {1023, 767}};
    drawPattern();
    std::vector<uint32_t> before;
    for (const auto& p : probes) before.push_back(pixel(p[0], p[1]));

    device()->hooks().setCooperativeLevel(d3d::kDeviceLost);
    window_->flipBackBuffer(true);
    EXPECT_TRUE(window_->isDeviceLost());  // merely lost: nothing presented, nothing begun
    EXPECT_FALSE(testsupport::logHas("D3D9: device lost, resetting"));

    device()->hooks().setCooperativeLevel(d3d::kDeviceNotReset);
    window_->flipBackBuffer(true);
    EXPECT_TRUE(testsupport::logHas("D3D9: device lost, resetting"));
    EXPECT_FALSE(window_->isDeviceLost());
    EXPECT_EQ(device()->testCooperativeLevel(), d3d::kOk);
    EXPECT_EQ(pixel(100, 100), kBlack);  // the reset blanked the buffers

    drawPattern();
    std::vector<uint32_t> after;
    for (const auto& p : probes) after.push_back(pixel(p[0], p[1]));
    EXPECT_EQ(after, before);
    EXPECT_EQ(after[0], 0xFFFF0000u);
}

// The display server gone, or the window destroyed by another program: nothing drawn reaches
// the window any more. The device is lost for good from the next message pump on: a clear (a
// game clears its window when it is put behind another), a draw or a present does nothing,
// and nothing brings it back. (The driver would size the window's framebuffer from an answer
// of the server that never comes: the clear of an inactive window took seconds and a gigabyte.)
TEST_F(PresentTest, AWindowWhoseDisplayIsGoneIsDrawnIntoNoMore) {
    ASSERT_TRUE(create());
    fillGameRect(100, 100, 300, 200, 0xFFFF0000u);
    EXPECT_EQ(device()->testCooperativeLevel(), d3d::kOk);

    pw::testing::simulateLostDisplay();
    window_->processMessages();
    EXPECT_TRUE(window_->getQuit());
    EXPECT_EQ(device()->testCooperativeLevel(), d3d::kDeviceLost);
    window_->setViewTransform(0, 0, 0, 1, true);
    clearTo(kWhite);
    fillGameRect(0, 0, 50, 50, 0xFF00FF00u);
    EXPECT_EQ(pixel(150, 150), 0xFFFF0000u);
    EXPECT_EQ(pixel(10, 10), kBlack);
    EXPECT_EQ(device()->present(), d3d::kDeviceLost);

    device()->hooks().setCooperativeLevel(d3d::kDeviceNotReset);
    window_->flipBackBuffer(false);
    EXPECT_TRUE(window_->isDeviceLost());
    EXPECT_FALSE(testsupport::logHas("D3D9: device lost, resetting"));
    EXPECT_EQ(device()->testCooperativeLevel(), d3d::kDeviceLost);
}

// Fills the whole back buffer, bars included, then gives the viewport back to the game.
void fillWholeBackBuffer(const KWindowD3D9& window, d3d::Device* lpDevice, uint32_t nArgb) {
    d3d::Viewport saved{};
    lpDevice->getViewport(&saved);
    const d3d::PresentParameters& params = window.getPresentParams();
    const d3d::Viewport whole{0, 0, params.backBufferWidth, params.backBufferHeight, 0, 1};
    lpDevice->setViewport(&whole);
    lpDevice->clear(0, nullptr, d3d::kClearTarget, nArgb, 1.0f, 0);
    lpDevice->setViewport(&saved);
}

TEST_F(PresentTest, TheFlipPaintsTheBarsBlack) {
    struct Case {
        pw::DisplayMode desktop;
        bool bBarsLeftAndRight;
        int nFirstGamePixel, nEndOfGame, nEndOfBuffer;
    };
    const Case cases[] = {{{1920, 1080, 60}, true, 240, 1680, 1920}, {{1280, 1024, 60}, false, 32, 992, 1024}};
    for (const Case& c : cases) {
        ASSERT_TRUE(create(false, c.desktop));
        fillWholeBackBuffer(*window_, device(), kWhite);
        window_->flipBackBuffer(true);
        const d3d::Image image = readBackBuffer();
        ASSERT_EQ(image.width, uint32_t(c.desktop.width));
        ASSERT_EQ(image.height, uint32_t(c.desktop.height));
        // Along the axis of the bars: black before the game, white in it, black after it.
        for (int nAcross : {0, 300, (c.bBarsLeftAndRight ? c.desktop.height : c.desktop.width) - 1}) {
            auto at = [&](int nAlong) {
                return c.bBarsLeftAndRight ? image.argb(uint32_t(nAlong), uint32_t(nAcross))
                                           : image.argb(uint32_t(nAcross), uint32_t(nAlong));
            };
            EXPECT_EQ(at(0), kBlack) << c.desktop.width;
            EXPECT_EQ(at(c.nFirstGamePixel - 1), kBlack) << c.desktop.width;
            EXPECT_EQ(at(c.nFirstGamePixel), kWhite) << c.desktop.width;
            EXPECT_EQ(at(c.nEndOfGame - 1), kWhite) << c.desktop.width;
            EXPECT_EQ(at(c.nEndOfGame), kBlack) << c.desktop.width;
            EXPECT_EQ(at(c.nEndOfBuffer - 1), kBlack) << c.desktop.width;
        }
        delete window_;
        window_ = nullptr;
    }
}

TEST_F(PresentTest, TheFadeVeilDarkensTheFrame) {
    ASSERT_TRUE(create());
    fillGameRect(0, 0, 1024, 768, kWhite);
    window_->setFade(0.25f);
    window_->flipBackBuffer(true);
    const uint32_t nVeiled = pixel(512, 384);
    EXPECT_NEAR(int(nVeiled & 0xFF), 64, 2);  // white x (1 - 0.75)
    EXPECT_EQ(nVeiled & 0xFF, (nVeiled >> 8) & 0xFF);

    window_->setFade(1.0f);
    fillGameRect(0, 0, 1024, 768, kWhite);
    window_->flipBackBuffer(true);
    EXPECT_EQ(pixel(512, 384), kWhite);
}

// A flip called from the event callback, as a picture waiting for the device does.
KWindowD3D9* g_lpReentered = nullptr;
bool g_bLoseDeviceFirst = false;

bool flipFromCallback(KEvent* lpEvent) {
    if (lpEvent->nType == K_EVENT_MOUSE_MOVE && g_lpReentered) {
        if (g_bLoseDeviceFirst) g_lpReentered->getDevice()->hooks().setCooperativeLevel(d3d::kDeviceNotReset);
        g_lpReentered->flipBackBuffer(true);
    }
    return true;
}

TEST_F(PresentTest, AFlipInsideAFlipBeginsNoSecondScene) {
    ASSERT_TRUE(create());
    g_lpReentered = window_;
    for (bool bLose : {false, true}) {
        g_bLoseDeviceFirst = bLose;
        window_->setEventCallback(flipFromCallback);
        auto& recorder = device()->hooks().recorder();
        recorder.setEnabled(true);
        recorder.clear();
        testsupport::clearLog();
        pw::testing::injectMouseMove(handle(), {10, 10});
        window_->flipBackBuffer(true);
        EXPECT_EQ(recorder.count("beginScene"), bLose ? 3u : 1u) << bLose;  // 2 blank the buffers after a reset
        EXPECT_EQ(testsupport::logHas("D3D9: device lost, resetting"), bLose);
        EXPECT_FALSE(window_->isDeviceLost());
        window_->setEventCallback(nullptr);
        fillGameRect(0, 0, 10, 10, kWhite);  // the outer flip's scene is open
        EXPECT_EQ(pixel(5, 5), kWhite);
        window_->flipBackBuffer(true);
    }
    g_lpReentered = nullptr;
}

TEST_F(PresentTest, AfterADeactivationTheNextFlipDoesNotWait) {
    ASSERT_TRUE(create());
    window_->setEventCallback(recordEvent);
    pw::testing::forceForeground(handle(), false);
    window_->flipBackBuffer(false);  // never waits
    pw::testing::injectFocus(handle(), false);
    window_->flipBackBuffer(true);  // the deactivation is pumped before the wait: no wait
    EXPECT_EQ(eventTypes(), (std::vector<KEventType>{K_EVENT_DEACTIVATED}));
}

// Posts a few messages from another thread while the flip under test runs. Each lands either
// in the flip's own message pump or in its wait; either way the message that changes the
// state (a close, the third user message) must let the flip return.
class Poster {
public:
    Poster(pw::Handle hWnd, uint32_t nMessage) : _thread([hWnd, nMessage] {
        for (int i = 0; i < 5; ++i) {
            pw::postMessage(hWnd, nMessage, 0, 0);
            std::this_thread::yield();
        }
    }) {}
    ~Poster() { _thread.join(); }

private:
    std::thread _thread;
};

TEST_F(PresentTest, AQuitRequestEndsTheWaitInTheBackground) {
    ASSERT_TRUE(create());
    pw::testing::forceForeground(handle(), false);
    {
        Poster poster(handle(), pw::kMsgClose);
        window_->flipBackBuffer(true);
    }
    EXPECT_TRUE(window_->getQuit());
    EXPECT_TRUE(pw::isWindow(handle()));  // closing only asks
}

constexpr uint32_t kUserMessage = 0x0400;
int g_nUserMessages = 0;

bool broughtForwardAfterThree(KWindowHandle hWnd, uint32_t nMessage, KWParam, KLParam) {
    if (nMessage == kUserMessage && ++g_nUserMessages == 3)
        pw::testing::forceForeground(static_cast<pw::Handle>(reinterpret_cast<uintptr_t>(hWnd)), true);
    return true;
}

TEST_F(PresentTest, TheWaitEndsWhenTheWindowComesToTheFront) {
    ASSERT_TRUE(create());
    g_nUserMessages = 0;
    window_->setMessageHook(broughtForwardAfterThree);
    pw::testing::forceForeground(handle(), false);
    {
        Poster poster(handle(), kUserMessage);
        window_->flipBackBuffer(true);
    }
    EXPECT_GE(g_nUserMessages, 3);
    EXPECT_FALSE(window_->getQuit());
}

}  // namespace
}  // namespace gamewindowtest
