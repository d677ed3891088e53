#include "tests/support/RendererHarness.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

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
#include "tests/support/D3d9TestWindow.h"
#include "tests/support/TestSupport.h"

namespace testsupport {
namespace {

namespace d3d = platform::d3d9;
namespace wgl = platform::wgl;

// The Direct3D 8 window is the Direct3D 9 window over another front: both read and clear alike.
bool direct3D(int nRenderer) { return nRenderer == K_RENDERER_D3D9 || nRenderer == K_RENDERER_D3D8; }
// Both Direct3D codes are cast to KWindowD3D9, so the window must come from the factory for a
// Direct3D renderer; each call here is guarded by direct3D(nRenderer).
KWindowD3D9* d3d9(KWindow* window) { return static_cast<KWindowD3D9*>(window); }
KWindowGL* opengl(KWindow* window) { return static_cast<KWindowGL*>(window); }

// The window's frame pacing sleeps through this hook of its back-end; null gives the real sleep.
void setWindowSleeper(int nRenderer, std::function<void(uint32_t)> sleeper) {
    // Direct3D 8 shares the Direct3D 9 window's sleeper; any other renderer code leaves every
    // sleeper untouched.
    if (direct3D(nRenderer))
        KWindowD3D9::setSleeper(std::move(sleeper));
    else if (nRenderer == K_RENDERER_OPENGL)
        KWindowGL::setSleeper(std::move(sleeper));
}

}  // namespace

// Red goes in the lowest byte and alpha in the highest: rgba(0x11, 0x22, 0x33, 0xFF) gives
// 0xFF332211.
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

uint32_t positionPixel(int x, int y) {
    // Coordinates up to 4095 stay distinct: the low 8 bits of x and y go in red and green, bits 8
    // to 11 of x in blue's low nibble and those of y in its high nibble. For (300, 5): red 44,
    // green 5, blue 1.
    return rgba(x & 0xFF, y & 0xFF, (x >> 8 & 0xF) | (y >> 8 & 0xF) << 4, 255);
}

uint32_t positionArgb(int x, int y) {
    // The same encoding as positionPixel but laid out as ARGB, with red in bits 16 to 23 and blue
    // lowest, so (300, 5) gives 0xFF2C0501.
    return 0xFF000000u | (x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x >> 8 & 0xF) | (y >> 8 & 0xF) << 4);
}

std::vector<uint32_t> positionPicture(int nWidth, int nHeight) {
    // Width times height is multiplied as size_t, so large pictures do not overflow int; rows are
    // stored top first.
    std::vector<uint32_t> pixels(static_cast<size_t>(nWidth) * nHeight);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) pixels[static_cast<size_t>(y) * nWidth + x] = positionPixel(x, y);
    return pixels;
}

std::unique_ptr<KGraphic> arrayPicture(const std::vector<uint32_t>& pixels, int nWidth, int nHeight, bool bAlpha,
                                       bool bTiled, const KPictureTile* lpTiles) {
    std::unique_ptr<KGraphic> p(createRendererGraphic());
    // EXPECT_TRUE records a failure without stopping the test, so a picture whose creation failed
    // is still returned.
    EXPECT_TRUE(p->makePictureFromArray(pixels.data(), nWidth, nHeight, true, bAlpha, bTiled, lpTiles));
    return p;
}

std::vector<KEvent>& events() {
    // A function-local static, so one list is shared by every test and callback; it keeps growing
    // until SetUp clears it.
    static std::vector<KEvent> recorded;
    return recorded;
}

bool recordEvent(KEvent* lpEvent) {
    // The event is stored by copy, so the caller's KEvent need not outlive the call; returning
    // true accepts it.
    events().push_back(*lpEvent);
    return true;
}

std::vector<KEventType> eventTypes() {
    std::vector<KEventType> types;
    for (const KEvent& event : events()) types.push_back(event.nType);
    return types;
}

std::vector<std::string> logLinesStartingWith(const char* szPrefix) {
    std::vector<std::string> lines;
    for (const std::string& line : logMessages())
        if (line.rfind(szPrefix, 0) == 0) lines.push_back(line);
    return lines;
}

