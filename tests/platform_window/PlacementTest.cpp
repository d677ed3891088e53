// The window-fits rule: the whole window, frame included, lies in the desktop's work area;
// the client keeps its shape and is scaled down only where it would not fit.
#include <gtest/gtest.h>

#include "platform/window/Placement.h"

namespace placement_test {

namespace pw = platform::window;

TEST(WindowPlacement, TheWholeWindowFitsTheWorkArea) {
    const pw::FrameSize frame{4, 30, 4, 4};
    const struct {
        const char* what;
        pw::Rect workArea;
        pw::Size size;
        pw::Point client;
    } cases[] = {
        // Room to spare: the game's own size, centred.
        {"a large desktop", {0, 0, 1920, 1080}, {1024, 768}, {448, 169}},
        // 1280 by 800 less a 30-pixel panel: the title bar would push the bottom off; the
        // window shrinks to the height left, keeping 4:3.
        {"1280x800 with a panel", {0, 30, 1280, 800}, {981, 736}, {149, 60}},
        {"1280x800, no panel", {0, 0, 1280, 800}, {1021, 766}, {129, 30}},
        // Exactly the room needed: no scaling.
        {"just enough", {0, 0, 1032, 802}, {1024, 768}, {4, 30}},
        // A narrow work area: the width decides.
        {"narrow", {100, 0, 900, 1000}, {792, 594}, {104, 216}},
    };
    for (const auto& c : cases) {
        const pw::Placement p = pw::fitInWorkArea({1024, 768}, c.workArea, frame);
        EXPECT_EQ(p.size, c.size) << c.what;
        EXPECT_EQ(p.client, c.client) << c.what;
        // Frame and client inside the work area, the shape kept within a pixel.
        EXPECT_GE(p.client.x - frame.left, c.workArea.left) << c.what;
        EXPECT_GE(p.client.y - frame.top, c.workArea.top) << c.what;
        EXPECT_LE(p.client.x + p.size.width + frame.right, c.workArea.right) << c.what;
        EXPECT_LE(p.client.y + p.size.height + frame.bottom, c.workArea.bottom) << c.what;
        EXPECT_NEAR(double(p.size.width) / p.size.height, 4.0 / 3.0, 0.01) << c.what;
    }
}

// The frame a window manager reports replaces the assumed one (the window is fitted again
// once it is reported): a thin frame leaves the game its own size where the assumed frame
// would have shrunk it, a thick title bar shrinks it further than the assumed frame did.
TEST(WindowPlacement, TheReportedFrameDecidesTheFit) {
    const struct {
        const char* what;
        pw::Rect workArea;
        pw::FrameSize frame;
        pw::Size size;
        pw::Point client;
    } cases[] = {
        {"a 20-pixel title bar on 1280x800", {0, 0, 1280, 800}, {1, 20, 1, 1}, {1024, 768}, {128, 25}},
        {"a 50-pixel title bar, 40 pixels of panel", {0, 0, 1280, 760}, {1, 50, 1, 1}, {945, 709}, {167, 50}},
    };
    for (const auto& c : cases) {
        const pw::Placement p = pw::fitInWorkArea({1024, 768}, c.workArea, c.frame);
        EXPECT_EQ(p.size, c.size) << c.what;
        EXPECT_EQ(p.client, c.client) << c.what;
        EXPECT_LE(p.client.y + p.size.height + c.frame.bottom, c.workArea.bottom) << c.what;
    }
}

TEST(WindowPlacement, AnEmptyWorkAreaChangesNothing) {
    const pw::Placement p = pw::fitInWorkArea({1024, 768}, {}, {});
    EXPECT_EQ(p.size, (pw::Size{1024, 768}));
}

}  // namespace placement_test
