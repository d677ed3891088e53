// Mode switches (with the bounded reset retries), back-buffer capture and saving.
#include <filesystem>

#include "engine/core/KImageBuffer.h"
#include "engine/render/KRendererFactory.h"
#include "platform/d3d9/Surface.h"
#include "platform/window/Input.h"
#include "platform/window/TestHooks.h"
#include "tests/gamewindow/GameWindowFixture.h"
#include "tests/support/TestSupport.h"

namespace gamewindowtest {
namespace {

using ModesTest = GameWindowTest;

// Toggling to windowed while already windowed succeeds and makes no device call at all, as the
// empty recorder shows.
TEST_F(ModesTest, TogglingToTheCurrentModeTouchesNothing) {
    ASSERT_TRUE(create());
    device()->hooks().recorder().setEnabled(true);
    EXPECT_TRUE(window_->toggleFullScreen(false));
    EXPECT_TRUE(device()->hooks().recorder().calls().empty());
}

TEST_F(ModesTest, ToFullScreenAndBack) {
    // The full-screen mode takes the 1920 by 1080 desktop: 1024 by 768 scaled to a height of 1080
    // is 1024 × 1080 / 768 = 1440 wide, centred with (1920 − 1440) / 2 = 240 pixels on each side.
    ASSERT_TRUE(create(true, pw::DisplayMode{1920, 1080, 75}));
    auto& recorder = device()->hooks().recorder();
    recorder.setEnabled(true);
    testsupport::clearLog();
    EXPECT_TRUE(window_->toggleFullScreen(true));
    EXPECT_TRUE(testsupport::logHas("D3D9: toggling display mode to fullscreen, depth 32"));
    EXPECT_TRUE(testsupport::logHas("D3D9: toggled to fullscreen mode, 1920x1080"));
    EXPECT_TRUE(pw::isFullScreen(handle()));
    EXPECT_EQ(pw::backBufferSize(handle()), (pw::Size{1920, 1080}));
    EXPECT_EQ(window_->getActualWidth(), 1440);
    EXPECT_EQ(window_->getOffsetX(), 240);
    EXPECT_EQ(window_->getRefreshRate(), 75);
    EXPECT_EQ(recorder.count("reset"), 1u);
    fillGameRect(0, 0, 1, 1, kWhite);  // a scene is open
    // Game pixel (0, 0) lands at back-buffer x 240, past the left bar.
    EXPECT_EQ(pixel(240, 0), kWhite);

    EXPECT_TRUE(window_->toggleFullScreen(false));
    EXPECT_TRUE(testsupport::logHas("D3D9: toggling display mode to windowed, depth 32"));
    EXPECT_FALSE(pw::isFullScreen(handle()));
    EXPECT_EQ(pw::backBufferSize(handle()), (pw::Size{1024, 768}));
    EXPECT_EQ(window_->getActualWidth(), 1024);
    EXPECT_EQ(window_->getOffsetX(), 0);
    // Each mode change costs one reset: one going full screen and one coming back, two in all.
    EXPECT_EQ(recorder.count("reset"), 2u);
    // Neither reset had to wait, so the clock was never slept on.
    EXPECT_TRUE(slept_.empty());
}

TEST_F(ModesTest, SuspendedFullScreenComesBackAtTheNextFlip) {
    ASSERT_TRUE(create(false, pw::DisplayMode{1920, 1080, 60}));
    // The window was created full screen; suspending drops it to windowed, and the next flip
    // restores full screen at the desktop size.
    window_->suspendFullScreen();
    EXPECT_FALSE(pw::isFullScreen(handle()));
    window_->flipBackBuffer(true);
    EXPECT_TRUE(pw::isFullScreen(handle()));
    EXPECT_EQ(window_->getActualWidth(), 1440);
    window_->toggleFullScreen(false);
    window_->suspendFullScreen();  // windowed: nothing to suspend
    window_->flipBackBuffer(true);
    EXPECT_FALSE(pw::isFullScreen(handle()));
}

TEST_F(ModesTest, AResetThatKeepsFailingFallsBackToWindowed) {
    ASSERT_TRUE(create(true, pw::DisplayMode{1920, 1080, 60}));
    // A reference to the back buffer makes every reset fail, as a leaked surface would.
    d3d::Surface* lpHeld = nullptr;
    ASSERT_EQ(device()->getBackBuffer(0, 0, d3d::BackBufferType::Mono, &lpHeld), d3d::kOk);
    testsupport::clearLog();
    EXPECT_TRUE(window_->toggleFullScreen(true));
    // Every reset fails while the back buffer is held, so the toggle retries, waits, gives up and
    // logs both the fallback and the failing result.
    EXPECT_TRUE(testsupport::logHas("D3D9: waiting for device in toggleFullScreen, Reset returned 0x8876086C"));
    EXPECT_TRUE(testsupport::logHas("D3D9: reset keeps failing in toggleFullScreen, falling back to windowed mode, ERROR"));
    EXPECT_TRUE(testsupport::logHas("D3D9: Reset returned 0x8876086C for toggleFullScreen, ERROR"));
    EXPECT_EQ(slept_.size(), 400u);  // two bounded rounds of retries, 3 ms apart
    EXPECT_FALSE(pw::isFullScreen(handle()));
    // After the fallback the present parameters say windowed and the game is back at its own width
    // of 1024, with no offset.
    EXPECT_TRUE(window_->getPresentParams().windowed);
    EXPECT_EQ(window_->getActualWidth(), 1024);

    // Once the surface is let go, the next flip resets the device.
    lpHeld->release();
    // With the reference released, the flip finds the device waiting for a reset, resets it and
    // leaves it working, as the drawn pixel shows.
    window_->flipBackBuffer(true);
    EXPECT_TRUE(testsupport::logHas("D3D9: device lost, resetting"));
    EXPECT_EQ(device()->testCooperativeLevel(), d3d::kOk);
    fillGameRect(0, 0, 4, 4, kWhite);
    EXPECT_EQ(pixel(1, 1), kWhite);
}

// drawPattern example: the tile at (128, 96) gets red 128 / 4 = 0x20, green 96 / 3 = 0x20 and blue
// 0x80, drawn as 0xFF202080.
class SaveTest : public ModesTest {
protected:
    // Tiles of 128 by 96 whose colour tells where they are: red x / 4, green y / 3, blue 128.
    void drawPattern() {
        for (int y = 0; y < 768; y += 96)
            for (int x = 0; x < 1024; x += 128)
                fillGameRect(float(x), float(y), float(x + 128), float(y + 96),
                             0xFF000080u | uint32_t(x / 4) << 16 | uint32_t(y / 3) << 8);
    }
};

// Reads the 32-bit pixel at column x of row y and packs its four bytes in memory order, first byte
// highest, so an R, G, B, A layout reads as 0xRRGGBBAA.
uint32_t rgbaAt(const KImageBuffer& image, uint32_t x, uint32_t y) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(image.getPixels() + y * image.getWidth() + x);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// An empty read is treated as failure before any decoding is tried.
bool loadPng(const std::string& path, KImageBuffer& image) {
    const std::vector<uint8_t> bytes = testsupport::readFile(path);
    return !bytes.empty() && image.decode(K_IMAGE_PNG, bytes.data(), uint32_t(bytes.size()));
}

TEST_F(SaveTest, SavesWhatWasDrawnAsAPng) {
    ASSERT_TRUE(create());
    drawPattern();
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "shot.png").string();
    // A size of 0 by 0 saves at the back buffer's own size, 1024 by 768, as the checks below
    // confirm.
    ASSERT_TRUE(window_->saveBackBuffer(path.c_str(), K_IMAGE_PNG, 0, 0));
    KImageBuffer image;
    ASSERT_TRUE(loadPng(path, image));
    ASSERT_EQ(image.getWidth(), 1024u);
    ASSERT_EQ(image.getHeight(), 768u);
    EXPECT_EQ(rgbaAt(image, 0, 0), 0x000080FFu);
    EXPECT_EQ(rgbaAt(image, 130, 100), 0x202080FFu);  // the tile at (128, 96)
    // 896 / 4 = 224 = 0xE0 for red and 672 / 3 = 224 = 0xE0 for green.
    EXPECT_EQ(rgbaAt(image, 1023, 767), 0xE0E080FFu);  // the tile at (896, 672)

