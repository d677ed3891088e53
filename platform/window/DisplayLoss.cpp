#include "platform/window/DisplayLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/window/WindowSystem.h"

namespace platform::window {
namespace {

volatile std::sig_atomic_t g_lost = 0;
volatile std::sig_atomic_t g_everLost = 0;

#if defined(SDL_VIDEO_DRIVER_X11)
std::mutex g_watchedMutex;
std::vector<::Display*> g_watched;

// A request on a window or drawable that no longer exists: the game's window was destroyed
// under it. Other errors are reported and the program goes on, as nothing it needs failed.
int onXError(::Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        noteDisplayLost();
        return 0;
    }
    fprintf(stderr, "X error %d on request %d.%d, ignored\n", error->error_code, error->request_code,
            error->minor_code);
    return 0;
}

// The connection is gone. Returning lets Xlib call the exit handler below, which returns too:
// the display is left marked dead and every later call on it does nothing.
int onXIOError(::Display*) {
    noteDisplayLost();
    return 0;
}

void onXIOErrorExit(::Display*, void*) { noteDisplayLost(); }
#endif

}  // namespace

void watchDisplayOf(void* sdlWindow) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdlWindow || !SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) ||
        info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return;
    ::Display* display = info.info.x11.display;
    std::lock_guard<std::mutex> lock(g_watchedMutex);
    // SDL sets its own handlers while it starts and around some calls, restoring the one
    // it found: set after the window exists, ours stay.
    XSetErrorHandler(onXError);
    XSetIOErrorHandler(onXIOError);
    for (::Display* watched : g_watched)
        if (watched == display) return;
    XSetIOErrorExitHandler(display, onXIOErrorExit, nullptr);
    g_watched.push_back(display);
#else
    (void)sdlWindow;
#endif
}

void noteDisplayLost() {
    g_lost = 1;
    g_everLost = 1;
}

bool displayLossPending() { return g_lost != 0; }

bool displayEverLost() { return g_everLost != 0; }

bool isWindowLost(void* sdlWindow) {
    if (g_everLost) return true;
    const WindowRecord* record = windowSystem().registry.findBySdl(static_cast<SDL_Window*>(sdlWindow));
    return record && record->lost;
}

void deliverDisplayLoss() {
    if (!g_lost) return;
    g_lost = 0;
    WindowSystem& system = windowSystem();
    for (Handle window : system.registry.handles()) {
        WindowRecord* record = system.registry.find(window);
        if (!record || record->lost) continue;
        record->lost = true;
        system.input.close(window);
    }
}

void resetDisplayLoss() {
    g_lost = 0;
    g_everLost = 0;
}

}  // namespace platform::window
