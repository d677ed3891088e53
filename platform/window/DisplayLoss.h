#pragma once
// Internal: a window destroyed by another program, or the connection to the display server
// gone, is taken as the close of every window, so that the program saves and leaves by its
// own way out. Xlib's own handlers would end the process from inside the failing call.
namespace platform::window {

// Before SDL opens a display: the X error and connection handlers of the whole process are
// the stand-in's from here on, and every display this process opens from then on (SDL opens
// two) is watched from its opening, so that a display lost at any moment of the start, while
// SDL starts, makes the window or its GL context, reaches the program as later. Xlib's
// own would end the process from inside the failing call.
void watchDisplays();

// A crash once a watched display's server has hung up (a library, the GL driver
// or SDL, that took its silence for answers) ends the program as the loss would have, after
// what it saves at an abrupt end (see Display.h), with status 0. Any other crash stays one.
void endOnCrashAfterLoss();

// Sets the handlers again for the display of this SDL window (SDL sets its own around some
// calls and restores what it found); nothing on a driver without X.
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
