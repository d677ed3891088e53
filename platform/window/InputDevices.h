#pragma once
// Internal: keyboard, mouse and cursor state, and the translation of input (from SDL or
// from a test) into the messages a window procedure receives.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/window/Geometry.h"
#include "platform/window/Window.h"

namespace platform::window {

class InputDevices {
public:
    enum Button { kLeft = 0, kRight = 1, kMiddle = 2 };

    void key(Handle window, int usage, bool down);
    void text(Handle window, std::string_view utf8);
    void motion(Handle window, Point windowPixel);
    void button(Handle window, Button button, bool down, Point windowPixel);
    void wheel(Handle window, int delta);
    void focus(Handle window, bool gained);
    void close(Handle window);
    void leave(Handle window);

    bool isKeyDown(int virtualKey) const;
    Point cursorPosition(Handle window) const;
    Handle pointerWindow() const { return pointerWindow_; }
    bool setCursorPosition(Handle window, Point client);
    int showCursor(bool show);
    bool cursorShown() const { return cursorCount_ >= 0; }
    bool clip(Handle window, const Rect& client);
    void releaseClip();
    std::optional<Rect> clipRect() const { return clip_; }
    // The window's size has changed: the clip follows the back buffer's new place.
    void resized(Handle window);
    // The window pixels the system keeps the pointer in, if any.
    std::optional<Rect> confinement(Handle window) const;

    // A window is going away: nothing may point at it any more.
    void forgetWindow(Handle window);
    void reset();

private:
    struct Click {
        Handle window = kNoWindow;
        Button button = kLeft;
        Point client;
        uint64_t micros = 0;
    };

    void post(Handle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
    bool holdsKey(int virtualKey) const { return keyCount_[virtualKey] > 0; }
    void releaseKeys();
    uintptr_t mouseFlags() const;
    // Moves the pointer, kept inside the clip rectangle; gives its client position.
    Point placePointer(Handle window, Point windowPixel);
    bool isDoubleClick(Handle window, Button button, Point client);
    void confine(Handle window);

    std::array<bool, 256> usageDown_{};
    std::array<int, 256> keyCount_{};  // by virtual key: keys holding it down
    std::array<bool, 3> buttonDown_{};
    Handle pointerWindow_ = kNoWindow;
    Point pointerPixel_;
    std::optional<Click> lastClick_;
    int cursorCount_ = 0;
    std::optional<Rect> clip_;
    Handle clipWindow_ = kNoWindow;
};

}  // namespace platform::window
