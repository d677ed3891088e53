#pragma once
// A game window of one renderer back-end on the headless stand-ins, made through the back-end
// factory, for tests that run the same drawing through every back-end and compare: no sleeps
// (the window's pacing and the device's or surface's), and the back buffer read back before
// the flip shows it. A back-end joins the comparisons by adding its code to
// comparedRenderers() and its cases to RendererHarness.cpp.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/KWindow.h"
#include "platform/window/Window.h"

namespace testsupport {

// A back buffer: ARGB words (alpha highest), row 0 at the top.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t argb(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
    bool empty() const { return pixels.empty(); }
};

// The back-ends the comparisons run through, the reference (Direct3D 9) first.
const std::vector<int>& comparedRenderers();
// "D3D9", "D3D8", "OpenGL": for test names.
std::string rendererName(int nRenderer);

class RendererHarness {
public:
    explicit RendererHarness(int nRenderer);
    ~RendererHarness();
    RendererHarness(const RendererHarness&) = delete;
    RendererHarness& operator=(const RendererHarness&) = delete;

    // Makes the window and creates it; false when creation fails.
    bool open(int nWidth = 1024, int nHeight = 768, bool bWindowed = true);
    // Deletes the window (and everything the stand-ins kept of it).
    void close();
    int renderer() const { return renderer_; }
    KWindow* window() const { return window_; }
    platform::window::Handle handle() const;
    Screen readBackBuffer();
    // Fills the whole back buffer with one ARGB colour, outside any view or picture.
    void clear(uint32_t nArgb);

private:
    int renderer_;
    KWindow* window_ = nullptr;
};

}  // namespace testsupport
