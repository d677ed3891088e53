#include "tests/screen/ScreenFixture.h"

#include "engine/render/KRendererFactory.h"
#include "platform/d3d9/AdapterConfig.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Surface.h"
#include "platform/system/VideoMemory.h"
#include "platform/window/TestHooks.h"
#include "tests/support/TestSupport.h"

namespace screentest {

uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

void ScreenTest::SetUp() {
    platform::window::testing::reset();
    d3d::AdapterConfig adapter;
    adapter.description = "Test Adapter";
    adapter.maxTextureSize = 4096;
    d3d::setAdapterConfig(adapter);
    platform::video::setMeasuredMemoryBytes(128u * 1024 * 1024);
    KWindowD3D9::setSleeper([](uint32_t) {});
    window_ = static_cast<KWindowD3D9*>(createRendererWindow(K_RENDERER_D3D9, false));
    ASSERT_TRUE(window_->createGameWindow(1024, 768, 32, true, "Screen test", nullptr));
    window_->getDevice()->hooks().setPacingSleeper([](uint64_t) {});
    testsupport::clearLog();
}

void ScreenTest::TearDown() {
    delete window_;
    window_ = nullptr;
    KWindowD3D9::setSleeper(nullptr);
    platform::window::testing::reset();
    d3d::resetAdapterConfig();
}

void ScreenTest::clearTo(uint32_t nArgb) {
    window_->getDevice()->clear(0, nullptr, d3d::kClearTarget, nArgb, 1.0f, 0);
}

d3d::Image ScreenTest::readBackBuffer() {
    d3d::Surface* lpBack = nullptr;
    d3d::Image image;
    EXPECT_EQ(window_->getDevice()->getBackBuffer(0, 0, d3d::BackBufferType::Mono, &lpBack), d3d::kOk);
    if (!lpBack) return image;
    EXPECT_TRUE(window_->getDevice()->hooks().readBack(lpBack, &image));
    lpBack->release();
    return image;
}

std::unique_ptr<KGraphicD3D9> ScreenTest::flatPicture(uint32_t nRgba, int nWidth, int nHeight) {
    std::vector<uint32_t> pixels(static_cast<size_t>(nWidth) * nHeight, nRgba);
    std::unique_ptr<KGraphicD3D9> p(static_cast<KGraphicD3D9*>(createRendererGraphic()));
    EXPECT_TRUE(p->makePictureFromArray(pixels.data(), nWidth, nHeight, true, true, false, nullptr));
    return p;
}

}  // namespace screentest
