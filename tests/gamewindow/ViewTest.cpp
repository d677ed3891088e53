// The 2D view, the clip rectangle, the clear colour, the 3D states and pixel shaders.
#include "engine/render/d3d9/KPixelShader.h"
#include "tests/gamewindow/GameWindowFixture.h"
#include "tests/support/TestSupport.h"

namespace gamewindowtest {
namespace {

// Fixture whose SetUp creates the game window; the ASSERT there stops the test before its body
// when creation fails.
class ViewTest : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        ASSERT_TRUE(create());
    }
    // Clears only the render target to black; the depth value 1 and stencil 0 are passed but not
    // cleared by this flag.
    void clearBlack() { device()->clear(0, nullptr, d3d::kClearTarget, kBlack, 1.0f, 0); }
    // A 1 by 1 white picture at game point (x, y), drawn as pictures are: half a pixel up and left.
    void plot(float x, float y) { fillGameRect(x - 0.5f, y - 0.5f, x + 0.5f, y + 0.5f, kWhite); }
    // Starts at 0, so a state the device does not fill in reads as 0.
    uint32_t renderState(d3d::RenderState state) {
        uint32_t nValue = 0;
        device()->getRenderState(state, &nValue);
        return nValue;
    }
};

// Each row gives the view offset, angle and zoom, the game point plotted and the pixel that must
// light. Rotation and zoom act about the centre (512, 384) of the 1024 by 768 view: at 90 degrees
// the point (612, 384), 100 right of the centre, lands at (512, 284); at zoom 2 and 3 it lands at
// 512 + 200 = 712 and 512 + 300 = 812; at 180 degrees (100, 100) lands at (1024 - 100, 768 - 100)
// = (924, 668).
TEST_F(ViewTest, OffsetRotationAndZoomMoveThePicture) {
    struct Case {
        float ox, oy, angle, zoom;
        int x, y;    // game point drawn
        int px, py;  // pixel lit
    };
    const Case cases[] = {
        {10, 20, 0, 1, 100, 100, 110, 80},   // a positive vertical offset moves the picture up
        {0, 0, 90, 1, 612, 384, 512, 284},   // 100 right of the centre turns to 100 above it
        {0, 0, 0, 2, 612, 384, 712, 384},
        {0, 0, 0, 3, 612, 384, 812, 384},
        {0, 0, 0, 3, 512, 384, 512, 384},    // the centre stays put
        {0, 0, 180, 1, 100, 100, 924, 668},
    };
    for (const Case& c : cases) {
        // Every case starts from black, so a pixel lit by an earlier case cannot pass a later one.
        clearBlack();
        // The last argument is false here, so the black left by clearBlack stays under the plot.
        window_->setViewTransform(c.ox, c.oy, c.angle, c.zoom, false);
        plot(float(c.x), float(c.y));
        const d3d::Image image = readBackBuffer();
        EXPECT_EQ(image.argb(uint32_t(c.px), uint32_t(c.py)), kWhite)
            << c.ox << "," << c.oy << " angle " << c.angle << " zoom " << c.zoom;
        // At zoom 2 and 3 the 1 by 1 picture covers several pixels, so the neighbour checks only
        // hold at zoom 1.
        if (c.zoom == 1) {
            // Black to the right and above shows the picture lit exactly one pixel and was not
            // spread by the half-pixel shift.
            EXPECT_EQ(image.argb(uint32_t(c.px + 1), uint32_t(c.py)), kBlack) << c.angle;
            EXPECT_EQ(image.argb(uint32_t(c.px), uint32_t(c.py - 1)), kBlack) << c.angle;
        }
    }
    // After the reset a game point lands on the same pixel again.
    window_->resetViewTransform();
    clearBlack();
    plot(100, 100);
    EXPECT_EQ(pixel(100, 100), kWhite);
}

