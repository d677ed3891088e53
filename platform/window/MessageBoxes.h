#pragma once
// The engine's message boxes and alerts as SDL message boxes.
namespace platform::window {

// Installs SDL message boxes as the dialog handler (platform/system/Dialogs.h) when
// SDL's video runs on a real display; headless runs keep the default answer. True when
// installed. Starting SDL's video installs them too, unless a handler is already set.
bool installMessageBoxes();

// SDL shows each box from a process of its own, forked for it. While a scope lives, such a
// process ends with the program (whatever ends it, SIGKILL too) and takes SIGTERM, SIGINT and
// SIGHUP as their default: the program's own handlers, inherited, would keep it alive.
class BoxProcessScope {
public:
    BoxProcessScope();
    ~BoxProcessScope();
    BoxProcessScope(const BoxProcessScope&) = delete;
    BoxProcessScope& operator=(const BoxProcessScope&) = delete;
};

}  // namespace platform::window
