// Clears and the clip rectangle through code 0: clears touch only the buffers that exist, and
// a clip cuts a blit exactly at its rectangle, on the back buffer and inside a render target.
#include <memory>

#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "tests/d3d8/D3d8Fixture.h"

namespace d3d8test {
namespace view_test {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;

using ViewTest = D3d8Test;

TEST_F(ViewTest, AViewClearTouchesOnlyTheBuffersThatExist) {
    struct Case {
        const char* what;
        bool bDepthBuffer;
        std::vector<d3d::Format> depthFormats;
        uint32_t nFlags;
    };
    const Case cases[] = {
        {"no depth buffer", false, {d3d::Format::D16}, d3d::kClearTarget},
        {"depth only", true, {d3d::Format::D16}, d3d::kClearTarget | d3d::kClearZBuffer},
        {"depth and stencil", true, {d3d::Format::D24S8}, d3d::kClearTarget | d3d::kClearZBuffer | d3d::kClearStencil},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        adapter_.depthFormats = c.depthFormats;
        ASSERT_TRUE(create(true, std::nullopt, 32, c.bDepthBuffer));
        clearTo(kBlack);
        device()->hooks().recorder().setEnabled(true);
        window_->setClearColor(1, 0, 0, 1);
        window_->setViewTransform(0, 0, 0, 1, true);
        const d3d::RecordedCall* lpClear = device()->hooks().recorder().last("clear");
        ASSERT_NE(lpClear, nullptr);
        EXPECT_EQ(lpClear->args, "0, null, " + std::to_string(c.nFlags) + ", 4294901760, 1, 0");
        // Whatever the buffers, the colour is cleared.
        EXPECT_EQ(pixel(0, 0), kRed);
        EXPECT_EQ(pixel(1023, 767), kRed);
        delete window_;
        window_ = nullptr;
    }
}

TEST_F(ViewTest, ADepthClearWithoutADepthBufferClearsNothing) {
    ASSERT_TRUE(create());
    clearTo(kRed);
    window_->begin3D(true, true, 0);
    window_->end3D();
    EXPECT_EQ(pixel(512, 384), kRed);
}

// The position picture blitted at (10, 10) under clips of odd and even sizes, partly outside
// the view: inside the clip every pixel is the picture's, outside it none is.
TEST_F(ViewTest, TheClipCutsABlitExactly) {
    struct Case {
        float x1, y1, x2, y2;
        int left, top, right, bottom;  // the pixels kept, right and bottom excluded
    };
    const Case cases[] = {
        {21, 15, 62, 50, 21, 15, 62, 50},         // odd width and height
        {20, 16, 60, 52, 20, 16, 60, 52},         // even
        {30.7f, 20.2f, 41.9f, 33.5f, 30, 20, 41, 33},  // fractions truncated
        {-10, -10, 2000, 2000, 0, 0, 1024, 768},  // the whole view
    };
    ASSERT_TRUE(create());
    const std::vector<uint32_t> pixels = positionPixels(128, 96);
    std::unique_ptr<KGraphic> picture(createRendererGraphic());
    ASSERT_TRUE(picture->makePictureFromArray(pixels.data(), 128, 96, true, false, false, nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        clearTo(kBlack);
        window_->setClipRect(true, c.x1, c.y1, c.x2, c.y2);
        picture->drawRegion(0, 0, 128, 96, 10, 10, false, false);
        window_->setClipRect(false, 0, 0, 0, 0);
        const d3d::Image screen = readBackBuffer();
        int nWrong = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 150; ++x) {
                const bool bInPicture = x >= 10 && x < 138 && y >= 10 && y < 106;
                const bool bInClip = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                const uint32_t expected = bInPicture && bInClip ? positionArgb(x - 10, y - 10) : kBlack;
                if (screen.argb(uint32_t(x), uint32_t(y)) != expected && nWrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << screen.argb(uint32_t(x), uint32_t(y))
                                  << " instead of " << expected;
            }
        EXPECT_EQ(nWrong, 0);
    }
}

// Inside a render target the clip works in the target's coordinates, and turning it off gives
// the whole target back (a fill after it reaches the target's far corner).
TEST_F(ViewTest, TheClipInsideARenderTargetAndItsRelease) {
    ASSERT_TRUE(create());
    const std::vector<uint32_t> pixels = positionPixels(128, 96);
    std::unique_ptr<KGraphic> picture(createRendererGraphic());
    ASSERT_TRUE(picture->makePictureFromArray(pixels.data(), 128, 96, true, false, false, nullptr));
    std::unique_ptr<KGraphic> flat(createRendererGraphic());
    std::unique_ptr<KGraphic> target(createRendererGraphic());
    ASSERT_TRUE(target->makeRenderTarget(128, 96, true, false, false));
    target->beginRenderToTarget();
    window_->setClipRect(true, 5, 7, 50, 40);
    picture->drawRegion(0, 0, 128, 96, 0, 0, false, false);
    window_->setClipRect(false, 0, 0, 0, 0);
    flat->fillRect(100, 70, 128, 96, 0, 0, 1, 1);
    target->endRenderToTarget();
    clearTo(kBlack);
    target->drawRegion(0, 0, 128, 96, 300, 180, false, false);

    const d3d::Image screen = readBackBuffer();
    int nWrong = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 128; ++x) {
            const uint32_t actual = screen.argb(uint32_t(300 + x), uint32_t(180 + y));
            uint32_t expected = kBlack;  // the target cleared to transparent black
            if (x >= 5 && x < 50 && y >= 7 && y < 40) expected = positionArgb(x, y);
            if (x >= 100 && y >= 70) expected = 0xFF0000FFu;
            if (actual != expected && nWrong++ < 5)
                ADD_FAILURE() << "target pixel " << x << "," << y << ": " << std::hex << actual << " instead of "
                              << expected;
        }
    EXPECT_EQ(nWrong, 0);
}

}  // namespace view_test
}  // namespace d3d8test
