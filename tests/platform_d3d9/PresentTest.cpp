// Presentation: where the back buffer lands in a larger window, and the pacing that stands
// in for a vertical sync the driver ignores.
#include "D3d9Fixture.h"

#include <SDL2/SDL.h>

#include "platform/d3d9/Letterbox.h"
#include "platform/d3d9/Pacer.h"
#include "platform/system/Clock.h"

namespace d3d9test {
namespace {

// Worked example for the second case: fitting 1024x768 into 1920x1080 scales by 1080/768, giving a
// width of 1440 and x = (1920 - 1440) / 2 = 240. In the third case 1280/1024 scales the height to
// 960, so y = 32. scaled is set whenever the size changes, bars only when the shape differs, and a
// zero side yields an empty box.
TEST(LetterboxTest, FitsCentresAndBars) {
    struct Case {
        int bw, bh, ww, wh;
        Letterbox expected;
    };
    const Case cases[] = {
        {1024, 768, 1024, 768, {0, 0, 1024, 768, false, false}},
        {1024, 768, 1920, 1080, {240, 0, 1440, 1080, true, true}},  // bars left and right
        {1024, 768, 1280, 1024, {0, 32, 1280, 960, true, true}},    // bars above and below
        {1024, 768, 2048, 1536, {0, 0, 2048, 1536, true, false}},   // same shape, scaled
        {1024, 768, 800, 600, {0, 0, 800, 600, true, false}},       // smaller window
        {1024, 768, 0, 600, {0, 0, 0, 0, false, false}},            // minimised
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::fit(c.bw, c.bh, c.ww, c.wh);
        EXPECT_EQ(box.x, c.expected.x) << c.ww << "x" << c.wh;
        EXPECT_EQ(box.y, c.expected.y) << c.ww << "x" << c.wh;
        EXPECT_EQ(box.width, c.expected.width) << c.ww << "x" << c.wh;
        EXPECT_EQ(box.height, c.expected.height) << c.ww << "x" << c.wh;
        EXPECT_EQ(box.scaled, c.expected.scaled) << c.ww << "x" << c.wh;
        EXPECT_EQ(box.bars, c.expected.bars) << c.ww << "x" << c.wh;
    }
}

// Time moves only through the manual clock: each requested sleep is recorded and then advances the
// clock by that amount. TearDown removes the clock override so that later tests use the real
// clock.
class PacingTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock_.install();
        pacer_.setSleeper([this](uint64_t micros) {
            slept_.push_back(micros);
            clock_.advanceMicros(micros);
        });
    }
    void TearDown() override { platform::clock::setOverride(nullptr); }

    platform::clock::ManualClock clock_;
    platform::d3d9::Pacer pacer_;
    std::vector<uint64_t> slept_;
};

// At 20 ms slots: the first wait fixes t=0. At t=5 it sleeps 15 to reach 20; at t=40 it is on
// time. At t=110 the schedule restarts instead of catching up, so at t=111 it sleeps 19 to reach
// 130.
TEST_F(PacingTest, WaitsForEachSlotAndRestartsAfterALongFrame) {
    pacer_.setRate(50);  // 20 ms
    pacer_.wait();       // first frame: nothing to wait for
    clock_.advanceMs(5);
    pacer_.wait();  // 15 ms left of the slot
    clock_.advanceMs(20);
    pacer_.wait();  // exactly on time
    clock_.advanceMs(70);
    pacer_.wait();  // far behind: a new schedule, no catching up
    clock_.advanceMs(1);
    pacer_.wait();
    EXPECT_EQ(slept_, (std::vector<uint64_t>{15000, 19000}));
}

TEST_F(PacingTest, UnknownRateMeansSixtyHertz) {
    pacer_.setRate(0);
    // 1000000 / 60 = 16666.67, kept as the whole 16666 microseconds.
    EXPECT_EQ(pacer_.periodMicros(), 16666u);
}

class PresentTest : public D3d9Test {};

// Two frames show that the viewport, set inside each scene, still applies after a present.
TEST_F(PresentTest, ViewportSqueezesTheProjectionAndSurvivesPresents) {
    makeDevice();
    setEngineStates();
    set2DView();
    Viewport vp{0, 0, 50, 50, 0.0f, 1.0f};
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_EQ(device_->beginScene(), kOk);
        ASSERT_EQ(device_->setViewport(&vp), kOk);
        ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF000000u, 1.0f, 0), kOk);
        // The projection still spans 160 by 120: the viewport squeezes it into 50 by 50.
        drawQuad(quad2D(0, 0, 80, 60, 0xFF00FF00u));
        ASSERT_EQ(device_->endScene(), kOk);
        Image image = readBackBuffer();
        // A quad covering half of each axis of the 160x120 view fills 25x25 pixels of the 50x50
        // viewport, so 24 is inside and 25 outside. The point (60, 10) lies outside the viewport.
        EXPECT_EQ(image.argb(24, 24), 0xFF00FF00u);
        EXPECT_EQ(image.argb(25, 25), 0xFF000000u);
        EXPECT_EQ(image.argb(60, 10), 0xFF000000u);
        ASSERT_EQ(device_->present(), kOk);
    }
}

