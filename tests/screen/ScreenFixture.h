#pragma once
// A 1024 by 768 Direct3D 9 game window on the headless stand-ins, cleared to one colour, whose
// back buffer is read back before the flip.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/d3d9/KGraphicD3D9.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "platform/d3d9/Image.h"

namespace screentest {

namespace d3d = platform::d3d9;

// Bytes R, G, B, A of a pixel, as decoded pictures hold them.
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a);

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void clearTo(uint32_t nArgb);
    d3d::Image readBackBuffer();
    // An untiled picture of one opaque colour.
    std::unique_ptr<KGraphicD3D9> flatPicture(uint32_t nRgba, int nWidth, int nHeight);

    KWindowD3D9* window_ = nullptr;
};

}  // namespace screentest
