// Drawing through code 1: flat shapes on their pixels, region copies, flips and tiles,
// masked draws, batches, the clip rectangle, the fade veil and back-buffer capture.
#include <array>
#include <cmath>

#include "engine/core/KImageBuffer.h"
#include "engine/render/KRendererFactory.h"
#include "tests/opengl/OpenGLFixture.h"
#include "tests/support/TestSupport.h"

namespace opengltest {
namespace {

// Opaque red and green packed as 0xAARRGGBB, the layout the tests compare `screen.argb` results
// against.
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u;

// Each test gets a freshly created OpenGL window cleared to black, plus an empty picture whose
// untextured shape calls (`plotPixel`, `drawLine`, `fillRect`) draw straight to the current
// target.
class DrawTest : public OpenGLTest {
protected:
    void SetUp() override {
        OpenGLTest::SetUp();
        // The driver configuration is set before `create()`, which builds the window from
        // `config_`. Tests that rebuild the window change `config_` (for example
        // `hiddenEntryPoints`) and call `create()` again.
        config_ = pinnedDriver();
        ASSERT_TRUE(create());
        // Starting from black lets `lit()` report only what the test itself draws.
        clearTo(kBlack);
        flat_ = picture();
    }
    void TearDown() override {
        // The picture is released before the base teardown disposes of the window it was made for.
        flat_.reset();
        OpenGLTest::TearDown();
    }
    // Every pixel of the image that is not black, as (x, y) pairs.
    static std::vector<std::pair<int, int>> lit(const wgl::testing::Image& image) {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.argb(x, y) != kBlack) out.emplace_back(x, y);
        return out;
    }
    std::unique_ptr<KGraphicGL> flat_;
};

TEST_F(DrawTest, PointsAndLinesLandOnThePixelsTheyName) {
    flat_->plotPixel(10, 20, 1, 1, 1, 1);
    EXPECT_EQ(lit(readBack()), (std::vector<std::pair<int, int>>{{10, 20}}));
    clearTo(kBlack);
    // Worked numbers: from y 10 to 14, rows 10 to 13 light and row 14 stays black.
    flat_->drawLine(40, 10, 40, 14, 1, 1, 1, 1);  // vertical, the first pixel in and the last out
    EXPECT_EQ(lit(readBack()), (std::vector<std::pair<int, int>>{{40, 10}, {40, 11}, {40, 12}, {40, 13}}));
    clearTo(kBlack);
    // The start row 14 is drawn and the end row 11 is not. `lit` lists the rows 12, 13, 14 in
    // ascending order.
    flat_->drawLine(50, 14, 50, 11, 1, 1, 1, 1);  // and upward
    EXPECT_EQ(lit(readBack()), (std::vector<std::pair<int, int>>{{50, 12}, {50, 13}, {50, 14}}));
    clearTo(kBlack);
    flat_->drawLine(10, 30, 13, 30, 1, 1, 1, 1);  // horizontal
    EXPECT_EQ(lit(readBack()), (std::vector<std::pair<int, int>>{{10, 30}, {11, 30}, {12, 30}}));
    clearTo(kBlack);
    flat_->plotPixel(10, 20, 1, 1, 1, 0);  // no alpha: nothing
    // Only the pixel-sized plot with zero alpha comes before this, so the count below is the
    // rectangle alone. The corners (5,6) and (8,8) cover x 5 to 7 and y 6 to 7: 3 by 2 gives 6
    // pixels, with the right and bottom edges excluded.
    flat_->fillRect(5, 6, 8, 8, 1, 1, 1, 1);
    EXPECT_EQ(lit(readBack()).size(), 6u);
    EXPECT_EQ(lit(readBack()).front(), (std::pair{5, 6}));

    // Inside a render target too.
    auto t = picture();
    ASSERT_TRUE(t->makeRenderTarget(64, 64, true, true, false));
    // While the target is bound, the shape calls of `flat_` land in its texels instead of the
    // screen.
    t->beginRenderToTarget();
    flat_->plotPixel(3, 4, 1, 0, 0, 1);
    flat_->drawLine(20, 1, 20, 3, 0, 1, 0, 1);
    t->endRenderToTarget();
    // `texels` reads the target back in RGBA layout. The target starts at 0, so any texel the
    // calls did not touch compares equal to 0.
    const wgl::testing::Image level = texels(*t);
    EXPECT_EQ(level.rgba(3, 4), rgba(255, 0, 0, 255));
    EXPECT_EQ(level.rgba(3, 3), 0u);
    EXPECT_EQ(level.rgba(20, 1), rgba(0, 255, 0, 255));
    EXPECT_EQ(level.rgba(20, 2), rgba(0, 255, 0, 255));
    // The line's end row is excluded here just as on the screen.
    EXPECT_EQ(level.rgba(20, 3), 0u);
}

TEST_F(DrawTest, RegionsWithFlipsAndTheDrawsThatDrawNothing) {
    // Each pixel carries `positionArgb` of its own coordinates, so any misplaced, flipped or
    // dropped pixel shows up as a mismatch.
    const std::vector<uint32_t> pixels = positionPicture(40, 30);
    auto p = pictureFrom(pixels, 40, 30, false);
    p->drawRegion(0, 0, 40, 30, 100, 100, true, true);
    const wgl::testing::Image screen = readBack();
    int nBad = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) nBad += screen.argb(100 + x, 100 + y) != positionArgb(39 - x, 29 - y);
    EXPECT_EQ(nBad, 0);  // both flips: turned by 180 degrees in the same rectangle