// While rasterizing is off, calls are still validated: a clear with no flags is refused. The
// pixels drawn earlier stay, and only draws made after re-enabling change the buffer.
TEST_F(PresentTest, WithRasterizingOffCallsAreCheckedButTheBufferKeepsItsPicture) {
    makeDevice();
    setEngineStates();
    set2DView();
    ASSERT_EQ(device_->beginScene(), kOk);
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF000000u, 1.0f, 0), kOk);
    drawQuad(quad2D(0, 0, 80, 60, 0xFF00FF00u));
    device_->hooks().setRasterizing(false);
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFFFF0000u, 1.0f, 0), kOk);
    drawQuad(quad2D(0, 0, 160, 120, 0xFF0000FFu));
    // A wrong call is still refused.
    EXPECT_EQ(device_->clear(0, nullptr, 0, 0, 1.0f, 0), kInvalidCall);
    EXPECT_EQ(pixel(10, 10), 0xFF00FF00u);
    EXPECT_EQ(pixel(100, 100), 0xFF000000u);
    device_->hooks().setRasterizing(true);
    drawQuad(quad2D(0, 0, 160, 120, 0xFF0000FFu));
    EXPECT_EQ(pixel(100, 100), 0xFF0000FFu);
    ASSERT_EQ(device_->endScene(), kOk);
}

// With the driver not keeping the interval, the first present has no earlier frame to wait for and
// the second sleeps once. After setDriverKeepsSwapInterval(true) no further sleep is added. The
// clock override is removed by hand because this fixture has no TearDown for it.
TEST_F(PresentTest, DevicePacesPresentsOnlyWhenTheDriverIgnoresTheInterval) {
    PresentParameters params = defaultParams();
    params.presentationInterval = PresentInterval::One;
    makeDevice(&params);
    platform::clock::ManualClock clock;
    clock.install();
    std::vector<uint64_t> slept;
    device_->hooks().setPacingSleeper([&](uint64_t micros) {
        slept.push_back(micros);
        clock.advanceMicros(micros);
    });
    device_->hooks().setDriverKeepsSwapInterval(false);
    ASSERT_EQ(device_->present(), kOk);
    ASSERT_EQ(device_->present(), kOk);
    EXPECT_EQ(slept.size(), 1u);
    device_->hooks().setDriverKeepsSwapInterval(true);
    ASSERT_EQ(device_->present(), kOk);
    EXPECT_EQ(slept.size(), 1u);
    platform::clock::setOverride(nullptr);
}

// The back buffer scales by min(320/160, 360/120) = 2 into 320x240, centred with y = (360 - 240) /
// 2 = 60. The 10 green rows therefore land on window rows 60 to 79, red fills rows 80 to 299, and
// rows 30 and 330 fall in the black bars.
TEST_F(PresentTest, PresentsIntoALargerWindowScaledWithBars) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    SDL_Window* window =
        SDL_CreateWindow("present", 0, 0, 2 * kWidth, 3 * kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    PresentParameters params = defaultParams();
    ASSERT_EQ(d3d_->createDevice(kDefaultAdapter, DeviceType::Hardware, window,
                                 kCreateHardwareVertexProcessing, &params, &device_),
              kOk);
    // The hooks keep a copy of each presented window image, which lastPresented returns.
    device_->hooks().setCapturePresents(true);
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFFFF0000u, 1.0f, 0), kOk);
        Rect top{0, 0, kWidth, 10};
        ASSERT_EQ(device_->clear(1, &top, kClearTarget, 0xFF00FF00u, 1.0f, 0), kOk);
        ASSERT_EQ(device_->present(), kOk);
        // 160 by 120 into 320 by 360: twice the size, 60 rows of bars above and below.
        const Image& shown = device_->hooks().lastPresented();
        ASSERT_EQ(shown.width, 2 * kWidth);
        ASSERT_EQ(shown.height, 3 * kHeight);
        EXPECT_EQ(shown.argb(160, 30), 0xFF000000u);
        EXPECT_EQ(shown.argb(160, 65), 0xFF00FF00u);
        EXPECT_EQ(shown.argb(160, 200), 0xFFFF0000u);
        EXPECT_EQ(shown.argb(160, 330), 0xFF000000u);
    }
    // The device is released and nulled before its window is destroyed and the video subsystem is
    // shut down.
    device_->release();
    device_ = nullptr;
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace d3d9test
