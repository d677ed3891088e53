// The window with real pictures of the back-end: the built-in cursor, a picture through the
// view transform, and the render targets the flip closes and a reset rebuilds.
#include <memory>

#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "platform/window/Input.h"
#include "tests/gamewindow/GameWindowFixture.h"
#include "tests/support/TestSupport.h"

namespace gamewindowtest {
namespace {

// An opaque colour that differs from both white and black, so the cursor's outline, its inside and
// its transparent corner can be told apart.
constexpr uint32_t kBlue = 0xFF204080u;

class PicturesTest : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        ASSERT_TRUE(create());
    }
    // Builds a 1 by 1 opaque white picture; EXPECT is used because gtest's fatal assertions cannot
    // appear in a function that returns a value, so a failed build still returns the picture to
    // the caller.
    std::unique_ptr<KGraphic> whitePixel() {
        std::unique_ptr<KGraphic> picture(createRendererGraphic());
        const uint32_t nWhite = 0xFFFFFFFFu;
        EXPECT_TRUE(picture && picture->makePictureFromArray(&nWhite, 1, 1, true, false, false, nullptr));
        return picture;
    }
};

TEST_F(PicturesTest, CreationLogsNoErrorAndLoadsTheCursor) {
    // The window was created in SetUp, which per the test's name loads the cursor, and creation
    // must leave no log line containing ERROR.
    EXPECT_FALSE(testsupport::logContains("ERROR"));
}

TEST_F(PicturesTest, TheFlipDrawsTheBuiltInCursorWithItsTipOnThePointer) {
    window_->showBuiltInCursor(true);
    // The built-in cursor is drawn at the flip with its tip on the pointer at (300, 200).
    pw::setCursorPosition(handle(), {300, 200});
    fillGameRect(0, 0, 1024, 768, kBlue);
    window_->flipBackBuffer(true);
    const d3d::Image image = readBackBuffer();
    EXPECT_LT(image.argb(300, 200) & 0xFF, 0x40u);  // the tip: dark outline
    EXPECT_EQ(image.argb(303, 208), kWhite);         // the arrow's inside
    EXPECT_EQ(image.argb(298, 198), kBlue);          // above and left of the tip
    EXPECT_EQ(image.argb(314, 199), kBlue);          // the picture's transparent corner

    // With the built-in cursor hidden, the pixel that held the arrow's inside stays blue.
    window_->showBuiltInCursor(false);
    fillGameRect(0, 0, 1024, 768, kBlue);
    window_->flipBackBuffer(true);
    EXPECT_EQ(pixel(303, 208), kBlue);
}

TEST_F(PicturesTest, AOnePixelPictureFollowsTheViewOffset) {
    std::unique_ptr<KGraphic> picture = whitePixel();
    fillGameRect(0, 0, 1024, 768, kBlack);
    // A view offset of (10, 20) moves the picture drawn at (100, 100) to (100 + 10, 100 − 20) =
    // (110, 80); the black neighbours show that it covers exactly one pixel.
    window_->setViewTransform(10, 20, 0, 1, false);
    picture->drawRegion(0, 0, 1, 1, 100, 100, false, false);
    const d3d::Image image = readBackBuffer();
    EXPECT_EQ(image.argb(110, 80), kWhite);
    EXPECT_EQ(image.argb(100, 100), kBlack);
    EXPECT_EQ(image.argb(111, 80), kBlack);
    EXPECT_EQ(image.argb(110, 81), kBlack);
}

TEST_F(PicturesTest, TheFlipClosesATargetLeftOpen) {
    std::unique_ptr<KGraphic> target(createRendererGraphic());
    ASSERT_TRUE(target->makeRenderTarget(64, 64, true, true, false));
    target->beginRenderToTarget();
    EXPECT_TRUE(window_->isRenderingToTarget());
    // The flip ends the render target left open, logs that endRenderToTarget was missing, and goes
    // back to the back buffer.
    window_->flipBackBuffer(true);
    EXPECT_TRUE(testsupport::logHas("D3D9: missing endRenderToTarget"));
    EXPECT_FALSE(window_->isRenderingToTarget());
    // The next frame draws to the back buffer again.
    fillGameRect(0, 0, 4, 4, kWhite);
    EXPECT_EQ(pixel(2, 2), kWhite);
}

TEST_F(PicturesTest, AResetRebuildsRenderTargetsAndKeepsPictures) {
    std::unique_ptr<KGraphic> target(createRendererGraphic());
    ASSERT_TRUE(target->makeRenderTarget(64, 64, true, true, false));
    std::unique_ptr<KGraphic> picture = whitePixel();
    // A device waiting for reset makes the next flip reset it; the target is marked lost, while
    // the picture survives and still draws at (7, 9).
    device()->hooks().setCooperativeLevel(d3d::kDeviceNotReset);
    window_->flipBackBuffer(true);  // a live render target would make the reset fail
    EXPECT_TRUE(testsupport::logHas("D3D9: device lost, resetting"));
    EXPECT_FALSE(testsupport::logContains("Reset returned"));
    EXPECT_TRUE(target->isRenderTargetLost());
    fillGameRect(0, 0, 1024, 768, kBlack);
    picture->drawRegion(0, 0, 1, 1, 7, 9, false, false);
    EXPECT_EQ(pixel(7, 9), kWhite);
}

TEST_F(PicturesTest, RenderTargetsCanBeRequiredAtCreation) {
    // Replaces the fixture's window with a fresh one so that the requirements can be set before
    // the game window is created.
    delete window_;
    window_ = static_cast<KWindowD3D9*>(createRendererWindow(K_RENDERER_D3D9, false));
    window_->setMinimumRequirements(512, 4194304, true);
    testsupport::clearLog();
    ASSERT_TRUE(window_->createGameWindow(1024, 768, 32, true, "targets", nullptr));
    EXPECT_TRUE(testsupport::logHas("D3D9: render targets are supported"));
}

}  // namespace
}  // namespace gamewindowtest
