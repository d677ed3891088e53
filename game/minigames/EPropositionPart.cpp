/*
 * A proposition of a propositions game, fixed in place, that the player toggles by a click until
 * it is eliminated. Select, Deselect and Eliminate each replace a half-second fade starting from
 * the alpha shown now. Draw runs both fades on the same time as the base part. It draws a grey
 * copy over the picture while elimination shows and the selection picture centred on the part.
 */
#include "game/minigames/EPropositionPart.h"

#include "engine/render/KGraphic.h"
#include "game/assets/EPointer.h"
#include "game/scene/SceneObject.h"

EPropositionPart::EPropositionPart(KGraphic* lpPicture, KGraphic* lpSelectionPicture, float x, float y)
    : EMiniJeuPart(lpPicture, 1, 0, 0, 0, 1, 0, 0), _lpSelectionPicture(lpSelectionPicture) {
    _fX = x, _fY = y;
    _bDraggable = _bRotatable = false;
}

EPropositionPart::~EPropositionPart() = default;

void EPropositionPart::fadeTo(std::unique_ptr<KEasedValue>& lpFade, float fFrom, float fTo) {
    // A fresh ease from the current alpha means a reversal midway does not jump.
    lpFade = std::make_unique<KEasedValue>();
    lpFade->start(fFrom, fTo, 0, 500, K_EASE_LINEAR);
}

void EPropositionPart::Select() {
    if (_bSelected) return;
    _bSelected = true;
    fadeTo(_lpSelectionFade, _fSelectionAlpha, 1);
}

void EPropositionPart::Deselect() {
    if (!_bSelected) return;
    _bSelected = false;
    fadeTo(_lpSelectionFade, _fSelectionAlpha, 0);
}

void EPropositionPart::Eliminate() {
    if (_bEliminated) return;
    _bEliminated = true;
    fadeTo(_lpEliminationFade, _fEliminationAlpha, 1);
    // Eliminating also deselects, so an eliminated part never stays chosen.
    Deselect();
}

void EPropositionPart::Check() {
    // Eliminated parts ignore clicks.
    if (_bEliminated) return;
    if (!EPointer::isLeftClicked() || !IsMouseOver()) return;
    if (_bSelected)
        Deselect();
    else
        Select();
    // The click is consumed, so no other proposition under it toggles on the same click.
    EPointer::ConsumeLeftClick();
}

float EPropositionPart::advance(std::unique_ptr<KEasedValue>& lpFade, float fValue, double dt) {
    // Without a fade the alpha keeps its value.
    if (!lpFade) return fValue;
    lpFade->move(dt);
    fValue = lpFade->getValue();
    // A finished fade is dropped and its last value held.
    if (lpFade->isCompleted()) lpFade.reset();
    return fValue;
}

void EPropositionPart::Draw() {
    // The part's own draw takes a test's pending time; the fades run on the same time.
    double dt = _fPendingElapsed >= 0 ? _fPendingElapsed : SceneFrameTime();
    EMiniJeuPart::Draw();
    _fEliminationAlpha = advance(_lpEliminationFade, _fEliminationAlpha, dt);
    if (_fEliminationAlpha > 0) {
        // The elimination copy is drawn grey, then the tint is restored for the next draw.
        _lpGraphic->setTint(0.5f, 0.5f, 0.5f, 1);
        _lpGraphic->drawRegionBlendedRotated(0, 0, _fWidth, _fHeight, int16_t(_fX), int16_t(_fY), 0, 1,
                                             _fEliminationAlpha, false, false, 0, 0);
        _lpGraphic->setTint(1, 1, 1, 1);
    }
    _fSelectionAlpha = advance(_lpSelectionFade, _fSelectionAlpha, dt);
    // The selection picture may be null; it is then simply not drawn.
    if (_fSelectionAlpha > 0 && _lpSelectionPicture) {
        float w = _lpSelectionPicture->getWidth(), h = _lpSelectionPicture->getHeight();
        EPoint c = GetCenter();
        _lpSelectionPicture->drawRegionBlendedRotated(0, 0, w, h, int16_t(c.x - w / 2), int16_t(c.y - h / 2), 0, 1,
                                                      _fSelectionAlpha, false, false, 0, 0);
    }
}
