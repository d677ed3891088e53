#include "platform/window/Placement.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdint>

#include "platform/window/SdlVideo.h"
#include "platform/window/WindowSystem.h"

namespace platform::window {
namespace {

// A frame the window manager has not reported yet: a title bar and thin borders.
constexpr FrameSize kAssumedFrame{4, 30, 4, 4};

// Some window was placed with the assumed frame: the message pump looks for its real one.
bool g_framesAssumed = false;

// The frame the window manager reports for the window, if it has reported one.
bool reportedFrame(SDL_Window* window, FrameSize& frame) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 || top + left + bottom + right <= 0)
        return false;
    frame = {left, top, right, bottom};
    return true;
}

#if defined(SDL_VIDEO_DRIVER_X11)
// A window manager that follows the desktop conventions names its check window on the root
// window; one that does not would not act on the full-screen state either.
bool windowManagerAnnounced(::Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                         &format, &count, &after, &data) == Success;
    const bool named = read && data && type == XA_WINDOW && format == 32 && count == 1 &&
                       *reinterpret_cast<const ::Window*>(data) != None;
    if (data) XFree(data);
    return named;
}
#endif

}  // namespace

Placement fitInWorkArea(Size client, Rect workArea, FrameSize frame) {
    Placement placement{{workArea.left + frame.left, workArea.top + frame.top}, client};
    if (workArea.empty() || client.width <= 0 || client.height <= 0) return placement;
    const int roomWidth = std::max(1, workArea.right - workArea.left - frame.left - frame.right);
    const int roomHeight = std::max(1, workArea.bottom - workArea.top - frame.top - frame.bottom);
    Size size = client;
    if (size.width > roomWidth || size.height > roomHeight) {
        // Integer arithmetic: the scaled size keeps the client's shape and never exceeds the room.
        if (int64_t(roomWidth) * client.height <= int64_t(roomHeight) * client.width)
            size = {roomWidth, std::max(1, int(int64_t(client.height) * roomWidth / client.width))};
        else
            size = {std::max(1, int(int64_t(client.width) * roomHeight / client.height)), roomHeight};
    }
    placement.size = size;
    placement.client = {workArea.left + frame.left + (roomWidth - size.width) / 2,
                        workArea.top + frame.top + (roomHeight - size.height) / 2};
    return placement;
}

void fitOnDesktop(Handle window) {
    WindowRecord* record = windowSystem().registry.find(window);
    if (!record || record->fullScreen || !sdl::videoRunning() || sdl::isHeadlessDriver()) return;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(record->sdl));
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    FrameSize frame = kAssumedFrame;
    const bool bKnown = reportedFrame(record->sdl, frame);
    record->frameAssumed = !bKnown;
    g_framesAssumed = g_framesAssumed || !bKnown;
    // The window is fitted from the size it asks for: the back buffer's, else its own.
    Size wanted = record->backBuffer.width > 0 ? record->backBuffer : Size{};
    if (wanted.width <= 0) SDL_GetWindowSize(record->sdl, &wanted.width, &wanted.height);
    const Placement placement =
        fitInWorkArea(wanted, {usable.x, usable.y, usable.x + usable.w, usable.y + usable.h}, frame);
    SDL_SetWindowSize(record->sdl, placement.size.width, placement.size.height);
    // A position is the client's once the frame is known; before, the window manager takes
    // it for the frame's.
    if (bKnown)
        SDL_SetWindowPosition(record->sdl, placement.client.x, placement.client.y);
    else
        SDL_SetWindowPosition(record->sdl, placement.client.x - frame.left, placement.client.y - frame.top);
}

void refitOnReportedFrames() {
    if (!g_framesAssumed || !sdl::videoRunning()) return;
    g_framesAssumed = false;
    for (Handle window : windowSystem().registry.handles()) {
        WindowRecord* record = windowSystem().registry.find(window);
        if (!record || !record->frameAssumed) continue;
        FrameSize frame;
        if (record->fullScreen || record->lost)
            record->frameAssumed = false;  // full screen has no frame; the next show fits afresh
        else if (reportedFrame(record->sdl, frame))
            fitOnDesktop(window);
        else
            g_framesAssumed = true;  // still waiting for this one
    }
}

void coverDisplayWhenUnmanaged(Handle window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    WindowRecord* record = windowSystem().registry.find(window);
    if (!record || !record->fullScreen || record->lost || !sdl::videoRunning() || sdl::isHeadlessDriver()) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(record->sdl, &info) || info.subsystem != SDL_SYSWM_X11) return;
    ::Display* display = info.info.x11.display;
    if (windowManagerAnnounced(display)) return;
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(record->sdl)), &bounds) != 0) return;
    XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                      static_cast<unsigned>(bounds.h));
    XRaiseWindow(display, info.info.x11.window);
    XFlush(display);
#else
    (void)window;
#endif
}

}  // namespace platform::window
