// The frame cycle through code 0: device loss at a flip and through the foreground in full
// screen, with drawing again after; the frame pacing; the frame-time rules; bounded waits.
#include <memory>

#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "platform/d3d8/Device.h"
#include "platform/window/TestHooks.h"
#include "platform/window/Window.h"
#include "tests/d3d8/D3d8Fixture.h"
#include "tests/support/TestSupport.h"

namespace d3d8test {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;

using PresentTest = D3d8Test;

std::unique_ptr<KGraphic> positionPicture() {
    const std::vector<uint32_t> pixels = positionPixels(64, 48);
    std::unique_ptr<KGraphic> picture(createRendererGraphic());
    EXPECT_TRUE(picture->makePictureFromArray(pixels.data(), 64, 48, true, false, false, nullptr));
    return picture;
}

// The picture drawn at (100, 100) shows in full.
void expectPictureDrawn(D3d8Test& test, KGraphic& picture, const d3d::Image& screen) {
    (void)test;
    (void)picture;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{63, 47}, std::pair{17, 29}})
        EXPECT_EQ(screen.argb(uint32_t(100 + x), uint32_t(100 + y)), positionArgb(x, y)) << x << "," << y;
}

TEST_F(PresentTest, ADeviceLostAtAFlipIsResetAndDrawsAgain) {
    ASSERT_TRUE(create());
    auto picture = positionPicture();
    window_->flipBackBuffer(false);
    device()->hooks().setCooperativeLevel(d3d::kDeviceNotReset);
    testsupport::clearLog();
    window_->flipBackBuffer(false);
    EXPECT_TRUE(testsupport::logHas("D3D8: device lost, resetting"));
    EXPECT_FALSE(window_->isDeviceLost());
    clearTo(kBlack);
    picture->drawRegion(0, 0, 64, 48, 100, 100, false, false);
    expectPictureDrawn(*this, *picture, readBackBuffer());
}

// Behind another window a full-screen device is lost: the flip minimises the window and
// nothing draws; once in front again the next flip resets the device and drawing comes back.
TEST_F(PresentTest, LosingTheForegroundInFullScreenAndComingBack) {
    ASSERT_TRUE(create(false, pw::DisplayMode{1024, 768, 60}));
    auto picture = positionPicture();
    window_->flipBackBuffer(false);

    pw::testing::forceForeground(handle(), false);
    window_->flipBackBuffer(false);
    EXPECT_TRUE(window_->isDeviceLost());
    EXPECT_TRUE(pw::isMinimized(handle()));
    EXPECT_EQ(window_->getDevice8()->testCooperativeLevel(), d3d::kDeviceLost);
    picture->drawRegion(0, 0, 64, 48, 100, 100, false, false);  // skipped, harmlessly
    window_->flipBackBuffer(false);
    EXPECT_TRUE(window_->isDeviceLost());

    pw::testing::forceForeground(handle(), true);
    testsupport::clearLog();
    window_->flipBackBuffer(false);
    EXPECT_TRUE(testsupport::logHas("D3D8: device lost, resetting"));
    EXPECT_FALSE(window_->isDeviceLost());
    EXPECT_EQ(window_->getDevice8()->testCooperativeLevel(), d3d::kOk);
    clearTo(kBlack);
    picture->drawRegion(0, 0, 64, 48, 100, 100, false, false);
    expectPictureDrawn(*this, *picture, readBackBuffer());
}

// A window is never lost through the foreground: it only stops being in front.
TEST_F(PresentTest, AWindowBehindKeepsItsDevice) {
    ASSERT_TRUE(create());
    pw::testing::forceForeground(handle(), false);
    window_->flipBackBuffer(false);
    EXPECT_FALSE(window_->isDeviceLost());
    EXPECT_FALSE(pw::isMinimized(handle()));
    EXPECT_EQ(window_->getDevice8()->testCooperativeLevel(), d3d::kOk);
}

// A picture made while the device stays unusable gives up after a bounded number of frames.
TEST_F(PresentTest, AnUploadDoesNotWaitForEverForALostDevice) {
    ASSERT_TRUE(create());
    window_->setMaxFrameRate(-1);
    device()->hooks().setCooperativeLevel(d3d::kDeviceLost);
    const std::vector<uint32_t> pixels = positionPixels(8, 8);
    std::unique_ptr<KGraphic> picture(createRendererGraphic());
    EXPECT_FALSE(picture->makePictureFromArray(pixels.data(), 8, 8, true, false, false, nullptr));
    EXPECT_TRUE(testsupport::logHas("D3D8: device still lost, picture upload abandoned, ERROR"));
}

// Frames 5 ms apart: how long the second flip holds the frame (1 ms sleeps).
TEST_F(PresentTest, FramePacingByModeAndRate) {
    struct Case {
        const char* what;
        bool bWindowed;
        int nMaxFrameRate;
        size_t nSleeps;
    };
    const Case cases[] = {
        {"window, uncapped: desktop rate (60 Hz)", true, 0, 11},
        {"window, 30 per second", true, 30, 28},
        {"window, pacing off", true, -1, 0},
        {"full screen, uncapped: vertical sync", false, 0, 0},
        {"full screen, 50 per second", false, 50, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(create(c.bWindowed, pw::DisplayMode{1024, 768, 60}));
        window_->setMaxFrameRate(c.nMaxFrameRate);
        window_->flipBackBuffer(false);
        slept_.clear();
        clock_.advanceMs(5);
        window_->flipBackBuffer(false);
        EXPECT_EQ(slept_.size(), c.nSleeps);
        delete window_;
        window_ = nullptr;
    }
}

TEST_F(PresentTest, FrameTimeRules) {
    ASSERT_TRUE(create());
    window_->setMaxFrameRate(-1);
    window_->resetFrameTiming();
    window_->flipBackBuffer(false);
    EXPECT_DOUBLE_EQ(window_->getFrameTime(), 16.666666666666668);  // nothing measured yet
    clock_.advanceMs(5000);
    window_->flipBackBuffer(false);
    EXPECT_DOUBLE_EQ(window_->getFrameTime(), 1000.0);  // (0 + 2000) / 2: the long frame counts 2000
    for (int i = 0; i < 8; ++i) {
        clock_.advanceMs(20);
        window_->flipBackBuffer(false);
    }
    EXPECT_DOUBLE_EQ(window_->getFrameTime(), 20.0);  // the newest eight only
}

}  // namespace
}  // namespace d3d8test
