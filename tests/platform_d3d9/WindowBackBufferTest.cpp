// The back buffer drawn straight into the window's own framebuffer (rows bottom-up) against
// the off-screen one (rows top-down): the same pixels read back, copied out and presented,
// and a move from one to the other keeps the picture.
#include "D3d9Fixture.h"

#include <SDL2/SDL.h>

#include "platform/d3d9/AdapterConfig.h"

namespace d3d9test {
namespace window_back_buffer_test {

class WindowBackBufferTest : public D3d9SceneTest {
protected:
    Image drawScene(bool inWindow) {
        device_->hooks().setBackBufferInWindow(inWindow);
        drawFrame();
        EXPECT_EQ(device_->hooks().backBufferInWindow(), inWindow);
        return readBackBuffer();
    }
    // A frame with what turns over with the rows: clears of rectangles, a viewport off the
    // corner, edges on pixel centres, screen-space vertices, culling by winding, points and
    // lines, and blending that reads the destination's alpha (one in X8R8G8B8).
    void drawFrame() {
        ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF000000u, 1.0f, 0), kOk);
        const Rect bands[2] = {{0, 0, static_cast<int32_t>(kWidth), 7}, {150, 100, 200, 130}};
        ASSERT_EQ(device_->clear(2, bands, kClearTarget, 0xFF203040u, 1.0f, 0), kOk);
        Viewport vp{10, 20, 100, 70, 0.0f, 1.0f};
        ASSERT_EQ(device_->setViewport(&vp), kOk);
        ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF404040u, 1.0f, 0), kOk);
        Viewport whole{0, 0, kWidth, kHeight, 0.0f, 1.0f};
        ASSERT_EQ(device_->setViewport(&whole), kOk);
        // The viewport cuts this one; its edges fall on pixel centres.
        Viewport cut{10, 20, 100, 70, 0.0f, 1.0f};
        ASSERT_EQ(device_->setViewport(&cut), kOk);
        set2DView(100, 70);
        drawQuad(quad2D(-3, 5, 40, 30, 0xFFFF0000u));
        ASSERT_EQ(device_->setViewport(&whole), kOk);
        set2DView();
        // A texture landing texel for pixel, and a clipped fraction of it.
        ASSERT_EQ(device_->setTexture(0, texture_), kOk);
        drawQuad(quad2D(59.5f, 39.5f, 75.5f, 55.5f, 0xFFFFFFFFu));
        drawQuad(quad2D(120.3f, 60.7f, 133.1f, 71.2f, 0xFFFFFFFFu, 0.1f, 0.2f, 0.9f, 0.7f));
        ASSERT_EQ(device_->setTexture(0, nullptr), kOk);
        const VertexScreen screen[4] = {{90, 80, 0, 1, 0xFF00FF00u, 0, 0},
                                        {110, 80, 0, 1, 0xFF00FF00u, 0, 0},
                                        {90, 95, 0, 1, 0xFF00FF00u, 0, 0},
                                        {110, 95, 0, 1, 0xFF00FF00u, 0, 0}};
        ASSERT_EQ(device_->setFVF(kFvfScreen), kOk);
        ASSERT_EQ(device_->drawPrimitiveUP(PrimitiveType::TriangleStrip, 2, screen, sizeof(VertexScreen)), kOk);
        // Clockwise on screen: culled; a counter-clockwise one beside it drawn.
        const Vertex2D clockwise[3] = {{5, -60, 0, 0xFFFFFF00u, 0, 0},
                                       {35, -62.5f, 0, 0xFFFFFF00u, 0, 0},
                                       {8, -90, 0, 0xFFFFFF00u, 0, 0}};
        Vertex2D counter[3] = {clockwise[0], clockwise[2], clockwise[1]};
        for (Vertex2D& v : counter) v.x += 40;
        device_->setRenderState(RenderState::CullMode, static_cast<uint32_t>(Cull::Clockwise));
        ASSERT_EQ(device_->setFVF(kFvf2D), kOk);
        ASSERT_EQ(device_->drawPrimitiveUP(PrimitiveType::TriangleList, 1, clockwise, sizeof(Vertex2D)), kOk);
        ASSERT_EQ(device_->drawPrimitiveUP(PrimitiveType::TriangleList, 1, counter, sizeof(Vertex2D)), kOk);
        device_->setRenderState(RenderState::CullMode, static_cast<uint32_t>(Cull::None));
        const Vertex2D point{140, -10, 0, 0xFF00FFFFu, 0, 0};
        const Vertex2D lines[4] = {{120, -20, 0, 0xFFFF00FFu, 0, 0},
                                   {155, -20, 0, 0xFFFF00FFu, 0, 0},
                                   {125, -25, 0, 0xFFFFFFFFu, 0, 0},
                                   {150, -45, 0, 0xFFFFFFFFu, 0, 0}};
        ASSERT_EQ(device_->drawPrimitiveUP(PrimitiveType::PointList, 1, &point, sizeof point), kOk);
        ASSERT_EQ(device_->drawPrimitiveUP(PrimitiveType::LineList, 2, lines, sizeof(Vertex2D)), kOk);
        // Destination alpha reads one: this keeps what is there and adds nothing.
        device_->setRenderState(RenderState::AlphaBlendEnable, 1);
        device_->setRenderState(RenderState::SrcBlend, static_cast<uint32_t>(Blend::InvDestAlpha));
        device_->setRenderState(RenderState::DestBlend, static_cast<uint32_t>(Blend::DestAlpha));
        drawQuad(quad2D(0, 0, 80, 120, 0x80FFFFFFu));
        device_->setRenderState(RenderState::AlphaBlendEnable, 0);
    }

    void SetUp() override {
        D3d9SceneTest::SetUp();
        texture_ = makePositionTexture(16, 16);
    }
    Texture* texture_ = nullptr;
};

