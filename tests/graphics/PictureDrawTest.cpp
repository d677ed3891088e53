// Picture drawing read back from the back buffer before the flip: fixtures whose pixels encode
// their positions show exactly where every source pixel lands.
#include <cstring>

#include "platform/d3d9/CallRecorder.h"
#include "platform/d3d9/Texture.h"
#include "tests/graphics/GraphicsFixture.h"

namespace graphicstest {
namespace picture_draw_test {

constexpr uint32_t kBlack = 0xFF000000u;

// Layout of a picture vertex in drawPrimitiveUP: position, colour, texture coordinates.
struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};

std::vector<Vertex> verticesOf(const d3d::RecordedCall& call) {
    std::vector<Vertex> out(call.vertices.size() / sizeof(Vertex));
    std::memcpy(out.data(), call.vertices.data(), out.size() * sizeof(Vertex));
    return out;
}

class PictureDrawTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        create();
        clearTo(kBlack);
    }
};

TEST_F(PictureDrawTest, UnscaledBlitLandsEverySourcePixelWithAndWithoutFlips) {
    auto p = pictureFrom(positionPicture(64, 32), 64, 32);
    // Each draw is 64 by 32. Flipping horizontally maps column x to 63 - x and flipping vertically
    // maps row y to 31 - y.
    p->drawRegion(0, 0, 64, 32, 10, 20, false, false);
    p->drawRegion(0, 0, 64, 32, 100, 20, true, false);
    p->drawRegion(0, 0, 64, 32, 200, 20, false, true);
    // The 32 by 16 region from (8, 4) is flipped both ways, so pixel (x, y) shows source (8 + 31 -
    // x, 4 + 15 - y).
    p->drawRegionFloat(8, 4, 40, 20, 300, 20, true, true);
    const d3d::Image image = readBackBuffer();
    int nBad = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            nBad += image.argb(10 + x, 20 + y) != positionArgb(x, y);
            nBad += image.argb(100 + x, 20 + y) != positionArgb(63 - x, y);
            nBad += image.argb(200 + x, 20 + y) != positionArgb(x, 31 - y);
        }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) nBad += image.argb(300 + x, 20 + y) != positionArgb(8 + 31 - x, 4 + 15 - y);
    EXPECT_EQ(nBad, 0);
    // Nothing outside the destination.
    for (auto [x, y] : {std::pair{9, 20}, {74, 20}, {10, 19}, {10, 52}, {332, 20}, {300, 36}})
        EXPECT_EQ(image.argb(x, y), kBlack) << x << "," << y;
}

TEST_F(PictureDrawTest, RegionQuadCornersAreHalfAPixelUpAndLeft) {
    auto p = pictureFrom(positionPicture(64, 32), 64, 32);
    record(true);
    p->drawRegion(0, 0, 64, 32, 10, 20, false, false);
    const d3d::RecordedCall* lpDraw = device()->hooks().recorder().last("drawPrimitiveUP");
    ASSERT_NE(lpDraw, nullptr);
    const std::vector<Vertex> v = verticesOf(*lpDraw);
    ASSERT_EQ(v.size(), 4u);
    // The first corner is (10, 20) shifted half a pixel up and left, with y negated.
    EXPECT_FLOAT_EQ(v[0].x, 9.5f);
    EXPECT_FLOAT_EQ(v[0].y, -19.5f);
    // The opposite corner is (10 + 64 - 0.5, -(20 + 32 - 0.5)); the region covers the whole
    // picture, so u and v reach 1.
    EXPECT_FLOAT_EQ(v[3].x, 73.5f);
    EXPECT_FLOAT_EQ(v[3].y, -51.5f);
    EXPECT_FLOAT_EQ(v[3].u, 1.0f);
    EXPECT_FLOAT_EQ(v[3].v, 1.0f);
}

