#pragma once
// The renderer fixture over the Direct3D 8 back-end (factory code 0): a game window of 1024 by
// 768 on the headless window and device stand-ins, with a manual clock that the window's sleeps
// advance, and its "D3D8:" log lines.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/d3d8/KWindowD3D.h"
#include "tests/support/D3d9TestWindow.h"

namespace d3d8test {

namespace pw = platform::window;
namespace d3d = platform::d3d9;

// Fixed name and ids, 2048-pixel textures.
inline d3d::AdapterConfig testAdapter() { return testsupport::identifiedAdapterConfig(); }

class D3d8Test : public testsupport::D3dTestWindow<KWindowD3D> {
protected:
    D3d8Test() : D3dTestWindow(K_RENDERER_D3D8, true) {}

    // Makes the window through code 0 and creates it, on the simulated desktop when given.
    bool create(bool bWindowed = true, std::optional<pw::DisplayMode> desktop = std::nullopt, int nDepth = 32,
                bool bDepthBuffer = false);
    // The adapter the next create() uses.
    d3d::AdapterConfig adapter_ = testAdapter();

    // The log's "D3D8:" lines since the last clear; the driver line reads "DRIVER".
    static std::vector<std::string> d3d8Log();
};

// A picture whose pixel (x, y) is opaque (x, y, x ^ y) in its low bits.
std::vector<uint32_t> positionPixels(int nWidth, int nHeight);
inline uint32_t positionArgb(int x, int y) {
    return 0xFF000000u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | uint32_t((x ^ y) & 0xFF);
}

}  // namespace d3d8test
