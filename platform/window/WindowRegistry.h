#pragma once
// Internal: the registered classes and the live windows.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/Window.h"

struct SDL_Window;

namespace platform::window {

struct WindowRecord {
    Handle handle = kNoWindow;
    std::string className;
    Procedure procedure;      // the class's, taken at creation
    uint32_t classStyle = 0;
    SDL_Window* sdl = nullptr;
    uint32_t sdlId = 0;
    void* userData = nullptr;
    bool fullScreen = false;
    bool minimized = false;
    Size backBuffer;          // zero: the back buffer is the window's size
    bool focused = false;
    bool hadFocus = false;
    std::optional<bool> forcedForeground;
    bool destroying = false;  // the destroy message is being handled
    bool lost = false;        // destroyed by another program: nothing is shown any more
    bool frameAssumed = false;  // placed before the window manager reported its frame
};

class WindowRegistry {
public:
    bool addClass(const WindowClass& windowClass);
    bool removeClass(std::string_view name);
    const WindowClass* findClass(std::string_view name) const;
    bool hasWindowsOf(std::string_view className) const;
    void clearClasses();

    // Gives the record its handle; the pointer stays valid until remove.
    WindowRecord* add(WindowRecord record);
    WindowRecord* find(Handle window);
    Handle findBySdlId(uint32_t sdlId) const;
    const WindowRecord* findBySdl(const SDL_Window* sdl) const;
    void remove(Handle window);
    std::vector<Handle> handles() const;

private:
    std::map<std::string, WindowClass, std::less<>> classes_;
    std::map<Handle, std::unique_ptr<WindowRecord>> windows_;
    Handle next_ = 1;
};

}  // namespace platform::window
