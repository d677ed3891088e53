#pragma once
// The renderer fixture over the OpenGL back-end (code 1) on the headless window stand-in and
// WGL-style surface, with a manual clock (the window's sleeps advance it), an event recorder,
// pictures and batches made through the back-end factory, fixtures whose pixels encode their
// positions, and read-back of the whole back buffer before the flip.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/KEvent.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/opengl/KBatchGL.h"
#include "engine/render/opengl/KGraphicGL.h"
#include "engine/render/opengl/KWindowGL.h"
#include "platform/wgl/SurfaceConfig.h"
#include "platform/wgl/TestHooks.h"
#include "platform/window/Display.h"
#include "tests/support/RendererHarness.h"

namespace opengltest {

namespace pw = platform::window;
namespace wgl = platform::wgl;

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

using testsupport::eventTypes;
using testsupport::events;
using testsupport::positionArgb;
using testsupport::positionPicture;
using testsupport::positionPixel;
using testsupport::recordEvent;
using testsupport::rgba;

// What a picture's texture slot holds: its target, the size of level 0 and the number of
// levels defined from 0 on.
struct TextureShape {
    int target, width, height, levels;
    friend bool operator==(const TextureShape&, const TextureShape&) = default;
};
std::ostream& operator<<(std::ostream& out, const TextureShape& shape);
TextureShape shapeOf(KGraphicGL& picture, int nSlot = 0);
// A level of a texture slot (bytes R, G, B, A; row 0 is the picture's top row).
wgl::testing::Image texels(KGraphicGL& picture, int nSlot = 0, int nLevel = 0);

// The driver strings the creation tests pin.
wgl::SurfaceConfig pinnedDriver();

class OpenGLTest : public testsupport::RendererTest<KWindowGL> {
protected:
    OpenGLTest() : RendererTest(K_RENDERER_OPENGL, true) {}

    // Creates the 1024 by 768 window with config_ (on the simulated desktop when given).
    bool create(bool bWindowed = true, std::optional<pw::DisplayMode> desktop = std::nullopt,
                bool bAspectCorrection = true);
    // The log's "OpenGL:" lines since the last clear.
    static std::vector<std::string> glLog() { return testsupport::logLinesStartingWith("OpenGL:"); }

    std::unique_ptr<KGraphicGL> picture();
    std::unique_ptr<KBatchGL> batch();
    // A picture made from pixels (untiled unless bTiled); the pixels must outlive it.
    std::unique_ptr<KGraphicGL> pictureFrom(const std::vector<uint32_t>& pixels, int nWidth, int nHeight,
                                            bool bAlpha = true, bool bTiled = false);
    wgl::testing::Image readBack();
    uint32_t pixel(int x, int y) { return readBack().argb(x, y); }
    // Every pixel of the rectangle that differs from the position picture (origin at its
    // (sx, sy)) drawn at (dx, dy).
    static int mismatches(const wgl::testing::Image& image, int dx, int dy, int w, int h, int sx = 0, int sy = 0);
    // The whole back buffer in one colour, outside any view or picture.
    void clearTo(uint32_t nArgb) { testsupport::clearBackBuffer(K_RENDERER_OPENGL, window_, nArgb); }

    wgl::SurfaceConfig config_;
};

}  // namespace opengltest
