#pragma once
// Internal: a message box belongs to the game window it is shown over. SDL's box is made in
// a process of its own with a display connection of its own; the box's process watches it
// from a third connection, so that it sits where the player looks and stays there.
#include "platform/window/Geometry.h"

namespace platform::window {

// Where a box of this outer size goes: centred on the owner's area, moved onto the screen
// where it would stick out (its top-left corner stays on the screen first).
Point boxPosition(Rect owner, Size box, Rect screen);

// In a box's process, before the box is made: waits on a thread for the window that says it
// is transient for `owner` (an X window id), centres it on `owner` once it is up, and, where
// no window manager stacks it (nobody framed it), raises it again whenever something is
// stacked over it. A window manager keeps a transient window above its owner by itself.
// Does nothing without an X display. Lives as long as the box's process.
void keepBoxOverOwner(unsigned long owner);

}  // namespace platform::window
