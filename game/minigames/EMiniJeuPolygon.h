#pragma once
#include <vector>

#include "game/minigames/EPoint.h"

// A closed polygon used as a click zone (last corner joins the first).
class EMiniJeuPolygon {
public:
    void AddPoint(float x, float y) { _points.emplace_back(x, y); }
    // Whether (x, y) is inside: the edges crossed by a segment from the point straight up
    // over 1024 pixels are counted, inside when odd. An edge counts with the half-open rule
    // (its lower x end included, its upper x end excluded), so a corner on the segment is
    // counted once for the two edges that meet there, and vertical edges never count.
    bool IsInside(float x, float y) const;
    const std::vector<EPoint>& Points() const { return _points; }

private:
    std::vector<EPoint> _points;
};
