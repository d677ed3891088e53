// Full screen with the 4:3 correction on simulated desktops: the log, the bars drawn by the
// flip, the last game column and row, the cursor clip and the mouse transform; and the
// switches between full screen and a window.
#include "engine/render/KInputState.h"
#include "platform/wgl/DisplaySettings.h"
#include "platform/window/Input.h"
#include "platform/window/TestHooks.h"
#include "platform/window/Window.h"
#include "tests/opengl/OpenGLFixture.h"
#include "tests/support/TestSupport.h"

namespace opengltest {
namespace full_screen_test {

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;

class FullScreenTest : public OpenGLTest {
protected:
    // The game area red with its last column green and its last row blue, shown by a flip.
    wgl::testing::Image drawAndFlip() {
        clearTo(kWhite);  // whatever the bars do not cover stays white
        auto p = picture();
        p->fillRect(0, 0, 1024, 768, 1, 0, 0, 1);
        p->fillRect(1023, 0, 1024, 767, 0, 1, 0, 1);
        p->fillRect(0, 767, 1024, 768, 0, 0, 1, 1);
        window_->flipBackBuffer(false);
        return readBack();
    }
    // The mouse in game coordinates with the pointer at a client (back-buffer) position.
    std::pair<int, int> gameMouseAt(int x, int y) {
        pw::setCursorPosition(handle(), {x, y});
        return {KInputState::mouseX(), KInputState::mouseY()};
    }
};

TEST_F(FullScreenTest, AWidescreenDesktopGetsBarsLeftAndRight) {
    ASSERT_TRUE(create(false, pw::DisplayMode{1920, 1080, 60}));
    EXPECT_TRUE(testsupport::logHas("OpenGL: desktop dimensions are 1920x1080: widescreen"));
    EXPECT_TRUE(testsupport::logHas("OpenGL: enabling 4:3 aspect correction, actual game window resized to 1440x1080"));
    EXPECT_TRUE(testsupport::logHas("OpenGL: switched to fullscreen mode, 1920x1080x32"));
    EXPECT_TRUE(window_->isDesktopWidescreen());
    EXPECT_EQ(window_->getActualWidth(), 1440);
    EXPECT_EQ(window_->getActualHeight(), 1080);
    EXPECT_EQ(pw::backBufferSize(handle()), (pw::Size{1920, 1080}));
    ASSERT_TRUE(wgl::fullScreenMode().has_value());
    EXPECT_EQ(wgl::fullScreenMode()->width, 1920);

    const wgl::testing::Image screen = drawAndFlip();
    ASSERT_EQ(screen.width, 1920);
    ASSERT_EQ(screen.height, 1080);
    for (int y : {0, 540, 1079}) {
        EXPECT_EQ(screen.argb(0, y), kBlack) << y;
        EXPECT_EQ(screen.argb(239, y), kBlack) << y;
        EXPECT_EQ(screen.argb(1680, y), kBlack) << y;
        EXPECT_EQ(screen.argb(1919, y), kBlack) << y;
    }
    EXPECT_EQ(screen.argb(240, 500), kRed);
    EXPECT_EQ(screen.argb(1678, 500), kRed);
    EXPECT_EQ(screen.argb(1679, 500), kGreen);  // the game's last column is drawn, not blackened
    EXPECT_EQ(screen.argb(800, 1079), kBlue);   // and its last row

    // The cursor stays in the drawn area, and the pointer maps onto the game.
    EXPECT_EQ(pw::cursorClip(), (std::optional<pw::Rect>{pw::Rect{240, 0, 1680, 1080}}));
    EXPECT_EQ(gameMouseAt(240, 0), (std::pair{0, 0}));
    EXPECT_EQ(gameMouseAt(1679, 1079), (std::pair{1023, 767}));
    EXPECT_EQ(gameMouseAt(960, 540), (std::pair{512, 384}));
}

TEST_F(FullScreenTest, ANarrowDesktopGetsBarsAboveAndBelow) {
    ASSERT_TRUE(create(false, pw::DisplayMode{1280, 1024, 60}));
    EXPECT_TRUE(testsupport::logHas("OpenGL: desktop dimensions are 1280x1024: narrow"));
    EXPECT_FALSE(window_->isDesktopWidescreen());
    EXPECT_EQ(window_->getActualWidth(), 1280);
    EXPECT_EQ(window_->getActualHeight(), 960);

    const wgl::testing::Image screen = drawAndFlip();
    for (int x : {0, 640, 1279}) {
        EXPECT_EQ(screen.argb(x, 0), kBlack) << x;
        EXPECT_EQ(screen.argb(x, 31), kBlack) << x;
        EXPECT_EQ(screen.argb(x, 992), kBlack) << x;
        EXPECT_EQ(screen.argb(x, 1023), kBlack) << x;
    }
    EXPECT_EQ(screen.argb(600, 32), kRed);
    EXPECT_EQ(screen.argb(600, 991), kBlue);
    EXPECT_EQ(screen.argb(1279, 500), kGreen);
    EXPECT_EQ(gameMouseAt(0, 32), (std::pair{0, 0}));
    EXPECT_EQ(gameMouseAt(1279, 991), (std::pair{1023, 767}));
}

// A desktop of the game's own shape counts as widescreen with bars of no width: the game is
// scaled to the whole desktop and only the seams beyond its edges are drawn.
TEST_F(FullScreenTest, ADesktopOfTheGamesShapeHasBarsOfNoWidth) {
    ASSERT_TRUE(create(false, pw::DisplayMode{1600, 1200, 60}));
    EXPECT_TRUE(testsupport::logHas("OpenGL: desktop dimensions are 1600x1200: widescreen"));
    EXPECT_TRUE(window_->isDesktopWidescreen());
    EXPECT_EQ(window_->getActualWidth(), 1600);
    const wgl::testing::Image screen = drawAndFlip();
    EXPECT_EQ(screen.argb(0, 0), kRed);
    EXPECT_EQ(screen.argb(1599, 100), kGreen);
    EXPECT_EQ(screen.argb(100, 1199), kBlue);
}

TEST_F(FullScreenTest, OtherShapesAndNoCorrectionKeepTheGameSize) {
    struct Case {
        pw::DisplayMode desktop;
        bool bCorrection;
        const char* szLine;
    };
    const Case cases[] = {
        {{2560, 1080, 60}, true, "OpenGL: desktop dimensions are 2560x1080: 4:3 screen"},
        {{1000, 1200, 60}, true, "OpenGL: desktop dimensions are 1000x1200: 4:3 screen"},
        {{1920, 1080, 60}, false, "OpenGL: actual game window: 1024 x 768"},
    };
    for (const Case& c : cases) {
        delete window_;
        window_ = nullptr;
        testsupport::clearLog();
        ASSERT_TRUE(create(false, c.desktop, c.bCorrection));
        EXPECT_TRUE(testsupport::logHas(c.szLine)) << c.szLine;
        EXPECT_EQ(window_->getActualWidth(), 1024);
        EXPECT_EQ(pw::backBufferSize(handle()), (pw::Size{1024, 768})) << c.szLine;
        EXPECT_EQ(pw::cursorClip(), (std::optional<pw::Rect>{pw::Rect{0, 0, 1024, 768}}));
        const wgl::testing::Image screen = drawAndFlip();
        EXPECT_EQ(screen.argb(1023, 0), kGreen);
    }
}

TEST_F(FullScreenTest, SwitchingToFullScreenAndBack) {
    ASSERT_TRUE(create(true, pw::DisplayMode{1920, 1080, 60}));
    const std::vector<uint32_t> pixels = positionPicture(32, 32);
    auto p = pictureFrom(pixels, 32, 32, false);
    testsupport::clearLog();
    EXPECT_TRUE(window_->toggleFullScreen(true));
    EXPECT_TRUE(testsupport::logHas("OpenGL: toggling display mode to fullscreen"));
    EXPECT_TRUE(testsupport::logHas("OpenGL: toggled to fullscreen mode, 1920x1080x32"));
    EXPECT_TRUE(pw::isFullScreen(handle()));
    EXPECT_EQ(readBack().width, 1920);
    // Pictures survive the switch and draw into the drawn area.
    p->drawRegion(0, 0, 32, 32, 0, 0, false, false);
    p->drawRegion(0, 0, 32, 32, 1024 - 32, 768 - 32, false, false);
    window_->flipBackBuffer(false);
    wgl::testing::Image screen = readBack();
    EXPECT_EQ(screen.argb(1679, 1079), positionArgb(31, 31));
    EXPECT_EQ(screen.argb(240, 0), positionArgb(0, 0));
    EXPECT_EQ(screen.argb(241, 1), positionArgb(1, 1));  // pixel centres map to game pixels

    testsupport::clearLog();
    EXPECT_TRUE(window_->toggleFullScreen(true));
    EXPECT_TRUE(glLog().empty());
    EXPECT_TRUE(window_->toggleFullScreen(false));
    EXPECT_TRUE(testsupport::logHas("OpenGL: toggling to windowed mode"));
    EXPECT_FALSE(pw::isFullScreen(handle()));
    EXPECT_FALSE(wgl::fullScreenMode().has_value());
    EXPECT_EQ(window_->getActualWidth(), 1024);
    EXPECT_EQ(pw::cursorClip(), std::nullopt);
    clearTo(kBlack);
    p->drawRegion(0, 0, 32, 32, 5, 6, false, false);
    EXPECT_EQ(mismatches(readBack(), 5, 6, 32, 32), 0);
}

TEST_F(FullScreenTest, ASuspendedFullScreenComesBackWithTheNextFlip) {
    ASSERT_TRUE(create(false, pw::DisplayMode{1920, 1080, 60}));
    window_->suspendFullScreen();
    EXPECT_FALSE(pw::isFullScreen(handle()));
    window_->flipBackBuffer(false);
    EXPECT_TRUE(pw::isFullScreen(handle()));
    EXPECT_EQ(window_->getActualWidth(), 1440);
    window_->flipBackBuffer(false);
    EXPECT_TRUE(pw::isFullScreen(handle()));

    testsupport::clearLog();
    delete window_;
    window_ = nullptr;
    EXPECT_EQ(glLog(), (std::vector<std::string>{"OpenGL: switched back to windowed mode", "OpenGL: cleaned up"}));
    EXPECT_FALSE(wgl::fullScreenMode().has_value());
}

}  // namespace full_screen_test
}  // namespace opengltest