    clearTo(kBlack);
    // The check below expects these three calls together to leave the screen black.
    p->drawRegionRotated(0, 0, 40, 30, 10, 10, 30, 0, false, false, 0, 0);
    p->drawRegionBlendedRotated(0, 0, 40, 30, 10, 10, 0, 1, 0, false, false, 0, 0);
    p->drawRegionStretched(0, 0, 40, 30, 10, 10, 90, 90, 0, 0, false, false, 0, 0);
    EXPECT_TRUE(lit(readBack()).empty());
    // Worked numbers: the 40×30 region is stretched over the corners (10,10) and (90,70), giving
    // 80×60. Corner (10,10) shows source (0,0), and (89,69), the last pixel inside the exclusive
    // corner, shows source (39,29).
    p->drawRegionStretched(0, 0, 40, 30, 10, 10, 90, 70, 1, 0, false, false, 0, 0);
    EXPECT_EQ(readBack().argb(10, 10), positionArgb(0, 0));
    EXPECT_EQ(readBack().argb(89, 69), positionArgb(39, 29));
}

TEST_F(DrawTest, TiledRegions) {
    const std::vector<uint32_t> pixels = positionPicture(200, 100);
    // The two tiles share the columns 100 to 119. The list is passed without a count and closed by
    // an all-default entry.
    const KPictureTile tiles[] = {{0, 0, 120, 100, 0, 0, 0}, {100, 0, 200, 100, 1, 0, 0}, {}};  // overlapping
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 200, 100, true, false, true, tiles));
    p->drawRegion(0, 0, 200, 100, 10, 10, false, false);
    // Not one pixel of the 200×100 rectangle may differ, including the overlapping columns.
    EXPECT_EQ(mismatches(readBack(), 10, 10, 200, 100), 0);
    // A region from x -10 draws the picture from x 0 at the destination + 10.
    clearTo(kBlack);
    // The region starts 10 columns before the picture's edge. Those 10 columns are empty, so
    // drawing begins at x 310 and covers 90 columns of source.
    p->drawRegion(-10, 0, 90, 50, 300, 300, false, false);
    const wgl::testing::Image screen = readBack();
    EXPECT_EQ(mismatches(screen, 310, 300, 90, 50), 0);
    // Column 305 falls among the empty columns and stays black.
    EXPECT_EQ(screen.argb(305, 310), kBlack);
    // Zoom 0 draws nothing; a free quadrilateral maps its corners through the tiles.
    clearTo(kBlack);
    p->drawTiledRegionRotatedFloat(0, 0, 200, 100, 0, 0, 0, 0, false, false, 0, 0);
    EXPECT_TRUE(lit(readBack()).empty());
    // The source corners are the whole picture and the destination is an axis-aligned rectangle of
    // the same size at (50,60), so the result must equal a plain copy.
    p->drawFreeQuad(0, 0, 200, 0, 200, 100, 0, 100, 50, 60, 250, 60, 250, 160, 50, 160);
    EXPECT_EQ(mismatches(readBack(), 50, 60, 200, 100), 0);
}