TEST_F(ViewTest, ClearingTheViewUsesTheClearColour) {
    window_->setClearColor(0.5f, 0.25f, 1.0f, 1.0f);
    // Each channel is the float times 255 cut down to a whole number: 0.5 gives 127.5, so 0x7F,
    // and 0.25 gives 63.75, so 0x3F, packed as alpha, red, green, blue.
    EXPECT_EQ(window_->getClearColorValue(), 0xFF7F3FFFu);
    // With true the view is cleared with the clear colour, as the two opposite corners of the 1024
    // by 768 buffer show.
    window_->setViewTransform(0, 0, 0, 1, true);
    EXPECT_EQ(pixel(0, 0), 0xFF7F3FFFu);
    EXPECT_EQ(pixel(1023, 767), 0xFF7F3FFFu);
}

TEST_F(ViewTest, TheClipRectangleCutsWithoutMovingTheDrawing) {
    // The corners are clamped to the screen: x from -50 becomes 0, the right edge 5000 becomes
    // width 1024, and rows 10 to 20 give height 10.
    window_->setClipRect(true, -50, 10, 5000, 20);
    d3d::Viewport viewport{};
    device()->getViewport(&viewport);
    EXPECT_EQ(viewport.x, 0u);
    EXPECT_EQ(viewport.y, 10u);
    EXPECT_EQ(viewport.width, 1024u);
    EXPECT_EQ(viewport.height, 10u);

    clearBlack();
    // The grey fill covers the whole screen, but only rows 10 to 19 take it.
    fillGameRect(0, 0, 1024, 768, 0xFF404040u);
    fillGameRect(100, 12, 200, 13, kWhite);  // a line at y 12 stays at y 12
    const d3d::Image image = readBackBuffer();
    // Rows 9 and 20 lie just outside the clip and stay black; rows 10 and 19 are its first and
    // last rows.
    EXPECT_EQ(image.argb(150, 9), kBlack);
    EXPECT_EQ(image.argb(150, 10), 0xFF404040u);
    EXPECT_EQ(image.argb(150, 12), kWhite);
    EXPECT_EQ(image.argb(150, 19), 0xFF404040u);
    EXPECT_EQ(image.argb(150, 20), kBlack);

    // Switching the clip off gives back the full viewport, so a point at row 400 draws again.
    window_->setClipRect(false, 0, 0, 0, 0);
    device()->getViewport(&viewport);
    EXPECT_EQ(viewport.y, 0u);
    EXPECT_EQ(viewport.height, 768u);
    plot(150, 400);
    EXPECT_EQ(pixel(150, 400), kWhite);
}

TEST_F(ViewTest, TheClipRectangleIsScaledToTheDrawnArea) {
    // window_ is set to null right after the delete, so it never holds the freed window while the
    // new one is made.
    delete window_;
    window_ = nullptr;
    ASSERT_TRUE(create(false, pw::DisplayMode{1920, 1080, 60}));
    // On a 1920 by 1080 display the 1024 by 768 game fills 1440 by 1080, a scale of 1080 / 768 =
    // 1.40625, centred with (1920 - 1440) / 2 = 240 pixels on each side; the clip becomes x 240,
    // width 512 * 1.40625 = 720 and height 384 * 1.40625 = 540.
    window_->setClipRect(true, 0, 0, 512, 384);
    d3d::Viewport viewport{};
    device()->getViewport(&viewport);
    EXPECT_EQ(viewport.x, 240u);
    EXPECT_EQ(viewport.y, 0u);
    EXPECT_EQ(viewport.width, 720u);
    EXPECT_EQ(viewport.height, 540u);
    // The flip switches the clip off before the frame is finished.
    window_->flipBackBuffer(true);
    device()->getViewport(&viewport);
    EXPECT_EQ(viewport.width, 1440u);
}

TEST_F(ViewTest, ACallerMatrixActsOnTheNegatedPositions) {
    // The translation sits in the fourth row. Because y positions are negated, the -7 in y moves
    // the drawing 7 pixels down on screen, so (100, 100) lands at (105, 107).
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, -7, 0, 1};  // 5 right, 7 down
    clearBlack();
    window_->setViewMatrix(matrix);
    plot(100, 100);
    EXPECT_EQ(pixel(105, 107), kWhite);
    window_->resetViewTransform();
}

