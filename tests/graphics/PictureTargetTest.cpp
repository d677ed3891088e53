// Render targets: sizes, clearing, the stack, the flip's repair, device resets, the flush when
// video memory runs out, and grabbing the back buffer.
#include "platform/d3d9/Texture.h"
#include "tests/graphics/GraphicsFixture.h"
#include "tests/support/TestSupport.h"

namespace graphicstest {
namespace picture_target_test {

// Colours are ARGB with alpha in the top byte.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;

// Counts exact matches rather than testing for presence, so a test can tell one repair from two.
size_t logCount(const std::string& line) {
    size_t n = 0;
    for (const std::string& message : testsupport::logMessages()) n += message == line;
    return n;
}

class PictureTargetTest : public GraphicsTest {
protected:
    // The base setup runs first, then the window is made and cleared to opaque black, so any pixel
    // left undrawn reads kBlack.
    void SetUp() override {
        GraphicsTest::SetUp();
        create();
        clearTo(kBlack);
    }
    // EXPECT rather than ASSERT: a failed creation still returns the picture, and later checks
    // show what went wrong.
    std::unique_ptr<KGraphicD3D9> target(int w = 64, int h = 64) {
        auto t = picture();
        EXPECT_TRUE(t->makeRenderTarget(w, h, true, true, false));
        return t;
    }
    // A flat rectangle through a scratch picture, into whatever is being drawn into.
    void fill(float x1, float y1, float x2, float y2, uint32_t nArgb) {
        auto p = picture();
        p->setBlendFactors(K_BLENDFACTOR_ONE, K_BLENDFACTOR_ZERO);
        p->fillRect(x1, y1, x2, y2, (nArgb >> 16 & 0xFF) / 255.0f, (nArgb >> 8 & 0xFF) / 255.0f,
                    (nArgb & 0xFF) / 255.0f, (nArgb >> 24) / 255.0f);
    }
};

// The same rounding as loaded pictures: 300x200 gets a 512x256 texture and 16x16 gets 64x64. A
// zero width is refused.
TEST_F(PictureTargetTest, SizesOfTargetsAndTheirTextures) {
    auto t = target(300, 200);
    EXPECT_EQ(t->getWidth(), 300.0f);
    EXPECT_EQ(t->getHeight(), 200.0f);
    EXPECT_EQ(t->getTextureWidth(), 512.0f);
    EXPECT_EQ(t->getTextureHeight(), 256.0f);
    EXPECT_EQ(target(16, 16)->getTextureWidth(), 64.0f);
    EXPECT_FALSE(picture()->makeRenderTarget(0, 10, true, true, false));

    // adapter_ keeps its settings from the first window; only square-only changes, so 300x200
    // becomes 512x512.
    delete window_;
    window_ = nullptr;
    adapter_.squareTexturesOnly = true;
    create();
    auto square = target(300, 200);
    EXPECT_EQ(square->getTextureWidth(), 512.0f);
    EXPECT_EQ(square->getTextureHeight(), 512.0f);
}

// Only a target's first begin clears, and it clears to transparent black whatever the window's
// clear colour is. requestRenderTargetClear makes the next begin clear again. The window's own
// clear colour stays blue, 0xFF0000FF.
TEST_F(PictureTargetTest, FirstBeginClearsLaterBeginsKeepTheContents) {
    auto t = target();
    window_->setClearColor(0, 0, 1, 1);  // a target clears to transparent black all the same
    record(true);
    t->beginRenderToTarget();
    EXPECT_EQ(count("clear"), 1u);
    fill(0, 0, 32, 64, kRed);
    t->endRenderToTarget();
    record(true);
    t->beginRenderToTarget();
    EXPECT_EQ(count("clear"), 0u);
    fill(32, 0, 64, 64, kGreen);
    t->endRenderToTarget();
    EXPECT_EQ(texel(*t, 0, 5, 5), kRed);
    EXPECT_EQ(texel(*t, 0, 40, 5), kGreen);

    t->requestRenderTargetClear();
    t->beginRenderToTarget();
    t->endRenderToTarget();
    EXPECT_EQ(texel(*t, 0, 5, 5), 0u);
    EXPECT_EQ(window_->getClearColorValue(), 0xFF0000FFu);
}

TEST_F(PictureTargetTest, NestedTargetsResumeTheOuterOneWithoutClearing) {
    auto a = target(64, 64), b = target(32, 32);
    a->beginRenderToTarget();
    fill(0, 0, 8, 8, kRed);
    // Beginning b while a is open stacks it; the viewport becomes b's 32 width.
    b->beginRenderToTarget();
    EXPECT_EQ(window_->getViewWidth(), 32);
    fill(0, 0, 8, 8, kGreen);
    // Ending b resumes a with its 64 viewport and no clear, so a's red square survives.
    b->endRenderToTarget();
    EXPECT_TRUE(window_->isRenderingToTarget());
    EXPECT_EQ(window_->getViewWidth(), 64);
    fill(16, 16, 24, 24, kBlue);
    a->endRenderToTarget();
    EXPECT_FALSE(window_->isRenderingToTarget());
    fill(100, 100, 110, 110, kRed);

    EXPECT_EQ(texel(*a, 0, 2, 2), kRed);
    EXPECT_EQ(texel(*a, 0, 20, 20), kBlue);
    EXPECT_EQ(texel(*b, 0, 2, 2), kGreen);
    // b was cleared at its first begin and only its corner was drawn, so (20, 20) stays
    // transparent black.
    EXPECT_EQ(texel(*b, 0, 20, 20), 0u);
    EXPECT_EQ(pixel(105, 105), kRed);
    // Every fill before the last went into a target, so the back buffer's corner is still black.
    EXPECT_EQ(pixel(2, 2), kBlack);

    // The target draws like any picture.
    a->drawRegion(0, 0, 64, 64, 300, 300, false, false);
    EXPECT_EQ(pixel(302, 302), kRed);
    EXPECT_EQ(pixel(320, 320), kBlue);
}

// Ending a target that is not on top is refused and logged, and drawing keeps going into t[1]. The
// stack holds four, so the fifth begin drops t[0], and ending t[4] down to t[1] empties it.
TEST_F(PictureTargetTest, TheStackHoldsFourAndOnlyTheTopEnds) {
    std::vector<std::unique_ptr<KGraphicD3D9>> t;
    for (int i = 0; i < 5; ++i) t.push_back(target());
    t[0]->beginRenderToTarget();
    t[1]->beginRenderToTarget();
    t[0]->endRenderToTarget();  // not the top: refused
    EXPECT_TRUE(testsupport::logHas(
        "D3D9: endRenderToTarget on a picture that is not the current render target, ERROR"));
    fill(0, 0, 4, 4, kGreen);
    EXPECT_EQ(texel(*t[1], 0, 1, 1), kGreen);
    EXPECT_EQ(texel(*t[0], 0, 1, 1), 0u);
    for (int i = 2; i < 5; ++i) t[i]->beginRenderToTarget();  // the fifth drops the oldest
    for (int i = 4; i >= 1; --i) t[i]->endRenderToTarget();
    EXPECT_FALSE(window_->isRenderingToTarget());
}

TEST_F(PictureTargetTest, DeletedTargetsLeaveTheStack) {
    auto a = target(), b = target();
    a->beginRenderToTarget();
    b->beginRenderToTarget();
    // Deleting a target below the top only removes it from the stack. Deleting the top target at
    // the second reset sends drawing back to the back buffer.
    a.reset();  // below the top: only taken off
    b->endRenderToTarget();
    EXPECT_FALSE(window_->isRenderingToTarget());
    fill(10, 10, 20, 20, kRed);
    EXPECT_EQ(pixel(12, 12), kRed);

    b->beginRenderToTarget();
    b.reset();  // the top: drawing goes back to the back buffer
    EXPECT_FALSE(window_->isRenderingToTarget());
    fill(30, 10, 40, 20, kGreen);
    EXPECT_EQ(pixel(32, 12), kGreen);
    testsupport::clearLog();
    window_->flipBackBuffer(false);
    // Both deletions left the stack empty, so the flip finds nothing to close.
    EXPECT_EQ(logCount("D3D9: missing endRenderToTarget"), 0u);
}

// A flip closes a target left open and logs exactly once. The second flip has nothing open, so the
// count stays 1.
TEST_F(PictureTargetTest, TargetLeftOpenAtTheFlipIsClosedWithOneLogLine) {
    auto t = target();
    t->beginRenderToTarget();
    window_->flipBackBuffer(false);
    EXPECT_EQ(logCount("D3D9: missing endRenderToTarget"), 1u);
    EXPECT_FALSE(window_->isRenderingToTarget());
    clearTo(kBlack);
    fill(10, 10, 20, 20, kRed);
    EXPECT_EQ(pixel(12, 12), kRed);
    window_->flipBackBuffer(false);
    EXPECT_EQ(logCount("D3D9: missing endRenderToTarget"), 1u);
}

TEST_F(PictureTargetTest, DeviceResetLosesTargetsAndRecreatesBatchBuffers) {
    auto t = target();
    auto plain = pictureFrom(positionPicture(8, 8), 8, 8);
    auto b = batch();
    ASSERT_TRUE(b->allocateQuads(10));
    EXPECT_FALSE(b->wasBufferRecreated());
    // Called once first to clear any pending flag. The pair of calls after the reset shows it
    // reports true once and then false; wasBufferRecreated behaves the same way.
    t->isRenderTargetLost();

    device()->hooks().setCooperativeLevel(d3d::kDeviceNotReset);
    window_->flipBackBuffer(false);
    EXPECT_FALSE(testsupport::logContains("Reset returned"));
    EXPECT_TRUE(t->isRenderTargetLost());
    EXPECT_FALSE(t->isRenderTargetLost());
    EXPECT_FALSE(plain->isRenderTargetLost());
    EXPECT_TRUE(b->wasBufferRecreated());
    EXPECT_FALSE(b->wasBufferRecreated());
    EXPECT_TRUE(b->hasVertexBuffer());
    // After the reset the target has a texture again, and the drawing below shows it can be used.
    ASSERT_NE(t->getTexture(0), nullptr);
    // The managed picture survived; the target is usable again.
    EXPECT_EQ(texel(*plain, 0, 3, 4), positionArgb(3, 4));
    t->beginRenderToTarget();
    fill(0, 0, 4, 4, kGreen);
    t->endRenderToTarget();
    EXPECT_EQ(texel(*t, 0, 1, 1), kGreen);
}

// Three file pictures are loaded, and the third is reloaded with a two-tile table. The array
// picture cannot be reloaded from a file, so its texture pointer must stay the same. nFailures
// sets how many allocations fail: after 1 or 2 the target is still made, after 9 it is refused.
TEST_F(PictureTargetTest, OutOfVideoMemoryFlushesFilePicturesAndRetries) {
    testsupport::TempDir temp;
    const std::vector<uint32_t> pixels = positionPicture(64, 64);
    const std::string path = temp.write("p.png", encodePicture(pixels, 64, 64, false));
    std::vector<std::unique_ptr<KGraphicD3D9>> files;
    for (int i = 0; i < 3; ++i) {
        files.push_back(picture());
        ASSERT_TRUE(files.back()->loadPicture(path.c_str(), true, true, false, K_LOAD_FULL, nullptr));
    }
    const KPictureTile tiles[] = {{0, 0, 32, 64, 0, 0, 0}, {32, 0, 64, 64, 1, 0, 0}, {}};
    ASSERT_TRUE(files[2]->loadPicture(path.c_str(), true, true, true, K_LOAD_FULL, tiles));
    auto fromArray = pictureFrom(pixels, 64, 64);
    d3d::Texture* lpArrayTexture = fromArray->getTexture(0);

    struct Case {
        uint32_t nFailures;
        bool bMade;
        std::string line;
    };
    const Case cases[] = {
        {1, true, "D3D9: render target created after flushing 1 texture"},
        {2, true, "D3D9: render target created after flushing 2 textures"},
        {9, false,
         "D3D9: CreateSurface (render target) returned 0x8876017C after flushing managed textures, size 512x256, "
         "pixel format 21, ERROR"},
    };
    for (const Case& c : cases) {
        testsupport::clearLog();
        device()->hooks().failVideoMemory(c.nFailures);
        auto t = picture();
        EXPECT_EQ(t->makeRenderTarget(300, 200, true, true, false), c.bMade) << c.nFailures;
        // Each case logs the flush line with the rounded size: 300x200 becomes 512x256.
        EXPECT_TRUE(testsupport::logHas("D3D9: out of VRAM for render target, size 512x256, pixel format 21, flushing"));
        EXPECT_TRUE(testsupport::logHas(c.line)) << c.line;
        device()->hooks().failVideoMemory(0);
        // Every flushed picture is back, with its tiles; the array picture was never touched.
        for (auto& f : files) EXPECT_EQ(texel(*f, 0, 5, 6), positionArgb(5, 6));
        EXPECT_EQ(files[2]->getTileCount(), 2);
        // Tile 1 starts at x 32 on texture 1, so that texture's (5, 6) is picture (37, 6). The
        // check shows the tile table came back with the reload.
        EXPECT_EQ(texel(*files[2], 1, 5, 6), positionArgb(37, 6));
        EXPECT_EQ(fromArray->getTexture(0), lpArrayTexture);
    }
}

TEST_F(PictureTargetTest, GrabbedBackBufferDrawsBackTheSamePixels) {
    auto source = pictureFrom(positionPicture(1024, 768), 1024, 768, false, true);
    source->drawRegion(0, 0, 1024, 768, 0, 0, false, false);
    auto grab = picture();
    ASSERT_TRUE(grab->grabBackBuffer(nullptr, true, nullptr));
    EXPECT_EQ(grab->getWidth(), 1024.0f);
    // With the second argument true, the 1024x768 grab is split over four textures. Drawing it
    // again over black must reproduce the source exactly.
    EXPECT_EQ(grab->getTextureCount(), 4);
    clearTo(kBlack);
    grab->drawRegion(0, 0, 1024, 768, 0, 0, false, false);
    EXPECT_EQ(mismatches(readBackBuffer(), 0, 0, 1024, 768), 0);

    // A second grab keeps only the second image.
    clearTo(kBlue);
    // With false, the grab is one untiled picture. It replaces the first grab completely, so only
    // the blue image remains.
    ASSERT_TRUE(grab->grabBackBuffer(nullptr, false, nullptr));
    EXPECT_FALSE(grab->isTiled());
    clearTo(kBlack);
    grab->drawRegion(0, 0, 1024, 768, 0, 0, false, false);
    EXPECT_EQ(pixel(500, 400), kBlue);
}

}  // namespace picture_target_test
}  // namespace graphicstest