    const std::string small = (dir.path() / "small.png").string();
    // The half-size save scales both axes by 2: pixel (70, 50) comes from (140, 100), inside the
    // tile at (128, 96), so it has that tile's colour.
    ASSERT_TRUE(window_->saveBackBuffer(small.c_str(), K_IMAGE_PNG, 512, 384));
    KImageBuffer half;
    ASSERT_TRUE(loadPng(small, half));
    EXPECT_EQ(half.getWidth(), 512u);
    EXPECT_EQ(half.getHeight(), 384u);
    EXPECT_EQ(rgbaAt(half, 70, 50), 0x202080FFu);
}

TEST_F(SaveTest, FailuresWriteNothingAndSaySo) {
    ASSERT_TRUE(create());
    testsupport::TempDir dir;
    const std::string gif = (dir.path() / "shot.gif").string();
    // GIF encoding fails here: the failure is logged and no file is left behind.
    EXPECT_FALSE(window_->saveBackBuffer(gif.c_str(), K_IMAGE_GIF, 0, 0));
    EXPECT_TRUE(testsupport::logHas("D3D9: failed to encode image in format 4 for saveBackBuffer"));
    EXPECT_FALSE(std::filesystem::exists(gif));

    const std::string missingFolder = (dir.path() / "no" / "such" / "shot.png").string();
    EXPECT_FALSE(window_->saveBackBuffer(missingFolder.c_str(), K_IMAGE_PNG, 0, 0));
    // A missing folder and a null path both make the save return false rather than write anything.
    EXPECT_FALSE(window_->saveBackBuffer(nullptr, K_IMAGE_PNG, 0, 0));
    // A device that is full: the bytes stay buffered until the close, which fails.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_FALSE(window_->saveBackBuffer("/dev/full", K_IMAGE_PNG, 0, 0));
    }
}

TEST_F(ModesTest, ASixteenBitBackBufferIsWidenedOnCapture) {
    // This test builds its own window instead of calling create, so the simulated desktop is set
    // first and the depth can be 16.
    pw::testing::setSimulatedDesktop(pw::DisplayMode{1024, 768, 60});
    window_ = static_cast<KWindowD3D9*>(createRendererWindow(K_RENDERER_D3D9, false));
    ASSERT_TRUE(window_->createGameWindow(1024, 768, 16, false, "16 bits", nullptr));
    EXPECT_EQ(window_->getPresentParams().backBufferFormat, d3d::Format::R5G6B5);
    EXPECT_EQ(window_->getColorDepth(), 16);
    fillGameRect(0, 0, 1024, 768, kWhite);
    KImageBuffer image;
    ASSERT_TRUE(window_->getBackBufferAsImage(1024, 768, &image));
    // White in R5G6B5 widens as 31 << 3 = 0xF8 for red and blue and 63 << 2 = 0xFC for green; the
    // low bits are left at zero.
    EXPECT_EQ(rgbaAt(image, 10, 10), 0xF8FCF8FFu);
}

}  // namespace
}  // namespace gamewindowtest
