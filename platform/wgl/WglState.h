#pragma once
// Internal: the surface's state, one per process, used from the thread that owns the
// windows: device contexts, contexts, pbuffers, the share group's pending deletions, swap
// control and the test hooks' settings.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/d3d9/Pacer.h"
#include "platform/wgl/DisplaySettings.h"
#include "platform/wgl/Drawable.h"
#include "platform/wgl/GlEntryPoints.h"
#include "platform/wgl/TestHooks.h"
#include "platform/wgl/Wgl.h"

namespace platform::wgl {

struct DeviceContext {
    platform::window::Handle window = platform::window::kNoWindow;  // a pbuffer's: the window it was made for
    SDL_Window* sdl = nullptr;  // where contexts drawing into it are made current
    Pbuffer* pbuffer = nullptr;  // set for the device context of a pbuffer
    int format = 0;
    int references = 0;
    Drawable backBuffer;  // a window's, when it is not the window's own framebuffer
    // While the back buffer has the window's size, is shown one to one and the window's own
    // framebuffer has the pixel format's bits, contexts draw straight into the window and a
    // swap copies nothing (usesWindow); -1: the window framebuffer's bits not asked yet.
    bool usesWindow = false;
    int windowAlphaBits = -1;
    int windowDepthBits = -1;
    RenderContext* lastContext = nullptr;  // the last context made current with it

    Drawable& drawable();
    // The size its drawable has now: the window stand-in's back buffer, or the pbuffer's.
    void drawableSize(int& width, int& height) const;
};

struct RenderContext {
    SDL_GLContext sdl = nullptr;
    int format = 0;
    GLuint drawFramebuffer = 0;  // its drawable's storage, bound whenever it is current
    GLuint copyFramebuffer = 0;  // reads other drawables (swaps, texture binds, read-back)
    bool everCurrent = false;
    DeviceContext* dc = nullptr;  // the drawable it was last made current with
};

struct Pbuffer {
    DeviceContext dc;
    Drawable drawable;
    int width = 0;
    int height = 0;
    int textureFormat = attr::kNoTexture;
    int textureTarget = attr::kTexture2D;
    bool dcTaken = false;
};

struct WglState {
    std::map<platform::window::Handle, std::unique_ptr<DeviceContext>> windowDcs;
    std::vector<std::unique_ptr<RenderContext>> contexts;
    std::vector<std::unique_ptr<Pbuffer>> pbuffers;
    RenderContext* current = nullptr;
    GlEntryPoints gl;
    bool glLoaded = false;
    // The share group: a new generation begins when its last context goes, and every name
    // made before is gone with it.
    uint64_t generation = 1;
    std::vector<GLuint> deadTextures;
    std::vector<GLuint> deadRenderbuffers;

    int swapInterval = 1;
    bool driverKeepsInterval = false;
    std::optional<bool> forcedKeepsInterval;
    platform::d3d9::Pacer pacer;
    bool capturePresents = false;
    testing::Image lastPresented;
    std::optional<DisplaySettings> fullScreenMode;
    std::string strings[4];  // answers of getString kept alive for the caller
};

WglState& state();

bool isLive(const DeviceContext* dc);
bool isLive(const RenderContext* context);
bool isLive(const Pbuffer* pbuffer);
// The context of ours that is current on this thread, or null (none, or someone else's).
RenderContext* currentContext();
// Binds the context's drawable framebuffer again (after the surface used other bindings).
void rebindDrawable(RenderContext* context);
// The framebuffer a context draws into: the window's own (0) or its drawable's storage.
GLuint drawingFramebuffer(const RenderContext* context);
// Whether the window's own framebuffer can stand for the device context's back buffer now
// (a context is current with it).
bool windowCanHoldBackBuffer(DeviceContext* dc);
// Chooses where the back buffer lives and binds the context's drawable framebuffer: the
// window's own, or the drawable's storage, made or resized to the back buffer's size.
void bindDrawable(RenderContext* context, DeviceContext* dc);
// Attaches the drawable's colour texture to the context's copy framebuffer as the read
// framebuffer; restoreRead gives the read binding back.
void bindForReading(RenderContext* context, Drawable& drawable);
void restoreRead(RenderContext* context);
// Whatever was current on the thread (ours or not) is current again when this goes.
class KeepCurrent {
public:
    KeepCurrent() : window_(SDL_GL_GetCurrentWindow()), context_(SDL_GL_GetCurrentContext()) {}
    ~KeepCurrent() {
        if (SDL_GL_GetCurrentContext() == context_) return;
        SDL_GL_MakeCurrent(context_ ? window_ : nullptr, context_);
    }
    KeepCurrent(const KeepCurrent&) = delete;
    KeepCurrent& operator=(const KeepCurrent&) = delete;

private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

// Deletes what the share group queued for deletion (a context of it is current).
void collectGarbage();

}  // namespace platform::wgl