int channelDistance(uint32_t a, uint32_t b) {
    int d = 0;
    // Each of the four bytes is compared on its own and the largest gap is kept: 0xFF102030
    // against 0xFF12202E gives max(2, 0, 2, 0) = 2.
    for (int shift : {0, 8, 16, 24}) d = std::max(d, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return d;
}

Screen drawThrough(int nRenderer, uint32_t nClear, const std::function<void(KWindow*)>& drawScene) {
    RendererHarness harness(nRenderer);
    if (!harness.open()) {
        ADD_FAILURE() << "no window for " << rendererName(nRenderer);
        // An empty Screen, with width and height 0 and no pixels.
        return {};
    }
    // Clearing first sets every pixel the scene leaves untouched to nClear, so back-ends can be
    // compared outside what was drawn.
    harness.clear(nClear);
    drawScene(harness.window());
    return harness.readBackBuffer();
}

ScreenDifference compareScreens(const Screen& reference, const Screen& screen, const std::vector<Area>& areas,
                                int nTolerance) {
    ScreenDifference diff;
    std::ostringstream first;
    int nBad = 0;
    // The loop runs over screen's size and reads reference at the same coordinates, so the
    // reference must be at least as large as the screen.
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            const uint32_t a = reference.argb(x, y), b = screen.argb(x, y);
            if (a == b) continue;
            const bool bInside =
                std::any_of(areas.begin(), areas.end(), [&](const Area& area) { return area.contains(x, y); });
            // Any difference outside every area counts as bad, whatever its size; inside an area
            // only a channel distance above nTolerance does.
            const bool bBad = !bInside || channelDistance(a, b) > nTolerance;
            // Only the first ten bad pixels are described, reference colour first and in hex, but
            // every pixel is still tallied below.
            if (bBad && nBad++ < 10) first << " (" << x << "," << y << ") " << std::hex << a << " / " << b << std::dec;
            if (!bInside)
                ++diff.nOutside;
            else if (bBad)
                ++diff.nBeyondTolerance;
            else
                ++diff.nWithinTolerance;
        }
    diff.first = first.str();
    return diff;
}

// ---------------------------------------------------------------- the fixture

RendererFixture::RendererFixture(int nRenderer, bool bManualClock)
    : renderer_(nRenderer), bManualClock_(bManualClock) {}

void RendererFixture::SetUp() {
    platform::window::testing::reset();
    if (renderer_ == K_RENDERER_OPENGL) wgl::testing::reset();
    if (direct3D(renderer_)) d3d::setAdapterConfig(testAdapterConfig());
    if (bManualClock_) clock_.install();
    // The sleeper records each requested sleep in slept_ and, with a manual clock, advances that
    // clock by the same amount, so paced frames take simulated time but no real time. It captures
    // this, so TearDown must remove it.
    setWindowSleeper(renderer_, [this](uint32_t nMs) {
        slept_.push_back(nMs);
        if (bManualClock_) clock_.advanceMs(nMs);
    });
    if (renderer_ == K_RENDERER_OPENGL) wgl::testing::setPacingSleeper([](uint64_t) {});
    events().clear();
    clearLog();
}

void RendererFixture::TearDown() {
    // The sleeper that captures this is removed first, so it cannot run after the fixture is gone.
    setWindowSleeper(renderer_, nullptr);
    if (renderer_ == K_RENDERER_OPENGL) wgl::testing::reset();
    platform::window::testing::setSimulatedDesktop(std::nullopt);
    platform::window::testing::reset();
    if (direct3D(renderer_)) d3d::resetAdapterConfig();
    // Only a manual-clock test installed a clock override, so only such a test removes it.
    if (bManualClock_) platform::clock::setOverride(nullptr);
}

KWindow* RendererFixture::makeWindow(bool bDepthBuffer) const { return createRendererWindow(renderer_, bDepthBuffer); }

bool RendererFixture::createGameWindow(KWindow* lpWindow, const char* szTitle, bool bWindowed,
                                       std::optional<platform::window::DisplayMode> desktop, bool bAspectCorrection,
                                       int nDepth) {
    // The simulated desktop stays in place until TearDown resets it.
    if (desktop) platform::window::testing::setSimulatedDesktop(desktop);
    if (direct3D(renderer_)) platform::video::setMeasuredMemoryBytes(128u * 1024 * 1024);
    if (renderer_ == K_RENDERER_OPENGL) wgl::testing::setPacingSleeper([](uint64_t) {});
    lpWindow->setAspectCorrection(bAspectCorrection);
    const bool bCreated = lpWindow->createGameWindow(1024, 768, nDepth, bWindowed, szTitle, nullptr);
    // The device exists only after creation succeeds, so its pacing sleeper can be silenced only
    // then.
    if (bCreated && direct3D(renderer_)) d3d9(lpWindow)->getDevice()->hooks().setPacingSleeper([](uint64_t) {});
    return bCreated;
}

