#pragma once
// The shared Direct3D 9 test window, open from the start, and flat pictures to draw on it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/d3d9/KGraphicD3D9.h"
#include "tests/support/D3d9TestWindow.h"

namespace screentest {

namespace d3d = platform::d3d9;

// Bytes R, G, B, A of a pixel, as decoded pictures hold them.
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a);

class ScreenTest : public testsupport::D3d9TestWindow {
protected:
    void SetUp() override;

    // An untiled picture of one opaque colour.
    std::unique_ptr<KGraphicD3D9> flatPicture(uint32_t nRgba, int nWidth, int nHeight);
};

}  // namespace screentest
