#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/player/EImgExpendableBox.h"

class EDirectorHud;
class EDirectorNavigation;
class ETextBox;
class ETutoBoxArrow;

// The tutorial message box: a framed box with a text and a line telling how to close it,
// and optionally a pulsing arrow pointing at a spot. A box with an arrow (and a click
// radius) closes only on a press near that spot, which then reaches the scene as well; a
// box without one closes on any press, which it swallows. One box at most is shown
// (Shown()); the director gives the shown box its input pass before the scene's. Main
// thread only.
class ETutoBox : public EImgExpendableBox {
public:
    // The box's limits: 500 wide, kept above the HUD (bottom at most 606), centred at
    // (512, 303) without an arrow.
    static constexpr float kWidth = 500;
    static constexpr float kBottom = 606;
    static constexpr float kCenterX = 512, kCenterY = 303;

    // A target with a negative x or y means no arrow. fDistance is the click radius. The
    // director's roles (null: none) give the pointer and the hover texts the box clears.
    ETutoBox(const char* szText, float x, float y, float fAngle, float fDistance,
             EDirectorNavigation* lpNavigation = nullptr, EDirectorHud* lpHud = nullptr);
    ~ETutoBox() override;

    void Draw() override;

    // Shows the box (a 20 ms fade-in and the sound "dialogshow") unless another is shown.
    void Show();
    // Starts the 300 ms closing fade.
    void Close();
    // The box's input pass: acts on a fresh left press only.
    void Check();
    // Places the box beside its arrow, inside the play area and clear of what the arrow
    // points at, or centres it.
    void UpdatePosition();
    bool Covers(float cx, float cy, float r);
    void KeepInPlayArea();
    void SetTarget(float x, float y);
    // The director's roles from now on (a box made before its owner had them).
    void UseDirector(EDirectorNavigation* lpNavigation, EDirectorHud* lpHud) {
        _lpNavigation = lpNavigation;
        _lpHud = lpHud;
    }

    // The box shown now, or null.
    static ETutoBox* Shown() { return _lpShown; }
    // Whether the closing fade has started.
    bool IsClosing() const { return _bClosing; }
    // Stops being the shown box (it is still drawn): the director's input pass leaves it.
    void LeaveInputPass();

    float _fFadeTime = 20;
    KEasedValue _fade;
    float _fClickRadius = 0;
    bool _bHovered = false;
    ETextBox* _lpMessage = nullptr;   // a child: freed by the box
    ETextBox* _lpHintLine = nullptr;  // a child: freed by the box
    std::unique_ptr<ETutoBoxArrow> _lpArrow;

private:
    void ClearHover();

    EDirectorNavigation* _lpNavigation = nullptr;
    EDirectorHud* _lpHud = nullptr;
    static ETutoBox* _lpShown;
    bool _bClosing = false;
};
