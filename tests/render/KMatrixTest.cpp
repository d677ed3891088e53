/*
 * Tests the matrix builders through a row-vector transform: the orthographic projection's corners
 * and depth range, multiplication when the output is also an input, translation, scaling, identity
 * and rotation, and the window's full 2D view chain. Each test builds matrices with the library's
 * functions and compares transformed points or elements.
 */
#include "engine/render/KMatrix.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Vec4 = std::array<float, 4>;

// Row vector times matrix, as the device transforms points.
Vec4 transform(const Vec4& p, const KMatrix& m) {
    // Must start at zero because each element is a running sum of p[k] times m[k][j].
    Vec4 r{};
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++) r[j] += p[k] * m.m[k][j];
    return r;
}

KMatrix sample(float fBase) {
    KMatrix m;
    // Gives each of the 16 elements a distinct, uneven value so no symmetry hides a swapped index.
    // For i = 3: 9 % 7 = 2 and 0.5 x 3 = 1.5, so the element is fBase + 0.5.
    for (int i = 0; i < 16; i++) m.data()[i] = fBase + static_cast<float>(i * i % 7) - 0.5f * static_cast<float>(i);
    return m;
}

void expectSame(const KMatrix& a, const KMatrix& b) {
    // Compares through data(), so storage order is checked element by element.
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(a.data()[i], b.data()[i]) << "element " << i;
}

}  // namespace

TEST(KMatrixTest, OrthoMapsTheCornersOfTheViewToMinusOneAndOne) {
    KMatrix ortho;
    // Width 1024 and height 768 centred on the origin, so x is scaled by 2/1024 and y by 2/768:
    // (512, 384) lands on (1, 1).
    matrixOrthoLH(ortho, 1024.0f, 768.0f, 0.0f, 1.0f);
    const struct {
        Vec4 point;
        Vec4 expected;
    } cases[] = {
        {{512, 384, 0, 1}, {1, 1, 0, 1}},
        {{-512, -384, 1, 1}, {-1, -1, 1, 1}},
        {{-512, 384, 0, 1}, {-1, 1, 0, 1}},
        {{512, -384, 1, 1}, {1, -1, 1, 1}},
        {{0, 0, 0.5f, 1}, {0, 0, 0.5f, 1}},
    };
    for (const auto& c : cases) {
        const Vec4 r = transform(c.point, ortho);
        for (int j = 0; j < 4; j++) EXPECT_FLOAT_EQ(r[j], c.expected[j]) << c.point[0] << "," << c.point[1];
    }
}

TEST(KMatrixTest, OrthoMovesTheNearPlaneToDepthZero) {
    KMatrix ortho;
    matrixOrthoLH(ortho, 2.0f, 2.0f, 10.0f, 20.0f);
    // Depth maps as (z - near) / (far - near): z = 10 gives 0 and z = 20 gives 1.
    EXPECT_FLOAT_EQ(transform({0, 0, 10, 1}, ortho)[2], 0.0f);
    EXPECT_FLOAT_EQ(transform({0, 0, 20, 1}, ortho)[2], 1.0f);
}

TEST(KMatrixTest, MultiplyGivesTheSameProductWhenTheOutputIsAnInput) {
    const KMatrix a = sample(1.0f);
    const KMatrix b = sample(-3.0f);
    KMatrix expected;
    matrixMultiply(expected, a, b);
    // Spot-checks one element as row 1 of a times column 2 of b, so matrixMultiply(out, a, b)
    // computes a times b.
    EXPECT_FLOAT_EQ(expected.m[1][2], a.m[1][0] * b.m[0][2] + a.m[1][1] * b.m[1][2] + a.m[1][2] * b.m[2][2] +
                                          a.m[1][3] * b.m[3][2]);

    // Fresh copies of a and b, one per aliasing case, so each call's result must still equal the a
    // times b computed without aliasing.
    KMatrix outIsA = a, outIsB = b, intoIsA = a, intoIsB = b, square = a, squareExpected;
    matrixMultiply(outIsA, outIsA, b);
    matrixMultiply(outIsB, a, outIsB);
    matrixMultiplyInto(intoIsA, intoIsA, b);
    // a and b are const, so in both matrixMultiplyInto calls the matrix that changes can only be
    // the copy that is also an input.
    matrixMultiplyInto(a, intoIsB, intoIsB);
    matrixMultiply(squareExpected, a, a);
    // The hardest alias: all three arguments are the same matrix.
    matrixMultiply(square, square, square);
    expectSame(outIsA, expected);
    expectSame(outIsB, expected);
    expectSame(intoIsA, expected);
    expectSame(intoIsB, expected);
    expectSame(square, squareExpected);
}

