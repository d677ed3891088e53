/*
 * Injected mouse input becomes window messages: presses and releases, double clicks decided by
 * time, distance and button, the context-menu request, and wheel and move messages carrying held
 * buttons and keys. Messages queue at injection and land in records_ only when pump runs, and
 * clock_ drives the double-click timing. A second fixture makes a full-screen window over a
 * simulated 1920×1080 desktop with a 1024×768 back buffer. It checks the letterboxed present area
 * and the mapping of pointer, warp and clip between window pixels and back-buffer coordinates,
 * including when the window's size arrives late.
 */
#include "platform/window/Display.h"
#include "platform/window/VirtualKeys.h"
#include "tests/platform_window/WindowFixture.h"

namespace windowtest {
namespace {

using hooks::MouseButton;
using MouseTest = WindowFixture;

TEST_F(MouseTest, LeftDoubleClickComesAsDoubleClickMessage) {
    click(MouseButton::left, {100, 50});
    clock_.advanceMs(300);
    // 300 ms after the first click and one pixel away on each axis, this press pairs with it as a
    // double click.
    hooks::injectMouseButton(window_, MouseButton::left, true, {101, 49});
    EXPECT_TRUE(pw::isKeyDown(pw::vk::kLeftButton));
    hooks::injectMouseButton(window_, MouseButton::left, false, {101, 49});
    EXPECT_FALSE(pw::isKeyDown(pw::vk::kLeftButton));
    pump();
    ASSERT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgLeftButtonDown, pw::kMsgLeftButtonUp,
                                                   pw::kMsgLeftButtonDoubleClick, pw::kMsgLeftButtonUp}));
    EXPECT_EQ(records_[0].lParam, pw::packPoint(100, 50));
    EXPECT_EQ(records_[0].wParam, uintptr_t(pw::kMouseFlagLeft));
    EXPECT_EQ(records_[1].wParam, 0u);
    EXPECT_EQ(pw::pointX(records_[2].lParam), 101);
    EXPECT_EQ(pw::pointY(records_[2].lParam), 49);
    EXPECT_EQ(records_[2].wParam, uintptr_t(pw::kMouseFlagLeft));

    // A third press starts a new click.
    records_.clear();
    // The press that completed a double click cannot pair again, so a third press is a plain
    // button-down.
    clock_.advanceMs(100);
    click(MouseButton::left, {101, 49});
    pump();
    EXPECT_EQ(records_[0].message, pw::kMsgLeftButtonDown);
}

struct SecondPress {
    const char* what;
    MouseButton button;
    double afterMs;
    pw::Point at;
    uint32_t expected;
};

TEST_F(MouseTest, SecondPressIsDoubleClickOnlySoonCloseAndSameButton) {
    // The window is strictly under 500 ms: 499 pairs and 500 does not. Distance appears to be per
    // axis up to 2 pixels: (12, 8) pairs, while (13, 10), 3 off in x, does not.
    const SecondPress cases[] = {
        {"right button", MouseButton::right, 300, {10, 10}, pw::kMsgRightButtonDoubleClick},
        {"middle button", MouseButton::middle, 300, {10, 10}, pw::kMsgMiddleButtonDoubleClick},
        {"at the edge of the time", MouseButton::left, 499, {10, 10}, pw::kMsgLeftButtonDoubleClick},
        {"too late", MouseButton::left, 500, {10, 10}, pw::kMsgLeftButtonDown},
        {"much too late", MouseButton::left, 600, {10, 10}, pw::kMsgLeftButtonDown},
        {"2 pixels off", MouseButton::left, 100, {12, 8}, pw::kMsgLeftButtonDoubleClick},
        {"3 pixels off", MouseButton::left, 100, {13, 10}, pw::kMsgLeftButtonDown},
    };
    for (const SecondPress& c : cases) {
        SCOPED_TRACE(c.what);
        click(c.button, {10, 10});
        clock_.advanceMs(c.afterMs);
        hooks::injectMouseButton(window_, c.button, true, c.at);
        hooks::injectMouseButton(window_, c.button, false, c.at);
        // Advancing well past the window keeps this case's press from pairing with the next case's
        // first click.
        clock_.advanceMs(1000);
        records_.clear();
        pump();
        // The right-button cases add a context-menu request; dropping it leaves four messages,
        // with the second press at index 2.
        std::erase_if(records_, [](const pw::Message& m) { return m.message == pw::kMsgContextMenu; });
        ASSERT_EQ(records_.size(), 4u);
        EXPECT_EQ(records_[2].message, c.expected);
    }
}

