/*
 * Fills GlFunctions with addresses from SDL_GL_GetProcAddress; load needs a current context, which
 * GlContext::open has made current before calling it.
 */
#include "platform/d3d9/GlFunctions.h"

#include <SDL2/SDL.h>

namespace platform::d3d9 {
namespace {

// Casts SDL's untyped address to the member's own pointer type; false when SDL returns null.
template <typename F>
bool lookUp(F& target, const char* name) {
    target = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    return target != nullptr;
}

}  // namespace

bool GlFunctions::load() {
    // Combined with &= rather than short-circuited, so every entry point is looked up even after
    // one fails.
    bool ok = true;
    ok &= lookUp(activeTexture, "glActiveTexture");
    ok &= lookUp(clientActiveTexture, "glClientActiveTexture");
    ok &= lookUp(multiTexCoord2f, "glMultiTexCoord2f");
    ok &= lookUp(genFramebuffers, "glGenFramebuffers");
    ok &= lookUp(deleteFramebuffers, "glDeleteFramebuffers");
    ok &= lookUp(bindFramebuffer, "glBindFramebuffer");
    ok &= lookUp(framebufferTexture2D, "glFramebufferTexture2D");
    ok &= lookUp(framebufferRenderbuffer, "glFramebufferRenderbuffer");
    ok &= lookUp(checkFramebufferStatus, "glCheckFramebufferStatus");
    ok &= lookUp(blitFramebuffer, "glBlitFramebuffer");
    ok &= lookUp(genRenderbuffers, "glGenRenderbuffers");
    ok &= lookUp(deleteRenderbuffers, "glDeleteRenderbuffers");
    ok &= lookUp(bindRenderbuffer, "glBindRenderbuffer");
    ok &= lookUp(renderbufferStorage, "glRenderbufferStorage");
    ok &= lookUp(genBuffers, "glGenBuffers");
    ok &= lookUp(deleteBuffers, "glDeleteBuffers");
    ok &= lookUp(bindBuffer, "glBindBuffer");
    ok &= lookUp(bufferData, "glBufferData");
    ok &= lookUp(bufferSubData, "glBufferSubData");
    ok &= lookUp(genSamplers, "glGenSamplers");
    ok &= lookUp(deleteSamplers, "glDeleteSamplers");
    ok &= lookUp(bindSampler, "glBindSampler");
    ok &= lookUp(samplerParameteri, "glSamplerParameteri");
    ok &= lookUp(fenceSync, "glFenceSync");
    ok &= lookUp(clientWaitSync, "glClientWaitSync");
    ok &= lookUp(deleteSync, "glDeleteSync");
    // The address alone does not tell: a driver may hand out entry points it cannot run.
    int major = 0;
    // GL_MAJOR_VERSION and GL_MINOR_VERSION need a 3.0 context, which open has checked for before
    // calling load.
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    int minor = 0;
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Fetched only on 4.5 or later, and its result never affects ok; below that clipControl stays
    // null.
    if (major > 4 || (major == 4 && minor >= 5)) lookUp(clipControl, "glClipControl");
    return ok;
}

}  // namespace platform::d3d9
