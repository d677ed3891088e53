// Plane geometry and the point comparisons of the mini-games.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/minigames/EGeometry.h"

namespace {

TEST(Geometry, PolarToVectorExactQuartersAndGeneralFormula) {
    // A vector is exact when the angle's floor is a multiple of 90. For example, 90.5 floors to
    // 90, and -359.5 floors to -360. By contrast, 89.5 floors to 89 and -0.5 floors to -1, so
    // those two take the general x = r cos, y = -r sin formula, with y growing down the screen.
    struct Case { double angle; float x, y; bool exact; } cases[] = {
        {0, 10, 0, true},      {0.9, 10, 0, true},   {90, 0, -10, true},   {90.5, 0, -10, true},
        {180, -10, 0, true},   {270, 0, 10, true},   {360.5, 10, 0, true}, {-360, 10, 0, true},
        {-359.5, 10, 0, true},
        {89.5, float(10 * std::cos(89.5 * 3.141592654 / 180)), float(-10 * std::sin(89.5 * 3.141592654 / 180)), false},
        {-0.5, float(10 * std::cos(-0.5 * 3.141592654 / 180)), float(-10 * std::sin(-0.5 * 3.141592654 / 180)), false},
    };
    for (const auto& c : cases) {
        EPoint v = EGeometry::PolarToVector(10, c.angle);
        if (c.exact) {
            EXPECT_EQ(v, EPoint(c.x, c.y)) << c.angle;
        } else {
            EXPECT_FLOAT_EQ(v.x, c.x) << c.angle;
            EXPECT_FLOAT_EQ(v.y, c.y) << c.angle;
        }
    }
    // 270 degrees points down, giving (0, 3), which is added to (5, 5) to make (5, 8).
    EXPECT_EQ(EGeometry::PolarOffset(5, 5, 3, 270), EPoint(5, 8));
}

TEST(Geometry, SegmentsIntersectTable) {
    // The flag decides whether touching at an end point counts. Collinear or parallel segments
    // never intersect, even when they overlap.
    struct Case { float s[8]; bool ends, expected; } cases[] = {
        {{0, 0, 10, 10, 0, 10, 10, 0}, true, true},
        {{0, 0, 10, 10, 0, 10, 10, 0}, false, true},
        {{0, 0, 10, 0, 10, 0, 10, 10}, true, true},    // crossing at an end point
        {{0, 0, 10, 0, 10, 0, 10, 10}, false, false},
        {{0, 0, 10, 0, 5, 0, 15, 0}, true, false},     // collinear and overlapping
        {{0, 0, 10, 0, 0, 1, 10, 1}, true, false},     // parallel
        {{0, 0, 10, 10, 20, 0, 11, 9}, true, false},   // lines cross outside the segments
        {{0, 0, 10, 0, 5, 0.6f, 5, 10}, false, false}, // beyond the second segment's end
    };
    for (const auto& c : cases) {
        const float* s = c.s;
        EXPECT_EQ(EGeometry::SegmentsIntersect(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], c.ends), c.expected)
            << s[0] << "," << s[1] << " " << s[2] << "," << s[3] << " / " << s[4] << "," << s[5] << " " << s[6] << ","
            << s[7] << " ends " << c.ends;
    }
}

TEST(Geometry, LineIntersectionAndDistances) {
    // The diagonals of the 10 by 10 square meet in its middle.
    EXPECT_EQ(EGeometry::LineIntersection(0, 0, 10, 10, 0, 10, 10, 0), EPoint(5, 5));
    EXPECT_FLOAT_EQ(EGeometry::Distance(0, 0, 3, 4), 5);
    EXPECT_TRUE(EGeometry::IsNear(5, 0, 0, 3, 4));     // equal to the radius is near
    EXPECT_FALSE(EGeometry::IsNear(4.99f, 0, 0, 3, 4));
    // A zero radius still takes a point at its own position, but not one a thousandth away.
    EXPECT_TRUE(EGeometry::IsNear(0, 2, 2, 2, 2));
    EXPECT_FALSE(EGeometry::IsNear(0, 2, 2, 2, 2.001f));
    EXPECT_EQ(EGeometry::Middle(0, 0, 10, 4), EPoint(5, 2));
}

TEST(Geometry, ParallelLinesAreAProgrammingError) {
    // Parallel lines have no meeting point, and the call aborts with a message naming EGeometry.
    EXPECT_DEATH(EGeometry::LineIntersection(0, 0, 10, 0, 0, 1, 10, 1), "EGeometry");
}

TEST(Geometry, AnglesOnTheScreen) {
    // Angles are in degrees with y pointing down, so up the screen is +90. Straight left reads
    // -180, and a zero-length vector gives 0.
    EXPECT_FLOAT_EQ(EGeometry::Angle(0, 0, 10, 0), 0);
    EXPECT_FLOAT_EQ(EGeometry::Angle(0, 0, 0, -10), 90);   // up the screen
    EXPECT_FLOAT_EQ(EGeometry::Angle(0, 0, 0, 10), -90);
    EXPECT_FLOAT_EQ(EGeometry::Angle(0, 0, -10, 0), -180);  // straight left
    EXPECT_FLOAT_EQ(EGeometry::Angle(3, 3, 3, 3), 0);
    // From a direction of 170 to one of -170: -340, not normalised.
    EPoint a = EGeometry::PolarToVector(10, 170), b = EGeometry::PolarToVector(10, -170);
    // The tolerance covers the rounding in the two float vectors.
    EXPECT_NEAR(EGeometry::AngleBetween(a.x, a.y, 0, 0, b.x, b.y), -340, 1e-3);
}

TEST(Geometry, PointComparisonsArePartial) {
    // <= holds only when both coordinates are strictly smaller or the points are equal, so a point
    // equal in one coordinate only is neither <= nor >= the other.
    EXPECT_FALSE(EPoint(1, 1) <= EPoint(1, 2));
    EXPECT_TRUE(EPoint(1, 1) <= EPoint(2, 2));
    EXPECT_TRUE(EPoint(1, 1) <= EPoint(1, 1));
    EXPECT_FALSE(EPoint(1, 5) <= EPoint(2, 5));
    EXPECT_FALSE(EPoint(1, 5) >= EPoint(2, 5));
    EXPECT_TRUE(EPoint(3, 3) >= EPoint(2, 2));
    // With a NaN coordinate, equality fails even against itself, and so do <= and >=, while !=
    // holds.
    float nan = std::numeric_limits<float>::quiet_NaN();
    EPoint p(nan, 0);
    EXPECT_FALSE(p == p);
    EXPECT_TRUE(p != p);
    EXPECT_FALSE(p <= p);
    EXPECT_FALSE(p >= p);
}

}  // namespace
