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
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Cheap when this context is current already.
    void makeCurrent();
    void swap();
    void drawableSize(int* width, int* height) const;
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
    bool open(SDL_Window* window, int width, int height);

    SDL_Window* window_ = nullptr;
    bool ownsWindow_ = false;
    bool videoStarted_ = false;
    void* context_ = nullptr;
    GlFunctions gl_;
    std::string renderer_;
    std::string version_;
    int maxTextureSize_ = 0;
};

}  // namespace platform::d3d9
