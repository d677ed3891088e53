// What a flip shows in the window: the back buffer over the whole window when the two are of
// one size (then the window's own framebuffer holds the back buffer), and black bars where a
// window larger than the back buffer is left uncovered, even when earlier frames left other
// pixels there; and the way back.
#include <vector>

#include "platform/window/Window.h"
#include "tests/opengl/OpenGLFixture.h"

namespace opengltest {
namespace swap_test {

class SwapTest : public OpenGLTest {
protected:
    void SetUp() override {
        OpenGLTest::SetUp();
        ASSERT_TRUE(create());
        wgl::testing::setCapturePresents(true);
    }
    // The back buffer white, shown by a flip; what the window showed.
    const wgl::testing::Image& flipWhite() {
        clearTo(kWhite);
        window_->flipBackBuffer(false);
        return wgl::testing::lastPresented();
    }
};

TEST_F(SwapTest, ABackBufferOfTheWindowsSizeCoversIt) {
    for (int frame = 0; frame < 2; ++frame) {
        const wgl::testing::Image& shown = flipWhite();
        ASSERT_EQ(shown.width, 1024);
        ASSERT_EQ(shown.height, 768);
        for (int y : {0, 384, 767})
            for (int x : {0, 512, 1023}) EXPECT_EQ(shown.argb(x, y), kWhite) << frame << ": " << x << "," << y;
    }
    // What is drawn is what the back buffer reads and what the next flip shows.
    const std::vector<uint32_t> pixels = positionPicture(64, 48);
    auto p = pictureFrom(pixels, 64, 48, false);
    clearTo(kBlack);
    p->drawRegion(0, 0, 64, 48, 100, 200, false, false);
    EXPECT_EQ(mismatches(readBack(), 100, 200, 64, 48, 0, 0), 0);
    window_->flipBackBuffer(false);
    const wgl::testing::Image& shown = wgl::testing::lastPresented();
    EXPECT_EQ(mismatches(shown, 100, 200, 64, 48, 0, 0), 0);
    EXPECT_EQ(shown.argb(99, 200), kBlack);
    EXPECT_EQ(shown.argb(164, 247), kBlack);
}

// The window first shows white frames over all of it, then a smaller back buffer: the bars of
// the next frames are black, not what the window held before.
TEST_F(SwapTest, BarsAreBlackWhateverTheWindowHeldBefore) {
    flipWhite();
    flipWhite();
    ASSERT_TRUE(pw::setBackBufferSize(handle(), {512, 768}));
    ASSERT_EQ(pw::presentArea(handle()), (pw::Rect{256, 0, 768, 768}));
    for (int frame = 0; frame < 2; ++frame) {
        const wgl::testing::Image& shown = flipWhite();
        ASSERT_EQ(shown.width, 1024);
        for (int y : {0, 384, 767}) {
            EXPECT_EQ(shown.argb(0, y), kBlack) << frame << ": " << y;
            EXPECT_EQ(shown.argb(255, y), kBlack) << frame << ": " << y;
            EXPECT_EQ(shown.argb(256, y), kWhite) << frame << ": " << y;
            EXPECT_EQ(shown.argb(767, y), kWhite) << frame << ": " << y;
            EXPECT_EQ(shown.argb(768, y), kBlack) << frame << ": " << y;
            EXPECT_EQ(shown.argb(1023, y), kBlack) << frame << ": " << y;
        }
    }
    // The back buffer of the window's size again: all of the window is the picture.
    ASSERT_TRUE(pw::setBackBufferSize(handle(), {1024, 768}));
    clearTo(kBlack);
    window_->flipBackBuffer(false);
    for (int frame = 0; frame < 2; ++frame) {
        const wgl::testing::Image& shown = flipWhite();
        for (int y : {0, 767})
            for (int x : {0, 255, 256, 768, 1023}) EXPECT_EQ(shown.argb(x, y), kWhite) << frame << ": " << x << "," << y;
        EXPECT_EQ(readBack().argb(0, 0), kWhite);
    }
}

}  // namespace swap_test
}  // namespace opengltest
