#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/minigames/EPoint.h"

class KGraphic;

// A piece of a mini-game board: a picture at a position with an opacity and a zoom, turned
// to one of N rotation states, draggable, animated by four eased counters (move in x and y,
// fade, rotation step). The picture belongs to the picture bank.
class EMiniJeuPart {
public:
    EMiniJeuPart(KGraphic* lpGraphic, int nStates, int nStartState, float fBaseAngle, float fStepAngle, float fAlpha,
                 float fWidth, float fHeight);
    // The picture "pictures/" + name + ".png" of the picture bank, start state 0.
    EMiniJeuPart(const char* szPictureName, int nStates, float fBaseAngle, float fStepAngle, float fAlpha,
                 float fWidth, float fHeight);
    EMiniJeuPart(const EMiniJeuPart& other);
    EMiniJeuPart& operator=(const EMiniJeuPart&) = delete;
    virtual ~EMiniJeuPart();

    virtual void Assign(EMiniJeuPart other);
    virtual bool IsSame(const EMiniJeuPart* lpOther) const { return Equals(lpOther); }
    virtual bool Equals(const EMiniJeuPart* lpOther) const;
    virtual bool DiffersFrom(EMiniJeuPart* const& lpOther) const { return !Equals(lpOther); }
    virtual bool IsDifferent(const EMiniJeuPart* lpOther) const { return !Equals(lpOther); }
    virtual bool IsNamed() const { return _bNamed; }
    virtual void FollowMouse();
    virtual void Check();
    virtual void Draw();
    virtual void GetDrawOffset(EPoint& offset) const { offset = EPoint(0, 0); }
    virtual void RotateLeft(int n);
    virtual void StepLeft(bool bAnimate);
    virtual void RotateRight(int n);
    virtual void StepRight(bool bAnimate);
    virtual void RotateTo(int nTarget);
    virtual void Drop();
    virtual void StartDrag(bool bSetOrigin);
    virtual void ToggleDraggable();
    virtual void ToggleRotatable() { _bRotatable = !_bRotatable; }
    virtual void RestoreOrigin() { _fX = _fOriginX, _fY = _fOriginY; }

    void MoveTo(float x, float y, float fDuration, int nCurve);
    void MoveTo(float fDuration, float x, float y) { MoveTo(x, y, fDuration, 0); }
    void StopMove();
    bool IsInside(float x, float y) const;
    bool IsMouseOver() const;
    void Show();
    void Hide();
    bool FadeIn(double fDuration, bool bInterrupt);
    void StopFade();
    EPoint GetCenter() const;
    // The state in 0..N-1.
    int NormalState() const { return (_nState + _nStateCount) % _nStateCount; }
    // The drawn angle, with the running step's offset.
    float DrawnAngle() const { return _nState * _fStepAngle + _fBaseAngle + _fAngleOffset; }

    bool _bHidden = false;
    double _fPendingElapsed = -1;
    float _fRotationDuration = 0;
    bool _bDraggable = true;
    bool _bRotatable = true;
    bool _bDragging = false;
    bool _bMoving = false;
    std::unique_ptr<KEasedValue> _lpMoveX, _lpMoveY, _lpFade;
    bool _bFading = false;
    std::unique_ptr<KEasedValue> _lpRotation;
    bool _bRotating = false;
    KGraphic* _lpGraphic = nullptr;
    bool _bNamed = false;
    float _fX = 0, _fY = 0;
    float _fWidth = 0, _fHeight = 0;
    float _fOriginX = -1, _fOriginY = -1;
    int _nStateCount = 1;
    int _nState = 0;
    int _nPendingSteps = 0;
    float _fBaseAngle = 0;
    float _fStepAngle = 0;
    float _fAlpha = 1;
    float _fFullAlpha = 1;
    float _fScale = 1;
    float _fTargetX = 0, _fTargetY = 0;

private:
    void init(KGraphic* lpGraphic, int nStates, int nStartState, float fBaseAngle, float fStepAngle, float fAlpha,
              float fWidth, float fHeight);
    void copySettings(const EMiniJeuPart& other);
    void freshCounters();
    float _fAngleOffset = 0;
};