TEST_F(PictureDrawTest, TintOnWhite) {
    auto p = pictureFrom(std::vector<uint32_t>(16, rgba(255, 255, 255, 255)), 4, 4);
    p->setTint(1, 0.5f, 0.5f, 1);
    p->drawRegion(0, 0, 4, 4, 50, 50, false, false);
    // White times (1, 0.5, 0.5): red 0xFF, green and blue 127.5 cut to 0x7F.
    EXPECT_EQ(pixel(51, 51), 0xFFFF7F7Fu);
    // Stored clamped.
    p->setTint(2, -1, 0.5f, 1);
    // 2 is clamped to 1 and -1 to 0.
    EXPECT_EQ(p->getTint()[0], 1.0f);
    EXPECT_EQ(p->getTint()[1], 0.0f);
}

TEST_F(PictureDrawTest, RotationAndZoomTurnAboutTheRegionCentre) {
    auto p = pictureFrom(positionPicture(64, 32), 64, 32);
    p->drawRegionRotated(0, 0, 64, 32, 100, 100, 90, 1, false, false, 0, 0);  // centre (132, 116)
    p->drawRegionRotated(0, 0, 64, 32, 300, 100, 0, 2, false, false, 0, 0);   // centre (332, 116)
    // The centre offset (-32, -16) moves the turning point from the region centre to (600, 300),
    // so a half turn puts source (sx, sy) at (599 - sx, 299 - sy).
    p->drawRegionBlendedRotated(0, 0, 64, 32, 600, 300, 180, 1, 1, false, false, -32, -16);  // about (600, 300)
    const d3d::Image image = readBackBuffer();
    int nBad = 0;
    for (int sy = 0; sy < 32; ++sy)
        for (int sx = 0; sx < 64; ++sx) {
            // A quarter turn counter-clockwise: the source's top edge becomes the left edge.
            nBad += image.argb(116 + sy, 147 - sx) != positionArgb(sx, sy);
            // All four pixels of each 2 by 2 block are checked for the doubled draw.
            for (int k = 0; k < 4; ++k)
                nBad += image.argb(268 + 2 * sx + (k & 1), 84 + 2 * sy + (k >> 1)) != positionArgb(sx, sy);
            nBad += image.argb(599 - sx, 299 - sy) != positionArgb(sx, sy);
        }
    EXPECT_EQ(nBad, 0);
}

TEST_F(PictureDrawTest, DrawsThatDrawNothing) {
    auto p = pictureFrom(positionPicture(8, 8), 8, 8);
    // A picture with no pixels: drawing it must emit nothing.
    auto empty = picture();
    record(true);
    // With these arguments neither turned draw emits a primitive.
    p->drawRegionRotated(0, 0, 8, 8, 0, 0, 0, 0, false, false, 0, 0);
    p->drawRegionBlendedRotated(0, 0, 8, 8, 0, 0, 0, 1, 0, false, false, 0, 0);
    empty->drawRegion(0, 0, 8, 8, 0, 0, false, false);
    empty->drawRegionStretched(0, 0, 8, 8, 0, 0, 8, 8, 1, 0, false, false, 0, 0);
    EXPECT_EQ(count("drawPrimitiveUP"), 0u);
    // Opacity 0 stretched still draws, and so does an invisible point.
    p->drawRegionStretched(0, 0, 8, 8, 0, 0, 8, 8, 0, 0, false, false, 0, 0);
    p->plotPixel(5, 5, 1, 1, 1, 0);
    EXPECT_EQ(count("drawPrimitiveUP"), 2u);
    EXPECT_EQ(pixel(5, 5), kBlack);
}

TEST_F(PictureDrawTest, TiledPicturesDrawnWholeMatchTheirSource) {
    struct Case {
        int w, h;
        size_t nQuads;
        // Width and height of each texture the tiled picture is split into.
        std::vector<std::pair<int, int>> textures;
    };
    const Case cases[] = {
        {1024, 768, 4, {{512, 512}, {512, 512}, {512, 256}, {512, 256}}},
        {800, 600, 5, {{512, 512}, {512, 512}}},
    };
    for (const Case& c : cases) {
        clearTo(kBlack);
        auto p = pictureFrom(positionPicture(c.w, c.h), c.w, c.h, false, true);
        ASSERT_EQ(p->getTextureCount(), static_cast<int>(c.textures.size()));
        for (size_t t = 0; t < c.textures.size(); ++t) {
            d3d::SurfaceDesc desc{};
            ASSERT_EQ(p->getTexture(static_cast<int>(t))->getLevelDesc(0, &desc), d3d::kOk);
            EXPECT_EQ(static_cast<int>(desc.width), c.textures[t].first) << c.w << " texture " << t;
            EXPECT_EQ(static_cast<int>(desc.height), c.textures[t].second) << c.w << " texture " << t;
        }
        record(true);
        p->drawRegion(0, 0, static_cast<float>(c.w), static_cast<float>(c.h), 0, 0, false, false);
        EXPECT_EQ(count("drawPrimitiveUP"), c.nQuads) << c.w;
        // Recording stops before the read-back so only the draw is counted.
        record(false);
        EXPECT_EQ(mismatches(readBackBuffer(), 0, 0, c.w, c.h), 0) << c.w;
    }
}