TEST_F(DrawTest, MaskedDrawsMultiplyTheAlphas) {
    const std::vector<uint32_t> red(32 * 32, rgba(255, 0, 0, 255));
    std::vector<uint32_t> half(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) half[size_t(y) * 32 + x] = rgba(0, 0, 0, x < 16 ? 255 : 0);
    auto p = pictureFrom(red, 32, 32);
    auto mask = pictureFrom(half, 32, 32);
    p->drawRegionMasked(0, 0, 32, 32, mask.get(), 0, 0, 32, 32, 100, 100, 132, 132, false, false);
    wgl::testing::Image screen = readBack();
    // Screen x 105 is mask column 5 (opaque, so red). Screen x 125 is column 25 (transparent, so
    // black).
    EXPECT_EQ(screen.argb(105, 110), kRed);
    EXPECT_EQ(screen.argb(125, 110), kBlack);
    // Flipped: the mask's opaque half lands on the right.
    clearTo(kBlack);
    p->drawRegionMasked(0, 0, 32, 32, mask.get(), 0, 0, 32, 32, 100, 100, 132, 132, true, false);
    screen = readBack();
    EXPECT_EQ(screen.argb(105, 110), kBlack);
    // With the horizontal flip, screen x 125 takes mask column 6 and x 105 takes column 26.
    EXPECT_EQ(screen.argb(125, 110), kRed);
    // The state is whole afterwards: a batch of many vertices and a plain draw still work.
    auto b = batch();
    ASSERT_TRUE(b->allocateQuads(10));
    b->beginBatch(p.get());
    // Eight 4×4 quads at x 200, 205, ... 235. The last covers x 235 to 238, which holds the pixel
    // checked at (236,201).
    for (int i = 0; i < 8; ++i) b->addRegion(0, 0, 4, 4, 200.0f + 5 * i, 200, false, false);
    b->endBatch();
    p->drawRegion(0, 0, 4, 4, 300, 300, false, false);
    screen = readBack();
    EXPECT_EQ(screen.argb(236, 201), kRed);
    EXPECT_EQ(screen.argb(301, 301), kRed);

    // Without multitexturing nothing is drawn.
    delete window_;
    window_ = nullptr;
    p.reset();
    mask.reset();
    flat_.reset();
    // The window is rebuilt with the driver reporting no `glActiveTextureARB`. Every picture
    // belonging to the old window was released above and is made again for the new one.
    config_.hiddenEntryPoints = {"glActiveTextureARB"};
    ASSERT_TRUE(create());
    p = pictureFrom(red, 32, 32);
    mask = pictureFrom(half, 32, 32);
    clearTo(kBlack);
    p->drawRegionMasked(0, 0, 32, 32, mask.get(), 0, 0, 32, 32, 100, 100, 132, 132, false, false);
    EXPECT_TRUE(lit(readBack()).empty());
    p->drawRegion(0, 0, 32, 32, 0, 0, false, false);
    // (31,31) is the last pixel of the 32×32 copy at the origin.
    EXPECT_EQ(readBack().argb(31, 31), kRed);
}

// Per-vertex colours blend across the triangle (smooth shading), through perspective.
TEST_F(DrawTest, AColouredProjectedTriangleBlends) {
    const std::vector<uint32_t> white(64 * 64, rgba(255, 255, 255, 255));
    auto p = pictureFrom(white, 64, 64);
    auto b = batch();
    ASSERT_TRUE(b->allocateQuads(4));
    b->beginBatch(p.get());
    // Three vertices at (100,100), (400,100) and (100,400), coloured red, green and blue. The
    // second vertex carries 2 where the other two carry 1.
    b->addProjectedTriangleColored(0, 0, 63, 0, 0, 63, 100, 100, 0, 1, 1, 0, 0, 400, 100, 0, 2, 0, 1, 0, 100, 400, 0,
                                   1, 0, 0, 1);
    b->endBatch();
    const wgl::testing::Image screen = readBack();
    auto channels = [&](int x, int y) {
        const uint32_t c = screen.argb(x, y);
        // The red, green and blue bytes of an AARRGGBB pixel.
        return std::array<int, 3>{int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)};
    };
    // Each sample point lies 4 to 10 pixels inside one corner of the triangle.
    const auto nearRed = channels(104, 104), nearGreen = channels(390, 104), nearBlue = channels(104, 390);
    EXPECT_GT(nearRed[0], 230);
    EXPECT_GT(nearGreen[1], 200);
    EXPECT_GT(nearBlue[2], 230);
    // (180,180) lies inside the triangle (180 + 180 < 500), where all three colours mix.
    const auto middle = channels(180, 180);
    EXPECT_GT(middle[0], 20);
    EXPECT_GT(middle[1], 20);
    EXPECT_GT(middle[2], 20);
    // (390,390) lies beyond the long edge, where x + y = 500.
    EXPECT_EQ(screen.argb(390, 390), kBlack);
}

