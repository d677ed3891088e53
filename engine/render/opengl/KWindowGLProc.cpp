// KWindowGL: the window procedure; KWindowEvents turns the messages into KEvent records.
#include "engine/render/KWindowEvents.h"
#include "engine/render/opengl/KWindowGL.h"
#include "platform/window/MessagePump.h"

namespace pw = platform::window;

// Static entry point: it finds the KWindowGL kept in the window's user data and forwards the
// message to it; while the window has no user data, the default procedure handles the message.
intptr_t KWindowGL::windowProc(pw::Handle hWnd, uint32_t nMessage, uintptr_t wParam, intptr_t lParam) {
    auto* lpWindow = static_cast<KWindowGL*>(pw::userData(hWnd));
    if (!lpWindow) return pw::defaultProcedure(hWnd, nMessage, wParam, lParam);
    return lpWindow->handleMessage(hWnd, nMessage, wParam, lParam);
}

// Hands the shared handler this window along with its handle, full-screen and touch flags, message
// hook, event callback, and the skip-next-wait, pointer-over-frame and quit flags that the flip
// and wait code read.
intptr_t KWindowGL::handleMessage(pw::Handle hWnd, uint32_t nMessage, uintptr_t wParam, intptr_t lParam) {
    const windowevents::WindowEventState state{*this,          _hWnd,           _bFullScreen, _bTouchEmulation,
                                               _lpMessageHook, _lpEventCallback, _bSkipNextWait,
                                               _bPointerOverFrame, _bQuit};
    return windowevents::handleMessage(state, hWnd, nMessage, wParam, lParam);
}
