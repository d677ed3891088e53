// The driver's strings and limits as the surface answers them, its own WGL extensions,
// swap control, and the entry points by name.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/wgl/Pbuffers.h"
#include "platform/wgl/SurfaceConfig.h"
#include "platform/wgl/WglState.h"
#include "platform/window/Display.h"

namespace platform::wgl {
namespace {

// The driver does not list swap control among OpenGL's extensions, but SDL sets the
// interval (and the surface paces where the driver ignores it).
constexpr const char* kSwapControl = "GL_EXT_swap_control";
// Handed out by extensionsString unless the configuration pins another list.
constexpr const char* kWglExtensions =
    "WGL_ARB_extensions_string WGL_EXT_extensions_string WGL_ARB_pixel_format WGL_ARB_pbuffer "
    "WGL_ARB_render_texture WGL_NV_render_texture_rectangle WGL_EXT_swap_control";

// Matches whole words only: a hit counts when bounded by spaces or the list's ends, so
// "GL_EXT_swap_control_tear" does not match "GL_EXT_swap_control". The search resumes one past
// each rejected hit.
bool listed(std::string_view list, std::string_view name) {
    for (size_t at = list.find(name); at != std::string_view::npos; at = list.find(name, at + 1)) {
        const size_t end = at + name.size();
        if ((at == 0 || list[at - 1] == ' ') && (end == list.size() || list[end] == ' ')) return true;
    }
    return false;
}

// Storing in state().strings keeps the returned pointer valid until the same slot is written
// again, which the next call using that slot does.
const char* keep(int slot, std::string text) {
    std::string& kept = state().strings[slot];
    kept = std::move(text);
    return kept.c_str();
}

// A null answer from the driver passes through as null.
const char* driverString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : nullptr;
}

// A negative interval or no current context of ours returns false and changes nothing.
bool swapIntervalExt(int interval) {
    WglState& s = state();
    if (interval < 0 || !currentContext()) return false;
    const bool set = SDL_GL_SetSwapInterval(interval) == 0;
    // The driver counts as keeping the interval only if SDL accepted it and reports the same value
    // back.
    s.driverKeepsInterval = set && SDL_GL_GetSwapInterval() == interval;
    s.swapInterval = interval;
    const int rate = platform::window::desktopMode().refreshRate;
    // Pacing rate: a 60 Hz desktop with interval 2 gives 30, interval 3 gives 20, and intervals 0
    // and 1 give 60. std::max keeps the rate at least 1 when the interval exceeds the refresh
    // rate. A desktop rate of 0 or less is passed on unchanged.
    s.pacer.setRate(interval > 1 && rate > 0 ? std::max(1, rate / interval) : rate);
    s.pacer.restart();
    return true;
}

// Gives the interval last asked for, even when the driver refused it.
int getSwapIntervalExt() { return state().swapInterval; }

const char* extensionsString() {
    const auto& pinned = surfaceConfig().wglExtensions;
    return pinned ? pinned->c_str() : kWglExtensions;
}

// Null for a device context that is not live.
const char* getExtensionsStringArb(DeviceContext* dc) { return isLive(dc) ? extensionsString() : nullptr; }

const char* getExtensionsStringExt() { return extensionsString(); }

struct Entry {
    const char* name;
    void* function;
};

// Exact, case-sensitive, linear lookup of the WGL functions the surface implements itself.
void* ours(const char* name) {
    static const Entry kEntries[] = {
        {"wglSwapIntervalEXT", reinterpret_cast<void*>(&swapIntervalExt)},
        {"wglGetSwapIntervalEXT", reinterpret_cast<void*>(&getSwapIntervalExt)},
        {"wglGetExtensionsStringARB", reinterpret_cast<void*>(&getExtensionsStringArb)},
        {"wglGetExtensionsStringEXT", reinterpret_cast<void*>(&getExtensionsStringExt)},
        {"wglChoosePixelFormatARB", reinterpret_cast<void*>(&choosePixelFormatArb)},
        {"wglCreatePbufferARB", reinterpret_cast<void*>(&createPbufferArb)},
        {"wglGetPbufferDCARB", reinterpret_cast<void*>(&getPbufferDcArb)},
        {"wglReleasePbufferDCARB", reinterpret_cast<void*>(&releasePbufferDcArb)},
        {"wglDestroyPbufferARB", reinterpret_cast<void*>(&destroyPbufferArb)},
        {"wglBindTexImageARB", reinterpret_cast<void*>(&bindTexImageArb)},
        {"wglReleaseTexImageARB", reinterpret_cast<void*>(&releaseTexImageArb)},
        {"wglQueryPbufferARB", reinterpret_cast<void*>(&queryPbufferArb)},
    };
    for (const Entry& entry : kEntries)
        if (std::strcmp(entry.name, name) == 0) return entry.function;
    return nullptr;
}

}  // namespace

const char* getString(uint32_t name) {
    // Without a current context of ours even pinned strings are not returned.
    if (!currentContext()) return nullptr;
    const SurfaceConfig& config = surfaceConfig();
    switch (name) {
        case GL_VENDOR: return config.vendor ? config.vendor->c_str() : driverString(GL_VENDOR);
        case GL_RENDERER: return config.renderer ? config.renderer->c_str() : driverString(GL_RENDERER);
        case GL_VERSION: return config.version ? config.version->c_str() : driverString(GL_VERSION);
        case GL_EXTENSIONS: {
            if (config.extensions) return config.extensions->c_str();
            const char* driver = driverString(GL_EXTENSIONS);
            if (!driver) return nullptr;
            std::string all = driver;
            // A separating space is added only when the driver's list is non-empty and does not
            // already end in one, so "GL_A GL_B" becomes "GL_A GL_B GL_EXT_swap_control".
            if (!listed(all, kSwapControl)) all += std::string(all.empty() || all.back() == ' ' ? "" : " ") + kSwapControl;
            // Kept in slot 3 so the pointer outlives this call; the next GL_EXTENSIONS query
            // replaces it and ends the earlier pointer's life.
            return keep(3, std::move(all));
        }
        default: return driverString(name);
    }
}

int getInteger(uint32_t name) {
    if (!currentContext()) return 0;
    // A pinned size overrides only this one query; everything else goes to the driver.
    if (name == GL_MAX_TEXTURE_SIZE && surfaceConfig().maxTextureSize) return *surfaceConfig().maxTextureSize;
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

void* getProcAddress(const char* name) {
    if (!name) return nullptr;
    const auto& hidden = surfaceConfig().hiddenEntryPoints;
    // Hidden names are checked first, so a test can hide the surface's own functions too.
    if (std::find(hidden.begin(), hidden.end(), name) != hidden.end()) return nullptr;
    if (void* function = ours(name)) return function;
    // Any other wgl-prefixed name gives null instead of reaching SDL; all remaining names go to
    // SDL.
    return std::strncmp(name, "wgl", 3) == 0 ? nullptr : SDL_GL_GetProcAddress(name);
}

}  // namespace platform::wgl
