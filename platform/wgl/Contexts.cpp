// Rendering contexts: creation in the surface's share group, deletion, and making a context
// current with a device context, which binds the framebuffer of that drawable.
#include <algorithm>

#include "platform/wgl/PixelFormats.h"
#include "platform/wgl/SurfaceConfig.h"
#include "platform/wgl/WglState.h"

namespace platform::wgl {
namespace {

// A legacy request gives the highest compatibility profile the driver has, which keeps the
// fixed-function pipeline and the single extension string. The caller's attributes are put
// back afterwards.
SDL_GLContext createSdlContext(SDL_Window* window, bool share) {
    const SDL_GLattr attributes[] = {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_MAJOR_VERSION,
                                     SDL_GL_CONTEXT_MINOR_VERSION, SDL_GL_CONTEXT_FLAGS,
                                     SDL_GL_SHARE_WITH_CURRENT_CONTEXT};
    const int wanted[] = {SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2, 1, 0, share ? 1 : 0};
    int saved[5] = {};
    for (int i = 0; i < 5; ++i) {
        SDL_GL_GetAttribute(attributes[i], &saved[i]);
        SDL_GL_SetAttribute(attributes[i], wanted[i]);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    for (int i = 0; i < 5; ++i) SDL_GL_SetAttribute(attributes[i], saved[i]);
    return context;
}

// Work done in a context reaches the objects it shares before another context reads them;
// a pbuffer is read by texture binds right after, so its drawing is finished.
void finishWork(RenderContext* leaving) {
    if (!leaving || SDL_GL_GetCurrentContext() != leaving->sdl) return;
    if (leaving->dc && leaving->dc->pbuffer)
        glFinish();
    else
        glFlush();
}

}  // namespace

RenderContext* createContext(DeviceContext* dc) {
    WglState& s = state();
    if (!isLive(dc) || !dc->format || surfaceConfig().refuseCreateContext) return nullptr;
    KeepCurrent keep;
    // SDL shares with the context current at creation: one of ours, when there is one.
    const bool share = !s.contexts.empty();
    if (share && SDL_GL_MakeCurrent(dc->sdl, s.contexts.front()->sdl) != 0) return nullptr;
    SDL_GLContext sdl = createSdlContext(dc->sdl, share);
    if (!sdl) return nullptr;
    auto context = std::make_unique<RenderContext>();
    context->sdl = sdl;
    context->format = dc->format;
    s.contexts.push_back(std::move(context));
    return s.contexts.back().get();
}

bool deleteContext(RenderContext* context) {
    WglState& s = state();
    if (!isLive(context)) return false;
    if (SDL_GL_GetCurrentContext() == context->sdl) {
        finishWork(context);
        SDL_GL_MakeCurrent(nullptr, nullptr);
    }
    if (s.current == context) s.current = nullptr;
    for (auto& [handle, dc] : s.windowDcs)
        if (dc->lastContext == context) dc->lastContext = nullptr;
    for (auto& pbuffer : s.pbuffers)
        if (pbuffer->dc.lastContext == context) pbuffer->dc.lastContext = nullptr;
    // Its framebuffers go with it; the shared names go with the last context of the group.
    SDL_GL_DeleteContext(context->sdl);
    s.contexts.erase(std::find_if(s.contexts.begin(), s.contexts.end(),
                                  [context](const auto& c) { return c.get() == context; }));
    if (s.contexts.empty()) {
        ++s.generation;
        s.deadTextures.clear();
        s.deadRenderbuffers.clear();
    }
    return true;
}

bool makeCurrent(DeviceContext* dc, RenderContext* context) {
    WglState& s = state();
    if (!dc && !context) {
        finishWork(currentContext());
        if (currentContext()) SDL_GL_MakeCurrent(nullptr, nullptr);
        s.current = nullptr;
        return true;
    }
    if (!isLive(dc) || !isLive(context) || dc->format != context->format || surfaceConfig().refuseMakeCurrent)
        return false;
    if (currentContext() != context) finishWork(currentContext());
    if (SDL_GL_MakeCurrent(dc->sdl, context->sdl) != 0) return false;
    if (!s.glLoaded) {
        if (!s.gl.load()) {
            SDL_GL_MakeCurrent(nullptr, nullptr);
            s.current = nullptr;
            return false;
        }
        s.glLoaded = true;
    }
    s.current = context;
    context->dc = dc;
    dc->lastContext = context;
    collectGarbage();
    bindDrawable(context, dc);
    return true;
}

RenderContext* getCurrentContext() { return currentContext(); }

DeviceContext* getCurrentDC() {
    RenderContext* context = currentContext();
    return context ? context->dc : nullptr;
}

bool shareLists(RenderContext* first, RenderContext* second) { return isLive(first) && isLive(second); }

}  // namespace platform::wgl
