#include "engine/render/KWindowEvents.h"

#include "engine/render/KInputState.h"
#include "engine/render/KWindow.h"
#include "platform/window/Input.h"
#include "platform/window/Messages.h"

namespace pw = platform::window;

namespace windowevents {
namespace {

constexpr int32_t kNoKeyCode = 100;

struct ButtonMessage {
    uint32_t nMessage;
    KEventType nType;
    int32_t nButton;
};

constexpr ButtonMessage kButtonMessages[] = {
    {pw::kMsgLeftButtonDown, K_EVENT_MOUSE_DOWN, 1},     {pw::kMsgLeftButtonUp, K_EVENT_MOUSE_UP, 1},
    {pw::kMsgLeftButtonDoubleClick, K_EVENT_DOUBLE_CLICK, 1}, {pw::kMsgRightButtonDown, K_EVENT_MOUSE_DOWN, 2},
    {pw::kMsgRightButtonUp, K_EVENT_MOUSE_UP, 2},         {pw::kMsgRightButtonDoubleClick, K_EVENT_DOUBLE_CLICK, 2},
    {pw::kMsgMiddleButtonDown, K_EVENT_MOUSE_DOWN, 3},   {pw::kMsgMiddleButtonUp, K_EVENT_MOUSE_UP, 3},
    {pw::kMsgMiddleButtonDoubleClick, K_EVENT_DOUBLE_CLICK, 3},
};

// Losing the activation lets the cursor go and shows it again in a window; regaining it puts
// full screen back in front and hides a cursor the game keeps hidden.
void onActivate(const WindowEventState& state, KEvent& event, uintptr_t wParam) {
    if (pw::lowWord(wParam) == pw::kActivateInactive) {
        event.nType = K_EVENT_DEACTIVATED;
        pw::releaseCursorClip();
        if (!state.bFullScreen) {
            if (KInputState::isCursorHidden()) KInputState::setSystemCursorVisible(true);
            state.bSkipInactiveWait = true;
        }
        return;
    }
    event.nType = K_EVENT_ACTIVATED;
    if (state.bFullScreen) {
        pw::show(state.hWnd);
        pw::setFocus(state.hWnd);
    } else if (KInputState::isCursorHidden()) {
        KInputState::setSystemCursorVisible(false);
    }
}

void fillEvent(const WindowEventState& state, KEvent& event, uint32_t nMessage, uintptr_t wParam, intptr_t lParam) {
    for (const ButtonMessage& button : kButtonMessages) {
        if (button.nMessage == nMessage) {
            event.nType = button.nType;
            event.nButton = button.nButton;
            return;
        }
    }
    switch (nMessage) {
        case pw::kMsgMouseMove: event.nType = K_EVENT_MOUSE_MOVE; break;
        case pw::kMsgMouseWheel:
            event.nType = K_EVENT_WHEEL;
            event.nWheelDelta = static_cast<int16_t>(pw::wheelDelta(wParam));
            KInputState::setWheelDelta(event.nWheelDelta);
            break;
        case pw::kMsgActivate: onActivate(state, event, wParam); break;
        case pw::kMsgContextMenu: event.nType = K_EVENT_CONTEXT_MENU; break;
        case pw::kMsgKeyDown:
            event.nType = K_EVENT_KEY_DOWN;
            event.nVirtualKey = static_cast<uint32_t>(wParam);
            event.nKeyCode = KInputState::keyFromVirtualKey(static_cast<int>(wParam));
            event.cChar = static_cast<uint8_t>(pw::keyScanCode(lParam));
            break;
        case pw::kMsgKeyUp:
            event.nType = K_EVENT_KEY_UP;
            event.nVirtualKey = static_cast<uint32_t>(wParam);
            event.nKeyCode = KInputState::keyFromVirtualKey(static_cast<int>(wParam));
            event.cChar = static_cast<uint8_t>(wParam & 0xFF);
            break;
        case pw::kMsgChar:
            // An 8-bit character goes out first as such, without a pointer position.
            if (wParam < 256 && state.lpEventCallback) {
                KEvent narrow = event;
                narrow.nType = K_EVENT_CHAR;
                narrow.cChar = static_cast<uint8_t>(wParam);
                state.lpEventCallback(&narrow);
            }
            event.nType = K_EVENT_WIDE_CHAR;
            event.nCharCode = static_cast<uint32_t>(wParam);
            break;
        default: break;
    }
}

// A move or a button's message is at its own point: all the messages of a frame are read at
// once, and the pointer is where the last one left it by then (two quick clicks would both
// land there). The others are where the pointer is.
void setEventPoint(KEvent& event, uint32_t nMessage, intptr_t lParam) {
    int32_t x = KInputState::rawMouseX(), y = KInputState::rawMouseY();
    if (nMessage >= pw::kMsgMouseMove && nMessage <= pw::kMsgMiddleButtonDoubleClick)
        KInputState::clientToRaw(pw::pointX(lParam), pw::pointY(lParam), x, y);
    event.nMouseX = static_cast<int16_t>(x);
    event.nMouseY = static_cast<int16_t>(y);
}

// Gives false when the callback consumed the event.
bool sendEvent(const WindowEventState& state, KEvent& event) {
    if (state.bTouchEmulation) {
        KInputState::filterTouchPress(&event, state.lpEventCallback);
        if (event.nType == K_EVENT_TOUCH)
            KInputState::setTouchPosition(event.nTouchX, event.nTouchY, event.nTouchState);
    }
    if (event.nType == K_EVENT_DOUBLE_CLICK) {
        KEvent press = event;
        press.nType = K_EVENT_MOUSE_DOWN;
        state.lpEventCallback(&press);
    }
    if (event.nType == K_EVENT_NONE) return true;
    if (!state.lpEventCallback(&event)) return false;
    if (state.bTouchEmulation) KInputState::filterTouchTap(&event, state.lpEventCallback);
    return true;
}

// What the window does with every message, whether or not an event was sent.
intptr_t finishMessage(const WindowEventState& state, pw::Handle hWnd, uint32_t nMessage, uintptr_t wParam,
                       intptr_t lParam) {
    switch (nMessage) {
        case pw::kMsgSysCommand:
            if (wParam == pw::kSysCommandScreenSave || wParam == pw::kSysCommandMonitorPower) return 0;
            break;
        case pw::kMsgMouseMove:
            if (state.bCursorOverFrame && state.window.hasFocus()) {
                if (KInputState::isCursorHidden()) KInputState::setSystemCursorVisible(false);
                state.bCursorOverFrame = false;
            }
            break;
        case pw::kMsgNonClientMouseMove:
            if (!state.bCursorOverFrame) {
                if (KInputState::isCursorHidden()) KInputState::setSystemCursorVisible(true);
                state.bCursorOverFrame = true;
            }
            break;
        case pw::kMsgClose:
        case pw::kMsgDestroy:
            // Closing only asks the game to quit; the game ends its loop on the flag.
            state.bQuit = true;
            pw::postQuitMessage(0);
            return 1;
        default: break;
    }
    return pw::defaultProcedure(hWnd, nMessage, wParam, lParam);
}

}  // namespace

intptr_t handleMessage(const WindowEventState& state, pw::Handle hWnd, uint32_t nMessage, uintptr_t wParam,
                       intptr_t lParam) {
    if (!state.lpMessageHook || state.lpMessageHook(state.window.getWindowHandle(), nMessage, wParam, lParam)) {
        KEvent event{};
        event.nKeyCode = kNoKeyCode;
        fillEvent(state, event, nMessage, wParam, lParam);
        event.nMessage = nMessage;
        setEventPoint(event, nMessage, lParam);
        event.nLParam = static_cast<uint32_t>(lParam);
        if (state.lpEventCallback && !sendEvent(state, event)) return 0;
    }
    return finishMessage(state, hWnd, nMessage, wParam, lParam);
}

}  // namespace windowevents
