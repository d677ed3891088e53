#include "platform/window/SdlVideo.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <cstring>
#include <string>

#include "platform/system/Dialogs.h"
#include "platform/window/Display.h"
#include "platform/window/DisplayLoss.h"
#include "platform/window/MessageBoxes.h"
#include "platform/window/Messages.h"
#include "platform/window/QuitSignals.h"
#include "platform/window/WindowSystem.h"

namespace platform::window::sdl {
namespace {

std::atomic<bool> g_running{false};
std::atomic<uint32_t> g_wakeEvent{0};

InputDevices::Button buttonOf(uint8_t sdlButton, bool& known) {
    known = true;
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return InputDevices::kLeft;
        case SDL_BUTTON_RIGHT: return InputDevices::kRight;
        case SDL_BUTTON_MIDDLE: return InputDevices::kMiddle;
        default: known = false; return InputDevices::kLeft;
    }
}

// A window that moves or grows under a still pointer (the switch to full screen) gets no
// motion from X: SDL, and the game with it, would keep the pointer where it was in the old
// window until the mouse moves. On X the pointer's true place is asked for then.
void placePointerAfresh(Handle window, WindowRecord* record) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!record || !record->sdl || !driver || std::strcmp(driver, "x11") != 0) return;
    int x = 0, y = 0, left = 0, top = 0, width = 0, height = 0;
    SDL_GetGlobalMouseState(&x, &y);
    SDL_GetWindowPosition(record->sdl, &left, &top);
    SDL_GetWindowSize(record->sdl, &width, &height);
    x -= left, y -= top;
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    windowSystem().input.motion(window, {x, y});
}

void translateWindowEvent(Handle window, const SDL_WindowEvent& e) {
    InputDevices& input = windowSystem().input;
    WindowRecord* record = windowSystem().registry.find(window);
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: input.focus(window, true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: input.focus(window, false); break;
        case SDL_WINDOWEVENT_CLOSE: input.close(window); break;
        case SDL_WINDOWEVENT_LEAVE: input.leave(window); break;
        case SDL_WINDOWEVENT_MINIMIZED: record->minimized = true; break;
        case SDL_WINDOWEVENT_RESTORED: record->minimized = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            input.resized(window);
            placePointerAfresh(window, record);
            break;
        case SDL_WINDOWEVENT_MOVED: placePointerAfresh(window, record); break;
        default: break;
    }
}

uint32_t windowIdOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return e.key.windowID;
        case SDL_TEXTINPUT: return e.text.windowID;
        case SDL_MOUSEMOTION: return e.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return e.button.windowID;
        case SDL_MOUSEWHEEL: return e.wheel.windowID;
        case SDL_WINDOWEVENT: return e.window.windowID;
        default: return 0;
    }
}

// Another X client destroying the game's window (a window manager's kill, xdotool) leaves
// SDL drawing into nothing: it is taken as the window's close, as the close box would be.
// Where X put the pointer for the press or release being translated. SDL gives a button the
// pointer's place from the last motion it saw: a window that moved under a still pointer (the
// switch to full screen) would take the first click at the place the pointer had in the old
// window. The X event itself carries the place in the window; it comes just before SDL's.
struct ButtonPlace {
    bool known = false;
    Point pixel{};
};
ButtonPlace g_buttonPlace;

void translateSystemEvent(const SDL_SysWMmsg* msg) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!msg || msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& xevent = msg->msg.x11.event;
    if (xevent.type == ButtonPress || xevent.type == ButtonRelease) {
        g_buttonPlace = {true, {xevent.xbutton.x, xevent.xbutton.y}};
        return;
    }
    if (xevent.type != DestroyNotify) return;
    const ::Window destroyed = xevent.xdestroywindow.window;
    for (Handle window : windowSystem().registry.handles()) {
        WindowRecord* record = windowSystem().registry.find(window);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!record || !SDL_GetWindowWMInfo(record->sdl, &info) || info.subsystem != SDL_SYSWM_X11) continue;
        if (info.info.x11.window != destroyed) continue;
        record->lost = true;
        windowSystem().input.close(window);
    }
#else
    (void)msg;
#endif
}

bool isPointerEvent(const SDL_Event& e) {
    return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
           e.type == SDL_MOUSEWHEEL;
}

void translate(const SDL_Event& e) {
    if (e.type == SDL_SYSWMEVENT) return translateSystemEvent(e.syswm.msg);
    // A place X gave belongs to the button event that follows it, and to no later one.
    if (e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP) g_buttonPlace.known = false;
    InputDevices& input = windowSystem().input;
    Handle window = windowSystem().registry.findBySdlId(windowIdOf(e));
    // Without a window under the pointer (a warp while no window has the mouse), the
    // event belongs to the window the pointer was last placed in.
    if (window == kNoWindow && isPointerEvent(e)) window = input.pointerWindow();
    if (window == kNoWindow) return;  // wake-ups, quit requests, other subsystems
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: input.key(window, e.key.keysym.scancode, e.type == SDL_KEYDOWN); break;
        case SDL_TEXTINPUT: input.text(window, e.text.text); break;
        case SDL_MOUSEMOTION: input.motion(window, {e.motion.x, e.motion.y}); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool known = false;
            InputDevices::Button button = buttonOf(e.button.button, known);
            Point pixel{e.button.x, e.button.y};
            if (g_buttonPlace.known) pixel = g_buttonPlace.pixel;
            g_buttonPlace.known = false;
            if (known) input.button(window, button, e.type == SDL_MOUSEBUTTONDOWN, pixel);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (notches != 0) input.wheel(window, notches * kWheelNotch);
            break;
        }
        case SDL_WINDOWEVENT: translateWindowEvent(window, e.window); break;
        default: break;
    }
}

}  // namespace

bool startVideo() {
    if (g_running.load()) return true;
    // Ctrl+C keeps ending the program; a click that focuses the window is also a click.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Before SDL opens the display: a display lost while SDL starts is the program's business.
    watchDisplays();
    endOnCrashAfterLoss();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("SDL video could not start: ") + SDL_GetError());
    g_wakeEvent.store(SDL_RegisterEvents(1));
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    g_running.store(true);
    if (!dialogs::hasHandler()) installMessageBoxes();
    return true;
}

bool videoRunning() { return g_running.load(); }

bool isHeadlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

namespace {
// Once the display server is gone SDL's events are left where they are: SDL would handle
// what X sent before (a property changed) with requests that get no answer, and crash on
// that. The loss itself reaches the windows through the stand-in.
bool serverGone() { return isDisplayLost() && !isHeadlessDriver(); }
}  // namespace

void pumpEvents() {
    SDL_Event e;
    while (!serverGone() && SDL_PollEvent(&e)) translate(e);
}

bool pumpEventsUnderBox() {
    bool exposed = false;
    SDL_Event e;
    while (!serverGone() && SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
        // The box is modal: what the player presses meanwhile is not for the windows under it.
        if (e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT || e.type == SDL_MOUSEBUTTONDOWN ||
            e.type == SDL_MOUSEWHEEL)
            continue;
        translate(e);
    }
    return exposed;
}

void waitEvents() {
    SDL_Event e;
    if (serverGone()) return;
    // With the quit signals on, a wait looks at them every 100 ms.
    if (SDL_WaitEventTimeout(&e, quitSignalsInstalled() ? 100 : -1)) translate(e);
    pumpEvents();
}

void wake() {
    uint32_t type = g_wakeEvent.load();
    if (!g_running.load() || type == 0 || type == static_cast<uint32_t>(-1)) return;
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

}  // namespace platform::window::sdl