TEST(KMatrixTest, BuildersFollowRowVectorConventions) {
    KMatrix m;
    matrixTranslation(m, 3, 4, 5);
    // With w = 1 the bottom row adds (3, 4, 5), which is where a row-vector translation must sit.
    EXPECT_EQ(transform({1, 1, 1, 1}, m), (Vec4{4, 5, 6, 1}));
    matrixScaling(m, 2, 3, 4);
    EXPECT_EQ(transform({1, 1, 1, 1}, m), (Vec4{2, 3, 4, 1}));
    matrixIdentity(m);
    EXPECT_EQ(transform({7, 8, 9, 1}, m), (Vec4{7, 8, 9, 1}));

    // A quarter turn takes the x axis onto the y axis (counter-clockwise with y up).
    matrixRotationZ(m, 3.1415927f / 2);
    const Vec4 r = transform({1, 0, 0, 1}, m);
    EXPECT_NEAR(r[0], 0.0f, 1e-6f);
    EXPECT_NEAR(r[1], 1.0f, 1e-6f);
    // sin in m[0][1] and -sin in m[1][0] is the layout that sends the x row to (cos, sin).
    EXPECT_FLOAT_EQ(m.m[0][1], std::sin(3.1415927f / 2));
    EXPECT_FLOAT_EQ(m.m[1][0], -std::sin(3.1415927f / 2));
}

// The window's 2D view chains these builders; a game point must land on the expected pixel of
// a 1024 by 768 view: world position (x, -y), then T(-W/2, H/2) Rz S T(ox, oy), ortho.
TEST(KMatrixTest, TheViewChainPlacesGamePointsOnTheirPixels) {
    const struct {
        float ox, oy, angle, zoom, x, y, px, py;
    } cases[] = {
        {10, 20, 0, 1, 100, 100, 110, 80},
        {0, 0, 90, 1, 612, 384, 512, 284},
        {0, 0, 0, 2, 612, 384, 712, 384},
        {0, 0, 0, 2, 512, 384, 512, 384},
    };
    for (const auto& c : cases) {
        KMatrix view, step, ortho, all;
        // Worked case 1: world (100, -100), after T(-512, 384) is (-412, 284), after T(10, 20) is
        // (-402, 304). That gives pixel x -402 + 512 = 110 and pixel y 384 - 304 = 80.
        matrixTranslation(view, -512, 384, 0);
        // In case 2 the point (100, 0) right of centre turns to (0, 100), which lands 100 pixels
        // above centre at (512, 284).
        matrixRotationZ(step, c.angle * 3.1415927f / 180);
        matrixMultiply(view, view, step);
        // Zoom 2 doubles the offset from the view's centre: 612 becomes 712, while the centre
        // point 512 stays put.
        matrixScaling(step, c.zoom, c.zoom, 1);
        matrixMultiply(view, view, step);
        matrixTranslation(step, c.ox, c.oy, 0);
        matrixMultiply(view, view, step);
        matrixOrthoLH(ortho, 1024, 768, 0, 1);
        matrixMultiply(all, view, ortho);
        // The game's y grows downward, so it is negated before the chain.
        const Vec4 ndc = transform({c.x, -c.y, 0, 1}, all);
        // Normalised device coordinates run from -1 to 1; x scales to pixels from the left and y
        // is flipped back to count from the top.
        EXPECT_NEAR((ndc[0] + 1) * 512, c.px, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR((1 - ndc[1]) * 384, c.py, 1e-3f) << c.x << "," << c.y;
    }
}
