/*
 * One pick-up stick laid from a randomly chosen picture, with the geometry its hit tests and
 * drawing need. The constructor takes the stick's length and thickness from the picture. SetAngle
 * then caches both ends of the centre line and the four corners of the drawn quad. IsUnder,
 * Crosses and Draw read only those cached values, so a change to the centre or size shows only
 * after SetAngle runs again.
 */
#include "game/minigames/EMikadoPart.h"

#include <cmath>
#include <string>

#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EGeometry.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuKit.h"
#include "game/assets/EPointer.h"

EMikadoPart::EMikadoPart(float x, float y, double dAngle) : _fX(x), _fY(y) {
    int nKind = EMiniJeuKit::RandomChoice(3) + 1;
    std::string name = "emikado_part" + std::to_string(nKind);
    _lpPicture = EMiniJeuBase::GetPicture(name.c_str(), "png");
    _lpSelectedPicture = EMiniJeuBase::GetPicture((name + "selected").c_str(), "png");
    K_ASSERT(_lpPicture->getWidth() > 0 && _lpPicture->getHeight() > 0);
    _dLength = _lpPicture->getWidth();
    _dHalfThickness = _lpPicture->getHeight() / 2;
    SetAngle(dAngle);
}

void EMikadoPart::SetAngle(double dAngle) {
    using EGeometry::PolarToVector;
    _dAngle = dAngle;
    EPoint half = PolarToVector(_dLength / 2, dAngle);
    // End 1 is a whole length back from end 2, and end 2 is half a length ahead of the centre, so
    // the centre stays midway.
    _fEnd2X = _fX + half.x, _fEnd2Y = _fY + half.y;
    EPoint back = PolarToVector(_dLength, dAngle + 180);
    _fEnd1X = _fEnd2X + back.x, _fEnd1Y = _fEnd2Y + back.y;
    EPoint up = PolarToVector(_dHalfThickness, dAngle + 90), down = PolarToVector(_dHalfThickness, dAngle - 90);
    // The corners go round in order: 0 and 1 lie on one side from end 1 to end 2, then 2 and 3
    // come back on the other side.
    _vCorners[0] = EPoint(_fEnd1X + up.x, _fEnd1Y + up.y);
    _vCorners[1] = EPoint(_fEnd2X + up.x, _fEnd2Y + up.y);
    _vCorners[2] = EPoint(_fEnd2X + down.x, _fEnd2Y + down.y);
    _vCorners[3] = EPoint(_fEnd1X + down.x, _fEnd1Y + down.y);
}

bool EMikadoPart::IsUnderMouse() const { return IsUnder(EPointer::getX(), EPointer::getY()); }

bool EMikadoPart::IsUnder(float px, float py) const {
    // The stick is hit when the foot of the perpendicular from the point is nearer than half the
    // thickness and lies between the two ends, so the ends count as square.
    EPoint v = EGeometry::PolarToVector(400, _dAngle + 90);
    EPoint f = EGeometry::LineIntersection(_fEnd1X, _fEnd1Y, _fEnd2X, _fEnd2Y, px, py, px + v.x, py + v.y);
    double d = std::hypot(double(px) - f.x, double(py) - f.y);
    if (d >= _dHalfThickness) return false;
    auto between = [](float v, float a, float b) { return std::fmin(a, b) <= v && v <= std::fmax(a, b); };
    return between(f.x, _fEnd1X, _fEnd2X) && between(f.y, _fEnd1Y, _fEnd2Y);
}

bool EMikadoPart::Crosses(const EMikadoPart& o) const {
    return EGeometry::SegmentsIntersect(_fEnd1X, _fEnd1Y, _fEnd2X, _fEnd2Y, o._fEnd1X, o._fEnd1Y, o._fEnd2X, o._fEnd2Y,
                                        true);
}

void EMikadoPart::Draw() {
    KGraphic* lpPicture = _bSelected ? _lpSelectedPicture : _lpPicture;
    float w = float(_dLength), h = float(2 * _dHalfThickness);
    const EPoint* c = _vCorners;
    // The shadow first: the sticks are drawn from the bottom of the heap up, so it falls on the
    // sticks this one lies over and shows which of two crossing sticks is on top.
    const float dx = kShadowOffsetX, dy = kShadowOffsetY;
    lpPicture->fillQuad(c[0].x + dx, c[0].y + dy, c[1].x + dx, c[1].y + dy, c[2].x + dx, c[2].y + dy, c[3].x + dx,
                        c[3].y + dy, 0, 0, 0, kShadowAlpha);
    // The picture's corners (0,0), (w,0), (w,h) and (0,h) map to corners 0 to 3.
    lpPicture->drawFreeQuad(0, 0, w, 0, w, h, 0, h, c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
}
