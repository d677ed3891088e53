#pragma once
// Internal: a window destroyed by another program, or the connection to the display server
// gone, is taken as the close of every window, so that the program saves and leaves by its
// own way out. Xlib's own handlers would end the process from inside the failing call.
namespace platform::window {

// Installs the X error and connection handlers for the display of this SDL window (once per
// display); nothing on a driver without X.
void watchDisplayOf(void* sdlWindow);

// Taken from the handlers (no Xlib call may be made there): the flag only.
void noteDisplayLost();

// A loss noted and not delivered yet; a loss noted since the start.
bool displayLossPending();
bool displayEverLost();

// Turns a loss noted since the last call into a close message to each window, marking each
// window lost; the pump calls it.
void deliverDisplayLoss();

// Forgets a noted loss and the displays watched (a new test starts from scratch).
void resetDisplayLoss();

}  // namespace platform::window
