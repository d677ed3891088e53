#include "tests/screen/ScreenFixture.h"

#include "engine/render/KRendererFactory.h"
#include "tests/support/TestSupport.h"

namespace screentest {

uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

void ScreenTest::SetUp() {
    D3d9TestWindow::SetUp();
    ASSERT_TRUE(openWindow("Screen test"));
    testsupport::clearLog();
}

std::unique_ptr<KGraphicD3D9> ScreenTest::flatPicture(uint32_t nRgba, int nWidth, int nHeight) {
    std::vector<uint32_t> pixels(static_cast<size_t>(nWidth) * nHeight, nRgba);
    std::unique_ptr<KGraphicD3D9> p(static_cast<KGraphicD3D9*>(createRendererGraphic()));
    EXPECT_TRUE(p->makePictureFromArray(pixels.data(), nWidth, nHeight, true, true, false, nullptr));
    return p;
}

}  // namespace screentest
