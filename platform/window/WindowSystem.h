#pragma once
// Internal: the window stand-in's state, one per process, used from the thread that
// owns the windows (only the queue is shared with other threads).
#include <optional>
#include <string>

#include "platform/window/Display.h"
#include "platform/window/InputDevices.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowRegistry.h"

namespace platform::window {

struct WindowSystem {
    WindowRegistry registry;
    MessageQueue queue;
    InputDevices input;
    std::optional<DisplayMode> simulatedDesktop;
    std::string lastError;
};

WindowSystem& windowSystem();

// Records what went wrong for lastError(); gives false for the caller to return.
bool fail(std::string message);

}  // namespace platform::window
