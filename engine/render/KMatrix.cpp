/*
 * Builds and multiplies the 4 by 4 matrices declared in KMatrix.h. Every builder writes all
 * sixteen entries, so the output need not be initialised first.
 */
#include "engine/render/KMatrix.h"

#include <cmath>

namespace {

void clear(KMatrix& m) {
    for (auto& row : m.m)
        for (float& v : row) v = 0.0f;
}

// out may be a or b: the product is built apart first.
void multiply(KMatrix& out, const KMatrix& a, const KMatrix& b) {
    KMatrix product;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            product.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                              a.m[i][3] * b.m[3][j];
    out = product;
}

}  // namespace

void matrixIdentity(KMatrix& m) {
    clear(m);
    for (int i = 0; i < 4; i++) m.m[i][i] = 1.0f;
}

void matrixMultiply(KMatrix& out, const KMatrix& a, const KMatrix& b) { multiply(out, a, b); }

void matrixMultiplyInto(const KMatrix& a, KMatrix& out, const KMatrix& b) { multiply(out, a, b); }

void matrixScaling(KMatrix& m, float sx, float sy, float sz) {
    clear(m);
    m.m[0][0] = sx;
    m.m[1][1] = sy;
    m.m[2][2] = sz;
    m.m[3][3] = 1.0f;
}

void matrixTranslation(KMatrix& m, float x, float y, float z) {
    matrixIdentity(m);
    // For a row vector, (1, 2, 3, 1) times this matrix gives (1 + x, 2 + y, 3 + z, 1).
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
}

void matrixRotationZ(KMatrix& m, float fRadians) {
    const float c = std::cos(fRadians);
    const float s = std::sin(fRadians);
    matrixIdentity(m);
    m.m[0][0] = c;
    m.m[0][1] = s;
    // The point (1, 0, 0) goes to (c, s): at pi / 2 that is (0, 1).
    m.m[1][0] = -s;
    m.m[1][1] = c;
}

void matrixOrthoLH(KMatrix& m, float w, float h, float zn, float zf) {
    clear(m);
    m.m[0][0] = 2.0f / w;
    m.m[1][1] = 2.0f / h;
    // The depth z = zn maps to zn / (zf - zn) - zn / (zf - zn) = 0, and z = zf maps to 1.
    m.m[2][2] = 1.0f / (zf - zn);
    m.m[3][2] = -zn / (zf - zn);
    m.m[3][3] = 1.0f;
}
