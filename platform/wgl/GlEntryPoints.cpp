/*
 * Fills the framebuffer and renderbuffer pointers through SDL's lookup, which needs a current
 * context. Every name is looked up even after one fails, so the struct holds whatever the driver
 * has, and the result is false when any one is missing.
 */
#include "platform/wgl/GlEntryPoints.h"

#include <SDL.h>

namespace platform::wgl {
namespace {

template <typename F>
bool lookUp(F& target, const char* name) {
    target = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    return target != nullptr;
}

}  // namespace

bool GlEntryPoints::load() {
    bool ok = true;
    ok &= lookUp(genFramebuffers, "glGenFramebuffers");
    ok &= lookUp(deleteFramebuffers, "glDeleteFramebuffers");
    ok &= lookUp(bindFramebuffer, "glBindFramebuffer");
    ok &= lookUp(framebufferTexture2D, "glFramebufferTexture2D");
    ok &= lookUp(framebufferRenderbuffer, "glFramebufferRenderbuffer");
    ok &= lookUp(blitFramebuffer, "glBlitFramebuffer");
    ok &= lookUp(genRenderbuffers, "glGenRenderbuffers");
    ok &= lookUp(deleteRenderbuffers, "glDeleteRenderbuffers");
    ok &= lookUp(bindRenderbuffer, "glBindRenderbuffer");
    ok &= lookUp(renderbufferStorage, "glRenderbufferStorage");
    return ok;
}

}  // namespace platform::wgl
