/*
 * Tests the screen tile layouts, their split into non-overlapping pieces, the clipping of a
 * triangle to a rectangle and the mapping of a point from one triangle onto another. The helpers
 * compare tiles field by field, count how often each pixel is covered, and compute a triangle's
 * signed area. Layouts come from getScreenTileLayout and feed splitTilesIntoPieces, while the clip
 * and interpolation tests call their functions on hand-made coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/KPolygonClip.h"
#include "engine/render/KScreenTiles.h"

namespace {

bool sameTile(const KPictureTile& a, const KPictureTile& b) {
    return a.fX0 == b.fX0 && a.fY0 == b.fY0 && a.fX1 == b.fX1 && a.fY1 == b.fY1 && a.nTexture == b.nTexture &&
           a.fTexX == b.fTexX && a.fTexY == b.fTexY;
}

// How often each pixel of a w by h picture is covered by the pieces.
std::vector<int> coverage(const KPictureTile* lpPieces, int nPieces, int w, int h) {
    // The size is computed in size_t so that w * h cannot overflow int; the pieces must lie inside
    // w by h, since their truncated corners index the vector directly.
    std::vector<int> n(static_cast<size_t>(w) * h, 0);
    for (int i = 0; i < nPieces; ++i)
        for (int y = static_cast<int>(lpPieces[i].fY0); y < static_cast<int>(lpPieces[i].fY1); ++y)
            for (int x = static_cast<int>(lpPieces[i].fX0); x < static_cast<int>(lpPieces[i].fX1); ++x)
                ++n[static_cast<size_t>(y) * w + x];
    return n;
}

double area(const KClipTriangle& t) {
    // Half the cross product of two edges, so the sign gives the winding: (0,0),(10,0),(0,10)
    // gives 0.5 * (10 * 10 - 0 * 0) = 50.
    return 0.5 * ((t.x2 - t.x1) * (t.y3 - t.y1) - (t.x3 - t.x1) * (t.y2 - t.y1));
}

}  // namespace

TEST(ScreenTilesTest, FixedLayoutsAndTheOneTileFallback) {
    KPictureTile out[kScreenTileLayoutRecords];
    // Filled with nines first, so a zero record after the layout proves that the call itself wrote
    // the terminator.
    std::fill(std::begin(out), std::end(out), KPictureTile{9, 9, 9, 9, 9, 9, 9});
    EXPECT_EQ(getScreenTileLayout(800, 600, out), 7);
    EXPECT_TRUE(sameTile(out[3], {511, 421, 733, 600, 1, 290, 91}));
    EXPECT_TRUE(sameTile(out[7], {0, 0, 0, 0, 0, 0, 0}));  // terminator

    EXPECT_EQ(getScreenTileLayout(1024, 768, out), 4);
    EXPECT_TRUE(sameTile(out[3], {512, 512, 1024, 768, 3, 0, 0}));
    EXPECT_TRUE(sameTile(out[4], {0, 0, 0, 0, 0, 0, 0}));

    // A size with no fixed layout gets one tile covering the whole picture, plus its terminator.
    EXPECT_EQ(getScreenTileLayout(640, 480, out), 1);
    EXPECT_TRUE(sameTile(out[0], {0, 0, 640, 480, 0, 0, 0}));
}

TEST(ScreenTilesTest, The800x600LayoutSplitsIntoFivePiecesCoveringEveryPixelOnce) {
    KPictureTile layout[kScreenTileLayoutRecords], pieces[KPictureTile::kMaxTiles];
    const int nTiles = getScreenTileLayout(800, 600, layout);
    // Overlapping layout tiles are cut so that none covers a pixel that an earlier one has taken:
    // five pieces instead of seven.
    ASSERT_EQ(splitTilesIntoPieces(nTiles, layout, 800, 600, pieces), 5);
    const KPictureTile expected[5] = {{0, 0, 512, 512, 0, 0, 0},
                                      {512, 0, 800, 422, 1, 1, 90},
                                      {512, 422, 733, 600, 1, 291, 92},
                                      {733, 422, 800, 600, 1, 291, 273},
                                      {0, 512, 512, 600, 1, 0, 1}};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(sameTile(pieces[i], expected[i])) << "piece " << i;
    // Every pixel counted exactly once means the pieces have neither gaps nor overlaps.
    for (int n : coverage(pieces, 5, 800, 600)) ASSERT_EQ(n, 1);
}

TEST(ScreenTilesTest, NonOverlappingTablesComeBackUnchanged) {
    KPictureTile layout[kScreenTileLayoutRecords], pieces[KPictureTile::kMaxTiles];
    ASSERT_EQ(splitTilesIntoPieces(getScreenTileLayout(1024, 768, layout), layout, 1024, 768, pieces), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(sameTile(pieces[i], layout[i]));
    // The 300 by 200 picture takes the one-tile fallback, which passes through the split
    // unchanged.
    ASSERT_EQ(splitTilesIntoPieces(getScreenTileLayout(300, 200, layout), layout, 300, 200, pieces), 1);
    EXPECT_TRUE(sameTile(pieces[0], {0, 0, 300, 200, 0, 0, 0}));
}

// Clipping against the rectangle (0, 0)-(10, 10).
TEST(ScreenTilesTest, ClipTriangleToRectCases) {
    struct Case {
        const char* what;
        float t[6];
        // A negative count skips the count check, for cases where the way the remaining area is
        // split may vary.
        int nExpected;
        double fArea;  // area of what is left, -1 to skip
    };
    const Case cases[] = {
        {"wholly inside", {1, 1, 9, 1, 1, 9}, 1, 32},
        {"wholly outside", {20, 20, 30, 20, 20, 30}, 0, 0},
        {"one corner inside, two past the right edge", {5, 5, 15, 4, 15, 6}, 1, 2.5},
        {"two corners inside, one past the right edge", {5, 2, 5, 8, 15, 5}, 2, 22.5},
        {"covers the whole rectangle", {-100, -100, 300, -100, -100, 300}, -1, 100},
        {"cut by two edges", {-5, 5, 5, -5, 15, 15}, -1, -1},
    };
    for (const Case& c : cases) {
        KClipTriangle out[kMaxClipTriangles];
        const int n = clipTriangleToRect(c.t[0], c.t[1], c.t[2], c.t[3], c.t[4], c.t[5], 0, 0, 10, 10, out);
        if (c.nExpected >= 0) {
            EXPECT_EQ(n, c.nExpected) << c.what;
        }
        EXPECT_GE(n, 0);
        EXPECT_LE(n, kMaxClipTriangles);
        double fSum = 0;
        for (int i = 0; i < n; ++i) {
            fSum += std::abs(area(out[i]));
            // Every kept vertex must lie in the rectangle, with 1e-4 of slack for rounding at the
            // cut points.
            for (float v : {out[i].x1, out[i].y1, out[i].x2, out[i].y2, out[i].x3, out[i].y3}) {
                EXPECT_GE(v, -1e-4f) << c.what;
                EXPECT_LE(v, 10 + 1e-4f) << c.what;
            }
        }
        if (c.fArea >= 0) {
            EXPECT_NEAR(fSum, c.fArea, 1e-3) << c.what;
        }
    }
}

TEST(ScreenTilesTest, TriangleCutIntoSeveralKeepsItsAreaInsideAndItsWinding) {
    // A large triangle over a small rectangle: each edge cuts, giving several triangles whose
    // union is the rectangle.
    KClipTriangle out[kMaxClipTriangles];
    // The triangle holds the whole 6 by 6 rectangle, so the pieces must add up to 36. Its own
    // signed area is positive (6350), so every piece must keep that sign.
    const int n = clipTriangleToRect(-50, -50, 60, -40, 0, 70, 2, 3, 8, 9, out);
    EXPECT_GT(n, 1);
    double fSum = 0;
    for (int i = 0; i < n; ++i) {
        EXPECT_GE(area(out[i]), 0) << "winding of triangle " << i;
        fSum += area(out[i]);
    }
    EXPECT_NEAR(fSum, 36, 1e-3);
}

TEST(ScreenTilesTest, CornerOnTheTopEdgeWithTheOthersAboveGivesThatCorner) {
    KClipTriangle out[kMaxClipTriangles];
    // The only point of the triangle inside the rectangle is the corner (5, 0), so the single
    // result collapses to that point.
    ASSERT_EQ(clipTriangleToRect(5, 0, 2, -5, 8, -5, 0, 0, 10, 10, out), 1);
    for (float x : {out[0].x1, out[0].x2, out[0].x3}) EXPECT_FLOAT_EQ(x, 5);
    for (float y : {out[0].y1, out[0].y2, out[0].y3}) EXPECT_FLOAT_EQ(y, 0);
}

TEST(ScreenTilesTest, InterpolationMapsCornersAndCentroid) {
    const float s[6] = {0, 0, 10, 0, 0, 10}, d[6] = {100, 100, 140, 120, 90, 150};
    // Twice the signed area of the source triangle: 10 * 10 - 0 * 0 = 100.
    const float fArea = (s[2] - s[0]) * (s[5] - s[1]) - (s[4] - s[0]) * (s[3] - s[1]);
    for (int k = 0; k < 3; ++k) {
        float x = 0, y = 0;
        interpolateTexCoords(fArea, s[0], s[1], s[2], s[3], s[4], s[5], s[2 * k], s[2 * k + 1], d[0], d[1], d[2],
                             d[3], d[4], d[5], &x, &y);
        EXPECT_FLOAT_EQ(x, d[2 * k]);
        EXPECT_FLOAT_EQ(y, d[2 * k + 1]);
    }
    float x = 0, y = 0;
    // The centroid of the source must map to the mean of the destination corners: x = 330 / 3 =
    // 110 and y = 370 / 3, about 123.33.
    interpolateTexCoords(fArea, s[0], s[1], s[2], s[3], s[4], s[5], 10.0f / 3, 10.0f / 3, d[0], d[1], d[2], d[3], d[4],
                         d[5], &x, &y);
    EXPECT_NEAR(x, (100 + 140 + 90) / 3.0, 1e-3);
    EXPECT_NEAR(y, (100 + 120 + 150) / 3.0, 1e-3);
}