TEST_F(DrawTest, BatchesCollectFlushAndDraw) {
    const std::vector<uint32_t> pixels = positionPicture(64, 64);
    auto p = pictureFrom(pixels, 64, 64, false);
    auto b = batch();
    ASSERT_TRUE(b->allocateQuads(100));
    // `allocateQuads(100)` gives a capacity of 600 vertices. The 150 regions below fill it
    // exactly, at 4 vertices each.
    EXPECT_EQ(b->getCapacity(), 600);
    // Ending a batch that was never begun has no visible effect on what follows.
    b->endBatch();
    b->addRegion(0, 0, 4, 4, 0, 0, false, false);  // not collecting: nothing
    b->beginBatch(p.get());
    b->endBatch();  // nothing collected: still open
    EXPECT_TRUE(b->isCollecting());
    for (int i = 0; i < 150; ++i) b->addRegion(5, 5, 6, 6, float(i), 0, false, false);
    EXPECT_EQ(b->getQuadVertices(), 600);
    b->addRegion(0, 0, 1, 1, 150, 0, false, false);
    // The 151st region no longer fits, so the 600 vertices are drawn and the count restarts with
    // its own 4.
    EXPECT_EQ(b->getQuadVertices(), 4);  // the full batch was drawn first
    b->addTriangle(0, 10, 10, 10, 0, 20, 1, 1, 1, 1);
    // Adding a triangle draws the pending quads first, leaving 0 quad vertices.
    EXPECT_EQ(b->getQuadVertices(), 0);
    EXPECT_EQ(b->getTriangleVertices(), 3);
    // A 32×32 piece taken from (10,20). The check compares it against source offset (10,20).
    b->addRegion(10, 20, 42, 52, 500, 300, false, false);
    b->addRegion(0, 0, 64, 64, 600, 300, true, false);
    b->endBatch();
    EXPECT_FALSE(b->isCollecting());
    const wgl::testing::Image screen = readBack();
    EXPECT_EQ(mismatches(screen, 500, 300, 32, 32, 10, 20), 0);
    EXPECT_EQ(screen.argb(600, 300), positionArgb(63, 0));
    // Each of the 150 regions copies the single pixel (5,5), at x 0 to 149.
    EXPECT_EQ(screen.argb(149, 0), positionArgb(5, 5));

    // A pivot with angle 0 gives the quad of the scaled adder.
    clearTo(kBlack);
    b->beginBatch(p.get());
    // Both calls use the same 0.5 and 1 arguments and the same pivot (10,-6), so with angle 0
    // their outputs must match pixel for pixel, 200 columns apart.
    b->addRegionRotated(0, 0, 64, 64, 100, 100, 0, 0.5f, 1, false, false, 10, -6);
    b->addRegionScaled(0, 0, 64, 64, 300, 100, 0.5f, 1, 10, -6);
    b->addRegionRotated(0, 0, 64, 64, 500, 100, 0, 0, 1, false, false, 0, 0);  // zoom 0: nothing
    b->endBatch();
    const wgl::testing::Image scaled = readBack();
    int nDiff = 0, nLit = 0;
    for (int y = 90; y < 180; ++y)
        for (int x = 90; x < 180; ++x) {
            nDiff += scaled.argb(x, y) != scaled.argb(x + 200, y);
            nLit += scaled.argb(x, y) != kBlack;
        }
    EXPECT_EQ(nDiff, 0);
    // The 64-pixel square comes out as 32 by 32: halved on each axis.
    EXPECT_EQ(nLit, 32 * 32);
    EXPECT_EQ(scaled.argb(520, 120), kBlack);
}