TEST_F(ViewTest, ThreeDStatesAndTheirEnd) {
    window_->begin3D(false, false, 2);
    // Drawing in 3D turns depth testing on, leaves depth writes off and culls counter-clockwise
    // faces.
    EXPECT_EQ(renderState(d3d::RenderState::ZEnable), 1u);
    EXPECT_EQ(renderState(d3d::RenderState::ZWriteEnable), 0u);
    EXPECT_EQ(renderState(d3d::RenderState::CullMode), uint32_t(d3d::Cull::CounterClockwise));
    window_->setAmbientLight(1.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_EQ(renderState(d3d::RenderState::Lighting), 1u);
    // 1.0, 0.5, 0.0 and alpha 1.0 give 0xFF, 0x7F, 0x00 and 0xFF.
    EXPECT_EQ(renderState(d3d::RenderState::Ambient), 0xFFFF7F00u);
    window_->end3D();
    // end3D sets depth testing, culling and lighting back to their 2D values.
    EXPECT_EQ(renderState(d3d::RenderState::ZEnable), 0u);
    EXPECT_EQ(renderState(d3d::RenderState::CullMode), uint32_t(d3d::Cull::None));
    EXPECT_EQ(renderState(d3d::RenderState::Lighting), 0u);

    auto& recorder = device()->hooks().recorder();
    // Recording starts only now, so the end3D calls above are not counted.
    recorder.setEnabled(true);
    KLight light{1, {1, 1, 1, 1}, {0, 0, 0}, {0, 0, 1}, 1, 0, 0};
    // Light indices 8 and -1 and transform index 3 are all rejected before any device call, so the
    // recorder stays empty.
    window_->setLight(8, &light);
    window_->setLight(-1, &light);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    window_->setTransform3D(3, identity);
    EXPECT_TRUE(recorder.calls().empty());

    window_->setTransform3D(0, identity);  // half a pixel ahead of the caller's projection
    d3d::Matrix projection{};
    device()->getTransform(d3d::TransformType::Projection, &projection);
    // The identity has zeros in its fourth row, so these offsets of -0.5 and +0.5 come from the
    // window's half-pixel correction.
    EXPECT_FLOAT_EQ(projection.m[3][0], -0.5f);
    EXPECT_FLOAT_EQ(projection.m[3][1], 0.5f);
    window_->setLight(0, &light);
    // A valid index sets the light and enables it, once each.
    EXPECT_EQ(recorder.count("setLight"), 1u);
    EXPECT_EQ(recorder.count("lightEnable"), 1u);
}

TEST_F(ViewTest, PixelShadersSurviveAResetAndCanBeRemoved) {
    // The token words are handed to KPixelShader as they are.
    static const uint32_t kTokens[] = {0xFFFF0200u, 0x0000FFFFu};
    KPixelShader shader(kTokens);
    ASSERT_TRUE(shader.create());
    window_->setPixelShader(&shader);
    auto& recorder = device()->hooks().recorder();
    recorder.setEnabled(true);
    // Reporting the device as lost but resettable makes the next flip reset the device.
    device()->hooks().setCooperativeLevel(d3d::kDeviceNotReset);
    window_->flipBackBuffer(true);
    EXPECT_TRUE(shader.hasDeviceShader());  // released before the reset, made again after it
    // A single creation after the reset shows the shader was made again exactly once.
    EXPECT_EQ(recorder.count("createPixelShader"), 1u);
    window_->setPixelShader(nullptr);
    ASSERT_NE(recorder.last("setPixelShader"), nullptr);
    // Removing the shader passes null to the device instead of keeping the old shader.
    EXPECT_EQ(recorder.last("setPixelShader")->args, "null");
}

}  // namespace
}  // namespace gamewindowtest