TEST_F(MouseTest, OtherButtonInBetweenOrClassWithoutDoubleClicksGivesPresses) {
    click(MouseButton::left, {10, 10});
    click(MouseButton::right, {10, 10});
    click(MouseButton::left, {10, 10});
    pump();
    // The seven are left down and up, right down, up and its context menu, then left down and up.
    // The right click in between turns index 5 into a plain press.
    ASSERT_EQ(records_.size(), 7u);  // the right release also asks for the context menu
    EXPECT_EQ(records_[5].message, pw::kMsgLeftButtonDown);

    // This class is registered with 0 in its last field, and two quick clicks on its window give
    // two plain presses, not a double click.
    ASSERT_TRUE(pw::registerClass({"plain", recorder(), 0}));
    pw::WindowParams params;
    params.className = "plain";
    params.width = 64;
    params.height = 64;
    pw::Handle plain = pw::createWindow(params);
    ASSERT_NE(plain, pw::kNoWindow);
    records_.clear();
    for (int i = 0; i < 2; ++i) {
        hooks::injectMouseButton(plain, MouseButton::left, true, {5, 5});
        hooks::injectMouseButton(plain, MouseButton::left, false, {5, 5});
    }
    pump();
    EXPECT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgLeftButtonDown, pw::kMsgLeftButtonUp,
                                                   pw::kMsgLeftButtonDown, pw::kMsgLeftButtonUp}));
}

TEST_F(MouseTest, RightReleaseAsksForTheContextMenu) {
    click(MouseButton::right, {30, 40});
    pump();
    ASSERT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgRightButtonDown, pw::kMsgRightButtonUp,
                                                   pw::kMsgContextMenu}));
    EXPECT_EQ(records_[2].wParam, uintptr_t(window_));
    EXPECT_EQ(records_[2].lParam, pw::packPoint(30, 40));
}

TEST_F(MouseTest, WheelCarriesItsDeltaInTheHighWord) {
    hooks::injectMouseMove(window_, {7, 9});
    hooks::injectWheel(window_, pw::kWheelNotch);
    hooks::injectMouseButton(window_, MouseButton::left, true, {7, 9});
    hooks::injectWheel(window_, -2 * pw::kWheelNotch);
    pump();
    ASSERT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgMouseMove, pw::kMsgMouseWheel,
                                                   pw::kMsgLeftButtonDown, pw::kMsgMouseWheel}));
    // The wheel's delta sits in the high word, one kWheelNotch reading 120 and two notches back
    // reading -240. The low word holds the held buttons, empty at the first wheel and left at the
    // second.
    EXPECT_EQ(pw::wheelDelta(records_[1].wParam), 120);
    EXPECT_EQ(pw::lowWord(records_[1].wParam), 0);
    EXPECT_EQ(records_[1].lParam, pw::packPoint(7, 9));
    EXPECT_EQ(pw::wheelDelta(records_[3].wParam), -240);
    EXPECT_EQ(pw::lowWord(records_[3].wParam), pw::kMouseFlagLeft);
}

TEST_F(MouseTest, MoveCarriesPositionAndHeldKeys) {
    hooks::injectKey(window_, hooks::usage::kLeftShift, true);
    // The coordinates are negative and past the window, and both survive packing: pointX gives
    // back -3, so the packed value keeps its sign.
    hooks::injectMouseMove(window_, {-3, 700});
    pump();
    ASSERT_EQ(records_.back().message, pw::kMsgMouseMove);
    EXPECT_EQ(records_.back().wParam, uintptr_t(pw::kMouseFlagShift));
    EXPECT_EQ(pw::pointX(records_.back().lParam), -3);
    EXPECT_EQ(pw::pointY(records_.back().lParam), 700);
    EXPECT_EQ(pw::cursorPosition(window_), (pw::Point{-3, 700}));
}

TEST_F(MouseTest, LeavingTheClientAreaIsANonClientMove) {
    hooks::injectMouseMove(window_, {639, 10});
    hooks::injectPointerLeave(window_);
    pump();
    ASSERT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgMouseMove, pw::kMsgNonClientMouseMove}));
    // The non-client move carries the last client position, since the leave itself brings none.
    EXPECT_EQ(records_[1].lParam, pw::packPoint(639, 10));
}

class FullScreenTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The back buffer is 1024×768 on a 1920×1080 desktop. The scale is 1080 / 768 = 1.40625,
        // so the picture is 1440 wide with 240-pixel bars on each side.
        hooks::setSimulatedDesktop(pw::DisplayMode{1920, 1080, 60});
        full_ = makeWindow(true);
        ASSERT_NE(full_, pw::kNoWindow) << pw::lastError();
        ASSERT_TRUE(pw::setBackBufferSize(full_, {1024, 768}));
        pump();
        // The setup's own messages are cleared so that each test counts only its own.
        records_.clear();
    }
    pw::Handle full_ = pw::kNoWindow;
};

TEST_F(FullScreenTest, BackBufferIsScaledToFitWithBars) {
    EXPECT_TRUE(pw::isFullScreen(full_));
    EXPECT_EQ(pw::windowPixelSize(full_), (pw::Size{1920, 1080}));
    EXPECT_EQ(pw::backBufferSize(full_), (pw::Size{1024, 768}));
    EXPECT_EQ(pw::presentArea(full_), (pw::Rect{240, 0, 1680, 1080}));
}

