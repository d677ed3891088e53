/*
 * Opens, for each parameterised back-end, a 1024 by 768 window through a RendererHarness, and
 * clears the log before each test. Pictures built from arrays keep their pixel buffers in pixels_
 * for as long as the test lives.
 */
#include "tests/screen/ScreenFixture.h"

#include "engine/render/KRendererFactory.h"
#include "tests/support/TestSupport.h"

namespace screentest {

// Red goes in the low byte and alpha in the high byte, so rgba(255, 0, 0, 255) gives 0xFF0000FF.
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

std::string rendererTestName(const ::testing::TestParamInfo<int>& info) {
    return testsupport::rendererName(info.param);
}

void ScreenTest::SetUp() {
    harness_ = std::make_unique<testsupport::RendererHarness>(GetParam());
    ASSERT_TRUE(harness_->open(1024, 768, true));
    window_ = harness_->window();
    testsupport::clearLog();
}

void ScreenTest::TearDown() {
    // The window comes from the harness, so the pointer is dropped before the harness is
    // destroyed.
    window_ = nullptr;
    harness_.reset();
}

void ScreenTest::clearTo(uint32_t nArgb) { harness_->clear(nArgb); }

testsupport::Screen ScreenTest::readBackBuffer() { return harness_->readBackBuffer(); }

std::unique_ptr<KGraphic> ScreenTest::flatPicture(uint32_t nRgba, int nWidth, int nHeight) {
    pixels_.emplace_back(static_cast<size_t>(nWidth) * nHeight, nRgba);
    std::unique_ptr<KGraphic> p(createRendererGraphic());
    EXPECT_TRUE(p->makePictureFromArray(pixels_.back().data(), nWidth, nHeight, true, true, false, nullptr));
    return p;
}

}  // namespace screentest
