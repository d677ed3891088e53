#pragma once
// Where a window goes on the desktop: the whole window, its frame (title bar and borders, as
// the window manager draws them) included, inside the work area (the desktop less its
// panels). The client area keeps its shape; only when it does not fit is it scaled down.
#include "platform/window/Geometry.h"
#include "platform/window/Window.h"

namespace platform::window {

// The frame's thickness on each side, in pixels.
struct FrameSize {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct Placement {
    Point client;  // the client area's top left, in desktop coordinates
    Size size;     // the client area's size
};

// The client area of that size, centred in the work area with its frame around it, scaled
// down uniformly (never up) where client and frame would not fit. An empty work area leaves
// the size as it is, at the work area's corner.
Placement fitInWorkArea(Size client, Rect workArea, FrameSize frame);

// Places a shown window that is not full screen by that rule on its display's work area
// (on a real display only; headless drivers have no desktop to fit). Until the window
// manager reports its frame, a title bar and thin borders are assumed.
void fitOnDesktop(Handle window);

// Fits again, once, each window placed with the assumed frame whose real frame has been
// reported since: a thinner frame gives the window back its full size, a thicker one keeps
// it inside the work area. Called after the window system's events are read.
void refitOnReportedFrames();

// Full screen on an X server that no window manager runs on. SDL asks the window manager to
// cover the display (the desktop's full-screen state) and takes the window for the display's
// size at once; with no window manager nobody acts on the request, and the window keeps the
// size and place it was made with while the picture's scaling and the pointer's mapping take
// it for the display's. There the stand-in covers the display with the window itself. Does
// nothing for a window that is not full screen, under a window manager or headless.
void coverDisplayWhenUnmanaged(Handle window);

}  // namespace platform::window
