#include "tests/support/RendererHarness.h"

#include <GL/gl.h>

#include "engine/render/KRendererFactory.h"
#include "engine/render/d3d8/KWindowD3D.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "engine/render/opengl/KWindowGL.h"
#include "platform/d3d9/AdapterConfig.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Surface.h"
#include "platform/system/VideoMemory.h"
#include "platform/wgl/TestHooks.h"
#include "platform/window/TestHooks.h"

namespace testsupport {
namespace {

namespace d3d = platform::d3d9;
namespace wgl = platform::wgl;

// The Direct3D 8 window is the Direct3D 9 window over another front: both read and clear alike.
bool direct3D(int nRenderer) { return nRenderer == K_RENDERER_D3D9 || nRenderer == K_RENDERER_D3D8; }
KWindowD3D9* d3d9(KWindow* window) { return static_cast<KWindowD3D9*>(window); }
KWindowGL* opengl(KWindow* window) { return static_cast<KWindowGL*>(window); }

}  // namespace

const std::vector<int>& comparedRenderers() {
    static const std::vector<int> renderers = {K_RENDERER_D3D9, K_RENDERER_D3D8, K_RENDERER_OPENGL};
    return renderers;
}

std::string rendererName(int nRenderer) {
    switch (nRenderer) {
        case K_RENDERER_D3D9: return "D3D9";
        case K_RENDERER_OPENGL: return "OpenGL";
        case K_RENDERER_D3D8: return "D3D8";
        default: return "Renderer" + std::to_string(nRenderer);
    }
}

RendererHarness::RendererHarness(int nRenderer) : renderer_(nRenderer) {
    platform::window::testing::reset();
    wgl::testing::reset();
}

RendererHarness::~RendererHarness() {
    close();
    platform::window::testing::reset();
}

bool RendererHarness::open(int nWidth, int nHeight, bool bWindowed) {
    close();
    switch (renderer_) {
        case K_RENDERER_D3D9:
        case K_RENDERER_D3D8: {
            d3d::AdapterConfig adapter;
            adapter.description = "Test Adapter";
            adapter.maxTextureSize = 4096;
            d3d::setAdapterConfig(adapter);
            platform::video::setMeasuredMemoryBytes(128u * 1024 * 1024);
            KWindowD3D9::setSleeper([](uint32_t) {});
            break;
        }
        case K_RENDERER_OPENGL:
            KWindowGL::setSleeper([](uint32_t) {});
            wgl::testing::setPacingSleeper([](uint64_t) {});
            break;
        default: break;
    }
    window_ = createRendererWindow(renderer_, false);
    if (!window_ || !window_->createGameWindow(nWidth, nHeight, 32, bWindowed, "Renderer harness", nullptr))
        return false;
    if (direct3D(renderer_)) d3d9(window_)->getDevice()->hooks().setPacingSleeper([](uint64_t) {});
    return true;
}

void RendererHarness::close() {
    delete window_;
    window_ = nullptr;
    switch (renderer_) {
        case K_RENDERER_D3D9:
        case K_RENDERER_D3D8:
            KWindowD3D9::setSleeper(nullptr);
            d3d::resetAdapterConfig();
            break;
        case K_RENDERER_OPENGL:
            KWindowGL::setSleeper(nullptr);
            wgl::testing::reset();
            break;
        default: break;
    }
}

platform::window::Handle RendererHarness::handle() const {
    return window_ ? static_cast<platform::window::Handle>(reinterpret_cast<uintptr_t>(window_->getWindowHandle()))
                   : platform::window::kNoWindow;
}

Screen RendererHarness::readBackBuffer() {
    Screen screen;
    if (!window_) return screen;
    if (direct3D(renderer_)) {
        d3d::Device* device = d3d9(window_)->getDevice();
        d3d::Surface* back = nullptr;
        if (!device || d3d::failed(device->getBackBuffer(0, 0, d3d::BackBufferType::Mono, &back)) || !back) return screen;
        d3d::Image image;
        const bool read = device->hooks().readBack(back, &image);
        back->release();
        if (!read) return screen;
        screen.width = static_cast<int>(image.width);
        screen.height = static_cast<int>(image.height);
        screen.pixels.resize(static_cast<size_t>(screen.width) * screen.height);
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x)
                screen.pixels[static_cast<size_t>(y) * screen.width + x] = image.argb(uint32_t(x), uint32_t(y));
    } else if (renderer_ == K_RENDERER_OPENGL) {
        const wgl::testing::Image image = wgl::testing::readDrawable(opengl(window_)->getDC());
        screen.width = image.width;
        screen.height = image.height;
        screen.pixels.resize(image.pixels.size());
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x)
                screen.pixels[static_cast<size_t>(y) * screen.width + x] = image.argb(x, y);
    }
    return screen;
}

void RendererHarness::clear(uint32_t nArgb) {
    if (!window_) return;
    if (direct3D(renderer_)) {
        d3d9(window_)->getDevice()->clear(0, nullptr, d3d::kClearTarget, nArgb, 1.0f, 0);
    } else if (renderer_ == K_RENDERER_OPENGL) {
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glClearColor((nArgb >> 16 & 0xFF) / 255.0f, (nArgb >> 8 & 0xFF) / 255.0f, (nArgb & 0xFF) / 255.0f,
                     (nArgb >> 24) / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
}

}  // namespace testsupport
