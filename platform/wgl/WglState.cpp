#include "platform/wgl/WglState.h"

#include <algorithm>

#include "platform/window/Window.h"

namespace platform::wgl {

WglState& state() {
    static WglState s;
    return s;
}

Drawable& DeviceContext::drawable() { return pbuffer ? pbuffer->drawable : backBuffer; }

void DeviceContext::drawableSize(int& width, int& height) const {
    if (pbuffer) {
        width = pbuffer->width;
        height = pbuffer->height;
        return;
    }
    const platform::window::Size size = platform::window::backBufferSize(window);
    width = std::max(size.width, 1);
    height = std::max(size.height, 1);
}

bool isLive(const DeviceContext* dc) {
    if (!dc) return false;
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
    if (!s.current || SDL_GL_GetCurrentContext() != s.current->sdl) return nullptr;
    return s.current;
}

void rebindDrawable(RenderContext* context) {
    state().gl.bindFramebuffer(GL_FRAMEBUFFER, context->drawFramebuffer);
}

void bindForReading(RenderContext* context, Drawable& drawable) {
    WglState& s = state();
    if (!context->copyFramebuffer) s.gl.genFramebuffers(1, &context->copyFramebuffer);
    s.gl.bindFramebuffer(GL_READ_FRAMEBUFFER, context->copyFramebuffer);
    s.gl.framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, drawable.colour(), 0);
}

void restoreRead(RenderContext* context) {
    state().gl.bindFramebuffer(GL_READ_FRAMEBUFFER, context->drawFramebuffer);
}

void collectGarbage() {
    WglState& s = state();
    if (!s.deadTextures.empty())
        glDeleteTextures(static_cast<GLsizei>(s.deadTextures.size()), s.deadTextures.data());
    if (!s.deadRenderbuffers.empty())
        s.gl.deleteRenderbuffers(static_cast<GLsizei>(s.deadRenderbuffers.size()), s.deadRenderbuffers.data());
    s.deadTextures.clear();
    s.deadRenderbuffers.clear();
}

}  // namespace platform::wgl
