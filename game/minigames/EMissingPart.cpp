/*
 * A piece of the missing-parts game that toggles its selection on a click, with a half-second fade
 * of its selection frame. On a submit, Evaluate grades it. A missing piece flies home and is right
 * only if it was selected. A decoy is right only if it stayed unselected and was not marked wrong
 * before.
 */
#include "game/minigames/EMissingPart.h"

#include "engine/render/KGraphic.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuKit.h"
#include "game/assets/EPointer.h"

EMissingPart::EMissingPart(std::unique_ptr<KGraphic> lpPicture) : EFrescoPart(std::move(lpPicture)) {
    _lpSelectionPicture = EMiniJeuBase::GetPicture("minijeu_selection.png", "png");
    // Scales the frame to the piece's width.
    _fSelectionZoom = _fWidth / _lpSelectionPicture->getWidth();
}

EMissingPart::~EMissingPart() = default;

void EMissingPart::Check() {
    if (!IsMouseOver() || !EPointer::isLeftClicked()) return;
    if (_bSelected)
        Deselect();
    else
        Select();
    EPointer::ConsumeClick();
}

void EMissingPart::Select() {
    if (_bSelected) return;
    _bSelected = true;
    fadeSelection(1, 500);
}

void EMissingPart::Deselect() {
    if (!_bSelected) return;
    _bSelected = false;
    fadeSelection(0, 500);
}

bool EMissingPart::Evaluate() {
    if (_bMissing) {
        // A missing piece flies into its hole whether or not it was chosen; unchosen, it is also
        // marked wrong.
        FlyHome();
        if (_bSelected) {
            Deselect();
            return true;
        }
        MarkWrong();
        return false;
    }
    if (_bSelected) {
        MarkWrong();
        return false;
    }
    // An unselected decoy passes unless an earlier submit marked it wrong.
    return !_bWrong;
}

void EMissingPart::Draw() {
    drawPiece();
    // The frame shows while its alpha is above 0, so it stays visible during the fade-out, centred
    // on the piece.
    if (_fSelection <= 0) return;
    KGraphic* s = _lpSelectionPicture;
    float cx = _fX + _fWidth / 2, cy = _fY + _fHeight / 2;
    s->drawRegionBlendedRotated(0, 0, s->getWidth(), s->getHeight(), int16_t(int(cx - s->getWidth() / 2)),
                                int16_t(int(cy - s->getHeight() / 2)), 0, _fSelectionZoom, _fSelection, false, false,
                                0, 0);
}