TEST_F(FullScreenTest, PointerComesBackInBackBufferCoordinates) {
    hooks::injectMouseMove(full_, {240, 0});
    hooks::injectMouseButton(full_, MouseButton::left, true, {1679, 1079});
    hooks::injectMouseMove(full_, {0, 0});  // over the left bar
    pump();
    ASSERT_EQ(records_.size(), 3u);
    // Window (240, 0) maps to 0, 0. For (1679, 1079): 1439 / 1.40625 = 1023.3 → 1023, and 1079 /
    // 1.40625 = 767.3 → 767. Over the bar, -240 / 1.40625 = -170.7 becomes -171, so the result
    // rounds down rather than toward zero.
    EXPECT_EQ(records_[0].lParam, pw::packPoint(0, 0));
    EXPECT_EQ(records_[1].lParam, pw::packPoint(1023, 767));
    EXPECT_EQ(pw::pointX(records_[2].lParam), -171);
    EXPECT_EQ(pw::cursorPosition(full_), (pw::Point{-171, 0}));
}

TEST_F(FullScreenTest, EveryBackBufferPixelSurvivesTheRoundTrip) {
    for (int x = 0; x < 1024; ++x) {
        pw::Point there = pw::clientToWindow(full_, {x, x % 768});
        ASSERT_EQ(pw::windowToClient(full_, there), (pw::Point{x, x % 768})) << x;
    }
    // Going the other way, 240 + 512 × 1.40625 = 960 and 384 × 1.40625 = 540.
    EXPECT_EQ(pw::clientToWindow(full_, {512, 384}), (pw::Point{960, 540}));
}

TEST_F(FullScreenTest, WarpAndClipWorkInBackBufferCoordinates) {
    ASSERT_TRUE(pw::setCursorPosition(full_, {512, 384}));
    EXPECT_EQ(pw::cursorPosition(full_), (pw::Point{512, 384}));
    ASSERT_TRUE(pw::clipCursor(full_, {0, 0, 1024, 768}));
    hooks::injectMouseMove(full_, {1919, 1079});
    EXPECT_EQ(pw::cursorPosition(full_), (pw::Point{1023, 767}));
}

// The window's real size may come after the picture, the pointer and the clip were placed
// (a window manager, or the stand-in on a bare X server, resizing it late): all of them
// follow it, whichever of the clip and the size comes first.
TEST_F(FullScreenTest, ASizeThatArrivesLateMovesThePicturePointerAndClip) {
    for (bool clipFirst : {true, false}) {
        SCOPED_TRACE(clipFirst ? "clip, then the size" : "the size, then the clip");
        // Each pass first restores the 1920×1080 size, and the previous clip is released, so both
        // orders start from the same state.
        hooks::setSimulatedDesktop(pw::DisplayMode{1920, 1080, 60});
        hooks::injectSizeChanged(full_);
        pump();
        pw::releaseCursorClip();
        if (clipFirst) {
            ASSERT_TRUE(pw::clipCursor(full_, {0, 0, 1024, 768}));
            EXPECT_EQ(hooks::pointerConfinement(full_), (pw::Rect{240, 0, 1680, 1080}));
        }
        hooks::setSimulatedDesktop(pw::DisplayMode{1280, 1024, 60});  // 5:4: bars above and below
        hooks::injectSizeChanged(full_);
        pump();
        if (!clipFirst) {
            ASSERT_TRUE(pw::clipCursor(full_, {0, 0, 1024, 768}));
        }
        // On 1280×1024 the scale is 1280 / 1024 = 1.25, so the picture is 960 tall with 32-pixel
        // bars above and below.
        EXPECT_EQ(pw::presentArea(full_), (pw::Rect{0, 32, 1280, 992}));
        EXPECT_EQ(hooks::pointerConfinement(full_), (pw::Rect{0, 32, 1280, 992}));
        records_.clear();
        hooks::injectMouseButton(full_, MouseButton::left, true, {0, 32});
        hooks::injectMouseButton(full_, MouseButton::left, false, {1279, 991});
        pump();
        ASSERT_EQ(records_.size(), 2u);
        EXPECT_EQ(records_[0].lParam, pw::packPoint(0, 0));
        EXPECT_EQ(records_[1].lParam, pw::packPoint(1023, 767));
    }
}

TEST_F(FullScreenTest, WindowedAgainMapsOneToOne) {
    ASSERT_TRUE(pw::setFullScreen(full_, false));
    // With the back-buffer size set to {0, 0}, the present area is the whole window and points map
    // unchanged.
    ASSERT_TRUE(pw::setBackBufferSize(full_, {0, 0}));
    EXPECT_FALSE(pw::isFullScreen(full_));
    pw::Size size = pw::windowPixelSize(full_);
    EXPECT_EQ(pw::presentArea(full_), (pw::Rect{0, 0, size.width, size.height}));
    EXPECT_EQ(pw::windowToClient(full_, {17, 23}), (pw::Point{17, 23}));
}

}  // namespace
}  // namespace windowtest
