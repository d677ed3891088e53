/*
 * Dice faces: quarter-turn tiles of nStates states, whose copies also turn at 300 ms a step.
 */
#include "game/minigames/EDicePart.h"

EDicePart::EDicePart(KGraphic* lpGraphic, int nStates) : EMiniJeuPart(lpGraphic, nStates, 0, 0, 90, 1, 0, 0) {
    _fRotationDuration = 300;
    _fStepAngle = 90;
}

EDicePart::EDicePart(const EDicePart& other) : EMiniJeuPart(other) { _fRotationDuration = 300; }

EDicePart::~EDicePart() = default;
