// One scene drawn through every compared back-end and read back before the flip: each
// back-end's picture is identical to the reference's (Direct3D 9) everywhere but inside the
// tinted and blended areas, where every channel is within one level of it.
#include <memory>

#include "engine/render/KBatch.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "tests/opengl/OpenGLFixture.h"
#include "tests/support/RendererHarness.h"

namespace opengltest {
namespace {

using testsupport::arrayPicture;

constexpr uint32_t kClear = 0xFF203040u;

// The areas drawn with tints, partial opacity, additive blending, masks, linear filtering or
// vertex colours: there the back-ends may round differently.
const std::vector<testsupport::Area> kBlendedAreas = {
    {10, 300, 128, 96},   // tinted
    {150, 300, 128, 96},  // half transparent over green
    {300, 300, 128, 96},  // additive over blue
    {450, 300, 301, 201}, // a triangle of vertex colours
    {10, 520, 64, 64},    // masked
    {150, 520, 128, 128}, // colour-keyed, bled and magnified with linear filtering
    {300, 520, 128, 96},  // drawn at half opacity
};

// The pictures of the scene, and their pixels (an array picture may be read again).
struct Props {
    std::vector<uint32_t> position = positionPicture(128, 96);
    std::vector<uint32_t> wide = positionPicture(200, 100);
    std::vector<uint32_t> translucent = positionPicture(128, 96);
    std::vector<uint32_t> keyed = positionPicture(64, 64);
    std::vector<uint32_t> mask = std::vector<uint32_t>(64 * 64);
    std::vector<uint32_t> white = std::vector<uint32_t>(64 * 64, rgba(255, 255, 255, 255));
    Props() {
        for (uint32_t& p : translucent) p = (p & 0xFFFFFFu) | 128u << 24;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                mask[size_t(y) * 64 + x] = rgba(0, 0, 0, uint32_t(x * 4));
                if ((x / 8 + y / 8) % 3 == 0) keyed[size_t(y) * 64 + x] = rgba(30, 20, 10, 255);
                if ((x / 8 + y / 8) % 5 == 0) keyed[size_t(y) * 64 + x] &= 0xFFFFFFu;
            }
    }
};

void drawScene(KWindow* window, const Props& props) {
    auto flat = std::unique_ptr<KGraphic>(createRendererGraphic());
    auto position = arrayPicture(props.position, 128, 96, false);
    // Exact areas: copies, flips, tiles, flat shapes, points and lines, batches, targets, views.
    position->drawRegion(0, 0, 128, 96, 10, 10, false, false);
    position->drawRegionBlended(0, 0, 128, 96, 150, 10, true, true);
    const KPictureTile tiles[] = {{0, 0, 120, 100, 0, 0, 0}, {100, 0, 200, 100, 1, 0, 0}, {}};
    auto wide = arrayPicture(props.wide, 200, 100, false, true, tiles);
    wide->drawRegion(0, 0, 200, 100, 300, 10, false, false);
    // A source origin outside the picture leaves its part blank; flipped, the rest is mirrored
    // in place.
    wide->drawRegion(-20, 0, 180, 100, 800, 120, true, false);
    wide->drawRegion(0, -10, 200, 90, 800, 240, false, true);
    flat->fillRect(520, 10, 620, 60, 1, 0, 0, 1);
    flat->fillQuad(700, 10, 760, 10, 760, 80, 700, 80, 0, 1, 1, 1);
    flat->drawLine(520, 70, 620, 70, 1, 1, 0, 1);
    flat->drawLine(630, 10, 630, 60, 0, 1, 0, 1);
    flat->drawLine(640, 60, 640, 10, 0, 1, 0, 1);
    flat->plotPixel(650, 10, 1, 1, 1, 1);
    flat->plotPixel(652, 12, 1, 0, 1, 1);
    std::unique_ptr<KBatch> batch(createRendererBatch());
    EXPECT_TRUE(batch->allocateQuads(16));
    batch->beginBatch(position.get());
    for (int i = 0; i < 4; ++i) batch->addRegion(float(16 * i), 8, float(16 * i + 64), 56, 10.0f + 70 * i, 120, i == 1, i == 2);
    batch->endBatch();
    std::unique_ptr<KGraphic> target(createRendererGraphic());
    EXPECT_TRUE(target->makeRenderTarget(128, 96, true, true, false));
    target->beginRenderToTarget();
    position->drawRegion(0, 0, 128, 96, 0, 0, false, false);
    flat->fillRect(100, 70, 128, 96, 0, 0, 1, 1);
    target->endRenderToTarget();
    target->drawRegion(0, 0, 128, 96, 300, 180, false, false);
    const float translated[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, -7, 0, 1};
    window->setViewMatrix(translated);
    position->drawRegion(0, 0, 32, 32, 500, 120, false, false);
    window->setViewTransform(16, -8, 0, 1, false);
    position->drawRegion(0, 0, 32, 32, 600, 120, false, false);
    window->resetViewTransform();

    // Blended areas.
    position->setTint(0.5f, 0.75f, 1, 1);
    position->drawRegionBlended(0, 0, 128, 96, 10, 300, false, false);
    position->setTint(1, 1, 1, 1);
    auto translucent = arrayPicture(props.translucent, 128, 96, true);
    flat->fillRect(150, 300, 278, 396, 0, 1, 0, 1);
    translucent->drawRegionBlended(0, 0, 128, 96, 150, 300, false, false);
    flat->fillRect(300, 300, 428, 396, 0, 0, 1, 1);
    position->setBlendMode(K_BLEND_ADDITIVE);
    position->drawRegionBlended(0, 0, 128, 96, 300, 300, false, false);
    position->setBlendMode(K_BLEND_NORMAL);
    // Projected triangles are screen-space vertices.
    auto white = arrayPicture(props.white, 64, 64, true);
    std::unique_ptr<KBatch> screenBatch(createRendererBatch());
    EXPECT_TRUE(screenBatch->allocateVertices(12, K_BATCH_DYNTL));
    screenBatch->beginBatch(white.get());
    screenBatch->addProjectedTriangleColored(0, 0, 63, 0, 0, 63, 450, 300, 0, 1, 1, 0, 0, 750, 300, 0, 1, 0, 1, 0, 450, 500,
                                             0, 1, 0, 0, 1);
    screenBatch->endBatch();
    auto mask = arrayPicture(props.mask, 64, 64, true);
    position->drawRegionMasked(0, 0, 64, 64, mask.get(), 0, 0, 64, 64, 10, 520, 74, 584, false, false);
    std::unique_ptr<KGraphic> keyed(createRendererGraphic());
    keyed->setColorKey(true, 10, 20, 30);
    EXPECT_TRUE(keyed->makePictureFromArray(props.keyed.data(), 64, 64, true, true, false, nullptr));
    keyed->setTextureFilter(true);
    keyed->drawRegionStretched(0, 0, 64, 64, 150, 520, 278, 648, 1, 0, false, false, 0, 0);
    position->drawRegionBlendedRotated(0, 0, 128, 96, 300, 520, 0, 1, 0.5f, false, false, 0, 0);
}

testsupport::Screen drawThrough(int nRenderer, const Props& props) {
    return testsupport::drawThrough(nRenderer, kClear, [&](KWindow* window) { drawScene(window, props); });
}

TEST(CompareBackEnds, TheSceneReadsBackAsOnTheReference) {
    const Props props;
    const std::vector<int>& renderers = testsupport::comparedRenderers();
    ASSERT_GE(renderers.size(), 2u);
    const testsupport::Screen reference = drawThrough(renderers.front(), props);
    ASSERT_EQ(reference.width, 1024);
    ASSERT_EQ(reference.height, 768);
    int nDrawn = 0;
    for (uint32_t p : reference.pixels) nDrawn += p != kClear;
    ASSERT_GT(nDrawn, 120000);  // the scene is really there

    for (size_t r = 1; r < renderers.size(); ++r) {
        const std::string name = testsupport::rendererName(renderers[r]);
        const testsupport::Screen screen = drawThrough(renderers[r], props);
        ASSERT_EQ(screen.width, reference.width) << name;
        ASSERT_EQ(screen.height, reference.height) << name;
        const testsupport::ScreenDifference diff = testsupport::compareScreens(reference, screen, kBlendedAreas, 1);
        EXPECT_EQ(diff.nOutside, 0) << name << " differs outside the blended areas:" << diff.first;
        EXPECT_EQ(diff.nBeyondTolerance, 0) << name << " differs by more than one level:" << diff.first;
        RecordProperty(name + "_pixels_within_one_level", diff.nWithinTolerance + diff.nBeyondTolerance);
    }
}

}  // namespace
}  // namespace opengltest