TEST_F(DrawTest, SmallAndStaticBatches) {
    const std::vector<uint32_t> white(8 * 8, rgba(255, 255, 255, 255));
    auto p = pictureFrom(white, 8, 8);
    auto b = batch();
    // Three vertices hold one triangle. A quad, which needs more, is dropped.
    ASSERT_TRUE(b->allocateVertices(3, K_BATCH_DYNL));  // room for a triangle, never a quad
    b->beginBatch(p.get());
    b->addRect(0, 0, 10, 10, 1, 1, 1, 1);
    EXPECT_EQ(b->getQuadVertices(), 0);
    b->addTriangle(0, 0, 10, 0, 0, 10, 1, 1, 1, 1);
    // The second triangle finds the three slots full. The count is 3 again after it.
    b->addTriangle(0, 0, 10, 0, 0, 10, 1, 1, 1, 1);
    EXPECT_EQ(b->getTriangleVertices(), 3);
    b->endBatch();
    // A batch kind of 3 is refused.
    EXPECT_FALSE(b->allocateVertices(10, 3));

    // Static vertices, from a buffer object and from client memory alike; a kind-2 batch
    // collects nothing.
    for (bool bBuffers : {true, false}) {
        if (!bBuffers) {
            b.reset();
            p.reset();
            flat_.reset();
            delete window_;
            window_ = nullptr;
            // On the second pass the driver reports no `glGenBuffersARB`. The batch then holds its
            // static vertices in client memory, and `getVertexBuffer` returns -1.
            config_.hiddenEntryPoints = {"glGenBuffersARB"};
            ASSERT_TRUE(create());
            p = pictureFrom(white, 8, 8);
            b = batch();
        }
        clearTo(kBlack);
        ASSERT_TRUE(b->allocateVertices(3, K_BATCH_STAT3D));
        EXPECT_EQ(b->getVertexBuffer() != -1, bBuffers);
        b->beginStaticUpdate();
        // Positions in OpenGL's view coordinates (y upward from the bottom of the game).
        b->setStaticVertex(0, 100, 668, 0, 0, 0, 1, 0, 0);
        b->setStaticVertex(1, 200, 668, 0, 0, 0, 1, 1, 0);
        b->setStaticVertex(2, 100, 568, 0, 0, 0, 1, 0, 1);
        b->setStaticVertex(3, 999, 999, 0, 0, 0, 1, 0, 0);  // index == capacity: ignored
        b->endStaticUpdate();
        b->beginBatch(p.get());
        b->addRect(0, 0, 50, 50, 1, 1, 1, 1);
        // A static batch does not collect. `beginBatch` leaves it closed, and `addRect` adds
        // nothing.
        EXPECT_FALSE(b->isCollecting());
        b->drawStatic(0, 3, p.get());
        const wgl::testing::Image screen = readBack();
        EXPECT_EQ(screen.argb(110, 110), 0xFFFFFFFFu) << bBuffers;
        EXPECT_EQ(screen.argb(190, 190), kBlack) << bBuffers;
        // The right triangle with 100-pixel legs covers about 100 × 100 / 2 = 5000 pixels. The
        // tolerance absorbs the pixels along its diagonal edge.
        EXPECT_NEAR(double(lit(screen).size()), 5000.0, 101.0) << bBuffers;
    }
}

TEST_F(DrawTest, TheClipRectangle) {
    // The arguments are corner coordinates with the far corner excluded: (100,100) to (200,150)
    // gives 100 × 50 lit pixels.
    window_->setClipRect(true, 100, 100, 200, 150);
    flat_->fillRect(0, 0, 1024, 768, 1, 1, 1, 1);
    wgl::testing::Image screen = readBack();
    EXPECT_EQ(lit(screen).size(), 100u * 50u);
    EXPECT_EQ(lit(screen).front(), (std::pair{100, 100}));
    window_->setClipRect(false, 0, 0, 0, 0);
    // Switching clipping off a second time is harmless.
    window_->setClipRect(false, 0, 0, 0, 0);
    clearTo(kBlack);
    window_->setClipRect(true, -50, -50, 5000, 5000);  // clamped to the view
    flat_->fillRect(0, 0, 1024, 768, 1, 1, 1, 1);
    EXPECT_EQ(lit(readBack()).size(), 1024u * 768u);
    window_->setViewTransform(0, 0, 0, 1, false);  // switches clipping off
    clearTo(kBlack);
    flat_->fillRect(0, 0, 1024, 768, 1, 1, 1, 1);
    EXPECT_EQ(lit(readBack()).size(), 1024u * 768u);
}

