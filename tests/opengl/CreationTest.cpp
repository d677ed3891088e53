// Window creation through code 1: the log, the driver's strings and limits, the extensions,
// the minimum requirements, failures, and the acceleration test.
#include <algorithm>

#include "engine/render/KRendererFactory.h"
#include "engine/render/opengl/KGLEntryPoints.h"
#include "platform/wgl/Wgl.h"
#include "platform/window/TestHooks.h"
#include "platform/window/Window.h"
#include "tests/opengl/OpenGLFixture.h"
#include "tests/support/TestSupport.h"

namespace opengltest {
namespace {

// Tests OpenGL game-window creation against a simulated WGL driver whose behaviour comes from a
// wgl::SurfaceConfig. SetUp starts config_ from the pinned driver, each test edits it, and then it
// builds a window and reads the lines logged during that creation. The tests check the log's lines
// and their order, the limits and features the window then reports, and whether and how the
// acceleration answer is kept. For failures they check that nothing is left alive, no window,
// class or context, and that the same object can be created again.
class CreationTest : public OpenGLTest {
protected:
    void SetUp() override {
        // The base fixture is set up before config_ is reset, so each test starts from the pinned
        // driver whose full creation log the first test spells out.
        OpenGLTest::SetUp();
        config_ = pinnedDriver();
    }
    // The log of a fresh window's creation with config_.
    std::vector<std::string> creationLog(bool* lpCreated = nullptr) {
        // The old window is deleted before the log is cleared because deleting it logs "OpenGL:
        // cleaned up"; in the other order that line would lead the returned lines.
        delete window_;
        window_ = nullptr;
        testsupport::clearLog();
        const bool bCreated = create();
        // lpCreated is optional; passing null only drops the result, and the log is returned
        // either way.
        if (lpCreated) *lpCreated = bCreated;
        return glLog();
    }
    // Only a whole-line match counts, so a line with a varying tail needs a prefix test such as
    // the rfind at the render-target checks.
    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(CreationTest, TheLogInOrderWithThePinnedDriver) {
    bool bCreated = false;
    // Comparing whole vectors checks the count and the order of the lines, not just that each one
    // appears.
    const std::vector<std::string> expected = {
        "OpenGL: creating 1024x768 game window (windowed mode)",
        "OpenGL: system supports version 2.1",
        "OpenGL: display adapter is 'Test Vendor' 'Test Renderer'",
        "OpenGL: display adapter supports 4096x4096 textures",
        "OpenGL: non-square textures are supported",
        "OpenGL: wait for vertical blank is supported",
        "OpenGL: multitexturing is supported",
        "OpenGL: clamp to edge is supported",
        "OpenGL: render targets are supported",
        "OpenGL: VBOs are supported",
        "OpenGL: pixel shaders are supported",
        "OpenGL: game window successfully created, actual size is 1024x768",
    };
    EXPECT_EQ(creationLog(&bCreated), expected);
    ASSERT_TRUE(bCreated);

    // The buffer is larger than "Test Renderer" plus its terminator, so the name comes back whole.
    char szName[64];
    window_->getAdapterName(szName, sizeof szName);
    EXPECT_STREQ(szName, "Test Renderer");
    int w = 0, h = 0;
    EXPECT_TRUE(window_->getMaxTextureSize(&w, &h));
    EXPECT_EQ(w, 4096);
    EXPECT_EQ(h, 4096);
    EXPECT_EQ(window_->getVideoMemory(), -1);
    EXPECT_EQ(window_->getFreeTextureMemory(), 0);
    EXPECT_EQ(window_->getColorDepth(), 32);
    EXPECT_TRUE(window_->supportsNonSquareTextures());
    EXPECT_EQ(wgl::getCurrentContext(), window_->getContext());
    // The pinned driver offers wglSwapIntervalEXT, and creation leaves the swap interval at 1.
    EXPECT_EQ(wgl::testing::swapInterval(), 1);  // vertical sync by default

    // The log is cleared before the delete, so the only line left is the one the destruction
    // writes.
    testsupport::clearLog();
    delete window_;
    window_ = nullptr;
    EXPECT_EQ(glLog(), (std::vector<std::string>{"OpenGL: cleaned up"}));
    // No live context after the delete shows the window released the context it made.
    EXPECT_EQ(wgl::testing::liveContextCount(), 0);
}

TEST_F(CreationTest, AnAdapterNameIsCutToTheBuffer) {
    ASSERT_TRUE(create());
    // The buffer is filled with non-zero bytes so a missing terminator would show; eight bytes
    // hold seven characters plus the terminator, hence "Test Re".
    char szName[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    window_->getAdapterName(szName, sizeof szName);
    EXPECT_STREQ(szName, "Test Re");
}

// The generic software renderer is not accelerated; a vendor string of Microsoft's alone
// only gets the line. The test window logs nothing, and the answer is kept.
TEST_F(CreationTest, TheSoftwareRendererRule) {
    // bLine is whether creation logs the software-rendering line; bAccelerated is what
    // isHardwareAccelerated answers afterwards.
    struct Case {
        const char* szRenderer;
        const char* szVendor;
        bool bAccelerated;
        bool bLine;
    };
    // The second case shows the generic check ignores case and finds "gdi generic" anywhere in the
    // renderer string. The third shows a Microsoft vendor in any case brings the line but still
    // counts as accelerated.
    const Case cases[] = {
        {"GDI Generic", "Microsoft Corporation", false, true},
        {"Renderer on gdi GENERIC", "Someone", false, true},
        {"Direct3D wrapper", "MICROSOFT CORPORATION", true, true},
        {"llvmpipe", "Mesa", true, false},
    };
    for (const Case& c : cases) {
        config_.renderer = c.szRenderer;
        config_.vendor = c.szVendor;
        bool bCreated = false;
        const std::vector<std::string> lines = creationLog(&bCreated);
        ASSERT_TRUE(bCreated) << c.szRenderer;
        EXPECT_EQ(has(lines, "OpenGL: driver seems to do software rendering"), c.bLine) << c.szRenderer;
        // With the log cleared here, the emptiness check below shows that the acceleration test
        // itself writes nothing.
        testsupport::clearLog();
        EXPECT_EQ(window_->isHardwareAccelerated(), c.bAccelerated) << c.szRenderer;
        EXPECT_TRUE(glLog().empty()) << c.szRenderer;
        // The test's context is gone; the window's is current again.
        EXPECT_EQ(wgl::getCurrentContext(), window_->getContext());
        EXPECT_EQ(wgl::testing::liveContextCount(), 1);
        // Asked again, the answer comes without a second test (which could not make a context now).
        wgl::SurfaceConfig refusing = config_;
        refusing.refuseCreateContext = true;
        wgl::setSurfaceConfig(refusing);
        EXPECT_EQ(window_->isHardwareAccelerated(), c.bAccelerated) << c.szRenderer;
    }
}

TEST_F(CreationTest, TheWindowDrawsAfterTheAccelerationTest) {
    ASSERT_TRUE(create());
    // The result is ignored; the call is made so the drawing below runs after the test context has
    // come and gone.
    window_->isHardwareAccelerated();
    auto p = picture();
    const std::vector<uint32_t> pixels = positionPicture(16, 16);
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 16, 16, true, false, false, nullptr));
    clearTo(kBlack);
    p->drawRegion(0, 0, 16, 16, 10, 20, false, false);
    // Zero mismatches over the 16x16 area at (10, 20) shows the window's own context draws
    // normally again.
    EXPECT_EQ(mismatches(readBack(), 10, 20, 16, 16), 0);
}

TEST_F(CreationTest, TheTextureSizeMinimum) {
    // 256 is below the 512 minimum named in the error line, so creation must fail.
    config_.maxTextureSize = 256;
    bool bCreated = true;
    std::vector<std::string> lines = creationLog(&bCreated);
    EXPECT_FALSE(bCreated);
    // At least the adapter line, the error and the cleanup are expected, the last two at the very
    // end.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], "OpenGL: minimum requirement of 512x512 textures not met, ERROR");
    EXPECT_EQ(lines.back(), "OpenGL: cleaned up");
    EXPECT_TRUE(has(lines, "OpenGL: display adapter supports 256x256 textures"));
    EXPECT_FALSE(has(lines, "OpenGL: game window successfully created, actual size is 1024x768"));
    // A failed creation unregisters the window class and destroys its context.
    EXPECT_FALSE(pw::isClassRegistered("__tessel_default_wclass_"));
    EXPECT_EQ(wgl::testing::liveContextCount(), 0);

    // A lower minimum lets the same driver through; a driver that says nothing counts as 1024.
    delete window_;
    // Built directly rather than through create so setMinimumRequirements can run before
    // createGameWindow; the surface config must then be set by hand.
    window_ = static_cast<KWindowGL*>(createRendererWindow(K_RENDERER_OPENGL, false));
    window_->setMinimumRequirements(256, 0, false);
    wgl::setSurfaceConfig(config_);
    EXPECT_TRUE(window_->createGameWindow(1024, 768, 32, true, "OpenGL test", nullptr));
    // creationLog deletes the window made above and goes back through create. A maximum size of 0,
    // a driver that reports nothing, is logged as 1024 and passes the 512 minimum.
    config_.maxTextureSize = 0;
    lines = creationLog(&bCreated);
    EXPECT_TRUE(bCreated);
    EXPECT_TRUE(has(lines, "OpenGL: display adapter supports 1024x1024 textures"));
}

TEST_F(CreationTest, TheRenderTargetRequirement) {
    const std::string kFailed = "OpenGL: minimum requirement of render targets support not met, ERROR";
    // Each call rebuilds the window under the same stricter requirements and returns only that
    // creation's log.
    auto require = [this](bool* lpCreated) {
        delete window_;
        window_ = static_cast<KWindowGL*>(createRendererWindow(K_RENDERER_OPENGL, false));
        window_->setMinimumRequirements(512, 4194304, true);
        wgl::setSurfaceConfig(config_);
        testsupport::clearLog();
        *lpCreated = window_->createGameWindow(1024, 768, 32, true, "OpenGL test", nullptr);
        return glLog();
    };
    bool bCreated = false;
    // The pinned driver meets the requirement, which sets the baseline for the failing cases.
    require(&bCreated);
    EXPECT_TRUE(bCreated);

    // The driver refuses pbuffers: the test's lines, with both extension strings.
    config_.refusePbuffer = true;
    // A WGL extension string is set explicitly so its logged dump can be matched word for word.
    config_.wglExtensions = "WGL_ARB_pbuffer WGL_ARB_render_texture WGL_ARB_pixel_format";
    std::vector<std::string> lines = require(&bCreated);
    EXPECT_FALSE(bCreated);
    // After a failed render-target test, creation dumps both extension strings before the
    // requirement error and the cleanup.
    const std::vector<std::string> tail = {"OpenGL: wglCreatePbufferARB ERROR",
                                           "OpenGL: render target test failed",
                                           "OpenGL: GL extensions: " + *config_.extensions,
                                           "OpenGL: WGL extensions: " + *config_.wglExtensions, kFailed,
                                           "OpenGL: cleaned up"};
    ASSERT_GE(lines.size(), tail.size());
    // Only the last tail.size() lines are compared, in order, so earlier lines may vary.
    EXPECT_EQ(std::vector<std::string>(lines.end() - tail.size(), lines.end()), tail);
    EXPECT_FALSE(has(lines, "OpenGL: game window successfully created, actual size is 1024x768"));

    // Without a WGL extension string there are no render targets, and no WGL line.
    config_.refusePbuffer = false;
    // Hiding both ways of getting the WGL extension string leaves nothing to find pbuffer support
    // in.
    config_.hiddenEntryPoints = {"wglGetExtensionsStringARB", "wglGetExtensionsStringEXT"};
    lines = require(&bCreated);
    EXPECT_FALSE(bCreated);
    EXPECT_TRUE(has(lines, "OpenGL: render targets are NOT supported"));
    // Checked as a prefix because the line would carry the extension list after the colon.
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.rfind("OpenGL: WGL extensions:", 0) == 0; }));
    EXPECT_EQ(lines[lines.size() - 2], kFailed);
}

