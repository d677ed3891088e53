// A display lost at any moment of the start reaches the program as it does later, as the
// close of its windows: the stand-in's X handlers are the process's from the moment SDL's
// video starts, before SDL opens a display, and every display opened from then on is
// watched from its opening, so that Xlib never ends the process from inside a failing call.
#include <X11/Xlib.h>

#include <cstddef>
#include <cstring>

#include "platform/window/Display.h"
#include "tests/platform_window/WindowFixture.h"

// Xlib's call when a display's connection fails (its private header defines macros that
// other headers do not survive).
extern "C" int _XIOError(::Display*);

namespace windowtest {
namespace {

// A display without a server, all zeros: no locks, no exit handler of its own (Xlib's,
// which would end the process, is set by Xlib's opening, which this one stands for). Larger
// than Xlib's display record.
alignas(std::max_align_t) unsigned char g_serverless[16384];

_XDisplay* openServerless(const char*) {
    std::memset(g_serverless, 0, sizeof g_serverless);
    return reinterpret_cast<_XDisplay*>(g_serverless);
}

class DisplayLossTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        closeResult_ = 1;  // the engine keeps its window and ends by its own way out
    }

    void TearDown() override {
        hooks::openDisplaysWith(nullptr);
        WindowFixture::TearDown();
    }

    // The window's messages at the next pump.
    std::vector<uint32_t> nextPump() {
        records_.clear();
        pump();
        return messageIds();
    }
};

// SDL's video runs (the fixture's window is made): whatever opens a display from here on
// meets the stand-in's connection handler, which notes the loss and lets the program go on;
// the loss is each window's close at the next pump.
TEST_F(DisplayLossTest, TheConnectionHandlerIsTheStandInsOnceTheVideoRuns) {
    const XIOErrorHandler current = XSetIOErrorHandler(nullptr);
    const XIOErrorHandler xlibOwn = XSetIOErrorHandler(current);
    ASSERT_NE(current, xlibOwn) << "Xlib's own handler ends the process";
    ASSERT_EQ(nextPump(), std::vector<uint32_t>{});
    current(nullptr);
    EXPECT_EQ(nextPump(), std::vector<uint32_t>{pw::kMsgClose});
}

// A display opened after the video started (SDL opens its displays while it starts) has the
// stand-in's exit handler from its opening on: its connection lost in its very first
// request returns into the program, which closes its windows and goes on.
TEST_F(DisplayLossTest, ADisplayIsWatchedFromItsOpening) {
    hooks::openDisplaysWith(openServerless);
    ::Display* display = XOpenDisplay(nullptr);
    ASSERT_EQ(static_cast<void*>(display), static_cast<void*>(g_serverless))
        << "the stand-in does not see the displays opened";
    _XIOError(display);
    EXPECT_EQ(nextPump(), std::vector<uint32_t>{pw::kMsgClose});
    EXPECT_TRUE(pw::isWindowLost(pw::nativeHandle(window_)));
}

// A loss noted while no window exists (SDL starting, the window not made yet) waits for the
// first window: the pumps meanwhile do not drop it.
TEST_F(DisplayLossTest, ALossBeforeTheFirstWindowClosesItOnceMade) {
    ASSERT_TRUE(pw::destroyWindow(window_));
    hooks::simulateLostDisplay();
    EXPECT_EQ(nextPump(), std::vector<uint32_t>{});
    window_ = makeWindow(false);
    ASSERT_NE(window_, pw::kNoWindow);
    EXPECT_EQ(nextPump(), std::vector<uint32_t>{pw::kMsgClose});
    EXPECT_EQ(nextPump(), std::vector<uint32_t>{});
}

}  // namespace
}  // namespace windowtest
