#include "tests/d3d8/D3d8Fixture.h"

#include "engine/render/KRendererFactory.h"
#include "platform/d3d9/Surface.h"
#include "platform/system/VideoMemory.h"
#include "platform/window/TestHooks.h"
#include "tests/support/D3d9TestWindow.h"
#include "tests/support/TestSupport.h"

namespace d3d8test {

d3d::AdapterConfig testAdapter() {
    d3d::AdapterConfig config;
    config.description = "Test Adapter";
    config.vendorId = 0x10DE;
    config.deviceId = 0x1234;
    config.subSysId = 0xABCD0001;
    config.maxTextureSize = 2048;
    return config;
}

void D3d8Test::SetUp() {
    pw::testing::reset();
    testsupport::clearLog();
    clock_.install();
    KWindowD3D9::setSleeper([this](uint32_t nMs) {
        slept_.push_back(nMs);
        clock_.advanceMs(nMs);
    });
}

void D3d8Test::TearDown() {
    delete window_;
    window_ = nullptr;
    KWindowD3D9::setSleeper(nullptr);
    pw::testing::setSimulatedDesktop(std::nullopt);
    pw::testing::reset();
    d3d::resetAdapterConfig();
    platform::clock::setOverride(nullptr);
}

bool D3d8Test::create(bool bWindowed, std::optional<pw::DisplayMode> desktop, int nDepth, bool bDepthBuffer) {
    if (desktop) pw::testing::setSimulatedDesktop(desktop);
    d3d::setAdapterConfig(adapter_);
    platform::video::setMeasuredMemoryBytes(128u * 1024 * 1024);
    window_ = static_cast<KWindowD3D*>(createRendererWindow(K_RENDERER_D3D8, bDepthBuffer));
    window_->setAspectCorrection(true);
    const bool bCreated = window_->createGameWindow(1024, 768, nDepth, bWindowed, "Direct3D 8 test", nullptr);
    if (bCreated) device()->hooks().setPacingSleeper([](uint64_t) {});
    return bCreated;
}

d3d::Image D3d8Test::readBackBuffer() { return testsupport::readBackBuffer(*device()); }

std::vector<std::string> D3d8Test::d3d8Log() {
    std::vector<std::string> lines;
    for (const std::string& line : testsupport::logMessages()) {
        if (line.rfind("D3D8: display driver is 'OpenGL ", 0) == 0)
            lines.push_back("DRIVER");
        else if (line.rfind("D3D8:", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

std::vector<uint32_t> positionPixels(int nWidth, int nHeight) {
    std::vector<uint32_t> pixels(size_t(nWidth) * size_t(nHeight));
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            // Array pictures are bytes R, G, B, A in memory.
            const uint32_t argb = positionArgb(x, y);
            pixels[size_t(y) * nWidth + x] =
                (argb >> 16 & 0xFF) | (argb & 0xFF00) | (argb & 0xFF) << 16 | 0xFF000000u;
        }
    return pixels;
}

}  // namespace d3d8test