TEST_F(PictureDrawTest, TiledRegionFromANegativeOriginStartsFurtherRight) {
    auto p = pictureFrom(positionPicture(1024, 768), 1024, 768, false, true);
    // The 610-wide region from x -10 is drawn at 100; source column 0 lands at 110, and nothing is
    // drawn for the columns left of 0.
    p->drawRegion(-10, 500, 600, 530, 100, 300, false, false);  // crosses all four tiles' seams
    const d3d::Image image = readBackBuffer();
    // Source (0, 500) lands at (110, 300), for the 600 by 30 rows taken.
    EXPECT_EQ(mismatches(image, 110, 300, 600, 30, 0, 500), 0);
    // Pixels 100 to 109 stay black for the negative part.
    for (int x = 100; x < 110; ++x) EXPECT_EQ(image.argb(x, 310), kBlack);
}

TEST_F(PictureDrawTest, MaskedDrawTakesOpacityFromTheMaskThroughStageOne) {
    auto colour = pictureFrom(positionPicture(64, 64), 64, 64, false);
    std::vector<uint32_t> maskPixels(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) maskPixels[y * 64 + x] = rgba(0, 0, 0, x < 32 ? 255 : 0);
    auto mask = pictureFrom(maskPixels, 64, 64, true);
    record(true);
    colour->drawRegionMasked(0, 0, 64, 64, mask.get(), 0, 0, 64, 64, 10, 10, 74, 74, false, false);
    const d3d::RecordedCall* lpLast = nullptr;
    // Keeps the last stage-state call, the one made after the masked draw.
    for (const d3d::RecordedCall& call : device()->hooks().recorder().calls())
        if (call.name == "setTextureStageState") lpLast = &call;
    ASSERT_NE(lpLast, nullptr);
    EXPECT_EQ(lpLast->args, "1, 3, 0");  // stage 1 alpha operation disabled again
    const d3d::Image image = readBackBuffer();
    // Only the left half, under the opaque mask, shows the picture.
    EXPECT_EQ(mismatches(image, 10, 10, 32, 64), 0);
    // Samples every 7th row and every 5th column of the right half; all must be black.
    for (int y = 10; y < 74; y += 7)
        for (int x = 42; x < 74; x += 5) EXPECT_EQ(image.argb(x, y), kBlack);
    // Stage 1 is off again: a plain draw shows the whole picture.
    colour->drawRegion(0, 0, 64, 64, 100, 10, false, false);
    EXPECT_EQ(mismatches(readBackBuffer(), 100, 10, 64, 64), 0);
}

TEST_F(PictureDrawTest, FreeQuadsMapSourceCornersOntoDestinationCorners) {
    auto p = pictureFrom(positionPicture(64, 32), 64, 32, false);
    // Source corners mapped to the same-sized destination corners give a plain blit at (10, 20).
    p->drawFreeQuad(0, 0, 64, 0, 64, 32, 0, 32, 10, 20, 74, 20, 74, 52, 10, 52);
    EXPECT_EQ(mismatches(readBackBuffer(), 10, 20, 64, 32), 0);

    // A tiled picture draws the pieces each texture holds, clipped and mapped.
    auto tiled = pictureFrom(positionPicture(800, 600), 800, 600, false, true);
    clearTo(kBlack);
    record(true);
    tiled->drawFreeQuad(0, 0, 800, 0, 800, 600, 0, 600, 0, 0, 800, 0, 800, 600, 0, 600);
    EXPECT_GE(count("drawPrimitiveUP"), 10u);  // two triangles at least per piece
    EXPECT_EQ(mismatches(readBackBuffer(), 0, 0, 800, 600), 0);
}

