#pragma once

// A 4 by 4 float matrix as the fixed 3D pipeline takes it: row-major, for row vectors
// (point x matrix), translation in row 3.
struct KMatrix {
    float m[4][4];

    const float* data() const { return &m[0][0]; }
    float* data() { return &m[0][0]; }
};

static_assert(sizeof(KMatrix) == 16 * sizeof(float));

// The matrix builders of the renderer. Every output may be the same object as an input.
void matrixIdentity(KMatrix& m);
// out = a x b.
void matrixMultiply(KMatrix& out, const KMatrix& a, const KMatrix& b);
// out = a x b, with the arguments in the other order.
void matrixMultiplyInto(const KMatrix& a, KMatrix& out, const KMatrix& b);
void matrixScaling(KMatrix& m, float sx, float sy, float sz);
void matrixTranslation(KMatrix& m, float x, float y, float z);
// Turns counter-clockwise about z by fRadians (32-bit sine and cosine).
void matrixRotationZ(KMatrix& m, float fRadians);
// Left-handed orthographic projection of a w by h view centred on the origin, depth zn..zf
// mapped to 0..1.
void matrixOrthoLH(KMatrix& m, float w, float h, float zn, float zf);
