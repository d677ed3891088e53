// Creation through code 0: the log in order, the Direct3D 8 presentation parameters, the
// vertex-processing rule, the render-target table, the clean-up, and the front's SDK check.
#include <cstring>

#include <algorithm>
#include <memory>

#include "engine/render/KRendererFactory.h"
#include "engine/render/d3d8/KBatchD3D.h"
#include "engine/render/d3d8/KGraphicD3D.h"
#include "platform/d3d8/Direct3D.h"
#include "platform/d3d8/Device.h"
#include "tests/d3d8/D3d8Fixture.h"
#include "tests/support/TestSupport.h"

namespace d3d8test {
namespace {

namespace d3d8 = platform::d3d8;

// The seven probed formats in table order. Position in this array is the format index given to
// isTargetFormatSupported and isTextureFormatSupported, so index 4 is R8G8B8 and index 6 is
// A8R8G8B8.
const char* const kFormatNames[] = {"X1R5G5B5", "R5G6B5", "A1R5G5B5", "A4R4G4B4", "R8G8B8", "X8R8G8B8", "A8R8G8B8"};

// The probe lines of one table; `supported` lists the names the adapter accepts.
std::vector<std::string> formatLines(const char* szKind, const std::vector<std::string>& supported) {
    std::vector<std::string> lines;
    for (const char* name : kFormatNames) {
        // Every name yields one line, so the result always has seven lines in kFormatNames order,
        // each marked supported only if listed.
        const bool bSupported = std::find(supported.begin(), supported.end(), name) != supported.end();
        lines.push_back(std::string("D3D8: ") + name + " " + szKind + " are " + (bSupported ? "supported" : "NOT supported"));
    }
    return lines;
}

// The default adapter's list: every probed format except R8G8B8, index 4.
const std::vector<std::string> kAllButR8G8B8 = {"X1R5G5B5", "R5G6B5", "A1R5G5B5", "A4R4G4B4", "X8R8G8B8", "A8R8G8B8"};

// Builds the expected log lines between the "creating" line and the "successfully created" line.
// fullScreenLine is empty for windowed creation, where no mode switch is logged.
std::vector<std::string> probeLines(const std::string& fullScreenLine, const char* szVertexProcessing = "hardware",
                                    const std::vector<std::string>& targets = kAllButR8G8B8) {
    std::vector<std::string> lines = {
        "D3D8: display adapter is 'Test Adapter': vendor 0x10DE, device 0x1234, subsystem 0xABCD0001", "DRIVER",
        "D3D8: device created successfully"};
    // Goes right after device creation, which is where the full-screen switch line appears.
    if (!fullScreenLine.empty()) lines.push_back(fullScreenLine);
    lines.push_back(std::string("D3D8: display adapter uses ") + szVertexProcessing + " vertex processing");
    for (const char* line : {"D3D8: non-square textures are supported", "D3D8: display adapter supports 2048x2048 textures",
                             "D3D8: 134217728 bytes (128 MB) of VRAM available"})
        lines.push_back(line);
    // Textures always use the full list; only the render-target table varies with the argument.
    for (const std::string& line : formatLines("textures", kAllButR8G8B8)) lines.push_back(line);
    for (const std::string& line : formatLines("render targets", targets)) lines.push_back(line);
    return lines;
}

using CreationTest = D3d8Test;

TEST_F(CreationTest, WindowedCreationLogsInOrderAndCleansUp) {
    // With no arguments, create gives a 1024x768 windowed game window, as the first expected line
    // shows.
    ASSERT_TRUE(create());
    std::vector<std::string> expected = {"D3D8: creating 1024x768 game window (windowed mode)"};
    for (const std::string& line : probeLines("")) expected.push_back(line);
    expected.push_back("D3D8: game window successfully created, actual size is 1024x768");
    // Whole-vector comparison, so any extra, missing or reordered line fails.
    EXPECT_EQ(d3d8Log(), expected);

    // A window keeps the default interval (no vertical sync) and discards its frames.
    const d3d8::PresentParameters& params = window_->getPresentParams8();
    EXPECT_TRUE(params.windowed);
    EXPECT_EQ(params.swapEffect, d3d8::SwapEffect::Discard);
    EXPECT_EQ(params.fullScreenPresentationInterval, d3d8::kPresentIntervalDefault);
    EXPECT_EQ(params.flags, d3d8::kPresentFlagLockableBackBuffer);
    // The Direct3D 8 default interval reaches the device as an immediate present.
    EXPECT_EQ(window_->getPresentParams().presentationInterval, d3d::PresentInterval::Immediate);
    EXPECT_EQ(KWindowD3D9::getCurrent(), window_);

    // Deleting the window must log the clean-up and clear the current-window pointer.
    delete window_;
    window_ = nullptr;
    EXPECT_EQ(d3d8Log().back(), "D3D8: cleaned up");
    EXPECT_EQ(KWindowD3D9::getCurrent(), nullptr);
}

TEST_F(CreationTest, FullScreenOnSimulatedDesktopsLogsTheCorrection) {
    struct Case {
        pw::DisplayMode desktop;
        std::vector<std::string> correction;
        const char* szSwitched;
        const char* szCreated;
    };
    // 1920x1080 is wider than 4:3, so the height is kept and the width becomes 1080·4/3 = 1440.
    // 1280x1024 is narrower, so the width is kept and the height becomes 1280·3/4 = 960.
    const Case cases[] = {
        {{1920, 1080, 60},
         {"D3D8: desktop dimensions are 1920x1080: widescreen",
          "D3D8: enabling 4:3 aspect correction, actual game window resized to 1440x1080"},
         "D3D8: switched to fullscreen mode, 1920x1080x32",
         "D3D8: game window successfully created, actual size is 1440x1080"},
        {{1280, 1024, 60},
         {"D3D8: desktop dimensions are 1280x1024: narrow",
          "D3D8: enabling 4:3 aspect correction, actual game window resized to 1280x960"},
         "D3D8: switched to fullscreen mode, 1280x1024x32",
         "D3D8: game window successfully created, actual size is 1280x960"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szSwitched);
        testsupport::clearLog();
        // create(false, desktop) asks for full screen on a simulated desktop of that size.
        ASSERT_TRUE(create(false, c.desktop));
        std::vector<std::string> expected = {"D3D8: creating 1024x768 game window (fullscreen mode)"};
        expected.insert(expected.end(), c.correction.begin(), c.correction.end());
        // The correction lines come before the probe lines; the mode switch line comes after
        // device creation.
        for (const std::string& line : probeLines(c.szSwitched)) expected.push_back(line);
        expected.push_back(c.szCreated);
        EXPECT_EQ(d3d8Log(), expected);
        // Full screen copies its frames on vertical sync.
        const d3d8::PresentParameters& params = window_->getPresentParams8();
        EXPECT_FALSE(params.windowed);
        EXPECT_EQ(params.swapEffect, d3d8::SwapEffect::Copy);
        EXPECT_EQ(params.fullScreenPresentationInterval, d3d8::kPresentIntervalOne);
        // The back buffer takes the whole desktop size, not the corrected 4:3 game-window size.
        EXPECT_EQ(params.backBufferWidth, uint32_t(c.desktop.width));
        EXPECT_EQ(params.backBufferHeight, uint32_t(c.desktop.height));
        EXPECT_EQ(window_->getPresentParams().presentationInterval, d3d::PresentInterval::One);
        delete window_;
        window_ = nullptr;
    }
}

TEST_F(CreationTest, DepthSixteenInFullScreenTakesASixteenBitBackBuffer) {
    ASSERT_TRUE(create(false, pw::DisplayMode{1024, 768, 60}, 16, true));
    EXPECT_EQ(window_->getColorDepth(), 16);
    // A depth of 16 selects R5G6B5 for the back buffer and appears as x16 in the mode-switch line.
    EXPECT_EQ(window_->getPresentParams8().backBufferFormat, d3d::Format::R5G6B5);
    EXPECT_TRUE(window_->getPresentParams8().enableAutoDepthStencil);
    EXPECT_TRUE(testsupport::logHas("D3D8: switched to fullscreen mode, 1024x768x16"));
    // Only the start of that line is checked; the rest is left open.
    EXPECT_TRUE(testsupport::logContains("D3D8: created "));
}

TEST_F(CreationTest, TheNamedMobileAdapterUsesSoftwareVertexProcessing) {
    struct Case {
        const char* description;
        bool bRefuseHardware;
        const char* szExpected;
    };
    // A plain adapter gets hardware processing; the named mobile chipset gets software; an adapter
    // that refuses hardware falls back to software.
    const Case cases[] = {{"Test Adapter", false, "hardware"},
                          {"Mobile Intel(R) 965 Express Chipset Family", false, "software"},
                          {"Test Adapter", true, "software"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.description) + (c.bRefuseHardware ? ", hardware refused" : ""));
        // The fixture's simulated adapter is changed before create, so this case's creation sees
        // it.
        adapter_.description = c.description;
        adapter_.refuseHardwareVertexProcessing = c.bRefuseHardware;
        // Clearing per case keeps an earlier case's vertex-processing line from satisfying logHas.
        testsupport::clearLog();
        ASSERT_TRUE(create());
        EXPECT_TRUE(testsupport::logHas(std::string("D3D8: display adapter uses ") + c.szExpected + " vertex processing"));
        delete window_;
        window_ = nullptr;
    }
}

// The render-target table is asked with render-target usage: an adapter that renders into
// fewer formats than it samples shows it, and the picture module learns it.
TEST_F(CreationTest, TheRenderTargetTableFollowsATargetLimitedAdapter) {
    // This adapter renders only into A8R8G8B8 but still samples the usual texture formats.
    adapter_.renderTargetFormats = {d3d::Format::A8R8G8B8};
    ASSERT_TRUE(create());
    std::vector<std::string> expected = {"D3D8: creating 1024x768 game window (windowed mode)"};
    for (const std::string& line : probeLines("", "hardware", {"A8R8G8B8"})) expected.push_back(line);
    expected.push_back("D3D8: game window successfully created, actual size is 1024x768");
    EXPECT_EQ(d3d8Log(), expected);
    // Indexes follow kFormatNames. Only target index 6, A8R8G8B8, is true; textures are true
    // everywhere except index 4, R8G8B8.
    for (int i = 0; i < KWindowD3D9::kProbedFormatCount; ++i) {
        EXPECT_EQ(window_->isTargetFormatSupported(i), i == 6) << kFormatNames[i];
        EXPECT_EQ(window_->isTextureFormatSupported(i), i != 4) << kFormatNames[i];
    }
}

// The two Direct3D back-ends share their log texts; each window's lines carry its own prefix.
TEST_F(CreationTest, EachDirect3DWindowLogsUnderItsOwnPrefix) {
    ASSERT_TRUE(create());
    delete window_;
    window_ = nullptr;
    testsupport::clearLog();
    // This Direct3D 9 window is built only after the Direct3D 8 window has been deleted.
    std::unique_ptr<KWindow> d3d9(createRendererWindow(K_RENDERER_D3D9, false));
    ASSERT_TRUE(d3d9->createGameWindow(1024, 768, 32, true, "Direct3D 9", nullptr));
    d3d9.reset();
    EXPECT_TRUE(testsupport::logHas("D3D9: creating 1024x768 game window (windowed mode)"));
    EXPECT_TRUE(testsupport::logHas("D3D9: cleaned up"));
    // Nothing from the Direct3D 9 window lands under the D3D8 prefix.
    EXPECT_TRUE(d3d8Log().empty());
}

TEST_F(CreationTest, TheFrontRefusesAnotherSdkVersion) {
    d3d::setAdapterConfig(testAdapter());
    // The front accepts only the Direct3D 8 SDK version; the Direct3D 9 constant gives null.
    EXPECT_EQ(d3d8::Direct3D::create(d3d::kSdkVersion), nullptr);
    d3d8::Direct3D* lpD3D = d3d8::Direct3D::create(d3d8::kSdkVersion);
    ASSERT_NE(lpD3D, nullptr);
    d3d::DisplayMode mode{};
    // A display-mode query shows the created object works.
    EXPECT_EQ(lpD3D->getAdapterDisplayMode(d3d::kDefaultAdapter, &mode), d3d::kOk);
    delete lpD3D;
}

TEST_F(CreationTest, PresentationParametersBecomeTheDevicesOwn) {
    struct Case {
        const char* what;
        bool bWindowed;
        d3d8::SwapEffect swap;
        uint32_t nInterval;
        d3d::SwapEffect deviceSwap;
        d3d::PresentInterval deviceInterval;
    };
    // A window presents immediately whatever interval it asks for. In full screen the default
    // interval maps to One, CopyVSync becomes Copy, and Flip with Immediate passes through.
    const Case cases[] = {
        {"window", true, d3d8::SwapEffect::Discard, d3d8::kPresentIntervalDefault, d3d::SwapEffect::Discard,
         d3d::PresentInterval::Immediate},
        {"window asking for sync", true, d3d8::SwapEffect::Discard, d3d8::kPresentIntervalOne,
         d3d::SwapEffect::Discard, d3d::PresentInterval::Immediate},
        {"full screen default", false, d3d8::SwapEffect::Copy, d3d8::kPresentIntervalDefault, d3d::SwapEffect::Copy,
         d3d::PresentInterval::One},
        {"full screen synced copy", false, d3d8::SwapEffect::CopyVSync, d3d8::kPresentIntervalOne,
         d3d::SwapEffect::Copy, d3d::PresentInterval::One},
        {"full screen immediate", false, d3d8::SwapEffect::Flip, d3d8::kPresentIntervalImmediate,
         d3d::SwapEffect::Flip, d3d::PresentInterval::Immediate},
    };
    for (const Case& c : cases) {
        d3d8::PresentParameters params;
        params.backBufferWidth = 640;
        params.backBufferHeight = 480;
        params.backBufferFormat = d3d::Format::X8R8G8B8;
        params.windowed = c.bWindowed;
        params.swapEffect = c.swap;
        params.fullScreenPresentationInterval = c.nInterval;
        const d3d::PresentParameters device = d3d8::toDeviceParameters(params);
        EXPECT_EQ(device.swapEffect, c.deviceSwap) << c.what;
        EXPECT_EQ(device.presentationInterval, c.deviceInterval) << c.what;
        EXPECT_EQ(device.windowed, c.bWindowed) << c.what;
        // Back-buffer size and format pass through unchanged.
        EXPECT_EQ(device.backBufferWidth, 640u) << c.what;
        EXPECT_EQ(device.backBufferFormat, d3d::Format::X8R8G8B8) << c.what;
    }
}

// Mode switches and the frame-rate setting rebuild the Direct3D 8 parameters: full screen
// copies on vertical sync unless uncapped, a window discards and presents at once.
TEST_F(CreationTest, ModeAndFrameRateChangesKeepTheParametersRight) {
    struct Step {
        const char* what;
        bool bFullScreen;
        int nMaxFrameRate;
        d3d8::SwapEffect swap;
        uint32_t nInterval;
        d3d::PresentInterval deviceInterval;
    };
    // The steps run in order on one window, each starting from the state the previous step left. A
    // frame rate of -1 in full screen gives Discard with the Immediate interval.
    const Step steps[] = {
        {"to full screen", true, 0, d3d8::SwapEffect::Copy, d3d8::kPresentIntervalOne, d3d::PresentInterval::One},
        {"uncapped", true, -1, d3d8::SwapEffect::Discard, d3d8::kPresentIntervalImmediate,
         d3d::PresentInterval::Immediate},
        {"back to a window", false, -1, d3d8::SwapEffect::Discard, d3d8::kPresentIntervalDefault,
         d3d::PresentInterval::Immediate},
        {"capped again", false, 60, d3d8::SwapEffect::Discard, d3d8::kPresentIntervalDefault,
         d3d::PresentInterval::Immediate},
        {"full screen at 60", true, 60, d3d8::SwapEffect::Copy, d3d8::kPresentIntervalOne, d3d::PresentInterval::One},
    };
    // The window is created windowed on a 1024x768 desktop, so going full screen needs no aspect
    // correction.
    ASSERT_TRUE(create(true, pw::DisplayMode{1024, 768, 60}));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The frame rate is set before the toggle, so the rebuilt parameters reflect it.
        window_->setMaxFrameRate(s.nMaxFrameRate);
        EXPECT_TRUE(window_->toggleFullScreen(s.bFullScreen));
        const d3d8::PresentParameters& params = window_->getPresentParams8();
        EXPECT_EQ(params.windowed, !s.bFullScreen);
        EXPECT_EQ(params.swapEffect, s.swap);
        EXPECT_EQ(params.fullScreenPresentationInterval, s.nInterval);
        EXPECT_EQ(window_->getPresentParams().presentationInterval, s.deviceInterval);
        // After each rebuild the device must report OK and not be lost.
        EXPECT_EQ(window_->getDevice8()->testCooperativeLevel(), d3d::kOk);
        EXPECT_FALSE(window_->isDeviceLost());
    }
}

TEST_F(CreationTest, CodeZeroMakesDirect3D8PicturesAndBatches) {
    ASSERT_TRUE(create());
    // Creating the Direct3D 8 window sets the global renderer code, and the factory functions
    // follow it.
    EXPECT_EQ(g_nRenderer, K_RENDERER_D3D8);
    std::unique_ptr<KGraphic> picture(createRendererGraphic());
    std::unique_ptr<KBatch> batch(createRendererBatch());
    // dynamic_cast confirms that the factory returned the Direct3D 8 picture and batch types.
    EXPECT_NE(dynamic_cast<KGraphicD3D*>(picture.get()), nullptr);
    EXPECT_NE(dynamic_cast<KBatchD3D*>(batch.get()), nullptr);
}

}  // namespace
}  // namespace d3d8test
