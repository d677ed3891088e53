/*
 * Manages SDL-backed windows made from registered window classes, on top of the process-wide state
 * from windowSystem(). Every public call first finds the handle's WindowRecord in the registry and
 * fails through fail(), which sets lastError, when there is none. createWindow copies the class's
 * procedure and style into the record. destroyWindow sends the destroy message to that procedure
 * before it tears the window down. The Mapping helpers turn the window size and the back-buffer
 * size into a scale and an offset, which presentArea and the two coordinate conversions share.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/window/DisplayLoss.h"
#include "platform/window/MessagePump.h"
#include "platform/window/Placement.h"
#include "platform/window/Messages.h"
#include "platform/window/SdlVideo.h"
#include "platform/window/Utf8.h"
#include "platform/window/WindowSystem.h"

namespace platform::window {
namespace {

// Null for a handle never issued or already removed, which is how each public call tells a live
// window from a stale one.
WindowRecord* recordOf(Handle window) { return windowSystem().registry.find(window); }

// SDL wants UTF-8; the engine's captions are 8-bit text that may be either.
std::string captionText(std::string_view title) {
    // Valid UTF-8, and so plain ASCII, passes through unchanged; any other byte string is read as
    // Latin-1, one character per byte, and converted.
    return utf8::isValid(title) ? std::string(title) : utf8::fromLatin1(title);
}

// How the back buffer sits in the window: uniformly scaled to fit, centred.
struct Mapping {
    // Window pixels per back-buffer pixel.
    double scale = 1.0;
    // Top-left corner of the drawn area inside the window, in window pixels.
    Point offset;
    // Size of the drawn area in window pixels, at most the window's size.
    Size drawn;
    // True when no scaling or offset applies, so the coordinate conversions return their input
    // unchanged.
    bool identity = true;
};

// Example: a 1000x600 window with an 800x600 back buffer gives 600000 > 480000 in the comparison
// below, so height limits: scale 1.0, drawn 800x600, offset (100, 0).
Mapping mappingOf(Handle window) {
    Size win = windowPixelSize(window);
    Size back = backBufferSize(window);
    Mapping m;
    m.drawn = win;
    // Equal sizes, or any zero or negative dimension, keep the identity mapping with drawn set to
    // the window size. An unset back buffer falls back to the window size, so it lands here too.
    if (back == win || back.width <= 0 || back.height <= 0 || win.width <= 0 || win.height <= 0) return m;
    m.identity = false;
    // Integer arithmetic for the drawn size, so that exact ratios give exact sizes.
    if (int64_t(win.width) * back.height <= int64_t(win.height) * back.width) {
        m.scale = double(win.width) / back.width;
        // Truncating division: for a 1600x1200 window and an 800x600 buffer this gives exactly
        // 1200. A non-exact ratio drops the fraction rather than overrunning the window.
        m.drawn = {win.width, int(int64_t(back.height) * win.width / back.width)};
    } else {
        m.scale = double(win.height) / back.height;
        m.drawn = {int(int64_t(back.width) * win.height / back.height), win.height};
    }
    // The leftover space is split in half. When the leftover is odd, integer division leaves the
    // extra pixel on the right or bottom side.
    m.offset = {(win.width - m.drawn.width) / 2, (win.height - m.drawn.height) / 2};
    return m;
}

}  // namespace

// One failure covers an empty name, a missing procedure and a duplicate name, because the registry
// reports all three as false.
bool registerClass(const WindowClass& windowClass) {
    if (!windowSystem().registry.addClass(windowClass))
        return fail("registerClass: unnamed, without procedure, or already registered: " + windowClass.name);
    return true;
}

// A class with live windows is refused, so no record outlives the class it names.
bool unregisterClass(std::string_view name) {
    if (!windowSystem().registry.removeClass(name))
        return fail("unregisterClass: unknown or still in use: " + std::string(name));
    return true;
}

bool isClassRegistered(std::string_view name) { return windowSystem().registry.findClass(name) != nullptr; }

// The checks run in order: class, size, then video start. Only the first two record a message
// here.
Handle createWindow(const WindowParams& params) {
    const WindowClass* windowClass = windowSystem().registry.findClass(params.className);
    if (!windowClass) {
        fail("createWindow: no class " + params.className);
        return kNoWindow;
    }
    if (params.width <= 0 || params.height <= 0) {
        fail("createWindow: bad size");
        return kNoWindow;
    }
    if (!sdl::startVideo()) return kNoWindow;
    // An OpenGL window: the GL driver picks its visual from the display.
    const FragileCall driverSetUp;
    // Created hidden. The caller decides when to show it, and show() then fits it on the desktop.
    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (params.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sdlWindow = SDL_CreateWindow(captionText(params.title).c_str(), params.x, params.y,
                                             params.width, params.height, flags);
    if (!sdlWindow) {
        fail(std::string("createWindow: ") + SDL_GetError());
        return kNoWindow;
    }
    // The record copies the class's procedure and style, so it keeps them by value from this point
    // on.
    WindowRecord record;
    record.className = windowClass->name;
    record.procedure = windowClass->procedure;
    record.classStyle = windowClass->style;
    record.sdl = sdlWindow;
    record.sdlId = SDL_GetWindowID(sdlWindow);
    record.userData = params.userData;
    record.fullScreen = params.fullScreen;
    watchDisplayOf(sdlWindow);
    // Enables SDL text-input events, which deliver typed characters.
    SDL_StartTextInput();
    // The registry assigns the handle, and it is returned to the caller.
    return windowSystem().registry.add(std::move(record))->handle;
}

// Re-entrant: the procedure handling the destroy message may call destroyWindow again and gets
// true without a second message.
bool destroyWindow(Handle window) {
    WindowRecord* record = recordOf(window);
    if (!record) return fail("destroyWindow: not a window");
    if (record->destroying) return true;
    record->destroying = true;
    // The procedure runs before any teardown, so it can still use the window and its user data.
    sendMessage(window, kMsgDestroy, 0, 0);
    // Looked up again because the procedure ran arbitrary code. If the record is gone by now,
    // nothing is left to tear down.
    record = recordOf(window);
    if (!record) return true;
    windowSystem().input.forgetWindow(window);
    // A window that another program destroyed, or whose display is gone, is not there to be
    // hidden: SDL would wait for its hiding for ever. Its SDL record stays to the program's end.
    if (!isWindowLost(record->sdl) || sdl::isHeadlessDriver()) {
        const FragileCall waiting;
        SDL_DestroyWindow(record->sdl);
    }
    // The record goes first and its queued messages after, so no message for this handle remains
    // in the queue.
    windowSystem().registry.remove(window);
    windowSystem().queue.removeFor(window);
    return true;
}

bool isWindow(Handle window) { return recordOf(window) != nullptr; }

void setUserData(Handle window, void* data) {
    if (WindowRecord* record = recordOf(window)) record->userData = data;
}

void* userData(Handle window) {
    WindowRecord* record = recordOf(window);
    return record ? record->userData : nullptr;
}

bool setTitle(Handle window, std::string_view title) {
    WindowRecord* record = recordOf(window);
    if (!record) return fail("setTitle: not a window");
    SDL_SetWindowTitle(record->sdl, captionText(title).c_str());
    return true;
}

bool show(Handle window) {
    WindowRecord* record = recordOf(window);
    if (!record) return fail("show: not a window");
    // A window on a lost display is never mapped: SDL would wait for X to say so for ever.
    if (isWindowLost(record->sdl) && !sdl::isHeadlessDriver()) return true;
    {
        const FragileCall waiting;
        SDL_ShowWindow(record->sdl);
        // A minimised window also needs a restore to come back on screen.
        if (record->minimized) SDL_RestoreWindow(record->sdl);
    }
    record->minimized = false;
    // A window in a window: all of it on the desktop, scaled down where the desktop is small.
    if (!record->fullScreen) fitOnDesktop(window);
    coverDisplayWhenUnmanaged(window);
    return true;
}

bool minimize(Handle window) {
    WindowRecord* record = recordOf(window);
    if (!record) return fail("minimize: not a window");
    SDL_MinimizeWindow(record->sdl);
    // This flag is what isMinimized reports; SDL is not asked.
    record->minimized = true;
    return true;
}

bool restore(Handle window) {
    WindowRecord* record = recordOf(window);
    if (!record) return fail("restore: not a window");
    // Same guard as in destroyWindow: on a lost display only the flag changes.
    if (!isWindowLost(record->sdl) || sdl::isHeadlessDriver()) {
        const FragileCall waiting;
        SDL_RestoreWindow(record->sdl);
    }
    record->minimized = false;
    return true;
}

bool isMinimized(Handle window) {
    WindowRecord* record = recordOf(window);
    return record && record->minimized;
}

bool setFullScreen(Handle window, bool fullScreen) {
    WindowRecord* record = recordOf(window);
    if (!record) return fail("setFullScreen: not a window");
    // On an SDL failure the record keeps its previous fullScreen value.
    if (SDL_SetWindowFullscreen(record->sdl, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return fail(std::string("setFullScreen: ") + SDL_GetError());
    record->fullScreen = fullScreen;
    return true;
}

bool isFullScreen(Handle window) {
    WindowRecord* record = recordOf(window);
    return record && record->fullScreen;
}

bool setPosition(Handle window, Point topLeft) {
    WindowRecord* record = recordOf(window);
    if (!record) return fail("setPosition: not a window");
    // No bounds check; the value is handed straight to SDL.
    SDL_SetWindowPosition(record->sdl, topLeft.x, topLeft.y);
    return true;
}

bool setClientSize(Handle window, Size size) {
    WindowRecord* record = recordOf(window);
    if (!record) return fail("setClientSize: not a window");
    if (size.width <= 0 || size.height <= 0) return fail("setClientSize: bad size");
    SDL_SetWindowSize(record->sdl, size.width, size.height);
    return true;
}

bool setFocus(Handle window) {
    WindowRecord* record = recordOf(window);
    if (!record) return fail("setFocus: not a window");
    SDL_RaiseWindow(record->sdl);
    return true;
}

bool isForeground(Handle window) {
    WindowRecord* record = recordOf(window);
    if (!record) return false;
    // A forced value set by a test overrides the focus tracking.
    if (record->forcedForeground) return *record->forcedForeground;
    // Never focused counts as in front; focused counts as in front; only a window that had the
    // focus and lost it is behind.
    return record->focused || !record->hadFocus;
}

void* nativeHandle(Handle window) {
    WindowRecord* record = recordOf(window);
    return record ? record->sdl : nullptr;
}

bool setBackBufferSize(Handle window, Size size) {
    WindowRecord* record = recordOf(window);
    if (!record) return fail("setBackBufferSize: not a window");
    // The sizes accepted are both zero, which resets to the window's size, or both positive. So
    // {640, 0} and {-1, -1} are refused.
    if (size.width < 0 || size.height < 0 || (size.width == 0) != (size.height == 0))
        return fail("setBackBufferSize: bad size");
    record->backBuffer = size;
    return true;
}

Size backBufferSize(Handle window) {
    WindowRecord* record = recordOf(window);
    if (!record) return {};
    // Thanks to the rule above, a positive width implies a positive height.
    return record->backBuffer.width > 0 ? record->backBuffer : windowPixelSize(window);
}

Size windowPixelSize(Handle window) {
    WindowRecord* record = recordOf(window);
    if (!record) return {};
    const auto& simulated = windowSystem().simulatedDesktop;
    // In full screen with a simulated desktop set, its size replaces SDL's answer.
    if (record->fullScreen && simulated) return {simulated->width, simulated->height};
    Size size;
    SDL_GetWindowSize(record->sdl, &size.width, &size.height);
    return size;
}

Rect presentArea(Handle window) {
    Mapping m = mappingOf(window);
    // Right and bottom edges are offset plus drawn size. For the 1000x600 example this gives {100,
    // 0, 900, 600}.
    return {m.offset.x, m.offset.y, m.offset.x + m.drawn.width, m.offset.y + m.drawn.height};
}

// Pixel centres map to pixel centres, so a round trip from the back buffer to a larger
// window and back gives the same pixel.
Point windowToClient(Handle window, Point windowPixel) {
    Mapping m = mappingOf(window);
    // Each window pixel centre (+0.5) is divided by the scale and floored. At scale 2, window
    // pixels 2 and 3 both give client pixel 1. Pixels in the bars give coordinates outside the
    // back buffer, with no clamping.
    if (m.identity) return windowPixel;
    return {int(std::floor((windowPixel.x - m.offset.x + 0.5) / m.scale)),
            int(std::floor((windowPixel.y - m.offset.y + 0.5) / m.scale))};
}

Point clientToWindow(Handle window, Point client) {
    Mapping m = mappingOf(window);
    // Client pixel 1 at scale 2: floor(1.5 * 2) = 3, whose centre maps back to 1.
    if (m.identity) return client;
    return {m.offset.x + int(std::floor((client.x + 0.5) * m.scale)),
            m.offset.y + int(std::floor((client.y + 0.5) * m.scale))};
}

// A copy of the message from the most recent fail() call.
std::string lastError() { return windowSystem().lastError; }

}  // namespace platform::window