TEST_F(DrawTest, TheFadeVeil) {
    // Each case gives the veil level and the red level expected after the flip. A fade of 0.5
    // lands within 1 of 128.
    for (auto [fFade, nLevel] : {std::pair{1.0f, 255}, std::pair{0.0f, 0}, std::pair{0.5f, 128}}) {
        clearTo(kBlack);
        flat_->fillRect(0, 0, 1024, 768, 1, 1, 1, 1);
        window_->setFade(fFade);
        window_->flipBackBuffer(false);
        const int red = int(readBack().argb(500, 500) >> 16 & 0xFF);
        EXPECT_NEAR(red, nLevel, 1) << fFade;
    }
}

// Per-pixel callback for `grabBackBuffer`. The two ints are ignored, and the channels behind the
// first and third pointers are exchanged.
void swapRedAndBlue(int, int, int* r, int*, int* b) { std::swap(*r, *b); }

TEST_F(DrawTest, GrabbingAndSavingTheBackBuffer) {
    const std::vector<uint32_t> pixels = positionPicture(1024, 768);
    auto p = pictureFrom(pixels, 1024, 768, false, true);
    p->drawRegion(0, 0, 1024, 768, 0, 0, false, false);
    auto grabbed = picture();
    ASSERT_TRUE(grabbed->grabBackBuffer(swapRedAndBlue, false, nullptr));
    EXPECT_EQ(grabbed->getWidth(), 1024.0f);
    clearTo(kBlack);
    grabbed->drawRegion(0, 0, 1024, 768, 0, 0, false, false);
    const uint32_t c = readBack().argb(300, 200);
    const uint32_t expected = positionArgb(300, 200);
    // Alpha and green stay in place, the red byte moves down to blue, and the blue byte moves up
    // to red.
    EXPECT_EQ(c, (expected & 0xFF00FF00u) | (expected >> 16 & 0xFF) | (expected & 0xFF) << 16);

    p->drawRegion(0, 0, 1024, 768, 0, 0, false, false);
    testsupport::TempDir dir;
    const std::string file = dir.str() + "/shot.png";
    ASSERT_TRUE(window_->saveBackBuffer(file.c_str(), K_IMAGE_PNG, 0, 0));
    const std::vector<uint8_t> bytes = testsupport::readFile(file);
    KImageBuffer image;
    ASSERT_TRUE(image.decode(K_IMAGE_PNG, bytes.data(), uint32_t(bytes.size())));
    ASSERT_EQ(image.getWidth(), 1024u);
    // The decoded PNG holds its pixels row by row, 1024 to a row.
    EXPECT_EQ(image.getPixels()[200 * 1024 + 300], positionPixel(300, 200));
    // GIF is refused: the call fails and writes the logged line below.
    EXPECT_FALSE(window_->saveBackBuffer(file.c_str(), K_IMAGE_GIF, 0, 0));
    EXPECT_TRUE(testsupport::logHas("OpenGL: failed to encode image in format " + std::to_string(K_IMAGE_GIF) +
                                    " for saveBackBuffer"));
    // A path inside a folder that does not exist makes the save fail.
    EXPECT_FALSE(window_->saveBackBuffer((dir.str() + "/no/such/folder.png").c_str(), K_IMAGE_PNG, 0, 0));
}

