#pragma once
// The engine's message boxes and alerts as SDL message boxes.
#include <functional>

#include "platform/window/Window.h"

namespace platform::window {

// What draws into a window keeps its picture there while a real box is up (the program's own
// loop runs meanwhile, so the window may be exposed under the box): `keep` as the box comes
// (the picture on screen is whole then), `repaint` each time a window was exposed under the
// box, `release` once the box is gone. One cover per SDL window (its native handle); an empty
// cover removes it. Main thread.
struct BoxCover {
    std::function<void()> keep, repaint, release;
};
void setBoxCover(void* sdlWindow, BoxCover cover);

// The window a box shown now belongs to: the first window on screen (shown, not minimized,
// not destroyed by another program), else none. The box is made transient for it, centred
// on it and kept above it.
Handle boxOwner();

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
