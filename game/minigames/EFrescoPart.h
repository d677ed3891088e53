#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/minigames/EMiniJeuPart.h"

class KGraphic;

// A piece cut out of a fresco: it owns its picture, is clicked but never dragged, carries a
// tint, a selection opacity that fades and a turn that brings it upright when it flies to
// its place (the part's target).
class EFrescoPart : public EMiniJeuPart {
public:
    explicit EFrescoPart(std::unique_ptr<KGraphic> lpPicture);
    ~EFrescoPart() override;

    void SetTint(float r, float g, float b, float a);
    // Turns from the base angle to 720 (upright) over 1000 ms while flying to the target.
    void FlyHome();
    void MarkWrong() { SetTint(1, 0.5f, 0.5f, 1), _bWrong = true; }
    bool IsMoving() const { return _bMoving || _lpSpinCounter != nullptr; }

    std::unique_ptr<KGraphic> _lpOwnedPicture;
    float _fTint[4] = {1, 1, 1, 1};
    bool _bSelected = false;
    bool _bWrong = false;
    std::unique_ptr<KEasedValue> _lpSelectionCounter;
    float _fSelection = 0;
    std::unique_ptr<KEasedValue> _lpSpinCounter;

protected:
    void fadeSelection(float fTarget, double fDuration);
    // Draws the turned piece with its tint and moves the counters on by the frame time;
    // true when the selection fade ended in this frame.
    bool drawPiece();
};