TEST_F(DrawTest, FrameTimeAndPacing) {
    // 16.666… ms is 1000 / 60, the value before any frame has been measured.
    EXPECT_DOUBLE_EQ(window_->getFrameTime(), 16.666666666666668);
    window_->resetFrameTiming();
    window_->flipBackBuffer(false);  // measures 0
    EXPECT_DOUBLE_EQ(window_->getFrameTime(), 16.666666666666668);
    clock_.advanceMs(5000);
    window_->flipBackBuffer(false);
    EXPECT_DOUBLE_EQ(window_->getFrameTime(), 1000.0);  // (0 + 2000) / 2

    // At 60 frames a second each frame has 16.667 ms. `slept_` gains one entry per millisecond
    // waited, as the two counts below show.
    window_->setMaxFrameRate(60);
    window_->resetFrameTiming();
    window_->flipBackBuffer(false);
    slept_.clear();
    window_->flipBackBuffer(false);  // no time passed: waits 16 ms, carries 0.666
    EXPECT_EQ(slept_.size(), 16u);
    slept_.clear();
    window_->flipBackBuffer(false);
    // Worked numbers: 16.667 + 0.667 carried gives 17.333, so it waits 17 ms and carries 0.333.
    EXPECT_EQ(slept_.size(), 17u);
    window_->setMaxFrameRate(-1);
    // A limit of -1 turns the swap interval off, and 0 sets it to 1.
    EXPECT_EQ(wgl::testing::swapInterval(), 0);
    window_->setMaxFrameRate(0);
    EXPECT_EQ(wgl::testing::swapInterval(), 1);
}

// The fixed 3D pipeline over a depth buffer: the nearer of two triangles wins; after end3D
// and a fresh view, 2D drawing is as before.
TEST_F(DrawTest, ThreeDimensionsWithADepthBuffer) {
    flat_.reset();
    delete window_;
    // The window is made directly by the renderer factory and `createGameWindow`, instead of
    // through `create()`. `flat_` is released first because it belonged to the old window.
    window_ = static_cast<KWindowGL*>(createRendererWindow(K_RENDERER_OPENGL, true));
    ASSERT_TRUE(window_->createGameWindow(1024, 768, 32, true, "3D", nullptr));
    const std::vector<uint32_t> red(8 * 8, rgba(255, 0, 0, 255)), green(8 * 8, rgba(0, 255, 0, 255));
    auto near = pictureFrom(red, 8, 8), far = pictureFrom(green, 8, 8);
    auto b = batch();
    ASSERT_TRUE(b->allocateVertices(6, K_BATCH_STAT3D));
    b->beginStaticUpdate();
    // With identity transforms, these coordinates are used as they stand. The triangle (-1,-1),
    // (1,-1), (-1,1) covers the half of the view below the diagonal from top left to bottom right.
    b->setStaticVertex(0, -1, -1, 0.5f, 0, 0, 1, 0, 0);  // far, drawn last
    b->setStaticVertex(1, 1, -1, 0.5f, 0, 0, 1, 1, 0);
    b->setStaticVertex(2, -1, 1, 0.5f, 0, 0, 1, 0, 1);
    b->setStaticVertex(3, -1, -1, -0.5f, 0, 0, 1, 0, 0);  // near, drawn first
    b->setStaticVertex(4, 1, -1, -0.5f, 0, 0, 1, 1, 0);
    b->setStaticVertex(5, -1, 1, -0.5f, 0, 0, 1, 0, 1);
    b->endStaticUpdate();
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    clearTo(kBlack);
    window_->begin3D(true, true, 0);
    // All four transform kinds are set to identity, so nothing moves the vertices.
    for (int nKind : {0, 1, 2, 3}) window_->setTransform3D(nKind, identity);
    b->drawStatic(3, 3, near.get());
    // Green is drawn after red over the same triangle, yet red remains: the depth test rejects the
    // farther fragments.
    b->drawStatic(0, 3, far.get());
    window_->end3D();
    EXPECT_EQ(readBack().argb(100, 700), kRed);
    // The top-right corner is outside the triangle and stays black.
    EXPECT_EQ(readBack().argb(1000, 10), kBlack);
    // A fresh 2D view after `end3D`. The green rectangle checked below shows flat drawing works
    // again.
    window_->setViewTransform(0, 0, 0, 1, false);
    auto flat = picture();
    flat->fillRect(1000, 0, 1010, 10, 0, 1, 0, 1);
    EXPECT_EQ(readBack().argb(1005, 5), kGreen);
}

}  // namespace
}  // namespace opengltest
