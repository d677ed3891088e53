/*
 * Builds and combines 4 by 4 transforms stored row by row for row vectors, so applying A then B is
 * A.multiply(dest, B). Inversion uses the adjugate: the determinant expands along column 0 with
 * the local cofactor helper, and each inverse entry is a transposed cofactor divided by that
 * determinant.
 */
#include "engine/core/KTransformMatrix.h"

#include <cmath>

namespace {

// Determinant of the 3 by 3 matrix left when row r and column c are struck out.
float minor3(const float* m, int r, int c) {
    float s[9];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == r) continue;
        for (int j = 0; j < 4; ++j)
            if (j != c) s[n++] = m[i * 4 + j];
    }
    // First-row expansion of the 3 by 3 left in s, whose rows and columns keep their order.
    return s[0] * (s[4] * s[8] - s[5] * s[7]) - s[1] * (s[3] * s[8] - s[5] * s[6]) +
           s[2] * (s[3] * s[7] - s[4] * s[6]);
}

float cofactor(const float* m, int r, int c) {
    float v = minor3(m, r, c);
    return ((r + c) & 1) ? -v : v;
}

}  // namespace

void KTransformMatrix::setIdentity() {
    // Indices 0, 5, 10 and 15 are the diagonal of the row-order layout.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void KTransformMatrix::setTranslation(float fX, float fY, float fZ) {
    setIdentity();
    m[12] = fX;
    m[13] = fY;
    m[14] = fZ;
}

void KTransformMatrix::setScaling(float fX, float fY, float fZ) {
    for (float& v : m) v = 0;
    m[0] = fX;
    m[5] = fY;
    m[10] = fZ;
    m[15] = 1;
}

void KTransformMatrix::setRotationZ(float fAngle) {
    // (1, 0, 0) maps to (cos, sin, 0), so a quarter turn of 0.5 pi gives (0, 1, 0).
    float c = cosf(fAngle), s = sinf(fAngle);
    for (float& v : m) v = 0;
    m[0] = c;
    m[1] = s;
    m[4] = -s;
    m[5] = c;
    m[10] = 1;
    m[15] = 1;
}

void KTransformMatrix::multiply(KTransformMatrix& destination, const KTransformMatrix& other) const {
    // Results go to a temporary first, so destination may alias this or other.
    float r[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[i * 4 + k] * other.m[k * 4 + j];
            r[i * 4 + j] = sum;
        }
    for (int i = 0; i < 16; ++i) destination.m[i] = r[i];
}

float KTransformMatrix::determinant() const {
    float det = 0;
    for (int i = 0; i < 4; ++i) det += m[i * 4] * cofactor(m, i, 0);
    return det;
}

void KTransformMatrix::inverse(KTransformMatrix& destination) const {
    float det = determinant();
    // Written as !(det > 0) so that a NaN determinant also gives the identity.
    if (!(det > 0)) {
        destination.setIdentity();
        return;
    }
    // The adjugate is the transposed cofactor matrix.
    float r[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r[i * 4 + j] = cofactor(m, j, i) / det;
    for (int i = 0; i < 16; ++i) destination.m[i] = r[i];
}

void KTransformMatrix::transformPoint(KVec3& out, const KVec3& point) const {
    float x = point.x, y = point.y, z = point.z;
    float ox = x * m[0] + y * m[4] + z * m[8] + m[12];
    float oy = x * m[1] + y * m[5] + z * m[9] + m[13];
    float oz = x * m[2] + y * m[6] + z * m[10] + m[14];
    // w stays 1 for affine matrices, whose column 3 is 0, 0, 0, 1.
    float w = x * m[3] + y * m[7] + z * m[11] + m[15];
    if (w != 0) {
        ox /= w;
        oy /= w;
        oz /= w;
    }
    out.set(ox, oy, oz);
}
