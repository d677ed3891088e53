/*
 * Holds one board piece: its picture, position, opacity, zoom and rotation state, with eased
 * counters that Draw advances each frame to move, fade and turn it. Check turns pointer input into
 * drag toggles and single rotation steps, and FollowMouse keeps a dragged piece centred on the
 * pointer. Turns of several steps are queued in _nPendingSteps, and Draw starts them one step at a
 * time once the running step ends. Copies take the settings but get fresh counters, with every
 * animation and drag flag cleared.
 */
#include "game/minigames/EMiniJeuPart.h"

#include <cfloat>
#include <string>

#include "game/scene/SceneObject.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"

EMiniJeuPart::EMiniJeuPart(KGraphic* lpGraphic, int nStates, int nStartState, float fBaseAngle, float fStepAngle,
                           float fAlpha, float fWidth, float fHeight) {
    init(lpGraphic, nStates, nStartState, fBaseAngle, fStepAngle, fAlpha, fWidth, fHeight);
}

// A named part always starts in state 0 and is marked named; a missing picture is logged and then
// reaches init's null assertion.
EMiniJeuPart::EMiniJeuPart(const char* szPictureName, int nStates, float fBaseAngle, float fStepAngle, float fAlpha,
                           float fWidth, float fHeight) {
    K_ASSERT(szPictureName && *szPictureName);
    KGraphic* lpGraphic = EImageBank::getImage(szPictureName, "png", false, false, false, "pictures/");
    if (!lpGraphic) KPlatform::writeLog("EMiniJeuPart: missing picture %s", szPictureName);
    init(lpGraphic, nStates, 0, fBaseAngle, fStepAngle, fAlpha, fWidth, fHeight);
    _bNamed = true;
}

EMiniJeuPart::EMiniJeuPart(const EMiniJeuPart& other) {
    copySettings(other);
    freshCounters();
}

EMiniJeuPart::~EMiniJeuPart() = default;

void EMiniJeuPart::init(KGraphic* lpGraphic, int nStates, int nStartState, float fBaseAngle, float fStepAngle,
                        float fAlpha, float fWidth, float fHeight) {
    K_ASSERT(lpGraphic != nullptr);
    K_ASSERT(nStates >= 1);
    _lpGraphic = lpGraphic;
    // A width or height of zero or less makes the part take the picture's own size.
    if (fWidth <= 0 || fHeight <= 0) fWidth = lpGraphic->getWidth(), fHeight = lpGraphic->getHeight();
    K_ASSERT(fWidth > 0 && fHeight > 0);
    _fWidth = fWidth, _fHeight = fHeight;
    _nStateCount = nStates;
    // The start state wraps, so a start of -1 with 4 states gives state 3.
    _nState = (nStartState + nStates) % nStates;
    _fBaseAngle = fBaseAngle;
    // A step angle of zero becomes 360/N, which is 90 for 4 states.
    _fStepAngle = fStepAngle != 0 ? fStepAngle : 360.0f / nStates;
    _fAlpha = _fFullAlpha = fAlpha;
    freshCounters();
}

void EMiniJeuPart::freshCounters() {
    _lpMoveX = std::make_unique<KEasedValue>();
    _lpMoveY = std::make_unique<KEasedValue>();
    _lpFade = std::make_unique<KEasedValue>();
    _lpRotation = std::make_unique<KEasedValue>();
}

// Settings are copied but live animation is not: the drag, move, fade, rotation and named flags
// are cleared, and the pending elapsed time and angle offset are reset, so a copy starts at rest.
void EMiniJeuPart::copySettings(const EMiniJeuPart& o) {
    _bHidden = o._bHidden;
    _fRotationDuration = o._fRotationDuration;
    _bDraggable = o._bDraggable;
    _bRotatable = o._bRotatable;
    _lpGraphic = o._lpGraphic;
    _fX = o._fX, _fY = o._fY;
    _fWidth = o._fWidth, _fHeight = o._fHeight;
    _fOriginX = o._fOriginX, _fOriginY = o._fOriginY;
    _nStateCount = o._nStateCount;
    _nState = o._nState;
    _nPendingSteps = o._nPendingSteps;
    _fBaseAngle = o._fBaseAngle, _fStepAngle = o._fStepAngle;
    _fAlpha = o._fAlpha, _fFullAlpha = o._fFullAlpha;
    _fScale = o._fScale;
    _bDragging = _bMoving = _bFading = _bRotating = _bNamed = false;
    _fPendingElapsed = -1;
    _fAngleOffset = 0;
}

void EMiniJeuPart::Assign(EMiniJeuPart other) {
    copySettings(other);
    freshCounters();
}

bool EMiniJeuPart::Equals(const EMiniJeuPart* o) const {
    // States compare after normalising, so with 4 states a raw state of -1 equals 3.
    return o && _lpGraphic == o->_lpGraphic && NormalState() == o->NormalState();
}

