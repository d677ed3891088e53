/*
 * A piece of the photo composition whose pinned point on the fresco is held in _fPointX/_fPointY,
 * with -1 meaning no pin. A click selects it with a one-second fade. Evaluate checks the pin
 * against the target rectangle: a right piece deselects and flies home, while a wrong one is
 * selected, re-pinned at its target's centre and marked wrong. Draw shows the piece, a
 * half-transparent copy at the target while it is wrong, and a red line with markers from the
 * piece's centre to the pin.
 */
#include "game/minigames/EPhotoCompPart.h"

#include "engine/render/KGraphic.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuKit.h"
#include "game/assets/EPointer.h"

EPhotoCompPart::EPhotoCompPart(std::unique_ptr<KGraphic> lpPicture) : EFrescoPart(std::move(lpPicture)) {
    _lpPointPicture = EMiniJeuBase::GetPicture("ephotocomp_point.png", "png");
    _fPointZoom = _fWidth / _lpPointPicture->getWidth();
}

EPhotoCompPart::~EPhotoCompPart() = default;

void EPhotoCompPart::Check() {
    if (!IsMouseOver() || !EPointer::isLeftClicked()) return;
    Select(true);
    EPointer::ConsumeClick();
}

void EPhotoCompPart::Select(bool bAnimated) {
    if (_bSelected) return;
    _bSelected = true;
    if (bAnimated) {
        fadeSelection(1, 1000);
    } else {
        // Without animation any running fade is dropped and the selection shows at full alpha at
        // once.
        _lpSelectionCounter.reset();
        _fSelection = 1;
    }
}

void EPhotoCompPart::Deselect() {
    if (!_bSelected) return;
    _bSelected = false;
    fadeSelection(0, 1000);
}

bool EPhotoCompPart::PointOnTarget() const {
    // Bounds are inclusive, and the target rectangle has the piece's own size.
    return _fTargetX <= _fPointX && _fPointX <= _fTargetX + _fWidth && _fTargetY <= _fPointY &&
           _fPointY <= _fTargetY + _fHeight;
}

bool EPhotoCompPart::Evaluate() {
    if (PointOnTarget()) {
        Deselect();
        FlyHome();
        return true;
    }
    if (!_bSelected) {
        Select(true);
        EPoint c = TargetCentre();
        // Pinning at the target's centre makes the drawn line show where the piece belongs.
        _fPointX = c.x, _fPointY = c.y;
    }
    MarkWrong();
    return false;
}

void EPhotoCompPart::drawMarker(const EPoint& c) {
    KGraphic* p = _lpPointPicture;
    p->drawRegionBlendedRotated(0, 0, p->getWidth(), p->getHeight(), int16_t(int(c.x - p->getWidth() / 2)),
                                int16_t(int(c.y - p->getHeight() / 2)), 0, _fPointZoom, _fSelection, false, false, 0,
                                0);
}

void EPhotoCompPart::Draw() {
    // Whenever drawPiece reports true for an unselected piece, the pin is cleared to -1, which
    // hides the line and markers.
    if (drawPiece() && !_bSelected) _fPointX = _fPointY = -1;
    if (_bWrong)
        _lpGraphic->drawRegionBlendedRotated(0, 0, _fWidth, _fHeight, int16_t(int(_fTargetX)), int16_t(int(_fTargetY)),
                                             0, 1, 0.5f, false, false, 0, 0);
    // Line and markers need a visible selection and a placed pin.
    if (_fSelection <= 0 || _fPointX < 0 || _fPointY < 0) return;
    EPoint c = GetCenter();
    drawMarker(c);
    // The line's alpha follows the selection, so it fades with the frame.
    _lpGraphic->drawLine(c.x, c.y, _fPointX, _fPointY, 1, 0, 0, _fSelection);
    drawMarker(EPoint(_fPointX, _fPointY));
}
