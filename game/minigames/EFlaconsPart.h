#pragma once
#include "game/minigames/EMiniJeuPart.h"

// A bottle of the sliding puzzle with its shadow: pressed, pulled away in one of four
// directions (an arrow shows which) and released, it slides until something stops it.
class EFlaconsPart : public EMiniJeuPart {
public:
    EFlaconsPart(KGraphic* lpBottle, KGraphic* lpShadow, KGraphic* lpArrow);
    ~EFlaconsPart() override;

    void Check() override;
    void Draw() override;
    // -1 unless held with the pointer at least half a bottle away from its centre; else
    // 0 left, 1 down, 2 right, 3 up.
    int ComputeDirection() const;
    void DrawArrow();
    // Back to the start position, fading in.
    void ResetToStart();
    EPoint Centre() const { return EPoint(_fX + _fWidth / 2, _fY + _fHeight / 2); }

    KGraphic* _lpArrow;
    bool _bSelected = false;
    int _nDirection = -1;
    float _fShadowOffsetX = 0, _fShadowOffsetY = 0;
    float _fShadowWidth = 0, _fShadowHeight = 0;
    KGraphic* _lpShadow;
    float _fStartX = 0, _fStartY = 0;
};
