/*
 * Tests a 4x4 float transform matrix stored as 16 cells m[0..15], with translation in m[12..14].
 * It covers construction and setters, row-vector point transforms with division by w,
 * multiplication with aliased outputs, inversion, and determinants. Helpers build a scaling matrix
 * and a general rotation-scale-translation product, which serves as an input with no zero cells.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/KTransformMatrix.h"

namespace {

void expectNear(const KTransformMatrix& a, const KTransformMatrix& b, float tol = 1e-5f) {
    // A tolerance of 0 demands exact equality; it is used where aliased and unaliased computations
    // must agree exactly.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tol) << "m" << i;
}

KTransformMatrix scaling(float x, float y, float z) {
    KTransformMatrix s;
    s.setScaling(x, y, z);
    return s;
}

// Rotation, scaling and translation together: positive determinant, no zero entries.
KTransformMatrix general() {
    KTransformMatrix r, s, t, rs, out;
    r.setRotationZ(0.7f);
    s.setScaling(2, 3, 0.5f);
    t.setTranslation(10, -4, 2);
    // a.multiply(out, b) writes a times b into out, so out becomes r·s, and then (r·s)·t.
    r.multiply(rs, s);
    rs.multiply(out, t);
    return out;
}

}  // namespace

TEST(KTransformMatrix, ConstructionAndSettersFillTheRightCells) {
    KTransformMatrix m;
    // Identity: the diagonal cells 0, 5, 10 and 15 are exactly those where i % 5 == 0.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m.m[i], (i % 5 == 0) ? 1.0f : 0.0f);
    m.setTranslation(1, 2, 3);
    EXPECT_EQ(m.m[12], 1.0f);
    EXPECT_EQ(m.m[13], 2.0f);
    EXPECT_EQ(m.m[14], 3.0f);
    EXPECT_EQ(m.m[15], 1.0f);
    m.setScaling(2, 3, 4);
    // Scaling by 2, 3 and 4 gives a determinant of 2·3·4 = 24.
    EXPECT_FLOAT_EQ(m.determinant(), 24.0f);
    m.setIdentity();
    EXPECT_EQ(m.determinant(), 1.0f);
}

TEST(KTransformMatrix, PointsAreRowVectorsMultipliedFromTheLeft) {
    KTransformMatrix t, s, ts;
    t.setTranslation(5, 0, 0);
    s.setScaling(2, 1, 1);
    // With row vectors, p·T·S takes (1,0,0) to x = 6 by the translation, then to 12 by the
    // scaling.
    t.multiply(ts, s);  // translate, then scale
    KVec3 p;
    p.set(1, 0, 0);
    ts.transformPoint(p, p);  // the output may be the input
    EXPECT_FLOAT_EQ(p.x, 12.0f);

    KTransformMatrix r;
    // A quarter turn about Z sends (1,0,0) to (0,1,0).
    r.setRotationZ(3.1415927f / 2);
    KVec3 q, out;
    q.set(1, 0, 0);
    r.transformPoint(out, q);
    EXPECT_NEAR(out.x, 0.0f, 1e-6f);
    EXPECT_NEAR(out.y, 1.0f, 1e-6f);
    EXPECT_NEAR(out.z, 0.0f, 1e-6f);
}

TEST(KTransformMatrix, ProjectionDividesByW) {
    KTransformMatrix m;
    // With w = 2 and identity elsewhere, (4,6,8) divides to (2,3,4).
    m.m[15] = 2;
    KVec3 p, out;
    p.set(4, 6, 8);
    m.transformPoint(out, p);
    EXPECT_FLOAT_EQ(out.x, 2.0f);
    EXPECT_FLOAT_EQ(out.y, 3.0f);
    EXPECT_FLOAT_EQ(out.z, 4.0f);
    m.m[15] = 0;  // w = 0: no division
    m.transformPoint(out, p);
    EXPECT_FLOAT_EQ(out.x, 4.0f);
}

TEST(KTransformMatrix, MultiplyWithAliasedOutput) {
    const KTransformMatrix a = general();
    KTransformMatrix b;
    b.setRotationZ(-1.1f);
    b.m[12] = 3;
    KTransformMatrix expected;
    a.multiply(expected, b);

    KTransformMatrix x = a;
    // Each aliasing case must match the unaliased product exactly, so multiply must read all of
    // its inputs before it writes the destination.
    x.multiply(x, b);  // destination is this
    expectNear(x, expected, 0);

    KTransformMatrix y = b;
    a.multiply(y, y);  // destination is the other
    expectNear(y, expected, 0);

    KTransformMatrix sq, z = a;
    a.multiply(sq, a);
    z.multiply(z, z);  // all three the same
    expectNear(z, sq, 0);
}

TEST(KTransformMatrix, InverseUndoesTheMatrix) {
    KTransformMatrix inv, product;
    scaling(2, 2, 1).inverse(inv);
    // Scaling (2,2,1) inverts to (0.5,0.5,1).
    expectNear(inv, scaling(0.5f, 0.5f, 1));

    const KTransformMatrix g = general();
    g.inverse(inv);
    g.multiply(product, inv);
    expectNear(product, KTransformMatrix(), 1e-5f);
    // det(g) times det(inverse of g) must be 1.
    EXPECT_NEAR(g.determinant() * inv.determinant(), 1.0f, 1e-5f);

    KTransformMatrix self = g;
    self.inverse(self);  // in place
    expectNear(self, inv, 0);
}

TEST(KTransformMatrix, NonPositiveDeterminantInvertsToIdentity) {
    KTransformMatrix inv;
    inv.setTranslation(9, 9, 9);
    // Determinants of -1 and then 0 both give identity. The translation preset into inv is
    // overwritten, so inverse writes its output even when it refuses.
    scaling(-1, 1, 1).inverse(inv);  // negative
    expectNear(inv, KTransformMatrix(), 0);
    inv.setTranslation(9, 9, 9);
    scaling(1, 0, 1).inverse(inv);  // zero
    expectNear(inv, KTransformMatrix(), 0);
}

TEST(KTransformMatrix, DeterminantOfAProductIsTheProductOfDeterminants) {
    KTransformMatrix a = general(), b, ab;
    // Fills b with (i·7 mod 5) - 1.5, for example i = 1 gives 2 - 1.5 = 0.5. The result is a dense
    // matrix with values from -1.5 to 2.5.
    for (int i = 0; i < 16; ++i) b.m[i] = static_cast<float>((i * 7) % 5) - 1.5f;
    a.multiply(ab, b);
    // The tolerance is wider here because a dense product carries more float rounding.
    EXPECT_NEAR(ab.determinant(), a.determinant() * b.determinant(), 1e-2f);
    // Ensures the identity is not met trivially with a zero determinant on both sides.
    EXPECT_NE(b.determinant(), 0.0f);
}
