#pragma once
// The keyboard and mouse as the stand-in last saw them, and the system cursor.
#include <optional>

#include "platform/window/Geometry.h"
#include "platform/window/Window.h"

namespace platform::window {

// Whether a key or mouse button (virtual-key code 0-255, see VirtualKeys.h) is down now.
bool isKeyDown(int virtualKey);

// The user's button swap is applied by the display server before SDL sees the
// buttons, so the primary button always arrives as the left one.
bool buttonsSwapped();

// The pointer in the window's client (back-buffer) coordinates.
Point cursorPosition(Handle window);
// Moves the pointer (clamped to the clip rectangle while one is set).
bool setCursorPosition(Handle window, Point client);

// The display counter: +1 to show, -1 to hide; gives the new count. The cursor is shown
// while the count is 0 or more; it starts at 0.
int showCursor(bool show);
bool isCursorShown();

// Keeps the pointer inside a rectangle of the window's client area until released.
bool clipCursor(Handle window, const Rect& client);
void releaseCursorClip();
std::optional<Rect> cursorClip();

}  // namespace platform::window
