#pragma once
// Internal: SDL's video subsystem and its event queue, seen from the window stand-in.
namespace platform::window::sdl {

// Starts SDL's video once (and the message boxes with it); false when it cannot start.
bool startVideo();
bool videoRunning();
// The offscreen and dummy drivers: no display, no window manager, no user.
bool isHeadlessDriver();
// Turns every pending SDL event into input and messages.
void pumpEvents();
// The same while a message box is up: presses of keys and buttons are dropped; releases,
// focus, closes and the rest become messages as ever. True when a window was exposed.
bool pumpEventsUnderBox();
// Waits for at least one SDL event, then pumps.
void waitEvents();
// Wakes a thread blocked in waitEvents; safe from any thread.
void wake();

}  // namespace platform::window::sdl
