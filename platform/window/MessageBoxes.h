#pragma once
// The engine's message boxes and alerts as SDL message boxes.
namespace platform::window {

// Installs SDL message boxes as the dialog handler (platform/system/Dialogs.h) when
// SDL's video runs on a real display; headless runs keep the default answer. True when
// installed. Starting SDL's video installs them too, unless a handler is already set.
bool installMessageBoxes();

// Each box is shown from a process of its own, forked for it (SDL forks one more inside it).
// The program does not block meanwhile: a quit signal, the display lost or a window closed
// ends the box (its text goes to stderr) and the program leaves by its usual way out; once
// the program is on its way out, later boxes only go to stderr. While a scope lives, a
// forked process ends with the program (whatever ends it, SIGKILL too) and takes SIGTERM,
// SIGINT and SIGHUP as their default: the program's own handlers, inherited, would keep it
// alive.
class BoxProcessScope {
public:
    BoxProcessScope();
    ~BoxProcessScope();
    BoxProcessScope(const BoxProcessScope&) = delete;
    BoxProcessScope& operator=(const BoxProcessScope&) = delete;
};

}  // namespace platform::window
