#pragma once

// A rectangle of floats, zero when made. Contains its top and left edges, not its bottom and
// right ones.
class KFloatRect {
public:
    void set(float fX1, float fY1, float fX2, float fY2) {
        x1 = fX1;
        y1 = fY1;
        x2 = fX2;
        y2 = fY2;
    }
    bool contains(float fX, float fY) const { return x1 <= fX && fX < x2 && y1 <= fY && fY < y2; }

    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
};
