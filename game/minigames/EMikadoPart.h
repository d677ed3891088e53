#pragma once
#include "game/minigames/EPoint.h"

class KGraphic;

// One stick of the pick-up sticks heap: a picture laid along a centre line through its
// centre at an angle (degrees, counter-clockwise on the screen).
class EMikadoPart {
public:
    EMikadoPart(float x, float y, double dAngle);
    virtual ~EMikadoPart() = default;

    void SetAngle(double dAngle);
    bool IsUnderMouse() const;
    bool IsUnder(float px, float py) const;
    // The centre lines meet (an end touching the other line counts).
    bool Crosses(const EMikadoPart& other) const;
    // The stick's shadow, then the stick.
    void Draw();

    // Where the shadow falls (down and right of the stick) and how dark it is.
    static constexpr float kShadowOffsetX = 4, kShadowOffsetY = 5, kShadowAlpha = 0.55f;

    float _fEnd1X = 0, _fEnd1Y = 0, _fEnd2X = 0, _fEnd2Y = 0;
    float _fX = 0, _fY = 0;
    EPoint _vCorners[4];
    double _dAngle = 0;
    double _dLength = 0;
    double _dHalfThickness = 0;
    bool _bSelected = false;
    bool _bRemoved = false;
    KGraphic* _lpPicture = nullptr;
    KGraphic* _lpSelectedPicture = nullptr;
};
