#pragma once
#include "engine/render/KBatch.h"

// What the sprite batches of every back-end share: the scaled region as a region turned by
// 0 degrees, and the three projected triangles as one triangle whose vertex colours are the
// picture's tint times a factor per vertex. Each back-end adds its vertex store and its draw.
class KBatchBase : public KBatch {
public:
    void addRegionScaled(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fZoom,
                         float fOpacity, float fPivotDX, float fPivotDY) override;
    void addProjectedTriangle(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1, float z1,
                              float w1, float x2, float y2, float z2, float w2, float x3, float y3, float z3,
                              float w3) override;
    void addProjectedTriangleShaded(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1,
                                    float z1, float w1, float fBright1, float x2, float y2, float z2, float w2,
                                    float fBright2, float x3, float y3, float z3, float w3, float fBright3) override;
    void addProjectedTriangleColored(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1,
                                     float z1, float w1, float r1, float g1, float b1, float x2, float y2, float z2,
                                     float w2, float r2, float g2, float b2, float x3, float y3, float z3, float w3,
                                     float r3, float g3, float b3) override;

protected:
    // One projected triangle: lpUV the three (u, v) in picture pixels, lpXYZW the three
    // (x, y, z, w), lpFactors the three (r, g, b) that multiply the tint's colour at each
    // vertex (the tint's alpha is kept).
    virtual void addProjectedTinted(const float* lpUV, const float* lpXYZW, const float* lpFactors) = 0;
};
