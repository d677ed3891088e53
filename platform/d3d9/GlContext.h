#pragma once
// An OpenGL compatibility-profile context over SDL: on the caller's window, or on a hidden
// window of its own for headless use. Needs OpenGL 3.3 (framebuffers, samplers, fences).
#include <memory>
#include <string>

#include "platform/d3d9/GlFunctions.h"

struct SDL_Window;

namespace platform::d3d9 {

class GlContext {
public:
    // window null: makes a hidden window of the given size. Null when SDL or GL fails.
    static std::unique_ptr<GlContext> create(SDL_Window* window, int width, int height);
    // A context on a hidden window of its own that shares its objects (textures) with that
    // one, for another thread; current on this thread when made. Null when the driver gives
    // none.
    static std::unique_ptr<GlContext> createShared(GlContext& with);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Cheap when this context is current already.
    void makeCurrent();
    // Current on the calling thread (another than the one that made it, which must have let
    // it go); false when the driver refuses. releaseHere lets it go again on that thread.
    bool makeCurrentHere();
    void releaseHere();
    void swap();
    void drawableSize(int* width, int* height) const;
    // Whether the window's own framebuffer can stand for a back buffer of this size in X8R8G8B8:
    // eight bits of red, green and blue, no alpha (destination alpha must read as one), and
    // the size it has now and had when the context was made (a driver may keep a surface's
    // first size when the window is resized).
    bool windowHolds(int width, int height) const;
    // Resizes the hidden window; a caller's window is left alone.
    void resizeOwnWindow(int width, int height);
    // Asks for the swap interval; false when the driver does not keep it.
    bool setSwapInterval(int interval);
    // Display rate of the window's screen, 60 when unknown.
    int refreshRate() const;

    SDL_Window* window() const { return window_; }
    const GlFunctions& gl() const { return gl_; }
    const std::string& renderer() const { return renderer_; }
    const std::string& version() const { return version_; }
    int maxTextureSize() const { return maxTextureSize_; }
    // Total video memory in bytes as an OpenGL extension reports it, 0 when none does.
    uint64_t measuredVideoMemory() const;

private:
    GlContext() = default;
    bool open(SDL_Window* window, int width, int height, bool shared = false);

    SDL_Window* window_ = nullptr;
    bool ownsWindow_ = false;
    bool videoStarted_ = false;
    void* context_ = nullptr;
    GlFunctions gl_;
    std::string renderer_;
    std::string version_;
    int maxTextureSize_ = 0;
    int madeWidth_ = 0, madeHeight_ = 0;  // the window's drawable size at creation
    bool windowRgb8_ = false;             // its framebuffer: 8-bit red, green, blue, no alpha
};

}  // namespace platform::d3d9
