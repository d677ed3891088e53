// Render targets through code 1: sizes, orientation, clearing, nesting and the stack, targets
// freed or left open, and the failures of pbuffers.
#include <GL/gl.h>
#include <GL/glext.h>

#include "tests/opengl/OpenGLFixture.h"
#include "tests/support/TestSupport.h"

namespace opengltest {
namespace target_test {

const uint32_t kRed = rgba(255, 0, 0, 255), kGreen = rgba(0, 255, 0, 255), kBlue = rgba(0, 0, 255, 255);

size_t logCount(const std::string& line) {
    size_t n = 0;
    for (const std::string& message : testsupport::logMessages()) n += message == line;
    return n;
}

class TargetTest : public OpenGLTest {
protected:
    void SetUp() override {
        OpenGLTest::SetUp();
        config_ = pinnedDriver();
        ASSERT_TRUE(create());
        scratch_ = picture();
        clearTo(kBlack);
    }
    void TearDown() override {
        scratch_.reset();
        OpenGLTest::TearDown();
    }
    std::unique_ptr<KGraphicGL> target(int w = 64, int h = 64) {
        auto t = picture();
        EXPECT_TRUE(t->makeRenderTarget(w, h, true, true, false));
        return t;
    }
    // A flat rectangle written as it is (alpha included) into whatever is drawn into.
    void fill(float x1, float y1, float x2, float y2, uint32_t nRgba) {
        scratch_->setBlendFactors(K_BLENDFACTOR_ONE, K_BLENDFACTOR_ZERO);
        scratch_->fillRect(x1, y1, x2, y2, (nRgba & 0xFF) / 255.0f, (nRgba >> 8 & 0xFF) / 255.0f,
                           (nRgba >> 16 & 0xFF) / 255.0f, (nRgba >> 24) / 255.0f);
    }
    std::unique_ptr<KGraphicGL> scratch_;
};

TEST_F(TargetTest, SizesOfTargetsAndTheirTextures) {
    auto t = target(300, 100);
    EXPECT_EQ(t->getWidth(), 300.0f);
    EXPECT_EQ(t->getHeight(), 100.0f);
    EXPECT_EQ(shapeOf(*t), (TextureShape{GL_TEXTURE_RECTANGLE_NV, 512, 128, 1}));
    EXPECT_EQ(shapeOf(*target(256, 256)), (TextureShape{GL_TEXTURE_2D, 256, 256, 1}));
    EXPECT_EQ(shapeOf(*target(10, 10)), (TextureShape{GL_TEXTURE_2D, 64, 64, 1}));
    EXPECT_FALSE(picture()->makeRenderTarget(0, 10, true, true, false));

    delete window_;
    window_ = nullptr;
    config_.extensions = "GL_ARB_multitexture GL_EXT_swap_control";
    ASSERT_TRUE(create());
    EXPECT_EQ(shapeOf(*target(300, 100)), (TextureShape{GL_TEXTURE_2D, 512, 512, 1}));
    EXPECT_EQ(shapeOf(*target(256, 256)), (TextureShape{GL_TEXTURE_2D, 256, 256, 1}));
    EXPECT_FALSE(target(256, 256)->isRenderTargetLost());
}

// A position picture drawn into a target and the target drawn back: every pixel in place.
TEST_F(TargetTest, OrientationOfATargetDrawnBack) {
    const std::vector<uint32_t> pixels = positionPicture(100, 60);
    auto p = pictureFrom(pixels, 100, 60, false);
    for (auto [w, h] : {std::pair{128, 64}, std::pair{128, 128}}) {
        auto t = target(w, h);
        t->beginRenderToTarget();
        p->drawRegion(0, 0, 100, 60, 0, 0, false, false);
        p->drawRegion(10, 5, 30, 25, 100, 30, false, false);
        t->endRenderToTarget();
        const wgl::testing::Image level = texels(*t);
        EXPECT_EQ(mismatches(level, 0, 0, 100, 60), 0) << w << "x" << h;
        EXPECT_EQ(mismatches(level, 100, 30, 20, 20, 10, 5), 0) << w << "x" << h;

        clearTo(kBlack);
        t->drawRegion(0, 0, 100, 60, 200, 300, false, false);
        t->drawRegionBlended(100, 30, 120, 50, 400, 300, false, false);
        const wgl::testing::Image screen = readBack();
        EXPECT_EQ(mismatches(screen, 200, 300, 100, 60), 0) << w << "x" << h;
        EXPECT_EQ(mismatches(screen, 400, 300, 20, 20, 10, 5), 0) << w << "x" << h;
    }
}

TEST_F(TargetTest, TheFirstBeginClearsLaterBeginsKeepTheContents) {
    auto t = target();
    window_->setClearColor(0, 0, 1, 1);  // a target clears to transparent black all the same
    t->beginRenderToTarget();
    fill(0, 0, 32, 64, kRed);
    t->endRenderToTarget();
    t->beginRenderToTarget();
    fill(32, 0, 64, 64, kGreen);
    t->endRenderToTarget();
    EXPECT_EQ(texels(*t).rgba(5, 5), kRed);
    EXPECT_EQ(texels(*t).rgba(40, 5), kGreen);

    t->requestRenderTargetClear();
    t->beginRenderToTarget();
    t->endRenderToTarget();
    EXPECT_EQ(texels(*t).rgba(5, 5), 0u);
    const float* lpClear = window_->getClearColor();
    EXPECT_EQ(lpClear[2], 1.0f);
    // The window draws on as before.
    fill(0, 0, 10, 10, kBlue);
    EXPECT_EQ(pixel(5, 5), 0xFF0000FFu);
}

// Ending the inner target resumes the outer one, contents kept; ending that returns to the
// window.
TEST_F(TargetTest, NestedTargets) {
    auto a = target(), b = target();
    a->beginRenderToTarget();
    fill(0, 0, 64, 10, kRed);
    b->beginRenderToTarget();
    fill(0, 0, 64, 10, kGreen);
    b->endRenderToTarget();
    fill(0, 10, 64, 20, kBlue);
    a->endRenderToTarget();
    fill(0, 0, 10, 10, kGreen);
    EXPECT_EQ(texels(*a).rgba(5, 5), kRed);
    EXPECT_EQ(texels(*a).rgba(5, 15), kBlue);
    EXPECT_EQ(texels(*b).rgba(5, 5), kGreen);
    EXPECT_EQ(texels(*b).rgba(5, 15), 0u);
    EXPECT_EQ(pixel(5, 5), 0xFF00FF00u);
    EXPECT_FALSE(window_->isRenderingToTarget());
}

TEST_F(TargetTest, TheStackHoldsFourAndOnlyTheNewestEnds) {
    auto a = target(), b = target();
    a->beginRenderToTarget();
    b->beginRenderToTarget();
    testsupport::clearLog();
    a->endRenderToTarget();  // not the one drawn into
    EXPECT_TRUE(testsupport::logHas(
        "OpenGL: endRenderToTarget on a picture that is not the current render target, ERROR"));
    b->endRenderToTarget();
    a->endRenderToTarget();
    EXPECT_FALSE(window_->isRenderingToTarget());

    // A target begun twice stands twice; five begins keep the newest four.
    for (int i = 0; i < 5; ++i) a->beginRenderToTarget();
    for (int i = 0; i < 3; ++i) a->endRenderToTarget();
    EXPECT_TRUE(window_->isRenderingToTarget());
    a->endRenderToTarget();
    EXPECT_FALSE(window_->isRenderingToTarget());

    // An ordinary picture is no target.
    auto p = picture();
    p->beginRenderToTarget();
    EXPECT_FALSE(window_->isRenderingToTarget());
    p->endRenderToTarget();
}

// A target freed while open leaves the stack: drawing goes back to the target below or the
// window, and the flip has nothing left to close.
TEST_F(TargetTest, ATargetFreedWhileOpen) {
    auto a = target(), b = target();
    a->beginRenderToTarget();
    b->beginRenderToTarget();
    a->freePicture();  // below: forgotten
    fill(0, 0, 64, 64, kGreen);
    b.reset();  // the one drawn into: back to the window
    EXPECT_FALSE(window_->isRenderingToTarget());
    fill(0, 0, 10, 10, kRed);
    EXPECT_EQ(pixel(5, 5), 0xFFFF0000u);
    testsupport::clearLog();
    window_->flipBackBuffer(false);
    EXPECT_EQ(logCount("OpenGL: missing endRenderToTarget"), 0u);
    EXPECT_EQ(wgl::testing::livePbufferCount(), 0);
}

TEST_F(TargetTest, TargetsLeftOpenAtTheFlipAreClosedOneLineEach) {
    auto a = target(), b = target();
    a->beginRenderToTarget();
    fill(0, 0, 64, 64, kRed);
    b->beginRenderToTarget();
    fill(0, 0, 64, 64, kBlue);
    testsupport::clearLog();
    window_->flipBackBuffer(false);
    EXPECT_EQ(logCount("OpenGL: missing endRenderToTarget"), 2u);
    EXPECT_FALSE(window_->isRenderingToTarget());
    EXPECT_EQ(texels(*a).rgba(1, 1), kRed);
    EXPECT_EQ(texels(*b).rgba(1, 1), kBlue);
    fill(0, 0, 10, 10, kGreen);
    EXPECT_EQ(pixel(5, 5), 0xFF00FF00u);
}

TEST_F(TargetTest, PbufferFailures) {
    struct Case {
        bool wgl::SurfaceConfig::*lpRefusal;
        const char* szLine;
    };
    for (const Case& c : {Case{&wgl::SurfaceConfig::refusePbufferFormat, "OpenGL: wglChoosePixelFormatARB ERROR"},
                          Case{&wgl::SurfaceConfig::refusePbuffer, "OpenGL: wglCreatePbufferARB ERROR"}}) {
        wgl::SurfaceConfig refusing = config_;
        refusing.*c.lpRefusal = true;
        wgl::setSurfaceConfig(refusing);
        testsupport::clearLog();
        auto t = picture();
        EXPECT_FALSE(t->makeRenderTarget(64, 64, true, true, false));
        EXPECT_TRUE(testsupport::logHas(c.szLine));
        EXPECT_EQ(t->getTextureCount(), 0);
        t->beginRenderToTarget();
        EXPECT_FALSE(window_->isRenderingToTarget());
    }
    // No pbuffers at all: false without a word.
    delete window_;
    window_ = nullptr;
    config_.hiddenEntryPoints = {"wglCreatePbufferARB"};
    ASSERT_TRUE(create());
    testsupport::clearLog();
    EXPECT_FALSE(picture()->makeRenderTarget(64, 64, true, true, false));
    EXPECT_TRUE(glLog().empty());
}

}  // namespace target_test
}  // namespace opengltest
