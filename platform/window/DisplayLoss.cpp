#include "platform/window/DisplayLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/window/TestHooks.h"
#include "platform/window/WindowSystem.h"

namespace platform::window {
namespace {

volatile std::sig_atomic_t g_lost = 0;
volatile std::sig_atomic_t g_everLost = 0;
std::atomic<int> g_fragileCalls{0};
std::atomic<void (*)()> g_saveAtAbruptEnd{nullptr};

#if defined(SDL_VIDEO_DRIVER_X11)
std::mutex g_watchedMutex;
std::vector<::Display*> g_watched;
// The process whose displays are watched: a box's process, forked from it, leaves its own
// connections to Xlib, which ends it when its display goes.
std::atomic<pid_t> g_watchingProcess{0};
std::atomic<testing::DisplayOpener> g_opener{nullptr};

// The display went during a call that cannot survive it (the GL driver setting itself up,
// which would crash; SDL waiting for the window to be mapped, which would wait for ever).
// What the program saves is saved, and it ends here, without its exit handlers (the
// driver's own locks are held by this very call).
[[noreturn]] void endAbruptly() {
    fprintf(stderr, "The X display was lost where the program cannot go on without it: the program ends\n");
    if (void (*save)() = g_saveAtAbruptEnd.load()) save();
    fflush(nullptr);
    _exit(0);
}

// The watched connections' sockets, for the crash handler (which may take no lock).
constexpr int kMaxWatched = 8;
std::atomic<int> g_watchedSockets[kMaxWatched];
std::atomic<int> g_watchedCount{0};
struct sigaction g_crashBefore {};

// A watched connection whose server hung up: its socket reads its end.
bool serverHungUp() {
    const int count = std::min(g_watchedCount.load(), kMaxWatched);
    for (int i = 0; i < count; ++i) {
        const int fd = g_watchedSockets[i].load();
        char byte = 0;
        if (fd > 2 && recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0) return true;
    }
    return false;
}

extern "C" void onCrash(int nSignal) {
    if (g_watchingProcess.load() == getpid() && serverHungUp()) {
        static const char kLine[] = "The X display was lost and a library crashed on it: the program ends\n";
        ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
        (void)written;
        alarm(1);  // a save that cannot finish does not hold the program
        if (void (*save)() = g_saveAtAbruptEnd.load()) save();
        _exit(0);
    }
    // A crash of its own: the handler found before takes it when the fault comes again.
    sigaction(nSignal, &g_crashBefore, nullptr);
}

bool isWatched(::Display* display) {
    std::lock_guard<std::mutex> lock(g_watchedMutex);
    return std::find(g_watched.begin(), g_watched.end(), display) != g_watched.end();
}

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
// the display is left marked dead and every later call on it does nothing. Only a display
// lost within Xlib's own first requests on it, before its opening returned, still has
// Xlib's exit handler, which ends the process: nothing of the game has started then.
int onXIOError(::Display* display) {
    noteDisplayLost();
    if (g_fragileCalls.load() > 0 && g_watchingProcess.load() == getpid()) endAbruptly();
    if (display && g_watchingProcess.load() == getpid() && !isWatched(display)) {
        fprintf(stderr, "The X display was lost while it was being opened\n");
        fflush(stderr);
    }
    return 0;
}

void onXIOErrorExit(::Display*, void*) { noteDisplayLost(); }

void setHandlers() {
    XSetErrorHandler(onXError);
    XSetIOErrorHandler(onXIOError);
}

void watch(::Display* display) {
    std::lock_guard<std::mutex> lock(g_watchedMutex);
    if (std::find(g_watched.begin(), g_watched.end(), display) != g_watched.end()) return;
    XSetIOErrorExitHandler(display, onXIOErrorExit, nullptr);
    g_watched.push_back(display);
    const int slot = g_watchedCount.load();
    if (slot < kMaxWatched) {
        g_watchedSockets[slot].store(ConnectionNumber(display));
        g_watchedCount.store(slot + 1);
    }
}

::Display* openWithXlib(const char* name) {
    using Open = ::Display* (*)(const char*);
    static const Open xlibOpen = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    return xlibOpen ? xlibOpen(name) : nullptr;
}
#endif

}  // namespace

FragileCall::FragileCall() { ++g_fragileCalls; }

FragileCall::~FragileCall() { --g_fragileCalls; }

void setSaveAtAbruptEnd(void (*save)()) { g_saveAtAbruptEnd.store(save); }

void watchDisplays() {
#if defined(SDL_VIDEO_DRIVER_X11)
    // Xlib's first call in a program that uses it from several threads (SDL makes it too).
    XInitThreads();
    setHandlers();
    g_watchingProcess.store(getpid());
#endif
}

void endOnCrashAfterLoss() {
#if defined(SDL_VIDEO_DRIVER_X11)
    static std::atomic<bool> installed{false};
    if (installed.exchange(true)) return;
    struct sigaction action {};
    action.sa_handler = onCrash;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &g_crashBefore);
#endif
}

void watchDisplayOf(void* sdlWindow) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdlWindow || !SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) ||
        info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return;
    // SDL sets its own handlers around some calls, restoring the one it found: ours again.
    setHandlers();
    watch(info.info.x11.display);
#else
    (void)sdlWindow;
#endif
}

namespace testing {
void openDisplaysWith(DisplayOpener opener) {
#if defined(SDL_VIDEO_DRIVER_X11)
    g_opener.store(opener);
#else
    (void)opener;
#endif
}
}  // namespace testing

void noteDisplayLost() {
    g_lost = 1;
    g_everLost = 1;
}

bool displayLossPending() { return g_lost != 0; }

bool displayEverLost() { return g_everLost != 0; }

bool isDisplayLost() { return g_everLost != 0; }

bool isWindowLost(void* sdlWindow) {
    if (g_everLost) return true;
    const WindowRecord* record = windowSystem().registry.findBySdl(static_cast<SDL_Window*>(sdlWindow));
    return record && record->lost;
}

void deliverDisplayLoss() {
    if (!g_lost) return;
    WindowSystem& system = windowSystem();
    const std::vector<Handle> windows = system.registry.handles();
    // Before the first window there is nobody to close: the loss waits for it, or a window
    // made on the dead display would never hear of it.
    if (windows.empty()) return;
    g_lost = 0;
    for (Handle window : windows) {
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

#if defined(SDL_VIDEO_DRIVER_X11)
// Every display the program opens, SDL's included, passes here (a definition in the program
// comes before Xlib's): it is watched from the moment it exists, before SDL makes its first
// request on it, in the process that watches its displays.
extern "C" ::Display* XOpenDisplay(const char* name) {
    using namespace platform::window;
    const testing::DisplayOpener opener = g_opener.load();
    ::Display* display = opener ? opener(name) : openWithXlib(name);
    if (display && g_watchingProcess.load() == getpid()) watch(display);
    return display;
}
#endif
