#pragma once
// The Direct3D game windows of the graphics, game-window and Direct3D 8 suites: the renderer
// fixture over a Direct3D back-end, with the device's back buffer read back before the flip.
// The device-level suite reads its own device's back buffer through readBackBuffer.
#include <cstdint>

#include "engine/render/KRendererFactory.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "platform/d3d9/AdapterConfig.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Image.h"
#include "tests/support/RendererHarness.h"

namespace testsupport {

// The whole back buffer of a device, row 0 at the top; empty when it cannot be read.
platform::d3d9::Image readBackBuffer(platform::d3d9::Device& device);

// An adapter named "Test Adapter" with 4096-pixel textures and the stand-in's other defaults.
platform::d3d9::AdapterConfig testAdapterConfig();
// An adapter with a fixed name and ids and 2048-pixel textures, as the creation logs show it.
platform::d3d9::AdapterConfig identifiedAdapterConfig();

// The renderer fixture over a Direct3D window class (KWindowD3D9 or the Direct3D 8 front).
template <class Window>
class D3dTestWindow : public RendererTest<Window> {
protected:
    explicit D3dTestWindow(int nRenderer = K_RENDERER_D3D9, bool bManualClock = false)
        : RendererTest<Window>(nRenderer, bManualClock) {}

    platform::d3d9::Device* device() const { return this->window_->getDevice(); }
    platform::d3d9::Image readBackBuffer() { return testsupport::readBackBuffer(*device()); }
    uint32_t pixel(int x, int y) { return readBackBuffer().argb(static_cast<uint32_t>(x), static_cast<uint32_t>(y)); }
    // Fills the back buffer with one colour (outside any picture).
    void clearTo(uint32_t nArgb) { device()->clear(0, nullptr, platform::d3d9::kClearTarget, nArgb, 1.0f, 0); }
};

using D3d9TestWindow = D3dTestWindow<KWindowD3D9>;

}  // namespace testsupport
