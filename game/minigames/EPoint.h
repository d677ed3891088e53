#pragma once

// A plain point (or a cell position) of the mini-games: x then y, copied by value.
// The ordering operators are partial: (1, 5) is neither <= nor >= (2, 5).
struct EPoint {
    float x = 0;
    float y = 0;

    EPoint() = default;
    EPoint(float fX, float fY) : x(fX), y(fY) {}

    bool operator==(const EPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const EPoint& o) const { return !(*this == o); }
    bool operator<=(const EPoint& o) const { return (x < o.x && y < o.y) || *this == o; }
    bool operator>=(const EPoint& o) const { return (x > o.x && y > o.y) || *this == o; }
};
