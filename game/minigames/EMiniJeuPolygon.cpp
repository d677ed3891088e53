/*
 * Point-in-polygon test by the parity of edges crossed between the point and top.y.
 */
#include "game/minigames/EMiniJeuPolygon.h"

#include <cstddef>

#include "game/minigames/EGeometry.h"

bool EMiniJeuPolygon::IsInside(float x, float y) const {
    size_t n = _points.size();
    if (n < 3) return false;
    EPoint top = EGeometry::PolarOffset(x, y, 1024, 90);
    int nCount = 0;
    for (size_t i = 0; i < n; i++) {
        const EPoint& a = _points[i];
        const EPoint& b = _points[(i + 1) % n];
        if ((a.x <= x) == (b.x <= x)) continue;  // the edge does not straddle the column
        // The straddle test above guarantees a.x differs from b.x, so this division is never by
        // zero.
        double t = (double(x) - a.x) / (double(b.x) - a.x);
        double cy = a.y + t * (double(b.y) - a.y);
        if (cy <= y && cy >= top.y) nCount++;
    }
    return (nCount & 1) != 0;
}
