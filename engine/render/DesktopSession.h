#pragma once
// The program's place on the user's desktop, for the program entry: whether there is a
// display to open a window on, and the termination signals taken as the window's close.
#include <string>

namespace desktopsession {

// True when a display server answers. False, with the reason, when none does or when only
// a headless video driver (offscreen, dummy: what the tests run on) could start.
bool hasDisplay(std::string& reason);

// From now on SIGTERM, SIGINT and SIGHUP close the game window as the window manager's
// close box does: the game leaves by its own way out. False when the system refuses.
bool closeOnQuitSignals();

// Whether the display went away (its server lost, or the window destroyed by another
// program) since the start: the windows are closed for it, and none can be made any more.
bool displayLost();

// Whether SIGTERM, SIGINT or SIGHUP came since closeOnQuitSignals.
bool quitSignalReceived();

// Whether the program was asked to end, also before the window has taken the request from its
// messages: a quit signal, the display lost, or a window's close waiting (its close box, Alt+F4,
// the window manager's close). Any thread.
bool endAsked();

// What the program saves when the display goes at a moment it cannot be survived (while the
// GL driver sets itself up on it) and the program must end at once, with status 0.
void saveAtAbruptEnd(void (*save)());

}  // namespace desktopsession