void expectSamePixels(const Image& got, const Image& expected, const char* what) {
    ASSERT_EQ(got.width, expected.width) << what;
    ASSERT_EQ(got.height, expected.height) << what;
    int differing = 0;
    for (uint32_t y = 0; y < got.height; ++y)
        for (uint32_t x = 0; x < got.width; ++x)
            if (got.argb(x, y) != expected.argb(x, y) && ++differing <= 5)
                ADD_FAILURE() << what << ": pixel " << x << ", " << y << " is " << std::hex << got.argb(x, y)
                              << " where off-screen gave " << expected.argb(x, y);
    EXPECT_EQ(differing, 0) << what;
}

TEST_F(WindowBackBufferTest, DrawnInTheWindowEveryPixelIsAsOffScreen) {
    Image offscreen = drawScene(false);
    Image inWindow = drawScene(true);
    expectSamePixels(inWindow, offscreen, "read back");
    // The scene does reach the pixels it should: a few landmarks.
    EXPECT_EQ(inWindow.argb(100, 3), 0xFF203040u);          // the top band
    EXPECT_EQ(inWindow.argb(10, 26), 0xFFFF0000u);          // at the viewport's edge, inside the quad
    EXPECT_EQ(inWindow.argb(9, 26), 0xFF000000u);           // cut at the viewport
    EXPECT_EQ(inWindow.argb(60, 40), positionTexel(0, 0));  // texel for pixel
    EXPECT_EQ(inWindow.argb(75, 55), positionTexel(15, 15));
    EXPECT_EQ(inWindow.argb(91, 81), 0xFF00FF00u);  // screen space
    EXPECT_EQ(inWindow.argb(7, 65), 0xFF000000u);   // the clockwise triangle, culled
    EXPECT_EQ(inWindow.argb(50, 65), 0xFFFFFF00u);  // the counter-clockwise one
    EXPECT_EQ(inWindow.argb(140, 10), 0xFF00FFFFu);

    // Copied into a system-memory surface, and as presented.
    Texture* copy = nullptr;
    ASSERT_EQ(device_->createTexture(kWidth, kHeight, 1, 0, Format::X8R8G8B8, Pool::SystemMem, &copy), kOk);
    owned_.push_back(copy);
    Surface* back = nullptr;
    ASSERT_EQ(device_->getBackBuffer(0, 0, BackBufferType::Mono, &back), kOk);
    Surface* copySurface = nullptr;
    ASSERT_EQ(copy->getSurfaceLevel(0, &copySurface), kOk);
    ASSERT_EQ(device_->getRenderTargetData(back, copySurface), kOk);
    copySurface->release();
    back->release();
    Image copied;
    ASSERT_TRUE(device_->hooks().readBack(copy, 0, &copied));
    expectSamePixels(copied, offscreen, "render-target data");
    ASSERT_EQ(device_->endScene(), kOk);
    device_->hooks().setCapturePresents(true);
    ASSERT_EQ(device_->present(), kOk);
    expectSamePixels(device_->hooks().lastPresented(), offscreen, "presented");
}