void EMiniJeuPart::FollowMouse() {
    if (!_bDragging) return;
    _fX = EPointer::getX() - _fWidth * 0.5f;
    _fY = EPointer::getY() - _fHeight * 0.5f;
}

void EMiniJeuPart::Check() {
    // Acts only when the pointer is over the part and a button changed this frame. A press of
    // button 1 does one animated left step unless a step is already turning, and the press is
    // consumed either way. A left click drops a dragged part, or else starts a drag that records
    // the origin.
    if (!IsMouseOver() || !EPointer::hasButtonChanged()) return;
    if (_bRotatable && EPointer::isPressed(1)) {
        if (!_bRotating) StepLeft(true);
        EPointer::ConsumeButton(1);
    }
    if (EPointer::isLeftClicked()) {
        if (_bDragging)
            Drop();
        else
            StartDrag(true);
        EPointer::ConsumeLeftClick();
    }
}

void EMiniJeuPart::Draw() {
    double dt;
    // A non-negative _fPendingElapsed is used as this frame's elapsed time and then set to 0;
    // otherwise the scene's frame time is used.
    if (_fPendingElapsed >= 0) {
        dt = _fPendingElapsed;
        _fPendingElapsed = 0;
    } else {
        dt = SceneFrameTime();
    }
    _fAngleOffset = 0;
    if (_bRotating) {
        _lpRotation->move(dt);
        _fAngleOffset = _lpRotation->getValue();
        if (_lpRotation->isCompleted()) _bRotating = false;
    }
    if (_bFading) {
        _lpFade->move(dt);
        _fAlpha = _lpFade->getValue();
        if (_lpFade->isCompleted()) _bFading = false;
    }
    if (_bMoving) {
        _lpMoveX->move(dt);
        _lpMoveY->move(dt);
        _fX = _lpMoveX->getValue();
        _fY = _lpMoveY->getValue();
        // The move ends on the x counter alone, because MoveTo starts both counters with the same
        // duration.
        if (_lpMoveX->isCompleted()) _bMoving = false;
    }
    EPoint o;
    GetDrawOffset(o);
    if (!_bHidden)
        _lpGraphic->drawRegionBlendedRotatedFloat(0, 0, _fWidth, _fHeight, _fX + o.x, _fY + o.y, DrawnAngle(), _fScale,
                                                  _fAlpha, false, false, 0, 0);
    _fAngleOffset = _bRotating ? _fAngleOffset : 0;
    // After drawing, a queued turn starts its next step: a positive count turns left, a negative
    // one turns right.
    if (_nPendingSteps != 0 && !_bRotating) {
        if (_nPendingSteps > 0)
            RotateLeft(_nPendingSteps);
        else
            RotateRight(-_nPendingSteps);
    }
}

// The state drops by one and the rotation offset eases from one step angle down to 0, so the
// picture turns from the old angle to the new. The remainder keeps its sign, so from state 0 of 4
// the state becomes -1; NormalState maps that to 3, and DrawnAngle gives the same picture as state
// 3.
void EMiniJeuPart::StepLeft(bool bAnimate) {
    if (_nStateCount == 0) return;
    float fOld = _nState * _fStepAngle + _fBaseAngle;
    _nState--;
    float fNew = _nState * _fStepAngle + _fBaseAngle;
    if (bAnimate && !_bRotating) {
        _lpRotation->start(fOld - fNew, 0, 0, _fRotationDuration, 0);
        _bRotating = true;
    }
    _nState %= _nStateCount;
}

void EMiniJeuPart::StepRight(bool bAnimate) {
    if (_nStateCount == 0) return;
    float fOld = _nState * _fStepAngle + _fBaseAngle;
    _nState = (_nState + 1) % _nStateCount;
    float fNew = _nState * _fStepAngle + _fBaseAngle;
    if (bAnimate && !_bRotating) {
        // When the state wraps, for example with 4 states of 90 degrees from state 3 to 0 with
        // base 0, fOld is 270 and fNew is 0. The offset then eases from 270 to 360, so the drawn
        // angle moves through one quarter turn rather than spinning back 270 degrees. Otherwise
        // the offset eases from minus one step to 0.
        if (fNew > fOld)
            _lpRotation->start(fOld - fNew, 0, 0, _fRotationDuration, 0);
        else
            _lpRotation->start(fOld - fNew, fOld - fNew + _fStepAngle, 0, _fRotationDuration, 0);
        _bRotating = true;
    }
}

// Starts one step and queues n-1 more in _nPendingSteps, which Draw takes up as each step ends:
// RotateLeft(3) queues 2, then 1, then 0. The call is ignored while a step is turning.
void EMiniJeuPart::RotateLeft(int n) {
    K_ASSERT(n >= 0);
    if (_bRotating) return;
    _nPendingSteps = n - 1;
    StepLeft(true);
}