TEST_F(CreationTest, EachFailureIsOneLineAndLeavesNothingBehind) {
    struct Case {
        // A pointer to a bool member lets one loop switch on a different refusal in each case.
        bool wgl::SurfaceConfig::*lpRefusal;
        const char* szLine;
    };
    const Case cases[] = {
        {&wgl::SurfaceConfig::refuseChoosePixelFormat, "OpenGL: ChoosePixelFormat ERROR"},
        {&wgl::SurfaceConfig::refuseSetPixelFormat, "OpenGL: SetPixelFormat ERROR"},
        {&wgl::SurfaceConfig::refuseCreateContext, "OpenGL: wglCreateContext ERROR"},
        {&wgl::SurfaceConfig::refuseMakeCurrent, "OpenGL: wglMakeCurrent ERROR"},
    };
    for (const Case& c : cases) {
        // Resetting config_ each round keeps exactly one refusal switched on.
        config_ = pinnedDriver();
        config_.*c.lpRefusal = true;
        bool bCreated = true;
        const std::vector<std::string> lines = creationLog(&bCreated);
        EXPECT_FALSE(bCreated) << c.szLine;
        // Exactly three lines: each refusal stops creation before any driver line is logged.
        EXPECT_EQ(lines, (std::vector<std::string>{"OpenGL: creating 1024x768 game window (windowed mode)", c.szLine,
                                                   "OpenGL: cleaned up"}));
        // handle() of the failed window must no longer name a live window.
        EXPECT_FALSE(pw::isWindow(handle()));
        EXPECT_FALSE(pw::isClassRegistered("__tessel_default_wclass_"));
        EXPECT_EQ(wgl::testing::liveContextCount(), 0);
        // The same object can be created again.
        wgl::setSurfaceConfig(pinnedDriver());
        EXPECT_TRUE(window_->createGameWindow(1024, 768, 32, true, "again", nullptr)) << c.szLine;
    }
}

