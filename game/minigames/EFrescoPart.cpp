/*
 * A fresco piece that owns its picture through a unique_ptr, while the base keeps a raw pointer to
 * the same picture. drawPiece applies the tint, draws the piece, and moves the selection and spin
 * counters on by the same elapsed time. FlyHome starts the spin and the move together.
 */
#include "game/minigames/EFrescoPart.h"

#include "engine/render/KGraphic.h"
#include "game/scene/SceneObject.h"

EFrescoPart::EFrescoPart(std::unique_ptr<KGraphic> lpPicture)
    : EMiniJeuPart(lpPicture.get(), 1, 0, 0, 0, 1, 0, 0), _lpOwnedPicture(std::move(lpPicture)) {
    ToggleDraggable();
}

EFrescoPart::~EFrescoPart() = default;

void EFrescoPart::SetTint(float r, float g, float b, float a) {
    _fTint[0] = r, _fTint[1] = g, _fTint[2] = b, _fTint[3] = a;
}

void EFrescoPart::FlyHome() {
    _lpSpinCounter = std::make_unique<KEasedValue>();
    // The spin and the move both last 1000 ms, so the piece is upright when it arrives.
    _lpSpinCounter->start(_fBaseAngle, 720, 0, 1000, 0);
    MoveTo(_fTargetX, _fTargetY, 1000, 0);
}

void EFrescoPart::fadeSelection(float fTarget, double fDuration) {
    _lpSelectionCounter = std::make_unique<KEasedValue>();
    _lpSelectionCounter->start(_fSelection, fTarget, 0, fDuration, 0);
}

bool EFrescoPart::drawPiece() {
    // An elapsed time set by the owner takes priority over the scene frame time; a negative value
    // means none was set.
    double dt = _fPendingElapsed >= 0 ? _fPendingElapsed : SceneFrameTime();
    _lpGraphic->setTint(_fTint[0], _fTint[1], _fTint[2], _fTint[3]);
    EMiniJeuPart::Draw();
    bool bSelectionDone = false;
    if (_lpSelectionCounter) {
        _lpSelectionCounter->move(dt);
        _fSelection = _lpSelectionCounter->getValue();
        // The counter is dropped as soon as it completes, so true is returned for one frame only.
        if (_lpSelectionCounter->isCompleted()) _lpSelectionCounter.reset(), bSelectionDone = true;
    }
    if (_lpSpinCounter) {
        _lpSpinCounter->move(dt);
        _fBaseAngle = _lpSpinCounter->getValue();
        if (_lpSpinCounter->isCompleted()) {
            _lpSpinCounter.reset();
            // On landing, a piece not marked wrong turns green; a wrong one keeps its red tint.
            if (!_bWrong) SetTint(0.4f, 1, 0.4f, 1);
        }
    }
    return bSelectionDone;
}
