/*
 * Stores the registered classes in a name-keyed map whose transparent comparator lets string_view
 * lookups avoid building a string. Live windows are stored as heap-owned records keyed by handle.
 * add numbers each record from a counter that starts at 1, so the first window never gets
 * kNoWindow. The lookups by SDL id or SDL pointer scan every window in turn.
 */
#include "platform/window/WindowRegistry.h"

namespace platform::window {

bool WindowRegistry::addClass(const WindowClass& windowClass) {
    if (windowClass.name.empty() || !windowClass.procedure) return false;
    // emplace leaves an existing entry in place and returns false for a duplicate name.
    return classes_.emplace(windowClass.name, windowClass).second;
}

bool WindowRegistry::removeClass(std::string_view name) {
    auto it = classes_.find(name);
    // A class with windows still alive cannot be removed.
    if (it == classes_.end() || hasWindowsOf(name)) return false;
    classes_.erase(it);
    return true;
}

const WindowClass* WindowRegistry::findClass(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

bool WindowRegistry::hasWindowsOf(std::string_view className) const {
    for (const auto& [handle, record] : windows_)
        if (record->className == className) return true;
    return false;
}

void WindowRegistry::clearClasses() { classes_.clear(); }

WindowRecord* WindowRegistry::add(WindowRecord record) {
    // Any handle the caller put in the record is overwritten here.
    record.handle = next_++;
    // Kept on the heap so the returned pointer survives later insertions and removals of other
    // windows.
    auto owned = std::make_unique<WindowRecord>(std::move(record));
    WindowRecord* raw = owned.get();
    windows_.emplace(raw->handle, std::move(owned));
    return raw;
}

WindowRecord* WindowRegistry::find(Handle window) {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second.get();
}

Handle WindowRegistry::findBySdlId(uint32_t sdlId) const {
    for (const auto& [handle, record] : windows_)
        if (record->sdlId == sdlId) return handle;
    return kNoWindow;
}

const WindowRecord* WindowRegistry::findBySdl(const SDL_Window* sdl) const {
    for (const auto& [handle, record] : windows_)
        if (record->sdl == sdl) return record.get();
    return nullptr;
}

void WindowRegistry::remove(Handle window) { windows_.erase(window); }

std::vector<Handle> WindowRegistry::handles() const {
    std::vector<Handle> out;
    for (const auto& [handle, record] : windows_) out.push_back(handle);
    return out;
}

}  // namespace platform::window
