#pragma once
// A Direct3D 8 game window (factory code 0) of 1024 by 768 on the headless window and device
// stand-ins, with a manual clock that the window's sleeps advance, and its "D3D8:" log lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/d3d8/KWindowD3D.h"
#include "platform/d3d9/AdapterConfig.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Image.h"
#include "platform/system/Clock.h"
#include "platform/window/Display.h"

namespace d3d8test {

namespace pw = platform::window;
namespace d3d = platform::d3d9;

// Fixed name and ids, 2048-pixel textures.
d3d::AdapterConfig testAdapter();

class D3d8Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the window through code 0 and creates it, on the simulated desktop when given.
    bool create(bool bWindowed = true, std::optional<pw::DisplayMode> desktop = std::nullopt, int nDepth = 32,
                bool bDepthBuffer = false);
    // The adapter the next create() uses.
    d3d::AdapterConfig adapter_ = testAdapter();

    d3d::Device* device() const { return window_->getDevice(); }
    pw::Handle handle() const {
        return static_cast<pw::Handle>(reinterpret_cast<uintptr_t>(window_->getWindowHandle()));
    }
    d3d::Image readBackBuffer();
    uint32_t pixel(int x, int y) { return readBackBuffer().argb(uint32_t(x), uint32_t(y)); }
    void clearTo(uint32_t nArgb) { device()->clear(0, nullptr, d3d::kClearTarget, nArgb, 1.0f, 0); }
    // The log's "D3D8:" lines since the last clear; the driver line reads "DRIVER".
    static std::vector<std::string> d3d8Log();

    KWindowD3D* window_ = nullptr;
    platform::clock::ManualClock clock_;
    std::vector<uint32_t> slept_;
};

// A picture whose pixel (x, y) is opaque (x, y, x ^ y) in its low bits.
std::vector<uint32_t> positionPixels(int nWidth, int nHeight);
inline uint32_t positionArgb(int x, int y) {
    return 0xFF000000u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | uint32_t((x ^ y) & 0xFF);
}

}  // namespace d3d8test
