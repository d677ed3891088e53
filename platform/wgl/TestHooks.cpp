/*
 * Implements the test hooks over the shared surface state. readDrawable reads either the window's
 * own framebuffer or a drawable's colour texture with glReadPixels, then flips the rows so the top
 * row comes first. The setters write fields of state() that swapping and pacing read. reset
 * deletes every context and returns the state and the configuration to their defaults.
 */
#include "platform/wgl/TestHooks.h"

#include "platform/wgl/SurfaceConfig.h"
#include "platform/wgl/WglState.h"

namespace platform::wgl::testing {

Image readDrawable(DeviceContext* dc) {
    Image image;
    RenderContext* context = currentContext();
    // An empty image without a current context of ours or for a device context that is not live.
    if (!context || !isLive(dc)) return image;
    Drawable& drawable = dc->drawable();
    // Only a window device context drawing straight into the window reads framebuffer 0; every
    // other case reads the drawable's texture, which must already be allocated.
    const bool window = !dc->pbuffer && dc->usesWindow;
    if (!window && !drawable.allocated()) return image;
    if (window)
        dc->drawableSize(image.width, image.height);
    else {
        image.width = drawable.width();
        image.height = drawable.height();
    }
    std::vector<uint32_t> rows(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    // Rows of 4-byte RGBA pixels need alignment 4 to be packed without padding; the caller's value
    // is saved and restored around the read.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (window)
        state().gl.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    else
        bindForReading(context, drawable);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    restoreRead(context);
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    image.pixels.resize(rows.size());
    // OpenGL returns the bottom row first, so for a height of 3, output row 0 takes source row 2.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(image.height - 1 - y) * image.width, image.width,
                    image.pixels.data() + static_cast<size_t>(y) * image.width);
    return image;
}

void setCapturePresents(bool on) { state().capturePresents = on; }

const Image& lastPresented() { return state().lastPresented; }

void setPacingSleeper(std::function<void(uint64_t micros)> sleeper) { state().pacer.setSleeper(std::move(sleeper)); }

void setDriverKeepsSwapInterval(std::optional<bool> keeps) { state().forcedKeepsInterval = keeps; }

int swapInterval() { return state().swapInterval; }

int liveContextCount() { return static_cast<int>(state().contexts.size()); }

int livePbufferCount() { return static_cast<int>(state().pbuffers.size()); }

void reset() {
    WglState& s = state();
    // Releases the current context before the SDL contexts are deleted under it.
    if (currentContext()) SDL_GL_MakeCurrent(nullptr, nullptr);
    for (auto& context : s.contexts) SDL_GL_DeleteContext(context->sdl);
    s.contexts.clear();
    s.pbuffers.clear();
    s.windowDcs.clear();
    s.current = nullptr;
    // A new generation marks every name of the old share group as gone; the queued deletions are
    // dropped without deleting, since no context of the group remains.
    ++s.generation;
    s.deadTextures.clear();
    s.deadRenderbuffers.clear();
    s.swapInterval = 1;
    s.driverKeepsInterval = false;
    s.forcedKeepsInterval.reset();
    s.pacer.setSleeper(nullptr);
    s.pacer.restart();
    s.capturePresents = false;
    s.lastPresented = Image{};
    s.fullScreenMode.reset();
    resetSurfaceConfig();
}

}  // namespace platform::wgl::testing
