#pragma once
// A 1024 by 768 game window of the back-end under test (the parameter: a renderer code) on the
// headless stand-ins, cleared to one colour, whose back buffer is read back before the flip.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/KGraphic.h"
#include "engine/render/KWindow.h"
#include "tests/support/RendererHarness.h"

namespace screentest {

// Bytes R, G, B, A of a pixel, as decoded pictures hold them.
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a);
// "D3D9", "OpenGL": the name a test takes for its back-end.
std::string rendererTestName(const ::testing::TestParamInfo<int>& info);

class ScreenTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override;
    void TearDown() override;

    void clearTo(uint32_t nArgb);
    testsupport::Screen readBackBuffer();
    // An untiled picture of one opaque colour.
    std::unique_ptr<KGraphic> flatPicture(uint32_t nRgba, int nWidth, int nHeight);

    std::unique_ptr<testsupport::RendererHarness> harness_;
    KWindow* window_ = nullptr;
    // Array pictures read their pixels again when refreshed: they live with the test.
    std::vector<std::vector<uint32_t>> pixels_;
};

}  // namespace screentest