platform::window::Handle windowHandle(KWindow* lpWindow) {
    return lpWindow ? static_cast<platform::window::Handle>(reinterpret_cast<uintptr_t>(lpWindow->getWindowHandle()))
                    : platform::window::kNoWindow;
}

const std::vector<int>& comparedRenderers() {
    // Order matters: Direct3D 9 comes first, as the reference.
    static const std::vector<int> renderers = {K_RENDERER_D3D9, K_RENDERER_D3D8, K_RENDERER_OPENGL};
    return renderers;
}

std::string rendererName(int nRenderer) {
    switch (nRenderer) {
        case K_RENDERER_D3D9: return "D3D9";
        case K_RENDERER_OPENGL: return "OpenGL";
        case K_RENDERER_D3D8: return "D3D8";
        // Unknown codes still get a distinct name: 7 gives "Renderer7".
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
    // Any earlier window is closed first, so calling open again recreates the window.
    close();
    switch (renderer_) {
        case K_RENDERER_D3D9:
        case K_RENDERER_D3D8: {
            d3d::setAdapterConfig(testAdapterConfig());
            platform::video::setMeasuredMemoryBytes(128u * 1024 * 1024);
            // No-op sleepers mean the harness never waits between frames.
            KWindowD3D9::setSleeper([](uint32_t) {});
            break;
        }
        case K_RENDERER_OPENGL:
            KWindowGL::setSleeper([](uint32_t) {});
            wgl::testing::setPacingSleeper([](uint64_t) {});
            break;
        default: break;
    }
    // The window has no depth buffer. window_ stays set when createGameWindow fails, and close or
    // the destructor deletes it.
    window_ = createRendererWindow(renderer_, false);
    if (!window_ || !window_->createGameWindow(nWidth, nHeight, 32, bWindowed, "Renderer harness", nullptr))
        return false;
    if (direct3D(renderer_)) d3d9(window_)->getDevice()->hooks().setPacingSleeper([](uint64_t) {});
    return true;
}

void RendererHarness::close() {
    // Deleting null does nothing, so close also works when no window is open, as on the first
    // open.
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

platform::window::Handle RendererHarness::handle() const { return windowHandle(window_); }

Screen RendererHarness::readBackBuffer() {
    Screen screen;
    if (!window_) return screen;
    if (direct3D(renderer_)) {
        d3d::Device* device = d3d9(window_)->getDevice();
        d3d::Surface* back = nullptr;
        // A failure here leaves the screen empty; once the surface is obtained, it is released
        // right after the read, before the result is checked.
        if (!device || d3d::failed(device->getBackBuffer(0, 0, d3d::BackBufferType::Mono, &back)) || !back) return screen;
        d3d::Image image;
        const bool read = device->hooks().readBack(back, &image);
        back->release();
        if (!read) return screen;
        screen.width = static_cast<int>(image.width);
        screen.height = static_cast<int>(image.height);
        // Pixels are copied one by one through image.argb, so the result is ARGB with rows top
        // first, whatever Image's own layout.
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

void RendererHarness::clear(uint32_t nArgb) { clearBackBuffer(renderer_, window_, nArgb); }

void clearBackBuffer(int nRenderer, KWindow* lpWindow, uint32_t nArgb) {
    if (!lpWindow) return;
    if (direct3D(nRenderer)) {
        // Clears the render target only, over the whole surface, since no rectangles are passed.
        d3d9(lpWindow)->getDevice()->clear(0, nullptr, d3d::kClearTarget, nArgb, 1.0f, 0);
    } else if (nRenderer == K_RENDERER_OPENGL) {
        // The scissor test would limit glClear to the scissor box, so it is switched off for the
        // clear and switched back on only if it was on before.
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        // ARGB is split into GL's red, green, blue and alpha floats: 0xFF336699 gives 0.2, 0.4,
        // 0.6 and 1.0.
        glClearColor((nArgb >> 16 & 0xFF) / 255.0f, (nArgb >> 8 & 0xFF) / 255.0f, (nArgb & 0xFF) / 255.0f,
                     (nArgb >> 24) / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
}

}  // namespace testsupport
