/*
 * Forwards each keyboard, pointer and cursor query or command to the input devices held by the
 * shared window system, so callers never reach that object themselves.
 */
#include "platform/window/Input.h"

#include "platform/window/WindowSystem.h"

namespace platform::window {

bool isKeyDown(int virtualKey) { return windowSystem().input.isKeyDown(virtualKey); }

bool buttonsSwapped() { return false; }

Point cursorPosition(Handle window) { return windowSystem().input.cursorPosition(window); }

bool setCursorPosition(Handle window, Point client) {
    return windowSystem().input.setCursorPosition(window, client);
}

// The counter lives in the input devices, which also show or hide SDL's cursor while SDL's video
// is running.
int showCursor(bool show) { return windowSystem().input.showCursor(show); }

bool isCursorShown() { return windowSystem().input.cursorShown(); }

// Fails, leaving any earlier clip in place, for a handle that is not a window or an empty
// rectangle.
bool clipCursor(Handle window, const Rect& client) { return windowSystem().input.clip(window, client); }

void releaseCursorClip() { windowSystem().input.releaseClip(); }

std::optional<Rect> cursorClip() { return windowSystem().input.clipRect(); }

}  // namespace platform::window
