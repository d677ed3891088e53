/*
 * Builds a screw that is turned only by code, never dragged, over ten positions, and turns its
 * linked screws all together or not at all.
 */
#include "game/minigames/EUnScrewPart.h"

#include "game/minigames/EMiniJeuBase.h"

EUnScrewPart::EUnScrewPart(KGraphic* lpPicture) : EMiniJeuPart(lpPicture, kPositions, 0, 0, 90, 1, 0, 0) {
    _fRotationDuration = 400;
    _bDraggable = false;
}

EUnScrewPart::~EUnScrewPart() = default;

bool EUnScrewPart::TryMoveLinked(EUnScrewPart* lpPart, int nDirection) {
    // The first pass only checks, so a refusal moves nothing: position 8, direction 1 and
    // coefficient 2 give 10, out of range.
    for (const auto& [lpOther, c] : lpPart->_lLinks) {
        int p = lpOther->Position() + nDirection * c;
        if (p < 0 || p >= kPositions) return false;
    }
    for (const auto& [lpOther, c] : lpPart->_lLinks) {
        EMiniJeuBase::PlaySound("mg_bruit_de_vis");
        int n = nDirection * c;
        // n steps towards zero, one step per unit, so only one of the two loops runs.
        for (; n > 0; n--) lpOther->StepRight(false);
        for (; n < 0; n++) lpOther->StepLeft(false);
    }
    return true;
}
