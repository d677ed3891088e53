#pragma once
// Window classes and windows. A class pairs a name with a window procedure; every
// window made from it hands its messages to that procedure (see MessagePump.h).
// Windows are SDL windows made for OpenGL; full screen is desktop full screen. All of
// it belongs to the thread that pumps the messages.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/window/Geometry.h"

namespace platform::window {

using Handle = uint32_t;
inline constexpr Handle kNoWindow = 0;

using Procedure = std::function<intptr_t(Handle window, uint32_t message, uintptr_t wParam,
                                         intptr_t lParam)>;

// Class style: a second press of the same button soon after the first, close by, comes
// as a double-click message instead of a press.
inline constexpr uint32_t kClassDoubleClicks = 0x0001;

struct WindowClass {
    std::string name;
    Procedure procedure;
    uint32_t style = 0;
};

// False when the name is empty, the procedure missing or the name already registered.
bool registerClass(const WindowClass& windowClass);
// False when no such class exists or windows of it still exist.
bool unregisterClass(std::string_view name);
bool isClassRegistered(std::string_view name);

struct WindowParams {
    std::string className;
    std::string title;     // 8-bit caption: UTF-8 when valid, otherwise one character per byte
    int x = 0, y = 0;      // top-left of the client area on the desktop (windowed)
    int width = 0;         // client size
    int height = 0;
    bool fullScreen = false;  // covers the desktop; the client size is then the desktop's
    void* userData = nullptr;
};

// The window starts hidden. kNoWindow on failure (see lastError).
Handle createWindow(const WindowParams& params);
// Sends the destroy message to the procedure, then removes the window and its pending
// messages. False for a handle that is not a window.
bool destroyWindow(Handle window);
bool isWindow(Handle window);

// The engine object kept with the window; the procedure reads it back.
void setUserData(Handle window, void* data);
void* userData(Handle window);

bool setTitle(Handle window, std::string_view title);
bool show(Handle window);      // shown normally (restores a minimised window)
bool minimize(Handle window);
bool restore(Handle window);
bool isMinimized(Handle window);
bool setFullScreen(Handle window, bool fullScreen);
bool isFullScreen(Handle window);
bool setPosition(Handle window, Point topLeft);
bool setClientSize(Handle window, Size size);
// Raises the window and asks for the input focus.
bool setFocus(Handle window);

// Whether the window counts as the one in front: a test's forced answer when set;
// otherwise yes unless it lost the focus after having had it. Without a window manager
// a window may never receive the focus, and still counts as in front.
bool isForeground(Handle window);

// The SDL_Window behind the handle, for the graphics stand-in that makes its GL
// context on it; null for a handle that is not a window.
void* nativeHandle(Handle window);

// The game draws into a back buffer of its own size; the graphics stand-in presents it
// scaled to fit the window, centred, with bars. Client coordinates - pointer positions
// in messages, cursor position, warp and clip - are back-buffer coordinates. Without a
// back-buffer size the back buffer is the window's size.
bool setBackBufferSize(Handle window, Size size);
Size backBufferSize(Handle window);
// The window's size in pixels (the desktop's in full screen).
Size windowPixelSize(Handle window);
// Where the back buffer lands in the window, in window pixels.
Rect presentArea(Handle window);
Point windowToClient(Handle window, Point windowPixel);
Point clientToWindow(Handle window, Point client);

// What the last failing call of this stand-in ran into.
std::string lastError();

}  // namespace platform::window
