#pragma once
// The translation of window messages into KEvent records, shared by the back-ends' window
// procedures: the event a message gives, its delivery to the game's callback (with touch
// emulation and the press that goes before a double click) and what the window does with the
// message afterwards. Nothing here touches a device.
#include <cstdint>

#include "engine/render/KEvent.h"
#include "platform/window/MessagePump.h"

class KWindow;

namespace windowevents {

// The part of a game window the translation reads and changes, referred to (not copied): the
// game's callback may change the window while a message is handled.
struct WindowEventState {
    KWindow& window;  // asked for its handle and its focus
    const platform::window::Handle& hWnd;
    const bool& bFullScreen;
    const bool& bTouchEmulation;
    const KMessageHook& lpMessageHook;
    const KEventHandler& lpEventCallback;
    bool& bSkipInactiveWait;  // set when the window is deactivated in a window
    bool& bCursorOverFrame;   // whether the pointer is over the frame (not the client area)
    bool& bQuit;
};

// The whole handling of one message, as a window procedure returns it.
intptr_t handleMessage(const WindowEventState& state, platform::window::Handle hWnd, uint32_t nMessage,
                       uintptr_t wParam, intptr_t lParam);

}  // namespace windowevents
