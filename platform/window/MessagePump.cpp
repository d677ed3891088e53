/*
 * Pulls messages for the window thread from a single queue, filling it from SDL's events when it
 * runs empty, and hands them to window procedures. Posting goes through the same queue and wakes
 * whichever wait is blocking.
 */
#include "platform/window/MessagePump.h"

#include "platform/window/DisplayLoss.h"
#include "platform/window/Messages.h"
#include "platform/window/Placement.h"
#include "platform/window/QuitSignals.h"
#include "platform/window/SdlVideo.h"
#include "platform/window/WindowSystem.h"

namespace platform::window {

bool peekMessage(Message& out) {
    // Pending quit signals and display loss get their chance to be delivered on every peek, before
    // the queue is read.
    deliverQuitSignal();
    deliverDisplayLoss();
    MessageQueue& queue = windowSystem().queue;
    // Messages already queued go out before SDL is pumped. Only an empty queue pumps events, and
    // that pump may then refit windows whose frames are now reported.
    if (queue.take(out)) return true;
    if (!sdl::videoRunning()) return false;
    sdl::pumpEvents();
    refitOnReportedFrames();
    return queue.take(out);
}

Message waitMessage() {
    MessageQueue& queue = windowSystem().queue;
    Message out;
    while (!peekMessage(out)) {
        // A post from another thread wakes whichever of the two waits is in use.
        if (sdl::videoRunning())
            sdl::waitEvents();
        else
            queue.waitNotEmpty();
    }
    return out;
}

intptr_t dispatchMessage(const Message& message) {
    if (message.window == kNoWindow) return 0;
    return sendMessage(message.window, message.message, message.wParam, message.lParam);
}

intptr_t sendMessage(Handle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    WindowRecord* record = windowSystem().registry.find(window);
    if (!record) return 0;
    // A copy: the procedure may destroy its own window.
    Procedure procedure = record->procedure;
    return procedure(window, message, wParam, lParam);
}

void postMessage(Handle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    windowSystem().queue.post(Message{window, message, wParam, lParam});
    sdl::wake();
}

void postQuitMessage(int exitCode) {
    // The cast goes through intptr_t, so a negative exit code is sign-extended into wParam and
    // reads back as the same int.
    postMessage(kNoWindow, kMsgQuit, static_cast<uintptr_t>(static_cast<intptr_t>(exitCode)), 0);
}

intptr_t defaultProcedure(Handle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        // The context-menu message carries the window handle in wParam and passes on the release's
        // client-coordinate lParam unchanged.
        case kMsgRightButtonUp: sendMessage(window, kMsgContextMenu, window, lParam); break;
        case kMsgClose: destroyWindow(window); break;
        default: break;
    }
    return 0;
}

}  // namespace platform::window