// The remaining steps are queued as a negative count: RotateRight(3) stores -2, and Draw then
// calls RotateRight(2) and RotateRight(1).
void EMiniJeuPart::RotateRight(int n) {
    K_ASSERT(n >= 0);
    if (_bRotating) return;
    _nPendingSteps = 1 - n;
    StepRight(true);
}

void EMiniJeuPart::RotateTo(int nTarget) {
    // The direction comes from comparing raw states, with no shortcut across the wrap: from state
    // 3 to 0 of 4 states, the part turns three steps left.
    K_ASSERT(nTarget < _nStateCount);
    if (_nState < nTarget)
        RotateRight(nTarget - _nState);
    else if (_nState > nTarget)
        RotateLeft(_nState - nTarget);
}

void EMiniJeuPart::Drop() {
    _bDragging = false;
    // A part dropped at a negative x or y goes back to its origin.
    if (_fX < 0 || _fY < 0) RestoreOrigin();
}

void EMiniJeuPart::StartDrag(bool bSetOrigin) {
    // Parts that are not draggable ignore the call; otherwise any running move is ended before the
    // drag begins.
    if (!_bDraggable) return;
    _bDragging = true;
    StopMove();
    if (bSetOrigin) _fOriginX = _fX, _fOriginY = _fY;
}

void EMiniJeuPart::ToggleDraggable() {
    if (_bDraggable && _bDragging) Drop();
    _bDraggable = !_bDraggable;
}

void EMiniJeuPart::MoveTo(float x, float y, float fDuration, int nCurve) {
    // Ignored while a move runs. Otherwise fresh counters ease from the current position to x,y,
    // and the target is recorded.
    if (_bMoving) return;
    _lpMoveX = std::make_unique<KEasedValue>();
    _lpMoveY = std::make_unique<KEasedValue>();
    _lpMoveX->start(_fX, x, 0, fDuration, nCurve);
    _lpMoveY->start(_fY, y, 0, fDuration, nCurve);
    _bMoving = true;
    _fTargetX = x, _fTargetY = y;
}

void EMiniJeuPart::StopMove() {
    // Runs both counters to their end and clears the flag; _fX and _fY keep their last drawn
    // values.
    if (!_bMoving) return;
    _lpMoveX->move(DBL_MAX);
    _lpMoveY->move(DBL_MAX);
    _bMoving = false;
}

bool EMiniJeuPart::IsInside(float px, float py) const {
    // A fully transparent part is never hit. The hit box is the scaled size centred on the
    // unscaled box: width 100 at scale 0.5 spans _fX+25 to _fX+75, with the right and bottom edges
    // excluded.
    if (_fAlpha == 0) return false;
    float sw = _fWidth * _fScale, sh = _fHeight * _fScale;
    float left = _fX + (_fWidth - sw) * 0.5f, top = _fY + (_fHeight - sh) * 0.5f;
    return left <= px && px < left + sw && top <= py && py < top + sh;
}

bool EMiniJeuPart::IsMouseOver() const { return IsInside(EPointer::getX(), EPointer::getY()); }

void EMiniJeuPart::Show() {
    // Show and Hide cancel any fade by replacing its counter, then set the alpha at once.
    _lpFade = std::make_unique<KEasedValue>();
    _bFading = false;
    _fAlpha = _fFullAlpha;
}

void EMiniJeuPart::Hide() {
    _lpFade = std::make_unique<KEasedValue>();
    _bFading = false;
    _fAlpha = 0;
}

bool EMiniJeuPart::FadeIn(double fDuration, bool bInterrupt) {
    // A running fade is kept, and false returned, unless bInterrupt is set; an interrupted fade is
    // frozen at its current alpha and the new fade starts from there.
    if (_bFading) {
        if (!bInterrupt) return false;
        StopFade();
    }
    _lpFade->start(_fAlpha, _fFullAlpha, 0, fDuration, 0);
    _bFading = true;
    return true;
}

// Freezes alpha at the counter's current value and restarts the counter as a zero-length constant
// at that value.
void EMiniJeuPart::StopFade() {
    if (!_bFading) return;
    _bFading = false;
    _fAlpha = _lpFade->getValue();
    _lpFade->start(_fAlpha, _fAlpha, 0, 0, 0);
    _lpFade->move(0);
}

EPoint EMiniJeuPart::GetCenter() const {
    // A dragged part's centre is the pointer, since FollowMouse centres it there.
    if (_bDragging) return EPoint(EPointer::getX(), EPointer::getY());
    return EPoint(_fX + _fWidth * 0.5f, _fY + _fHeight * 0.5f);
}
