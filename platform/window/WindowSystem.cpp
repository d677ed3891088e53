/*
 * Holds the one window state per process, built on first use, and records failures for lastError.
 */
#include "platform/window/WindowSystem.h"

namespace platform::window {

WindowSystem& windowSystem() {
    static WindowSystem system;
    return system;
}

bool fail(std::string message) {
    windowSystem().lastError = std::move(message);
    return false;
}

}  // namespace platform::window
