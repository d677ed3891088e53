// A termination request from outside becomes the close of every window, once, whenever in
// the start it comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <vector>

#include "platform/window/QuitSignals.h"
#include "tests/platform_window/WindowFixture.h"

namespace quit_signal_test {

using windowtest::WindowFixture;
namespace pw = platform::window;

class QuitSignal : public WindowFixture {
protected:
    void TearDown() override {
        signal(SIGTERM, SIG_DFL);
        WindowFixture::TearDown();
    }
    long closes() const {
        const std::vector<uint32_t> ids = messageIds();
        return std::count(ids.begin(), ids.end(), pw::kMsgClose);
    }
};

// The program asks for the signals before it makes its window; a request that comes
// meanwhile (pumps included, as a box before the window pumps) is the new window's close.
TEST_F(QuitSignal, ASignalBeforeTheWindowClosesTheWindowWhenItComes) {
    ASSERT_TRUE(pw::destroyWindow(window_));
    pump();
    records_.clear();
    ASSERT_TRUE(pw::closeWindowsOnQuitSignals());
    std::raise(SIGTERM);
    pump();
    window_ = makeWindow(false);
    ASSERT_NE(window_, pw::kNoWindow);
    pump();
    EXPECT_EQ(closes(), 1);
    pump();
    EXPECT_EQ(closes(), 1) << "one request, one close";
}

}  // namespace quit_signal_test
