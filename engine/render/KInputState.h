#pragma once
#include <cstdint>

#include "engine/render/KEvent.h"

class KWindow;

// Engine key codes: the index of each key in the engine's key table.
enum KKeyCode : int32_t {
    K_VK_LEFT = 0,
    K_VK_UP = 1,
    K_VK_DOWN = 2,
    K_VK_RIGHT = 3,
    K_VK_SPACE = 4,
    K_VK_L_SHIFT = 5,
    K_VK_R_SHIFT = 6,
    K_VK_RETURN = 7,
    K_VK_L_CONTROL = 8,
    K_VK_R_CONTROL = 9,
    K_VK_F1 = 10,  // to K_VK_F1 + 11 for F12
    K_VK_BACK = 22,
    K_VK_TAB = 23,
    K_VK_ESCAPE = 24,
    K_VK_A = 25,   // letters to K_VK_A + 25 for Z
    K_VK_0 = 51,   // digits to K_VK_0 + 9
    K_VK_NUM0 = 61,  // numeric pad digits to K_VK_NUM0 + 9
    K_VK_MULTIPLY = 71,
    K_VK_ADD = 72,
    K_VK_SUBTRACT = 73,
    K_VK_DECIMAL = 74,
    K_VK_DIVIDE = 75,
    K_VK_CLEAR = 76,
    K_VK_ALT = 77,
    K_VK_L_WIN = 78,
    K_VK_R_WIN = 79,
    K_VK_NUMLOCK = 80,
    K_VK_SCROLL = 81,
    K_VK_SEMICOLON = 82,
    K_VK_EQUALS = 83,
    K_VK_COMMA = 84,
    K_VK_MINUS = 85,
    K_VK_PERIOD = 86,
    K_VK_SLASH = 87,
    K_VK_BACKQUOTE = 88,
    K_VK_OPEN_BRACKET = 89,
    K_VK_BACKSLASH = 90,
    K_VK_CLOSE_BRACKET = 91,
    K_VK_QUOTE = 92,
    K_VK_END = 93,
    K_VK_HOME = 94,
    K_VK_DEL = 95,
    K_VK_INSERT = 96,
    K_VK_SNAPSHOT = 97,
    K_VK_PRIOR = 98,
    K_VK_NEXT = 99,
    K_VK_ERROR = 100,  // no key
};

// The engine's polled view of the keyboard, the mouse and the cursor of the one game window,
// the built-in cursor picture, and the touch emulation that makes the mouse act as a touch
// screen. Main thread only; the window procedure runs on it too.
class KInputState {
public:
    // "Down" answer of the key and button queries (1 for the emulated touch).
    static constexpr int32_t kDown = 0x8001;

    // Binds the window (at its creation) and loads the built-in cursor picture through the
    // current back-end; the mouse transform goes back to offset 0 and scale 1.
    static void attachWindow(KWindow* lpWindow);
    static void detachWindow();

    static int32_t isKeyDown(int32_t nKeyCode);
    // The engine key code of a virtual-key code; K_VK_ERROR for keys without one.
    static int32_t keyFromVirtualKey(int32_t nVirtualKey);

    // The pointer in game coordinates: (client position - offset) x scale, truncated; the
    // touch position in touch emulation; 0 without a window.
    static int32_t mouseX();
    static int32_t mouseY();
    // Always from the real pointer, measured from the pixel's centre.
    static int32_t rawMouseX();
    static int32_t rawMouseY();
    // A point of the window's client area (a mouse message's) as rawMouseX and rawMouseY
    // give the pointer's.
    static void clientToRaw(int32_t nClientX, int32_t nClientY, int32_t& x, int32_t& y);
    // A point of the window's client area (a mouse message's) in game coordinates, as mouseX
    // and mouseY give the pointer's.
    static void clientToGame(int32_t nClientX, int32_t nClientY, int32_t& x, int32_t& y);
    static int32_t isLeftButtonDown();
    static int32_t isRightButtonDown();
    static int32_t isMiddleButtonDown();

    static void setWheelDelta(int16_t nDelta);
    // The wheel movement received since the last call (taken once).
    static int16_t takeWheelDelta();

    // Hide and show do not nest: each repeats the system call until the cursor's display
    // counter crosses zero.
    static void showCursor();
    static void hideCursor();
    static bool isCursorHidden();
    // Shows or hides the system cursor as hideCursor and showCursor do, without changing the
    // hidden flag (the window's own handling of focus and of the window frame).
    static void setSystemCursorVisible(bool bVisible);
    // Moves the system cursor to a game position.
    static void warpMouse(int32_t x, int32_t y);
    // Window client pixels to game units; true when any of the three values changed.
    static bool setMouseTransform(int32_t nOffsetX, int32_t nOffsetY, float fScale);
    // Draws the built-in cursor with the arrow's tip on the pointer.
    static void drawCursor();

    static void setTouchEmulation(bool bOn);
    // nTouchState: 0 began (button down), 1 moved, 2 ended (button up).
    static void setTouchPosition(int32_t x, int32_t y, int32_t nTouchState);

    // Touch emulation (KInputStateTouch.cpp). The window procedure passes every event
    // through filterTouchPress before it is dispatched and through filterTouchTap after the
    // callback accepted it; the flip calls updateDelayedRelease once per frame.
    static void filterTouchPress(KEvent* lpEvent, KEventHandler lpCallback);
    static void filterTouchTap(KEvent* lpEvent, KEventHandler lpCallback);
    static void updateDelayedRelease(int32_t nElapsedMs, KEventHandler lpCallback);
};
