#pragma once

#include "engine/core/KVec3.h"

// A 4 by 4 float matrix in row order, for row vectors: a point (x, y, z, 1) is multiplied
// from the left, so the translation sits in m[12], m[13], m[14].
class KTransformMatrix {
public:
    KTransformMatrix() { setIdentity(); }

    void setIdentity();
    void setTranslation(float fX, float fY, float fZ);
    void setScaling(float fX, float fY, float fZ);
    void setRotationZ(float fAngle);  // radians

    // destination = this x other; the destination may be either operand.
    void multiply(KTransformMatrix& destination, const KTransformMatrix& other) const;
    float determinant() const;
    // The inverse when the determinant is above 0, else the identity (also when negative).
    // The destination may be this matrix.
    void inverse(KTransformMatrix& destination) const;
    // The point times the matrix, divided by w when w is not 0. out may be the point.
    void transformPoint(KVec3& out, const KVec3& point) const;

    float m[16];
};
