// KBatchBase: the batch operations every back-end builds from its own.
#include "engine/render/KBatchBase.h"

void KBatchBase::addRegionScaled(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fZoom,
                                 float fOpacity, float fPivotDX, float fPivotDY) {
    // A scaled region is drawn as a rotated region at angle 0 with neither flip, so each
    // back-end's rotate path does all the drawing for both calls.
    addRegionRotated(x1, y1, x2, y2, fDestX, fDestY, 0, fZoom, fOpacity, false, false, fPivotDX, fPivotDY);
}

void KBatchBase::addProjectedTriangle(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1,
                                      float z1, float w1, float x2, float y2, float z2, float w2, float x3, float y3,
                                      float z3, float w3) {
    // The vertex data goes in vertex order: u, v for each vertex in uv, and x, y, z, w for each
    // vertex in xyzw, the layout addProjectedTinted reads.
    const float uv[6] = {u1, v1, u2, v2, u3, v3};
    const float xyzw[12] = {x1, y1, z1, w1, x2, y2, z2, w2, x3, y3, z3, w3};
    // All nine factors are 1, so every vertex takes the tint's colour unchanged.
    const float factors[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    addProjectedTinted(uv, xyzw, factors);
}

void KBatchBase::addProjectedTriangleShaded(float u1, float v1, float u2, float v2, float u3, float v3, float x1,
                                            float y1, float z1, float w1, float fBright1, float x2, float y2, float z2,
                                            float w2, float fBright2, float x3, float y3, float z3, float w3,
                                            float fBright3) {
    const float uv[6] = {u1, v1, u2, v2, u3, v3};
    const float xyzw[12] = {x1, y1, z1, w1, x2, y2, z2, w2, x3, y3, z3, w3};
    // Each brightness fills r, g and b of its own vertex, so a brightness of 0.5 halves the tint's
    // colour there while the tint's alpha is kept.
    const float factors[9] = {fBright1, fBright1, fBright1, fBright2, fBright2, fBright2, fBright3, fBright3, fBright3};
    addProjectedTinted(uv, xyzw, factors);
}

void KBatchBase::addProjectedTriangleColored(float u1, float v1, float u2, float v2, float u3, float v3, float x1,
                                             float y1, float z1, float w1, float r1, float g1, float b1, float x2,
                                             float y2, float z2, float w2, float r2, float g2, float b2, float x3,
                                             float y3, float z3, float w3, float r3, float g3, float b3) {
    const float uv[6] = {u1, v1, u2, v2, u3, v3};
    const float xyzw[12] = {x1, y1, z1, w1, x2, y2, z2, w2, x3, y3, z3, w3};
    // Three factors per vertex, in (r, g, b) order, each multiplying the matching channel of the
    // tint at that vertex.
    const float factors[9] = {r1, g1, b1, r2, g2, b2, r3, g3, b3};
    addProjectedTinted(uv, xyzw, factors);
}
