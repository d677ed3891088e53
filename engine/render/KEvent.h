#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Kinds of input event the window procedures produce. Values not listed are never produced.
enum KEventType : int32_t {
    K_EVENT_NONE = 0,  // nothing to dispatch
    K_EVENT_MOUSE_MOVE = 1,
    K_EVENT_MOUSE_UP = 2,
    K_EVENT_MOUSE_DOWN = 3,    // also sent just before every K_EVENT_DOUBLE_CLICK
    K_EVENT_CHAR = 5,          // a character below 256, just before its K_EVENT_WIDE_CHAR
    K_EVENT_KEY_DOWN = 6,
    K_EVENT_KEY_UP = 7,
    K_EVENT_DOUBLE_CLICK = 8,
    K_EVENT_WHEEL = 11,
    K_EVENT_CONTEXT_MENU = 12,
    K_EVENT_ACTIVATED = 13,
    K_EVENT_DEACTIVATED = 14,
    K_EVENT_WIDE_CHAR = 50,    // every typed character, code in nCharCode
    K_EVENT_TOUCH = 100,       // touch emulation
    K_EVENT_DOUBLE_TAP = 106,  // touch emulation: a second touch began within 500 ms
};

// The input event record every window procedure fills (92 bytes). It is zero-filled before
// each use: `KEvent event{}`.
struct KEvent {
    KEventType nType;     // K_EVENT_NONE: not dispatched
    int32_t nMouseX;      // pointer position in game coordinates
    int32_t nMouseY;
    int32_t nButton;      // 1 left, 2 right, 3 middle
    int16_t nWheelDelta;  // high word of the wheel message's wParam
    uint8_t cChar;        // key down: scan code; key up: low byte of the virtual key; char
    uint8_t nPad;         // keeps the record free of hidden padding; always zero
    uint32_t nVirtualKey;
    uint32_t nMessage;    // the window message that produced the event
    int32_t nKeyCode;     // engine key code; 100 (none) unless a key event sets it
    uint32_t nLParam;
    uint32_t nCharCode;   // code of K_EVENT_WIDE_CHAR
    int32_t nTouchState;  // 0 began, 1 moved, 2 ended
    int32_t nTouchParam1;
    int32_t nTouchParam2;
    int32_t nTouchParam3;
    int32_t nTouchX;
    int32_t nTouchY;
    int32_t nPrevTouchX;  // -1 when the touch began
    int32_t nPrevTouchY;
    uint32_t nReserved[5];
};

static_assert(sizeof(KEvent) == 92);
static_assert(std::is_standard_layout_v<KEvent> && std::is_trivially_copyable_v<KEvent>);
static_assert(offsetof(KEvent, nWheelDelta) == 16 && offsetof(KEvent, cChar) == 18);
static_assert(offsetof(KEvent, nVirtualKey) == 20 && offsetof(KEvent, nKeyCode) == 28);
static_assert(offsetof(KEvent, nTouchState) == 40 && offsetof(KEvent, nPrevTouchY) == 68);
static_assert(offsetof(KEvent, nReserved) == 72);

// Opaque handle of the platform window, and the two parameters of a window message.
using KWindowHandle = void*;
using KWParam = uintptr_t;
using KLParam = intptr_t;

// Receives every event. Returning false means the event was consumed: the window procedure
// then answers the message itself without the system's default processing.
using KEventHandler = bool (*)(KEvent* lpEvent);

// Called first for every window message. Returning false means no engine event is built for
// that message (default processing and the window's own handling still run).
using KMessageHook = bool (*)(KWindowHandle hWnd, uint32_t nMessage, KWParam wParam, KLParam lParam);
