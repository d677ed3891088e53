#pragma once

// Clipping of a triangle to a rectangle, and the barycentric mapping of a point from one
// triangle onto another; the free-quad draw of a tiled picture combines them with the tile
// pieces of KScreenTiles.

// Three corners (x, y), in the order x1, y1, x2, y2, x3, y3.
struct KClipTriangle {
    float x1, y1, x2, y2, x3, y3;
};

// Most triangles one call gives: each of the four edges can at most double the count.
inline constexpr int kMaxClipTriangles = 16;

// Writes the triangles that cover the part of the triangle inside the rectangle (edges count
// as inside) into lpOut, room for kMaxClipTriangles, and returns their number (0 to 16).
int clipTriangleToRect(float x1, float y1, float x2, float y2, float x3, float y3, float fLeft, float fTop,
                       float fRight, float fBottom, KClipTriangle* lpOut);

// Maps (px, py) of the source triangle onto the destination triangle; fArea is
// (sx2 - sx1)(sy3 - sy1) - (sx3 - sx1)(sy2 - sy1), computed once per source triangle. A
// degenerate source triangle (fArea 0) gives no meaningful point.
void interpolateTexCoords(float fArea, float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float px,
                          float py, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float* lpOutX,
                          float* lpOutY);
