#include "tests/support/D3d9TestWindow.h"

#include "engine/render/KRendererFactory.h"
#include "platform/d3d9/Surface.h"
#include "platform/system/VideoMemory.h"
#include "platform/window/TestHooks.h"
#include "tests/support/TestSupport.h"

namespace testsupport {

namespace d3d = platform::d3d9;
namespace pw = platform::window;

d3d::Image readBackBuffer(d3d::Device& device) {
    d3d::Surface* lpBack = nullptr;
    d3d::Image image;
    EXPECT_EQ(device.getBackBuffer(0, 0, d3d::BackBufferType::Mono, &lpBack), d3d::kOk);
    if (!lpBack) return image;
    EXPECT_TRUE(device.hooks().readBack(lpBack, &image));
    lpBack->release();
    return image;
}

d3d::AdapterConfig testAdapterConfig() {
    d3d::AdapterConfig adapter;
    adapter.description = "Test Adapter";
    adapter.maxTextureSize = 4096;
    return adapter;
}

void D3d9TestWindow::SetUp() {
    pw::testing::reset();
    d3d::setAdapterConfig(testAdapterConfig());
    KWindowD3D9::setSleeper([](uint32_t) {});
    clearLog();
}

void D3d9TestWindow::TearDown() {
    delete window_;
    window_ = nullptr;
    KWindowD3D9::setSleeper(nullptr);
    pw::testing::setSimulatedDesktop(std::nullopt);
    pw::testing::reset();
    d3d::resetAdapterConfig();
}

bool D3d9TestWindow::openWindow(const char* szTitle, bool bWindowed, std::optional<pw::DisplayMode> desktop,
                                bool bAspectCorrection) {
    if (desktop) pw::testing::setSimulatedDesktop(desktop);
    platform::video::setMeasuredMemoryBytes(128u * 1024 * 1024);
    window_ = static_cast<KWindowD3D9*>(createRendererWindow(K_RENDERER_D3D9, false));
    window_->setAspectCorrection(bAspectCorrection);
    const bool bCreated = window_->createGameWindow(1024, 768, 32, bWindowed, szTitle, nullptr);
    if (bCreated) device()->hooks().setPacingSleeper([](uint64_t) {});
    return bCreated;
}

d3d::Image D3d9TestWindow::readBackBuffer() { return testsupport::readBackBuffer(*device()); }

uint32_t D3d9TestWindow::pixel(int x, int y) {
    return readBackBuffer().argb(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
}

void D3d9TestWindow::clearTo(uint32_t nArgb) { device()->clear(0, nullptr, d3d::kClearTarget, nArgb, 1.0f, 0); }

}  // namespace testsupport
