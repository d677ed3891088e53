#include "tests/gamewindow/GameWindowFixture.h"

#include "engine/core/KPlatform.h"
#include "engine/render/KRendererFactory.h"
#include "platform/d3d9/Surface.h"
#include "platform/system/VideoMemory.h"
#include "platform/window/TestHooks.h"
#include "tests/support/TestSupport.h"

namespace gamewindowtest {

std::vector<KEvent>& events() {
    static std::vector<KEvent> recorded;
    return recorded;
}

bool recordEvent(KEvent* lpEvent) {
    events().push_back(*lpEvent);
    return true;
}

std::vector<KEventType> eventTypes() {
    std::vector<KEventType> types;
    for (const KEvent& event : events()) types.push_back(event.nType);
    return types;
}

d3d::AdapterConfig testAdapter() {
    d3d::AdapterConfig config;
    config.description = "Test Adapter";
    config.vendorId = 0x10DE;
    config.deviceId = 0x1234;
    config.subSysId = 0xABCD0001;
    config.maxTextureSize = 2048;
    return config;
}

void GameWindowTest::SetUp() {
    pw::testing::reset();
    d3d::setAdapterConfig(testAdapter());
    clock_.install();
    KWindowD3D9::setSleeper([this](uint32_t nMs) {
        slept_.push_back(nMs);
        clock_.advanceMs(nMs);
    });
    events().clear();
    testsupport::clearLog();
}

void GameWindowTest::TearDown() {
    delete window_;
    window_ = nullptr;
    KWindowD3D9::setSleeper(nullptr);
    pw::testing::setSimulatedDesktop(std::nullopt);
    pw::testing::reset();
    d3d::resetAdapterConfig();
    platform::clock::setOverride(nullptr);
}

bool GameWindowTest::create(bool bWindowed, std::optional<pw::DisplayMode> desktop, bool bAspectCorrection) {
    if (desktop) pw::testing::setSimulatedDesktop(desktop);
    window_ = static_cast<KWindowD3D9*>(createRendererWindow(K_RENDERER_D3D9, false));
    window_->setAspectCorrection(bAspectCorrection);
    platform::video::setMeasuredMemoryBytes(128u * 1024 * 1024);
    const bool bCreated = window_->createGameWindow(1024, 768, 32, bWindowed, "Game window test", nullptr);
    // Presents never wait for a display rate here; only the window's own pacing counts.
    if (bCreated) device()->hooks().setPacingSleeper([](uint64_t) {});
    return bCreated;
}

std::vector<std::string> GameWindowTest::d3d9Log() {
    std::vector<std::string> lines;
    for (const std::string& line : testsupport::logMessages())
        if (line.rfind("D3D9:", 0) == 0) lines.push_back(line);
    return lines;
}

void GameWindowTest::fillGameRect(float x1, float y1, float x2, float y2, uint32_t nArgb) {
    struct Vertex {
        float x, y, z;
        uint32_t color;
        float u, v;
    };
    const Vertex strip[4] = {{x1, -y1, 0, nArgb, 0, 0}, {x2, -y1, 0, nArgb, 0, 0}, {x1, -y2, 0, nArgb, 0, 0},
                             {x2, -y2, 0, nArgb, 0, 0}};
    device()->setTexture(0, nullptr);
    device()->setFVF(d3d::kFvfXyz | d3d::kFvfDiffuse | d3d::kFvfTex1);
    ASSERT_EQ(device()->drawPrimitiveUP(d3d::PrimitiveType::TriangleStrip, 2, strip, sizeof(Vertex)), d3d::kOk);
}

d3d::Image GameWindowTest::readBackBuffer() {
    d3d::Surface* lpBack = nullptr;
    d3d::Image image;
    EXPECT_EQ(device()->getBackBuffer(0, 0, d3d::BackBufferType::Mono, &lpBack), d3d::kOk);
    if (!lpBack) return image;
    EXPECT_TRUE(device()->hooks().readBack(lpBack, &image));
    lpBack->release();
    return image;
}

uint32_t GameWindowTest::pixel(int x, int y) {
    return readBackBuffer().argb(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
}

}  // namespace gamewindowtest
