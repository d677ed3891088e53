#include "platform/window/QuitSignals.h"

#include <atomic>
#include <csignal>
#include <vector>

#include "platform/window/Display.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowSystem.h"

namespace platform::window {
namespace {

volatile std::sig_atomic_t g_pending = 0;
volatile std::sig_atomic_t g_received = 0;
std::atomic<bool> g_installed{false};

// Only the flags: the message is posted by the thread that owns the windows.
extern "C" void onQuitSignal(int) {
    g_pending = 1;
    g_received = 1;
}

}  // namespace

bool closeWindowsOnQuitSignals() {
    // Set again on every call: whoever changed a handler since gets ours back.
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int nSignal : {SIGTERM, SIGINT, SIGHUP})
        if (sigaction(nSignal, &action, nullptr) != 0) return fail("closeWindowsOnQuitSignals: sigaction refused");
    g_installed.store(true);
    return true;
}

bool quitSignalsInstalled() { return g_installed.load(); }

bool quitSignalPending() { return g_pending != 0; }

bool quitSignalReceived() { return g_received != 0; }

void forgetQuitSignals() {
    g_pending = 0;
    g_received = 0;
}

bool endAsked() { return g_received != 0 || isDisplayLost() || windowSystem().queue.holds(kMsgClose); }

void deliverQuitSignal() {
    if (!g_pending) return;
    const std::vector<Handle> windows = windowSystem().registry.handles();
    // Before the first window there is nobody to close: the request waits for it, or the
    // start would go on as if none had come.
    if (windows.empty()) return;
    g_pending = 0;
    for (Handle window : windows) windowSystem().input.close(window);
}

}  // namespace platform::window
