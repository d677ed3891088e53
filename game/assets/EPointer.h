#pragma once
#include <cstdint>

// The one snapshot of the mouse that all game code reads: the pointer position in game
// coordinates and the left, right and middle button states of this input pass and of the
// previous one. Nobody receives mouse events; a press is a button that is down now and was
// up in the previous states. A handler that acts on a press consumes it (ConsumeClick), so
// that no later handler of the same pass sees it.
//
// One instance, made by this source's static initialiser, holds the position; the rest is
// static. Main thread only.
class EPointer {
public:
    // Fails (fatal assertion) when a second instance is made.
    EPointer();
    EPointer(const EPointer&) = delete;
    EPointer& operator=(const EPointer&) = delete;

    // True once the one instance exists (before that there is no position to read).
    static bool Exists() { return _lpInstance != nullptr; }

    // Reads the buttons and the position (signed 16-bit mouse values, less the offset).
    static void Update();
    // The input pass's reading: Update, then the oldest press reported since an earlier pass
    // is this pass's press (down now, up before, at the point it was made) even when its button
    // is up again by now or was down in the last pass. The report is taken; the others wait for
    // the next passes, one a pass, so that two quick clicks in one long frame both act.
    static void UpdateInput();
    // The window reported a press of that button (0 left, 1 right, 2 middle) at that point
    // (game coordinates). Beyond kMaxPresses waiting, a press is dropped.
    static void NotePress(int nButton, int x, int y);
    static constexpr int kMaxPresses = 8;
    // Drops the presses reported since the last input pass (a frame without one).
    static void ForgetPresses();
    // Removes the offset in force from the position, then applies the new one.
    static void SetOffset(float x, float y);

    // Buttons: 0 left, 1 right, 2 middle.
    // Down in this pass / in the previous one (as far as no handler consumed it).
    static bool isDown(int nButton) { return _bButton[nButton] != 0; }
    static bool wasDown(int nButton) { return _bOldButton[nButton] != 0; }
    // Went down / up in this pass.
    static bool isPressed(int nButton) { return isDown(nButton) && !wasDown(nButton); }
    static bool isReleased(int nButton) { return !isDown(nButton) && wasDown(nButton); }
    // The left button went down in this pass.
    static bool isLeftClicked() { return isPressed(0); }
    // Any of the three buttons went down or up in this pass.
    static bool hasButtonChanged();
    // The current states become the previous ones: no press or release is seen again.
    static void ConsumeClick();
    // The same for one button only: the others' presses stay for later handlers.
    static void ConsumeButton(int nButton) { _bOldButton[nButton] = _bButton[nButton]; }
    static void ConsumeLeftClick() { ConsumeButton(0); }
    // Sets a button's states of this pass and of the previous one, as an input pass would
    // have read them (the input passes of tests, the start of a run).
    static void SetButton(int nButton, bool bDown, bool bWasDown);
    // Every button up, now and before.
    static void ReleaseAll();

    // The position through the instance.
    static float getX() { return _lpInstance->_fX; }
    static float getY() { return _lpInstance->_fY; }
    static void setPosition(float x, float y) { _lpInstance->_fX = x, _lpInstance->_fY = y; }

private:
    // Mouse position less the offset.
    float _fX = 0, _fY = 0;

    static EPointer* _lpInstance;
    // Left, right, middle: 1 when down, 0 when up (the low byte of KInputState's answers).
    static uint8_t _bButton[3];
    static uint8_t _bOldButton[3];
    // The presses the window reported that no input pass has taken yet, oldest first. A click
    // shorter than a frame is down and up again before the pass reads the buttons; this
    // keeps it, and where it was made.
    struct Press {
        int nButton;
        float x, y;
    };
    static Press _presses[kMaxPresses];
    static int _nPresses;
    // The offset (x, y) subtracted from the mouse position.
    static float _fOffsetX[2];
};
