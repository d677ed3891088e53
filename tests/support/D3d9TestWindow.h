#pragma once
// The Direct3D 9 game window of the graphics, screen and game-window suites: a 1024 by 768
// window on the headless window and device stand-ins, made with the adapter configured at that
// moment, whose back buffer is read back before the flip. The device-level suite reads its own
// device's back buffer through readBackBuffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/render/d3d9/KWindowD3D9.h"
#include "platform/d3d9/AdapterConfig.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Image.h"
#include "platform/window/Display.h"

namespace testsupport {

// The whole back buffer of a device, row 0 at the top; empty when it cannot be read.
platform::d3d9::Image readBackBuffer(platform::d3d9::Device& device);

// An adapter named "Test Adapter" with 4096-pixel textures and the stand-in's other defaults.
platform::d3d9::AdapterConfig testAdapterConfig();

class D3d9TestWindow : public ::testing::Test {
protected:
    // A fresh window stand-in, testAdapterConfig() as the adapter, frame sleeps skipped and an
    // empty log.
    void SetUp() override;
    // Deletes the window and resets the window stand-in, the simulated desktop and the adapter.
    void TearDown() override;

    // Makes the window object and creates the game window (128 MB of video memory measured), on
    // the simulated desktop when one is given; its device's presents never wait for a display
    // rate. The object stays in window_ when the creation fails.
    bool openWindow(const char* szTitle, bool bWindowed = true,
                    std::optional<platform::window::DisplayMode> desktop = std::nullopt,
                    bool bAspectCorrection = false);

    platform::d3d9::Device* device() const { return window_->getDevice(); }
    platform::d3d9::Image readBackBuffer();
    uint32_t pixel(int x, int y);  // ARGB
    // Fills the back buffer with one colour (outside any picture).
    void clearTo(uint32_t nArgb);

    KWindowD3D9* window_ = nullptr;
};

}  // namespace testsupport
