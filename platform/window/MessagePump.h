#pragma once
// The message queue of the thread that owns the windows. Input from SDL (and injected
// input, see TestHooks.h) becomes messages here; posted messages join them.
#include <cstdint>

#include "platform/window/Window.h"

namespace platform::window {

struct Message {
    Handle window = kNoWindow;  // kNoWindow for the quit message
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// Takes the next message when there is one.
bool peekMessage(Message& out);
// Takes the next message, waiting for one as long as it takes.
Message waitMessage();
// Hands the message to its window's procedure; 0 when the window is gone or for the
// quit message.
intptr_t dispatchMessage(const Message& message);
// Calls the window's procedure at once.
intptr_t sendMessage(Handle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Queues a message; safe from any thread, and wakes a waiting pump.
void postMessage(Handle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void postQuitMessage(int exitCode);

// What a procedure does with messages it leaves alone: a right-button release also
// asks for the context menu, and a close destroys the window; the rest is ignored.
intptr_t defaultProcedure(Handle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace platform::window
