#include "platform/window/BoxKeeper.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <thread>

namespace platform::window {

Point boxPosition(Rect owner, Size box, Rect screen) {
    Point at{owner.left + (owner.right - owner.left - box.width) / 2,
             owner.top + (owner.bottom - owner.top - box.height) / 2};
    if (!screen.empty()) {
        at.x = std::max(screen.left, std::min(at.x, screen.right - box.width));
        at.y = std::max(screen.top, std::min(at.y, screen.bottom - box.height));
    }
    return at;
}

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The box's process makes no other X request: an error (a window gone meanwhile) is no
// reason to end it, as Xlib's own handler would.
int ignoreError(::Display*, XErrorEvent*) { return 0; }

class Keeper {
    struct FrameExtents {
        int left = 0, right = 0, top = 0, bottom = 0;
    };

public:
    Keeper(::Display* display, ::Window owner) : display_(display), owner_(owner), root_(DefaultRootWindow(display)) {}

    void run() {
        for (;;) {
            XEvent event;
            XNextEvent(display_, &event);
            take(event);
            XFlush(display_);
        }
    }

private:
    void take(const XEvent& event) {
        switch (event.type) {
            case CreateNotify:
                if (!box_ && event.xcreatewindow.parent == root_) {
                    XSelectInput(display_, event.xcreatewindow.window, StructureNotifyMask | PropertyChangeMask);
                    consider(event.xcreatewindow.window);
                }
                break;
            case MapNotify:
                if (event.xmap.window == owner_) keepAbove();
                if (!box_ && event.xmap.event == event.xmap.window) consider(event.xmap.window);
                break;
            case PropertyNotify:
                if (!box_) consider(event.xproperty.window);
                break;
            case ConfigureNotify:
                // The owner was stacked anew (raised) or moved.
                if (event.xconfigure.window == owner_) keepAbove();
                break;
            default: break;
        }
    }

    // A window made after the box was asked for: the box once it is up and says whose it is.
    void consider(::Window window) {
        ::Window target = 0;
        if (!XGetTransientForHint(display_, window, &target) || target != owner_) return;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable) return;
        box_ = window;
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, box_, &root, &parent, &children, &count)) {
            framed_ = parent != root_;
            if (children) XFree(children);
        }
        centre(attributes);
        keepAbove();
    }

    // The frame a window manager drew around the box, as it says.
    FrameExtents frame() const {
        FrameExtents extents;
        const Atom name = XInternAtom(display_, "_NET_FRAME_EXTENTS", True);
        if (name == None || !framed_) return extents;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, box_, name, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data && format == 32 && count == 4) {
            const long* values = reinterpret_cast<const long*>(data);
            extents = {int(values[0]), int(values[1]), int(values[2]), int(values[3])};
        }
        if (data) XFree(data);
        return extents;
    }

    void centre(const XWindowAttributes& box) {
        XWindowAttributes owner;
        ::Window child = 0;
        int x = 0, y = 0;
        if (!XGetWindowAttributes(display_, owner_, &owner) ||
            !XTranslateCoordinates(display_, owner_, root_, 0, 0, &x, &y, &child))
            return;
        const FrameExtents f = frame();
        const Size outer{box.width + f.left + f.right, box.height + f.top + f.bottom};
        const Rect screen{0, 0, DisplayWidth(display_, DefaultScreen(display_)),
                          DisplayHeight(display_, DefaultScreen(display_))};
        const Point at = boxPosition({x, y, x + owner.width, y + owner.height}, outer, screen);
        // A framed box is placed by its frame's corner (its gravity is the default one).
        XMoveWindow(display_, box_, at.x, at.y);
    }

    // Without a window manager nothing keeps the box over its owner: the box does.
    void keepAbove() {
        if (box_ && !framed_) XRaiseWindow(display_, box_);
    }

    ::Display* display_;
    ::Window owner_;
    ::Window root_;
    ::Window box_ = 0;
    bool framed_ = false;
};

}  // namespace

void keepBoxOverOwner(unsigned long owner) {
    if (!owner) return;
    ::Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    XSetErrorHandler(ignoreError);
    // Watched before the box is asked for: its window's making is seen.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    // The thread ends with the box's process; the box's own connection is another one.
    std::thread([display, owner] { Keeper(display, static_cast<::Window>(owner)).run(); }).detach();
}
#else
void keepBoxOverOwner(unsigned long) {}
#endif

}  // namespace platform::window
