/*
 * Holds the single process-wide surface state and the helpers that decide where a context draws.
 * bindDrawable asks windowCanHoldBackBuffer whether the window's own framebuffer can stand in for
 * the back buffer. If so it binds framebuffer 0; otherwise it sizes the device context's Drawable
 * and attaches it to the context's draw framebuffer. drawingFramebuffer, rebindDrawable and
 * restoreRead restore that same choice after other bindings. bindForReading points the context's
 * copy framebuffer at any drawable, and collectGarbage deletes names queued in the state.
 */
#include "platform/wgl/WglState.h"

#include <algorithm>

#include "platform/wgl/PixelFormats.h"
#include "platform/window/Window.h"

namespace platform::wgl {

WglState& state() {
    static WglState s;
    return s;
}

// A pbuffer's device context uses the pbuffer's drawable; a window's uses its own back buffer.
Drawable& DeviceContext::drawable() { return pbuffer ? pbuffer->drawable : backBuffer; }

void DeviceContext::drawableSize(int& width, int& height) const {
    if (pbuffer) {
        width = pbuffer->width;
        height = pbuffer->height;
        return;
    }
    const platform::window::Size size = platform::window::backBufferSize(window);
    // Clamped to 1, so a window whose back buffer is 0 wide or high still gets 1x1 storage and a
    // valid viewport.
    width = std::max(size.width, 1);
    height = std::max(size.height, 1);
}

bool isLive(const DeviceContext* dc) {
    if (!dc) return false;
    // A window's device context is live while it is in the map; a pbuffer's is live only while the
    // pbuffer's dcTaken flag is set.
    for (const auto& [handle, owned] : state().windowDcs)
        if (owned.get() == dc) return true;
    for (const auto& pbuffer : state().pbuffers)
        if (&pbuffer->dc == dc) return pbuffer->dcTaken;
    return false;
}

bool isLive(const RenderContext* context) {
    if (!context) return false;
    const auto& contexts = state().contexts;
    return std::any_of(contexts.begin(), contexts.end(), [context](const auto& c) { return c.get() == context; });
}

bool isLive(const Pbuffer* pbuffer) {
    if (!pbuffer) return false;
    const auto& pbuffers = state().pbuffers;
    return std::any_of(pbuffers.begin(), pbuffers.end(), [pbuffer](const auto& p) { return p.get() == pbuffer; });
}

RenderContext* currentContext() {
    WglState& s = state();
    // Null when SDL's current context is not the one recorded, for example after other code made
    // its own context current.
    if (!s.current || SDL_GL_GetCurrentContext() != s.current->sdl) return nullptr;
    return s.current;
}

GLuint drawingFramebuffer(const RenderContext* context) {
    // A context never made current with a device context has a null dc and gets drawFramebuffer,
    // which stays 0 until bindDrawable generates it.
    return context->dc && context->dc->usesWindow ? 0 : context->drawFramebuffer;
}

void rebindDrawable(RenderContext* context) { state().gl.bindFramebuffer(GL_FRAMEBUFFER, drawingFramebuffer(context)); }

bool windowCanHoldBackBuffer(DeviceContext* dc) {
    if (dc->pbuffer) return false;
    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    SDL_GL_GetDrawableSize(dc->sdl, &windowWidth, &windowHeight);
    dc->drawableSize(width, height);
    // The window's framebuffer must match the back buffer's size exactly: an 800x600 window with a
    // 640x480 back buffer fails and keeps off-screen storage, which a swap scales.
    if (windowWidth != width || windowHeight != height) return false;
    const platform::window::Rect area = platform::window::presentArea(dc->window);
    if (area.left != 0 || area.top != 0 || area.right != width || area.bottom != height) return false;
    // The bit queries describe the bound draw framebuffer, so 0 is bound briefly and the previous
    // binding restored. The answers are cached per device context.
    if (dc->windowAlphaBits < 0) {
        WglState& s = state();
        GLint bound = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
        s.gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        GLint alphaBits = 0, depthBits = 0;
        glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
        glGetIntegerv(GL_DEPTH_BITS, &depthBits);
        s.gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(bound));
        dc->windowAlphaBits = alphaBits;
        dc->windowDepthBits = depthBits;
    }
    // Alpha must match both ways: blending reads the destination's alpha, which a buffer
    // without alpha gives as one.
    const PixelFormat* format = pixelFormat(dc->format);
    // A format without alpha on a window framebuffer with 8 alpha bits fails, as does the reverse.
    // Depth may exceed the format's, but not fall short of it. An unset or out-of-table format
    // gives false.
    return format && (format->alphaBits > 0) == (dc->windowAlphaBits > 0) && dc->windowDepthBits >= format->depthBits;
}

void bindDrawable(RenderContext* context, DeviceContext* dc) {
    WglState& s = state();
    int width = 1, height = 1;
    dc->drawableSize(width, height);
    // Decided anew on every bind, so a resize or a change of the present area switches between
    // drawing direct and drawing off-screen.
    dc->usesWindow = windowCanHoldBackBuffer(dc);
    if (dc->usesWindow) {
        // The off-screen storage is freed while the window's framebuffer stands in for it.
        dc->backBuffer.release();
        s.gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        const PixelFormat* format = pixelFormat(dc->format);
        // Without a known format the storage gets no alpha and no depth bits.
        dc->drawable().ensure(width, height, format ? format->alphaBits : 0, format ? format->depthBits : 0);
        // Generated lazily once per context and reused for every later drawable it binds.
        if (!context->drawFramebuffer) s.gl.genFramebuffers(1, &context->drawFramebuffer);
        s.gl.bindFramebuffer(GL_FRAMEBUFFER, context->drawFramebuffer);
        s.gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, dc->drawable().colour(), 0);
        s.gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, dc->drawable().depth());
    }
    // A context made current for the first time gets the viewport and scissor box of its
    // drawable, as a fresh context does.
    if (!context->everCurrent) {
        glViewport(0, 0, width, height);
        glScissor(0, 0, width, height);
        context->everCurrent = true;
    }
}

void bindForReading(RenderContext* context, Drawable& drawable) {
    WglState& s = state();
    // Generated lazily once per context; only the colour attachment is set, since reads need no
    // depth.
    if (!context->copyFramebuffer) s.gl.genFramebuffers(1, &context->copyFramebuffer);
    s.gl.bindFramebuffer(GL_READ_FRAMEBUFFER, context->copyFramebuffer);
    s.gl.framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, drawable.colour(), 0);
}

// After a read the read binding returns to whatever the context draws into, window or storage.
void restoreRead(RenderContext* context) { state().gl.bindFramebuffer(GL_READ_FRAMEBUFFER, drawingFramebuffer(context)); }

void collectGarbage() {
    WglState& s = state();
    // The names are deleted only if a context of the share group is current. Both lists are
    // cleared afterwards so no name is deleted twice.
    if (!s.deadTextures.empty())
        glDeleteTextures(static_cast<GLsizei>(s.deadTextures.size()), s.deadTextures.data());
    if (!s.deadRenderbuffers.empty())
        s.gl.deleteRenderbuffers(static_cast<GLsizei>(s.deadRenderbuffers.size()), s.deadRenderbuffers.data());
    s.deadTextures.clear();
    s.deadRenderbuffers.clear();
}

}  // namespace platform::wgl
