#pragma once
// The desktop the windows live on.
namespace platform::window {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // Hz; 60 when the display does not say
    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

// The primary screen's desktop mode (a test's simulated one when set).
DisplayMode desktopMode();

// True when SDL's video runs on a real display (not the offscreen or dummy driver).
bool hasRealDisplay();

// Whether nothing drawn into this SDL window (its native handle) can reach the screen any
// more: the connection to the display server is gone, or another program destroyed the
// window. What draws into it stops then: a driver that asks the server about a window that is
// not there gets no answer it can use. Main thread.
bool isWindowLost(void* sdlWindow);

}  // namespace platform::window