// Each group of entry points counts only when all of it is found.
TEST_F(CreationTest, ExtensionGroupsNeedAllTheirEntryPoints) {
    struct Case {
        std::string extensions;
        std::vector<std::string> hidden;
        std::string line;
    };
    const std::string all = *pinnedDriver().extensions;
    // The first five cases each hide one entry point from a group. The last two vary only the
    // extension string: GL_EXT_texture_rectangle alone is enough for non-square textures, and
    // GL_ARB_multitexture alone is not.
    const Case cases[] = {
        {all, {"glDeleteBuffersARB"}, "OpenGL: VBOs are NOT supported"},
        {all, {"glClientActiveTextureARB"}, "OpenGL: multitexturing is NOT supported"},
        {all, {"glProgramLocalParameter4fARB"}, "OpenGL: pixel shaders are NOT supported"},
        {all, {"wglSwapIntervalEXT"}, "OpenGL: wait for vertical blank is NOT supported"},
        {all, {"wglQueryPbufferARB"}, "OpenGL: render targets are NOT supported"},
        {"GL_ARB_multitexture", {}, "OpenGL: non-square textures are NOT supported"},
        {"GL_EXT_texture_rectangle", {}, "OpenGL: non-square textures are supported"},
    };
    for (const Case& c : cases) {
        config_ = pinnedDriver();
        config_.extensions = c.extensions;
        config_.hiddenEntryPoints = c.hidden;
        bool bCreated = false;
        const std::vector<std::string> lines = creationLog(&bCreated);
        ASSERT_TRUE(bCreated) << c.line;
        EXPECT_TRUE(has(lines, c.line)) << c.line;
    }
    // A group found in part leaves none of its pointers behind.
    config_ = pinnedDriver();
    // Hiding only glBufferDataARB must also clear the other three buffer pointers.
    config_.hiddenEntryPoints = {"glBufferDataARB"};
    bool bCreated = false;
    creationLog(&bCreated);
    ASSERT_TRUE(bCreated);
    const kgl::EntryPoints& gl = kgl::entryPoints();
    EXPECT_FALSE(gl.genBuffers || gl.bindBuffer || gl.bufferData || gl.deleteBuffers);
    EXPECT_FALSE(window_->hasVertexBuffers());
}

