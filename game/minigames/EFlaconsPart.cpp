/*
 * A sliding bottle that draws itself (the base picture is marked hidden): shadow, bottle, then an
 * arrow while it is held. Check selects the bottle on a click over it, and on release turns the
 * pointer's offset into _nDirection for the puzzle to act on. While the bottle is held, Draw
 * recomputes the direction each frame so the arrow follows the pointer. ResetToStart puts it back
 * at its saved start and fades it in.
 */
#include "game/minigames/EFlaconsPart.h"

#include <cmath>

#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EGeometry.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/assets/EPointer.h"

EFlaconsPart::EFlaconsPart(KGraphic* lpBottle, KGraphic* lpShadow, KGraphic* lpArrow)
    : EMiniJeuPart(lpBottle, 1, 0, 0, 0, 1, 0, 0), _lpArrow(lpArrow), _lpShadow(lpShadow) {
    K_ASSERT(lpShadow != nullptr);
    _bHidden = true;  // drawn by this class, shadow first
    _fShadowWidth = lpShadow->getWidth(), _fShadowHeight = lpShadow->getHeight();
    // The shadow is centred on the bottle; for example, a 60-pixel bottle with an 80-pixel shadow
    // gives an offset of -10.
    _fShadowOffsetX = (_fWidth - _fShadowWidth) / 2;
    _fShadowOffsetY = (_fHeight - _fShadowHeight) / 2;
}

EFlaconsPart::~EFlaconsPart() = default;

int EFlaconsPart::ComputeDirection() const {
    if (!_bSelected) return -1;
    EPoint c = Centre();
    float px = EPointer::getX(), py = EPointer::getY();
    // A pointer within half a bottle width of the centre gives no direction.
    if (EGeometry::Distance(c.x, c.y, px, py) < _fWidth / 2) return -1;
    float dx = px - c.x, dy = py - c.y;
    // The larger axis wins, and a tie counts as horizontal; y grows downward, so a positive dy
    // means down. For example dx -30 and dy 20 give 0, left.
    if (std::fabs(dx) >= std::fabs(dy)) return dx >= 0 ? 2 : 0;
    return dy >= 0 ? 1 : 3;
}

void EFlaconsPart::Check() {
    if (!_bSelected) {
        // A direction not yet cleared blocks any new selection; ResetToStart sets it back to -1.
        if (_nDirection != -1) return;
        if (EPointer::isLeftClicked() && IsMouseOver()) {
            EPointer::ConsumeLeftClick();
            _bSelected = true;
            EMiniJeuBase::PlaySound("mg_select_deselect");
        }
        return;
    }
    // The release can happen anywhere; a release too close to the centre stores -1.
    if (EPointer::isReleased(0)) {
        EPointer::ConsumeLeftClick();
        _nDirection = ComputeDirection();
        _bSelected = false;
        EMiniJeuBase::PlaySound("mg_select_deselect");
    }
}

void EFlaconsPart::Draw() {
    // The base Draw runs first; the shadow and then the bottle are drawn here, so the shadow lies
    // beneath.
    EMiniJeuPart::Draw();
    _lpShadow->drawRegionBlendedRotatedFloat(0, 0, _fShadowWidth, _fShadowHeight, _fX + _fShadowOffsetX,
                                             _fY + _fShadowOffsetY, 0, _fScale, _fAlpha, false, false, 0, 0);
    _lpGraphic->drawRegionBlendedRotatedFloat(0, 0, _fWidth, _fHeight, _fX, _fY, 0, _fScale, _fAlpha, false, false, 0,
                                              0);
    if (_bSelected) {
        _nDirection = ComputeDirection();
        DrawArrow();
    }
}

void EFlaconsPart::DrawArrow() {
    if (!_bSelected || _nDirection < 0 || _nDirection > 3) return;
    // Indexed by direction: left 180, down 270, right 0, up 90.
    static const float kAngles[4] = {180, 270, 0, 90};
    // The arrow is drawn with the bottle's width and height at the bottle's corner.
    _lpArrow->drawRegionBlendedRotated(0, 0, _fWidth, _fHeight, int16_t(int(_fX)), int16_t(int(_fY)),
                                       kAngles[_nDirection], 1, 1, false, false, 0, 0);
}

void EFlaconsPart::ResetToStart() {
    _bSelected = false;
    _nDirection = -1;
    StopMove();
    // The bottle is hidden and moved, then faded in, unless a fade is already running.
    Hide();
    _fX = _fStartX, _fY = _fStartY;
    if (!_bFading) FadeIn(200, false);
}
