#pragma once
// Requests to end the program from outside it: SIGTERM, SIGINT (Ctrl+C) and SIGHUP become
// the close message a window manager's close box sends to every window, so that the program
// leaves by its own way out and keeps what it saves on the way. Nothing is changed until a
// program asks for it (test programs keep the default handling).
namespace platform::window {

// Installs the handlers (again, when called again); false when the system refuses one.
bool closeWindowsOnQuitSignals();

// Turns a signal received since the last call into a close message to each window; the
// pump calls it, and a blocked wait looks at it at least every 100 ms. A signal that comes
// before any window is kept for the first one.
void deliverQuitSignal();

// Whether the handlers are installed.
bool quitSignalsInstalled();

// A signal arrived that deliverQuitSignal has not turned into messages yet (a message box
// looks at it while it waits: the box ends and the program leaves as without a box).
bool quitSignalPending();
// A signal arrived since the start: the program is on its way out, and no box may hold it.
bool quitSignalReceived();
// Forgets both (a new test starts from scratch).
void forgetQuitSignals();

// Whether the program was asked to end, whether or not the pump has passed it on yet: a quit
// signal came, the display went, or a close waits in the queue for a window (the close box,
// Alt+F4, another program's request). Any thread.
bool endAsked();

}  // namespace platform::window