TEST_F(WindowBackBufferTest, MovingBetweenWindowAndOffScreenKeepsThePicture) {
    set2DView();
    drawQuad(quad2D(0, 0, 40, 30, 0xFFFF0000u));
    ASSERT_TRUE(device_->hooks().backBufferInWindow());
    // A depth buffer cannot go with the window's framebuffer: the back buffer moves off-screen.
    Surface* depth = nullptr;
    ASSERT_EQ(device_->createDepthStencilSurface(kWidth, kHeight, Format::D24S8, 0, 0, false, &depth), kOk);
    owned_.push_back(depth);
    ASSERT_EQ(device_->setDepthStencilSurface(depth), kOk);
    drawQuad(quad2D(40, 30, 80, 60, 0xFF00FF00u));
    EXPECT_FALSE(device_->hooks().backBufferInWindow());
    EXPECT_EQ(pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(pixel(45, 35), 0xFF00FF00u);
    ASSERT_EQ(device_->setDepthStencilSurface(nullptr), kOk);
    drawQuad(quad2D(80, 60, 120, 90, 0xFF0000FFu));
    EXPECT_TRUE(device_->hooks().backBufferInWindow());
    Image image = readBackBuffer();
    EXPECT_EQ(image.argb(5, 5), 0xFFFF0000u);
    EXPECT_EQ(image.argb(45, 35), 0xFF00FF00u);
    EXPECT_EQ(image.argb(85, 65), 0xFF0000FFu);
    EXPECT_EQ(image.argb(150, 110), 0xFF000000u);
}

// Where the window's framebuffer cannot hold the back buffer exactly, it stays off-screen.
TEST(WindowBackBufferPlacementTest, OnlyAnExactWindowHoldsTheBackBuffer) {
    struct Case {
        const char* what;
        Format format;
        bool depth;
        int windowScale;  // 0: the device's own window
        bool inWindow;
    };
    const Case cases[] = {
        {"own window", Format::X8R8G8B8, false, 0, true},
        {"caller's window of the same size", Format::X8R8G8B8, false, 1, true},
        {"larger window", Format::X8R8G8B8, false, 2, false},
        {"16-bit back buffer", Format::R5G6B5, false, 0, false},
        {"automatic depth buffer", Format::X8R8G8B8, true, 0, false},
    };
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    for (const Case& c : cases) {
        resetAdapterConfig();
        AdapterConfig config = adapterConfig();
        config.backBufferFormats = {Format::X8R8G8B8, Format::R5G6B5};
        setAdapterConfig(config);
        Direct3D* d3d = createDirect3D(kSdkVersion);
        ASSERT_NE(d3d, nullptr);
        SDL_Window* window = nullptr;
        if (c.windowScale)
            window = SDL_CreateWindow("placement", 0, 0, c.windowScale * static_cast<int>(kWidth),
                                      c.windowScale * static_cast<int>(kHeight), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        PresentParameters params{};
        params.backBufferWidth = kWidth;
        params.backBufferHeight = kHeight;
        params.backBufferFormat = c.format;
        params.backBufferCount = 1;
        params.swapEffect = SwapEffect::Discard;
        params.windowed = true;
        params.enableAutoDepthStencil = c.depth;
        params.autoDepthStencilFormat = Format::D24S8;
        params.presentationInterval = PresentInterval::Immediate;
        Device* device = nullptr;
        ASSERT_EQ(d3d->createDevice(kDefaultAdapter, DeviceType::Hardware, window, kCreateHardwareVertexProcessing,
                                    &params, &device),
                  kOk)
            << c.what;
        ASSERT_EQ(device->clear(0, nullptr, kClearTarget, 0xFF00FF00u, 1.0f, 0), kOk) << c.what;
        EXPECT_EQ(device->hooks().backBufferInWindow(), c.inWindow) << c.what;
        device->hooks().setCapturePresents(true);
        ASSERT_EQ(device->present(), kOk) << c.what;
        const Image& shown = device->hooks().lastPresented();
        EXPECT_EQ(shown.argb(shown.width / 2, shown.height / 2), 0xFF00FF00u) << c.what;
        EXPECT_EQ(device->release(), 0u) << c.what;
        d3d->release();
        if (window) SDL_DestroyWindow(window);
    }
    resetAdapterConfig();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace window_back_buffer_test
}  // namespace d3d9test
