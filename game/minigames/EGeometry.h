#pragma once
#include "game/minigames/EPoint.h"

// Plane-geometry helpers of the mini-games. Screen pixels, y downward; angles in degrees,
// counter-clockwise as seen on the screen (0 right, 90 up).
namespace EGeometry {

float Distance(float x1, float y1, float x2, float y2);
float DistanceXY(float x1, float y1, float x2, float y2);
// The distance is at most the radius.
bool IsNear(float fRadius, float x1, float y1, float x2, float y2);
EPoint Middle(float x1, float y1, float x2, float y2);
// The crossing of line 1-2 and line 3-4; parallel lines are a programming error.
EPoint LineIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
// Whether segment 1-2 crosses segment 3-4; parallel segments never do. Without bEndsCount a
// crossing within 1 pixel of an end point does not count.
bool SegmentsIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                       bool bEndsCount);
EPoint PolarToVector(double fLength, double fAngle);
EPoint PolarOffset(float x, float y, double fLength, double fAngle);
// Direction of 1 -> 2 in -180..180.
float Angle(float x1, float y1, float x2, float y2);
// Angle(c, 2) - Angle(c, 0), not normalised.
float AngleBetween(float x0, float y0, float cx, float cy, float x2, float y2);

}  // namespace EGeometry
