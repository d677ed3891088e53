/*
 * Creates and manages an SDL OpenGL context. open starts SDL video, takes the caller's window or
 * makes a hidden one, requests a compatibility context with SDL's attributes swapped for the call,
 * and rejects versions below 3.3 or core profiles before loading entry points and recording the
 * window's size and colour depth. The destructor undoes each step open completed, so a context
 * from a failed create is torn down by unique_ptr.
 */
#include "platform/d3d9/GlContext.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/window/Display.h"

namespace platform::d3d9 {
namespace {

// Queried only when the named extension is listed; the first integer is taken as kilobytes.
constexpr GLenum kNvxTotalAvailableKb = 0x9048;  // GL_NVX_gpu_memory_info
constexpr GLenum kAtiTextureFreeKb = 0x87FC;     // GL_ATI_meminfo

std::string glString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Parses the leading major.minor of GL_VERSION; where the profile query is unknown it raises an
// error that glGetError clears, mask stays 0, and the context counts as compatibility.
bool isCompatibility33(const std::string& version) {
    int major = 0, minor = 0;
    if (std::sscanf(version.c_str(), "%d.%d", &major, &minor) != 2) return false;
    if (major < 3 || (major == 3 && minor < 3)) return false;
    GLint mask = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    glGetError();
    return (mask & GL_CONTEXT_CORE_PROFILE_BIT) == 0;
}

bool hasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    // glGetStringi is beyond OpenGL 1.1 and not in GlFunctions, so it is looked up on each call.
    auto getStringi = reinterpret_cast<PFNGLGETSTRINGIPROC>(SDL_GL_GetProcAddress("glGetStringi"));
    if (!getStringi) return false;
    for (GLint i = 0; i < count; ++i) {
        const GLubyte* ext = getStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        if (ext && std::strcmp(reinterpret_cast<const char*>(ext), name) == 0) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<GlContext> GlContext::create(SDL_Window* window, int width, int height) {
    std::unique_ptr<GlContext> context(new GlContext());
    if (!context->open(window, width, height)) return nullptr;
    return context;
}

std::unique_ptr<GlContext> GlContext::createShared(GlContext& with) {
    // with must be current while the new context is made, because
    // SDL_GL_SHARE_WITH_CURRENT_CONTEXT shares with whichever context is current.
    with.makeCurrent();
    std::unique_ptr<GlContext> context(new GlContext());
    if (!context->open(nullptr, 1, 1, true)) return nullptr;
    return context;
}

bool GlContext::open(SDL_Window* window, int width, int height, bool shared) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    videoStarted_ = true;
    const platform::window::FragileCall driverSetUp;
    // No window or context is made on a display that is gone: the GL driver takes its
    // server's silence for answers (the start then ends as the display's loss ends a game).
    if (platform::window::isWindowLost(window)) return false;
    // Framebuffer attributes stay as they are: the context must match the window's
    // configuration, and a caller's window was made with the current ones.
    if (!window) {
        window =
            SDL_CreateWindow("d3d9", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width > 0 ? width : 1,
                             height > 0 ? height : 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return false;
        ownsWindow_ = true;
    }
    window_ = window;
    if (platform::window::isWindowLost(window_)) return false;
    // A legacy request gives the highest compatibility profile the driver has. The
    // caller's context attributes are put back afterwards.
    const SDL_GLattr attributes[] = {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_MAJOR_VERSION,
                                     SDL_GL_CONTEXT_MINOR_VERSION, SDL_GL_CONTEXT_FLAGS,
                                     SDL_GL_SHARE_WITH_CURRENT_CONTEXT};
    // Compatibility 2.1 with no flags; sharing is requested only from createShared.
    const int wanted[] = {SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2, 1, 0, shared ? 1 : 0};
    int saved[5] = {};
    for (int i = 0; i < 5; ++i) {
        SDL_GL_GetAttribute(attributes[i], &saved[i]);
        SDL_GL_SetAttribute(attributes[i], wanted[i]);
    }
    context_ = SDL_GL_CreateContext(window_);
    // Restored straight after creation, whether it succeeded or not, so later windows and contexts
    // see the caller's settings.
    for (int i = 0; i < 5; ++i) SDL_GL_SetAttribute(attributes[i], saved[i]);
    if (!context_ || platform::window::isWindowLost(window_)) return false;
    // Must be current before the glGet calls below, which act on the current context.
    SDL_GL_MakeCurrent(window_, context_);
    version_ = glString(GL_VERSION);
    renderer_ = glString(GL_RENDERER);
    // Entry points load only after the version check, since load's GL_MAJOR_VERSION query needs
    // OpenGL 3.0.
    if (!isCompatibility33(version_) || !gl_.load()) return false;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    drawableSize(&madeWidth_, &madeHeight_);
    GLint bits[4] = {};
    const GLenum names[4] = {GL_RED_BITS, GL_GREEN_BITS, GL_BLUE_BITS, GL_ALPHA_BITS};
    for (int i = 0; i < 4; ++i) glGetIntegerv(names[i], &bits[i]);
    // Clears any error left by the queries above.
    glGetError();
    windowRgb8_ = bits[0] == 8 && bits[1] == 8 && bits[2] == 8 && bits[3] == 0;
    return true;
}

GlContext::~GlContext() {
    if (context_) {
        // Unbinds first when current on this thread, so the thread is not left with a deleted
        // context current.
        if (SDL_GL_GetCurrentContext() == context_) SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }
    if (ownsWindow_ && window_) SDL_DestroyWindow(window_);
    // Balances the SDL_InitSubSystem in open; SDL counts these calls.
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::makeCurrent() {
    if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

bool GlContext::makeCurrentHere() { return SDL_GL_MakeCurrent(window_, context_) == 0; }

void GlContext::releaseHere() {
    if (SDL_GL_GetCurrentContext() == context_) SDL_GL_MakeCurrent(window_, nullptr);
}

void GlContext::swap() { SDL_GL_SwapWindow(window_); }

void GlContext::drawableSize(int* width, int* height) const {
    SDL_GL_GetDrawableSize(window_, width, height);
}

bool GlContext::windowHolds(int width, int height) const {
    // Recorded state is checked first; the fresh drawable query then catches a window resized
    // since creation, e.g. made 800x600, now 1024x768, asked 800x600 gives false.
    if (!windowRgb8_ || width != madeWidth_ || height != madeHeight_) return false;
    int nowWidth = 0, nowHeight = 0;
    drawableSize(&nowWidth, &nowHeight);
    return nowWidth == width && nowHeight == height;
}

void GlContext::resizeOwnWindow(int width, int height) {
    if (ownsWindow_) SDL_SetWindowSize(window_, width > 0 ? width : 1, height > 0 ? height : 1);
}

bool GlContext::setSwapInterval(int interval) {
    // A driver may accept the call yet keep another interval, so the value is read back.
    if (SDL_GL_SetSwapInterval(interval) != 0) return false;
    return SDL_GL_GetSwapInterval() == interval;
}

int GlContext::refreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

uint64_t GlContext::measuredVideoMemory() const {
    GLint values[4] = {0, 0, 0, 0};
    // NVX takes precedence when both extensions exist; with neither, values stays zero and the
    // result is 0. Four integers are reserved because the ATI query writes four.
    if (hasExtension("GL_NVX_gpu_memory_info")) {
        glGetIntegerv(kNvxTotalAvailableKb, values);
    } else if (hasExtension("GL_ATI_meminfo")) {
        glGetIntegerv(kAtiTextureFreeKb, values);
    }
    glGetError();
    return values[0] > 0 ? static_cast<uint64_t>(values[0]) * 1024u : 0;
}

}  // namespace platform::d3d9