TEST_F(PictureDrawTest, FlatShapesAreNotShifted) {
    auto p = picture();
    // Flat fills take no half-pixel shift: the rectangle 10 to 20 fills pixels 10 to 19, so 20 and
    // 9 stay black.
    p->fillRect(10, 10, 20, 20, 1, 0, 0, 1);
    p->fillQuad(30, 10, 40, 10, 40, 20, 30, 20, 0, 1, 0, 1);
    const d3d::Image image = readBackBuffer();
    EXPECT_EQ(image.argb(10, 10), 0xFFFF0000u);
    EXPECT_EQ(image.argb(19, 19), 0xFFFF0000u);
    EXPECT_EQ(image.argb(20, 20), kBlack);
    EXPECT_EQ(image.argb(9, 10), kBlack);
    EXPECT_EQ(image.argb(30, 10), 0xFF00FF00u);
    EXPECT_EQ(image.argb(39, 19), 0xFF00FF00u);
}

TEST_F(PictureDrawTest, StateCacheKeepsRepeatedStatesAwayFromTheDevice) {
    auto a = pictureFrom(positionPicture(8, 8), 8, 8);
    auto b = pictureFrom(positionPicture(8, 8), 8, 8);
    // The first draw puts every state in the cache.
    a->drawRegionBlended(0, 0, 8, 8, 0, 0, false, false);
    record(true);
    a->drawRegionBlended(0, 0, 8, 8, 20, 0, false, false);
    // Repeating the same draw sends nothing to the device.
    EXPECT_EQ(count("setTexture") + count("setSamplerState") + count("setRenderState") + count("setTransform"), 0u);
    b->setBlendMode(K_BLEND_ADDITIVE);
    b->drawRegionBlended(0, 0, 8, 8, 40, 0, false, false);
    // b's texture differs from a's, so one texture call; the additive mode sends both blend
    // factors.
    EXPECT_EQ(count("setTexture"), 1u);
    EXPECT_EQ(count("setRenderState"), 2u);  // the setter emptied both blend entries

    // After a turned draw the identity world comes back before the next plain draw.
    a->drawRegionRotated(0, 0, 8, 8, 60, 0, 30, 1, false, false, 0, 0);
    record(true);
    b->drawRegion(0, 0, 8, 8, 80, 0, false, false);
    // Only the world transform is sent again, once.
    EXPECT_EQ(count("setTransform"), 1u);
}

TEST_F(PictureDrawTest, BlendSettersFollowTheTables) {
    // Half-transparent white, so the draw goes through the blend factors.
    auto p = pictureFrom(std::vector<uint32_t>(4, rgba(255, 255, 255, 128)), 2, 2);
    auto factors = [&] {
        record(true);
        p->drawRegionBlended(0, 0, 2, 2, 0, 0, false, false);
        const auto& calls = device()->hooks().recorder().calls();
        std::string out;
        for (const auto& call : calls)
            if (call.name == "setRenderState" && (call.args.rfind("1,", 0) == 0 || call.args.rfind("2,", 0) == 0))
                out += call.args + ";";
        return out;
    };
    // RenderState codes: 1 SrcBlend, 2 DestBlend.
    p->setBlendMode(4);
    // The draw sends both factors after each setter call, including the ones below that change
    // nothing.
    EXPECT_EQ(factors(), "1, 5;2, 2;");
    p->setBlendMode(6);  // unknown: unchanged
    EXPECT_EQ(factors(), "1, 5;2, 2;");
    p->setBlendFactors(99, 99);
    // Factors of 99 are refused, leaving the mode 4 factors in place.
    EXPECT_EQ(factors(), "1, 5;2, 2;");
    p->setBlendMode(K_BLEND_MULTIPLY);
    EXPECT_EQ(factors(), "1, 1;2, 3;");
}

}  // namespace picture_draw_test
}  // namespace graphicstest
