/*
 * Toggles a bonsai branch between its standing and cut pictures and places. Each toggle plays out
 * over frames in FollowMouse as a 500 ms fade-out, a swap and a 500 ms fade-in.
 */
#include "game/minigames/EBonzaiPart.h"

#include "engine/render/KGraphic.h"

EBonzaiPart::EBonzaiPart(KGraphic* lpStanding, KGraphic* lpCut, float x1, float y1, float x2, float y2)
    : EMiniJeuPart(lpStanding, 1, 0, 0, 0, 1, 0, 0), _lpStandingPicture(lpStanding), _lpCutPicture(lpCut),
      _fX1(x1), _fY1(y1), _fX2(x2), _fY2(y2) {
    // The branch stays fixed: it can be neither dragged nor rotated.
    _bDraggable = false;
    _bRotatable = false;
    SetCut(false);
}

void EBonzaiPart::SetCut(bool bCut) {
    _lpGraphic = bCut ? _lpCutPicture : _lpStandingPicture;
    _fX = bCut ? _fX2 : _fX1;
    _fY = bCut ? _fY2 : _fY1;
    _fWidth = _lpGraphic->getWidth();
    _fHeight = _lpGraphic->getHeight();
}

void EBonzaiPart::FollowMouse() {
    // Does nothing without a pending toggle, and waits while a fade runs.
    if (!_bTogglePending || _bFading) return;
    // The first call starts the fade-out; a later call finds alpha at 0, swaps the picture and
    // place, and fades back in.
    if (_fAlpha == 0) {
        _bTogglePending = false;
        SetCut(!ShowsCut());
        FadeIn(500, false);
    } else {
        _lpFade->start(_fAlpha, 0, 0, 500, 0);
        _bFading = true;
    }
}
