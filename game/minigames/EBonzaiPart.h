#pragma once
#include "game/minigames/EMiniJeuPart.h"

// A branch of the bonsai: shown standing on the tree or cut below it, toggled by a fade-out,
// a change of picture and place, and a fade-in.
class EBonzaiPart : public EMiniJeuPart {
public:
    EBonzaiPart(KGraphic* lpStanding, KGraphic* lpCut, float x1, float y1, float x2, float y2);

    void SetCut(bool bCut);
    bool ShowsCut() const { return _lpGraphic == _lpCutPicture; }
    // The state it ends in once the pending toggle has played.
    bool FinallyCut() const { return ShowsCut() != _bTogglePending; }
    // The per-frame toggle animation.
    void FollowMouse() override;

    KGraphic* _lpStandingPicture;
    KGraphic* _lpCutPicture;
    bool _bTogglePending = false;
    float _fX1, _fY1, _fX2, _fY2;
};