TEST_F(CreationTest, ClampToEdgeComesFromTheVersionOrAnExtension) {
    struct Case {
        const char* szVersion;
        const char* szExtensions;
        int nClamp;
    };
    // 2 comes from a version of 1.2 or later or from the EXT extension, 1 from the SGIS extension,
    // and 0 otherwise. A version that does not parse counts as too low.
    const Case cases[] = {{"1.2.1", "", 2},
                          {"1.1.0", "GL_EXT_texture_edge_clamp", 2},
                          {"1.1.0", "GL_SGIS_texture_edge_clamp", 1},
                          {"1.1.0", "GL_ARB_multitexture", 0},
                          {"not a number", "GL_ARB_multitexture", 0}};
    for (const Case& c : cases) {
        config_ = pinnedDriver();
        config_.version = c.szVersion;
        config_.extensions = c.szExtensions;
        bool bCreated = false;
        creationLog(&bCreated);
        ASSERT_TRUE(bCreated);
        EXPECT_EQ(window_->getClampToEdge(), c.nClamp) << c.szVersion << " " << c.szExtensions;
    }
    EXPECT_TRUE(testsupport::logHas("OpenGL: system supports version 1"));
}

TEST_F(CreationTest, ARefusedFullScreenContinuesInAWindow) {
    config_.refuseFullScreen = true;
    // The refused switch to full screen is logged, and creation carries on at 1024x768 in a
    // window.
    ASSERT_TRUE(create(false, pw::DisplayMode{1920, 1080, 60}));
    EXPECT_TRUE(testsupport::logHas("OpenGL: failed to switch to fullscreen, continuing in windowed mode"));
    EXPECT_EQ(window_->getActualWidth(), 1024);
    EXPECT_EQ(window_->getActualHeight(), 768);
    EXPECT_FALSE(pw::isFullScreen(handle()));
    // Under the same refusal a later toggle to full screen fails too, while asking for windowed
    // mode succeeds because the window already is.
    EXPECT_FALSE(window_->toggleFullScreen(true));
    EXPECT_FALSE(pw::isFullScreen(handle()));
    EXPECT_TRUE(window_->toggleFullScreen(false));  // already windowed
}

TEST_F(CreationTest, TheFactoryMakesCodeOneObjects) {
    ASSERT_TRUE(create());
    // Creating the window sets g_nRenderer, and the factory then hands out the OpenGL graphic and
    // batch classes.
    EXPECT_EQ(g_nRenderer, K_RENDERER_OPENGL);
    std::unique_ptr<KGraphic> p(createRendererGraphic());
    std::unique_ptr<KBatch> b(createRendererBatch());
    EXPECT_NE(dynamic_cast<KGraphicGL*>(p.get()), nullptr);
    EXPECT_NE(dynamic_cast<KBatchGL*>(b.get()), nullptr);
}

}  // namespace
}  // namespace opengltest
