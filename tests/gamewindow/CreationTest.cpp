// Window creation: the log sequence, the minimum requirements, the aspect correction, the
// vertex-processing choice and what the window reports afterwards.
#include <cstring>

#include "engine/render/KInputState.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KRendererFactory.h"
#include "platform/system/VideoMemory.h"
#include "platform/window/Input.h"
#include "platform/window/TestHooks.h"
#include "platform/window/Window.h"
#include "tests/gamewindow/GameWindowFixture.h"
#include "tests/support/TestSupport.h"

namespace gamewindowtest {
namespace {

// One log line for each pixel format, in the order the creation log writes them, for textures or
// render targets; the test adapter lacks only R8G8B8, so that line alone reads NOT supported.
std::vector<std::string> formatLines(const char* szKind) {
    const char* names[] = {"X1R5G5B5", "R5G6B5", "A1R5G5B5", "A4R4G4B4", "R8G8B8", "X8R8G8B8", "A8R8G8B8"};
    std::vector<std::string> lines;
    for (const char* name : names) {
        const bool bSupported = std::strcmp(name, "R8G8B8") != 0;  // the stand-in has no 24-bit textures
        lines.push_back(std::string("D3D9: ") + name + " " + szKind + " are " + (bSupported ? "supported" : "NOT supported"));
    }
    return lines;
}

// The adapter and capability lines every creation writes between its first and last lines.
std::vector<std::string> probeLines(const std::string& fullScreenLine) {
    // The probe order is adapter, driver, device creation, then the optional full-screen switch
    // line, then vertex processing, non-square textures, maximum texture size, VRAM, seven texture
    // lines and seven render-target lines.
    std::vector<std::string> lines = {
        "D3D9: display adapter is 'Test Adapter': vendor 0x10DE, device 0x1234, subsystem 0xABCD0001",
        "DRIVER",
        "D3D9: device created successfully"};
    // Windowed creation passes "" and writes no switch line.
    if (!fullScreenLine.empty()) lines.push_back(fullScreenLine);
    for (const char* line : {"D3D9: display adapter uses hardware vertex processing", "D3D9: non-square textures are supported",
                             "D3D9: display adapter supports 2048x2048 textures",
                             "D3D9: 134217728 bytes (128 MB) of VRAM available"})
        lines.push_back(line);
    for (const std::string& line : formatLines("textures")) lines.push_back(line);
    for (const std::string& line : formatLines("render targets")) lines.push_back(line);
    return lines;
}

// The driver line names the OpenGL version of the machine, so only its start is fixed.
void expectLog(std::vector<std::string> actual, const std::vector<std::string>& expected) {
    // actual is taken by value, so rewriting the driver line to the DRIVER placeholder used by
    // probeLines leaves the caller's log as it was.
    for (std::string& line : actual)
        if (line.rfind("D3D9: display driver is 'OpenGL ", 0) == 0) line = "DRIVER";
    EXPECT_EQ(actual, expected);
}

using CreationTest = GameWindowTest;

TEST_F(CreationTest, WindowedCreationLogsTheWholeSequence) {
    ASSERT_TRUE(create());
    std::vector<std::string> expected = {"D3D9: creating 1024x768 game window (windowed mode)"};
    for (const std::string& line : probeLines("")) expected.push_back(line);
    expected.push_back("D3D9: game window successfully created, actual size is 1024x768");
    // The whole log is compared line for line, so any added, missing or reordered line fails the
    // test.
    expectLog(d3d9Log(), expected);

    EXPECT_EQ(KWindowD3D9::getCurrent(), window_);
    EXPECT_EQ(KPlatform::getCurrentWindow(), window_);
    EXPECT_TRUE(pw::isWindow(handle()));
    EXPECT_EQ(window_->getGameWidth(), 1024);
    EXPECT_EQ(window_->getActualHeight(), 768);
    EXPECT_EQ(window_->getColorDepth(), 32);
    EXPECT_TRUE(window_->supportsNonSquareTextures());
    int w = 0, h = 0;
    EXPECT_TRUE(window_->getMaxTextureSize(&w, &h));
    EXPECT_EQ(w, 2048);
    EXPECT_EQ(h, 2048);
    EXPECT_TRUE(window_->isTextureFormatSupported(6));
    EXPECT_FALSE(window_->isTextureFormatSupported(4));
    EXPECT_FALSE(window_->isTextureFormatSupported(7));
    EXPECT_EQ(window_->getPresentParams().presentationInterval, d3d::PresentInterval::One);
    EXPECT_TRUE(window_->getPresentParams().windowed);

    // Deleting the window logs the cleanup and clears both current-window pointers checked below.
    delete window_;
    window_ = nullptr;
    EXPECT_TRUE(testsupport::logHas("D3D9: cleaned up"));
    EXPECT_EQ(KWindowD3D9::getCurrent(), nullptr);
    EXPECT_EQ(KPlatform::getCurrentWindow(), nullptr);
}

// A 1920x1080 desktop keeps its height, and the 4:3 width is 1080 x 4 / 3 = 1440; the shape and
// correction lines come before the probe, and the last line reports 1440x1080.
TEST_F(CreationTest, FullScreenOnAWideDesktopLogsTheCorrection) {
    ASSERT_TRUE(create(false, pw::DisplayMode{1920, 1080, 60}));
    std::vector<std::string> expected = {"D3D9: creating 1024x768 game window (fullscreen mode)",
                                         "D3D9: desktop dimensions are 1920x1080: widescreen",
                                         "D3D9: enabling 4:3 aspect correction, actual game window resized to 1440x1080"};
    for (const std::string& line : probeLines("D3D9: switched to fullscreen mode, 1920x1080x32")) expected.push_back(line);
    expected.push_back("D3D9: game window successfully created, actual size is 1440x1080");
    expectLog(d3d9Log(), expected);
    EXPECT_FALSE(window_->getPresentParams().windowed);
    EXPECT_EQ(window_->getPresentParams().backBufferFormat, d3d::Format::X8R8G8B8);
}

// A 256-pixel texture limit is below the 512 minimum, so creation fails after the requirement line
// and cleans up: no device, no current window, and the window class is unregistered again.
TEST_F(CreationTest, TooSmallTexturesFailWithTheRequirementLineAndCleanUp) {
    d3d::AdapterConfig config = testAdapter();
    config.maxTextureSize = 256;
    d3d::setAdapterConfig(config);
    EXPECT_FALSE(create());
    const std::vector<std::string> log = d3d9Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "D3D9: minimum requirement of 512x512 textures not met, ERROR");
    EXPECT_EQ(log.back(), "D3D9: cleaned up");
    EXPECT_EQ(window_->getDevice(), nullptr);
    EXPECT_EQ(KWindowD3D9::getCurrent(), nullptr);
    EXPECT_FALSE(pw::isClassRegistered("__tessel_default_wclass_"));
    // The same object can be created again once the requirement is lowered.
    window_->setMinimumRequirements(256, 4194304, false);
    EXPECT_TRUE(window_->createGameWindow(1024, 768, 32, true, "again", nullptr));
}

TEST_F(CreationTest, TooLittleVideoMemoryFails) {
    window_ = static_cast<KWindowD3D9*>(createRendererWindow(K_RENDERER_D3D9, false));
    // The 512 MB VRAM minimum is set on a window that has not been created yet, so the 128 MB
    // measured here fails it, and the log gives the minimum in MB.
    window_->setMinimumRequirements(512, 512 * 1024 * 1024, false);
    platform::video::setMeasuredMemoryBytes(128u * 1024 * 1024);
    EXPECT_FALSE(window_->createGameWindow(1024, 768, 32, true, "t", nullptr));
    EXPECT_TRUE(testsupport::logHas("D3D9: minimum requirement of 512 MB of VRAM not met, ERROR"));
    EXPECT_TRUE(testsupport::logHas("D3D9: cleaned up"));
}

// Two separate routes lead to software vertex processing: an adapter that refuses hardware
// processing, and the named chipset even when hardware processing is allowed.
TEST_F(CreationTest, VertexProcessingFallsBackToSoftware) {
    struct Case {
        const char* what;
        const char* description;
        bool bRefuseHardware;
    };
    const Case cases[] = {{"hardware refused", "Test Adapter", true},
                          {"named adapter", "Mobile Intel(R) 965 Express Chipset Family", false}};
    for (const Case& c : cases) {
        d3d::AdapterConfig config = testAdapter();
        config.description = c.description;
        config.refuseHardwareVertexProcessing = c.bRefuseHardware;
        d3d::setAdapterConfig(config);
        // The log is cleared for each case so its checks see only that creation.
        testsupport::clearLog();
        ASSERT_TRUE(create()) << c.what;
        EXPECT_TRUE(testsupport::logHas("D3D9: display adapter uses software vertex processing")) << c.what;
        EXPECT_FALSE(testsupport::logHas("D3D9: display adapter uses hardware vertex processing")) << c.what;
        delete window_;
        window_ = nullptr;
    }
}

TEST_F(CreationTest, AspectCorrectionByDesktopShape) {
    struct Case {
        pw::DisplayMode desktop;
        bool bFullScreen;
        bool bCorrection;
        const char* line;  // null: no shape line
        int nDrawnWidth, nDrawnHeight, nOffsetX, nOffsetY, nBufferWidth, nBufferHeight;
        bool bWidescreen;
    };
    // Worked cases: 1280x1024 keeps its width and draws 1280 x 3 / 4 = 960 rows, offset (1024 -
    // 960) / 2 = 32; 1920x1080 draws 1440 columns, offset (1920 - 1440) / 2 = 240; with no
    // correction or in a window, the buffer stays 1024x768 and no shape line is written.
    const Case cases[] = {
        {{1920, 1080, 60}, true, true, "widescreen", 1440, 1080, 240, 0, 1920, 1080, true},
        {{1280, 1024, 60}, true, true, "narrow", 1280, 960, 0, 32, 1280, 1024, false},
        {{1024, 768, 60}, true, true, "widescreen", 1024, 768, 0, 0, 1024, 768, true},
        {{3840, 1080, 60}, true, true, "4:3 screen", 1024, 768, 0, 0, 1024, 768, false},
        {{1920, 1080, 60}, true, false, nullptr, 1024, 768, 0, 0, 1024, 768, false},
        {{1920, 1080, 60}, false, true, nullptr, 1024, 768, 0, 0, 1024, 768, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.desktop.width) + "x" + std::to_string(c.desktop.height) +
                                  (c.bFullScreen ? " full screen" : " windowed") + (c.bCorrection ? "" : " no correction");
        testsupport::clearLog();
        ASSERT_TRUE(create(!c.bFullScreen, c.desktop, c.bCorrection)) << what;
        EXPECT_EQ(window_->getActualWidth(), c.nDrawnWidth) << what;
        EXPECT_EQ(window_->getActualHeight(), c.nDrawnHeight) << what;
        EXPECT_EQ(window_->getOffsetX(), c.nOffsetX) << what;
        EXPECT_EQ(window_->getOffsetY(), c.nOffsetY) << what;
        EXPECT_EQ(window_->getPresentParams().backBufferWidth, uint32_t(c.nBufferWidth)) << what;
        EXPECT_EQ(window_->getPresentParams().backBufferHeight, uint32_t(c.nBufferHeight)) << what;
        EXPECT_EQ(window_->isDesktopWidescreen(), c.bWidescreen) << what;
        const std::string shape = "D3D9: desktop dimensions are " + std::to_string(c.desktop.width) + "x" +
                                  std::to_string(c.desktop.height) + ": ";
        // The check on the prefix alone catches any shape line, so cases without one prove that
        // none was written.
        EXPECT_EQ(testsupport::logContains(shape), c.line != nullptr) << what;
        if (c.line) {
            EXPECT_TRUE(testsupport::logHas(shape + c.line)) << what;
        }
        // The "actual game window" line appears only full screen without correction.
        EXPECT_EQ(testsupport::logContains("D3D9: actual game window: "), c.bFullScreen && !c.bCorrection) << what;
        delete window_;
        window_ = nullptr;
    }
}

TEST_F(CreationTest, FullScreenClipsTheCursorAndMapsThePointerToTheGame) {
    ASSERT_TRUE(create(false, pw::DisplayMode{1920, 1080, 60}));
    const auto clip = pw::cursorClip();
    ASSERT_TRUE(clip.has_value());
    // The clip is the drawn 1440x1080 area, offset by 240 columns, and not the whole desktop.
    EXPECT_EQ(*clip, (pw::Rect{240, 0, 240 + 1440, 1080}));  // right and bottom exclusive
    // Back-buffer pixel 240 + 1439 is the last game column: 1439 x 768 / 1080 = 1023.3.
    pw::setCursorPosition(handle(), {240 + 1439, 1079});
    EXPECT_EQ(KInputState::mouseX(), 1023);
    // The row maps the same way as the column: 1079 x 768 / 1080 = 767.3, which truncates to 767.
    EXPECT_EQ(KInputState::mouseY(), 767);
}

TEST_F(CreationTest, SmallQueries) {
    ASSERT_TRUE(create());
    char name[64];
    std::memset(name, 'x', sizeof name);
    // A size of 5 leaves room for four characters and the terminator, so the name is cut to
    // "Test".
    window_->getAdapterName(name, 5);
    EXPECT_STREQ(name, "Test");
    window_->getAdapterName(name, sizeof name);
    EXPECT_STREQ(name, "Test Adapter");
    std::memset(name, 'x', sizeof name);
    // Sizes of zero or below write nothing, so the 'x' fill is left in place.
    window_->getAdapterName(name, 0);  // no room: nothing written
    window_->getAdapterName(name, -3);
    EXPECT_EQ(name[0], 'x');

    EXPECT_EQ(window_->getVideoMemory(), 262144);  // the stand-in's 256 MB, in KB
    EXPECT_GT(window_->getFreeTextureMemory(), 0);
    EXPECT_TRUE(window_->isHardwareAccelerated());
    EXPECT_TRUE(window_->hasFocus());
    // The desktop size itself fits; one pixel wider does not.
    EXPECT_TRUE(window_->fitsOnDesktop(window_->getDesktopWidth(), window_->getDesktopHeight()));
    EXPECT_FALSE(window_->fitsOnDesktop(window_->getDesktopWidth() + 1, 10));
    window_->setQuit(true);
    EXPECT_TRUE(window_->getQuit());
    window_->setQuit(false);
    // requestQuit raises the same flag that setQuit(true) does.
    window_->requestQuit();
    EXPECT_TRUE(window_->getQuit());
}

// A window made by the factory but never created through createGameWindow takes drawing and state
// calls without effect; the full-screen toggle reports true, saving the back buffer fails, the
// adapter name is empty and the frame time is the 60 fps default, about 16.67 ms.
TEST_F(CreationTest, AnInertWindowDoesNothing) {
    window_ = static_cast<KWindowD3D9*>(createRendererWindow(K_RENDERER_D3D9, false));
    window_->flipBackBuffer(true);
    window_->setViewTransform(1, 2, 3, 4, true);
    window_->setClipRect(true, 0, 0, 10, 10);
    window_->begin3D(true, true, 1);
    window_->setMaxFrameRate(-1);
    EXPECT_TRUE(window_->toggleFullScreen(true));
    EXPECT_FALSE(window_->saveBackBuffer("/tmp/never.png", 3, 0, 0));
    char name[4] = "abc";
    window_->getAdapterName(name, sizeof name);
    EXPECT_STREQ(name, "");
    EXPECT_DOUBLE_EQ(window_->getFrameTime(), 1000.0 / 60.0);
}

}  // namespace
}  // namespace gamewindowtest
