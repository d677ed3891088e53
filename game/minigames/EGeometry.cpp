/*
 * Plane-geometry helpers for the mini-games. SegmentsIntersect builds on LineIntersection,
 * rounding the crossing before its range tests. The polar and angle functions negate y because
 * screen y grows downward, so 90 degrees points up.
 */
#include "game/minigames/EGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/KPlatform.h"

namespace {

constexpr double kGeometryPi = std::numbers::pi;

// Rounds to 1/100, halves away from zero.
float roundHundredth(float v) {
    // 0.125 becomes 12.5 + 0.5 = 13, so 0.13, and -0.125 becomes -0.13.
    double s = v >= 0 ? std::trunc(v * 100.0 + 0.5) : std::trunc(v * 100.0 - 0.5);
    return static_cast<float>(s / 100.0);
}

bool within(float v, float a, float b) { return v >= std::min(a, b) && v <= std::max(a, b); }

}  // namespace

namespace EGeometry {

float Distance(float x1, float y1, float x2, float y2) {
    float dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

float DistanceXY(float x1, float y1, float x2, float y2) { return Distance(x1, y1, x2, y2); }

bool IsNear(float fRadius, float x1, float y1, float x2, float y2) {
    return DistanceXY(x1, y1, x2, y2) <= fRadius;
}

EPoint Middle(float x1, float y1, float x2, float y2) {
    return EPoint(x1 + (x2 - x1) * 0.5f, y1 + (y2 - y1) * 0.5f);
}

EPoint LineIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    // Each line is written as a x + b y = c, and Cramer's rule gives the crossing.
    double a1 = double(y2) - y1, b1 = double(x1) - x2, c1 = a1 * x1 + b1 * y1;
    double a2 = double(y4) - y3, b2 = double(x3) - x4, c2 = a2 * x3 + b2 * y3;
    double det = a1 * b2 - a2 * b1;
    K_ASSERT(det != 0);
    return EPoint(static_cast<float>((b2 * c1 - b1 * c2) / det), static_cast<float>((a1 * c2 - a2 * c1) / det));
}

bool SegmentsIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                       bool bEndsCount) {
    // The same determinant as the line crossing: zero for parallel or collinear segments,
    // which never count as crossing.
    double det = (double(y2) - y1) * (double(x3) - x4) - (double(y4) - y3) * (double(x1) - x2);
    if (det == 0) return false;
    EPoint p = LineIntersection(x1, y1, x2, y2, x3, y3, x4, y4);
    // Rounding lets a crossing on an axis-aligned segment pass the range tests despite float
    // error.
    p.x = roundHundredth(p.x);
    p.y = roundHundredth(p.y);
    // The point must lie within the x and y range of both segments.
    if (!within(p.x, x1, x2) || !within(p.y, y1, y2) || !within(p.x, x3, x4) || !within(p.y, y3, y4)) return false;
    if (!bEndsCount) {
        const float ends[4][2] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
        // For example, two segments that share the end (5, 5) do not cross when bEndsCount is
        // false.
        for (const auto& e : ends)
            if (DistanceXY(p.x, p.y, e[0], e[1]) <= 1.0f) return false;
    }
    return true;
}

EPoint PolarToVector(double fLength, double fAngle) {
    // After adding 360 and truncating, angles whose whole part is 0, 90, 180 or 270 get exact
    // vectors with no stray cos or sin residue; for example 90 gives (0, -l).
    int k = static_cast<int>(std::trunc(fAngle + 360.0)) % 360;
    float l = static_cast<float>(fLength);
    switch (k) {
        case 0: return EPoint(l, 0);
        case 90: return EPoint(0, -l);
        case 180: return EPoint(-l, 0);
        case 270: return EPoint(0, l);
        default: break;
    }
    double t = fAngle * kGeometryPi / 180.0;
    // The sine is negated because screen y grows downward.
    return EPoint(static_cast<float>(fLength * std::cos(t)), static_cast<float>(-fLength * std::sin(t)));
}

EPoint PolarOffset(float x, float y, double fLength, double fAngle) {
    EPoint v = PolarToVector(fLength, fAngle);
    return EPoint(x + v.x, y + v.y);
}

float Angle(float x1, float y1, float x2, float y2) {
    float dy = y2 - y1;
    // dy is negated for the same reason: (0, 0) to (0, -10) gives 90.
    return static_cast<float>(std::atan2(-dy, x2 - x1) * 180.0 / kGeometryPi);
}

float AngleBetween(float x0, float y0, float cx, float cy, float x2, float y2) {
    // From right (0) to up (90) gives 90; the result can leave -180..180, for example 170 and -170
    // give -340.
    return Angle(cx, cy, x2, y2) - Angle(cx, cy, x0, y0);
}

}  // namespace EGeometry
