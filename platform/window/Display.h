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

// Whether the connection to the display server was lost (or a window destroyed by another
// program) since the start.
bool isDisplayLost();

// While one lives, the program is inside a call that cannot survive a lost display: the GL
// driver setting itself up (its library, a context, the first drawable), which takes a lost
// server's silence for answers and would crash, or SDL waiting for the server to map or unmap
// a window, which would wait for ever. A display lost meanwhile ends the program at once, with
// status 0, once what it saves at an end so abrupt (below) is saved. Main thread.
class FragileCall {
public:
    FragileCall();
    ~FragileCall();
    FragileCall(const FragileCall&) = delete;
    FragileCall& operator=(const FragileCall&) = delete;
};

// What the program saves when a lost display ends it at once (nothing when null).
void setSaveAtAbruptEnd(void (*save)());

}  // namespace platform::window
