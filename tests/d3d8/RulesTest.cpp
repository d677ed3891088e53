// Where code 0 parts from code 3, seen through the device's call recorder: a tile table may
// fill all eight texture indexes, the window ignores pixel-shader constants, and a full-screen
// flip waits for the GPU by locking a corner of the back buffer instead of an event query.
#include <memory>
#include <optional>
#include <string>

#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/d3d8/KGraphicD3D.h"
#include "engine/render/d3d9/KPixelShader.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "platform/d3d9/CallRecorder.h"
#include "platform/window/TestHooks.h"
#include "tests/d3d8/D3d8Fixture.h"
#include "tests/support/RendererHarness.h"

namespace d3d8_rules_test {
namespace {

namespace d3d = platform::d3d9;
namespace pw = platform::window;
using d3d8test::positionArgb;
using d3d8test::positionPixels;

d3d::CallRecorder& recorderOf(KWindow* window) {
    return static_cast<KWindowD3D9*>(window)->getDevice()->hooks().recorder();
}

size_t countWithArgs(const d3d::CallRecorder& recorder, const std::string& name, const std::string& args) {
    size_t n = 0;
    for (const d3d::RecordedCall& call : recorder.calls()) n += call.name == name && call.args == args;
    return n;
}

using TileTextureTest = d3d8test::D3d8Test;

// A 32 by 16 picture whose right half is a tile of texture 7: the texture is made and filled,
// and the tile draws the picture's pixels where Direct3D 9 leaves it unfilled.
TEST_F(TileTextureTest, ATileOfTextureSevenIsFilledAndDrawn) {
    ASSERT_TRUE(create());
    const std::vector<uint32_t> pixels = positionPixels(32, 16);
    const KPictureTile tiles[] = {{0, 0, 16, 16, 0, 0, 0}, {16, 0, 32, 16, 7, 0, 0}, {}};
    d3d::CallRecorder& recorder = device()->hooks().recorder();
    recorder.setEnabled(true);
    std::unique_ptr<KGraphicD3D> picture(static_cast<KGraphicD3D*>(createRendererGraphic()));
    ASSERT_TRUE(picture->makePictureFromArray(pixels.data(), 32, 16, true, false, true, tiles));
    recorder.setEnabled(false);
    // The count is the highest index named plus one; the unnamed indexes between get the
    // smallest tiled texture.
    EXPECT_EQ(picture->getTextureCount(), 8);
    EXPECT_EQ(recorder.count("createTexture"), 8u);
    ASSERT_NE(picture->getTexture(7), nullptr);

    clearTo(0xFF000000u);
    picture->drawRegion(0, 0, 32, 16, 100, 100, false, false);
    const d3d::Image screen = readBackBuffer();
    int nWrong = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) nWrong += screen.argb(uint32_t(100 + x), uint32_t(100 + y)) != positionArgb(x, y);
    EXPECT_EQ(nWrong, 0);
}

struct BackEndCase {
    int nRenderer;
    size_t nConstants;  // setPixelShaderConstantF calls for one window call
};

TEST(PixelShaderConstants, TheDirect3D8WindowNeverPassesThemOn) {
    const BackEndCase cases[] = {{K_RENDERER_D3D9, 1}, {K_RENDERER_D3D8, 0}};
    const uint32_t tokens[] = {0xFFFF0200u, 0x0000FFFFu};
    const float constant[4] = {1, 0.5f, 0.25f, 1};
    for (const BackEndCase& c : cases) {
        SCOPED_TRACE(testsupport::rendererName(c.nRenderer));
        testsupport::RendererHarness harness(c.nRenderer);
        ASSERT_TRUE(harness.open());
        KPixelShader shader(tokens);
        ASSERT_TRUE(shader.create());
        harness.window()->setPixelShader(&shader);
        d3d::CallRecorder& recorder = recorderOf(harness.window());
        recorder.setEnabled(true);
        harness.window()->setPixelShaderConstant(2, constant);
        recorder.setEnabled(false);
        EXPECT_EQ(recorder.count("setPixelShaderConstantF"), c.nConstants);
        harness.window()->setPixelShader(nullptr);
    }
}

// One full-screen flip on vertical sync: Direct3D 9 spins on an event query; Direct3D 8
// takes the back buffer and locks its top-left 32 by 32 pixels read-only (the stand-in's
// back buffer refuses, so the whole surface is tried), and never asks for a query. In a
// window neither waits.
TEST(GpuWaitAtTheFlip, Direct3D8LocksACornerOfTheBackBuffer) {
    struct Case {
        int nRenderer;
        bool bWindowed;
        size_t nQueries, nCornerLocks, nWholeLocks;
    };
    const Case cases[] = {
        {K_RENDERER_D3D9, false, 1, 0, 0},
        {K_RENDERER_D3D8, false, 0, 1, 1},
        {K_RENDERER_D3D8, true, 0, 0, 0},
    };
    const std::string readOnly = std::to_string(d3d::kLockReadOnly);
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::rendererName(c.nRenderer) + (c.bWindowed ? " windowed" : " full screen"));
        testsupport::RendererHarness harness(c.nRenderer);
        pw::testing::setSimulatedDesktop(pw::DisplayMode{1024, 768, 60});
        ASSERT_TRUE(harness.open(1024, 768, c.bWindowed));
        harness.window()->flipBackBuffer(false);
        d3d::CallRecorder& recorder = recorderOf(harness.window());
        recorder.setEnabled(true);
        harness.window()->flipBackBuffer(false);
        recorder.setEnabled(false);
        EXPECT_EQ(recorder.count("createQuery"), c.nQueries);
        EXPECT_EQ(countWithArgs(recorder, "Surface::lockRect", "(0 0 32 32), " + readOnly), c.nCornerLocks);
        EXPECT_EQ(countWithArgs(recorder, "Surface::lockRect", "null, " + readOnly), c.nWholeLocks);
        if (c.nCornerLocks) {
            // Back buffer 0 is taken after the present and given back.
            size_t nPresent = 0, nBack = 0;
            const auto& calls = recorder.calls();
            for (size_t i = 0; i < calls.size(); ++i) {
                if (calls[i].name == "present" && !nPresent) nPresent = i + 1;
                if (calls[i].name == "getBackBuffer" && nPresent && !nBack) nBack = i + 1;
            }
            EXPECT_GT(nPresent, 0u);
            EXPECT_GT(nBack, nPresent);
            EXPECT_EQ(calls[nBack - 1].args, "0, 0, 0");
        }
        harness.close();
        pw::testing::setSimulatedDesktop(std::nullopt);
    }
}

}  // namespace
}  // namespace d3d8_rules_test
