// Device contexts of windows, their pixel formats, and the swap that shows a window's back
// buffer.
#include <algorithm>

#include "platform/wgl/PixelFormats.h"
#include "platform/wgl/SurfaceConfig.h"
#include "platform/wgl/WglState.h"
#include "platform/window/Window.h"

namespace platform::wgl {
namespace pw = platform::window;
namespace {

// The context a swap draws with: the one current with the device context, else the last
// one that was.
RenderContext* presentingContext(DeviceContext* dc) {
    RenderContext* current = currentContext();
    if (current && current->dc == dc) return current;
    return isLive(dc->lastContext) ? dc->lastContext : nullptr;
}

void readInto(testing::Image& image, int width, int height) {
    image.width = width;
    image.height = height;
    std::vector<uint32_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    image.pixels.resize(rows.size());
    for (int y = 0; y < height; ++y)  // OpenGL's rows run bottom-up
        std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * width, width,
                    image.pixels.data() + static_cast<size_t>(y) * width);
}

// The back buffer into the window, scaled to fit and centred, the rest black. A back buffer
// that is the window's own framebuffer is already there. Otherwise the window is cleared only
// where the copy leaves part of it uncovered: a full clear under a copy that covers it all
// costs a pass over every pixel of the window for nothing.
void present(RenderContext* context, DeviceContext* dc) {
    WglState& s = state();
    Drawable& back = dc->backBuffer;
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    s.gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    int windowWidth = 1, windowHeight = 1;
    SDL_GL_GetDrawableSize(dc->sdl, &windowWidth, &windowHeight);
    if (dc->usesWindow && context->dc == dc && !windowCanHoldBackBuffer(dc)) {
        // The window or the back buffer changed size since the frame began: the frame drawn
        // in the window moves into the back buffer's own storage, which is shown as usual.
        bindDrawable(context, dc);
        s.gl.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        s.gl.blitFramebuffer(0, 0, back.width(), back.height(), 0, 0, back.width(), back.height(),
                             GL_COLOR_BUFFER_BIT, GL_NEAREST);
        s.gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    }
    if (!dc->usesWindow) {
        const pw::Rect area = back.allocated() ? pw::presentArea(dc->window) : pw::Rect{};
        const bool covers = back.allocated() && area.left <= 0 && area.top <= 0 && area.right >= windowWidth &&
                            area.bottom >= windowHeight;
        if (!covers) {
            GLfloat clearColour[4] = {};
            glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        }
        if (back.allocated()) {
            const bool scaled = area.right - area.left != back.width() || area.bottom - area.top != back.height();
            bindForReading(context, back);
            s.gl.blitFramebuffer(0, 0, back.width(), back.height(), area.left, windowHeight - area.bottom,
                                 area.right, windowHeight - area.top, GL_COLOR_BUFFER_BIT,
                                 scaled ? GL_LINEAR : GL_NEAREST);
        }
    }
    if (s.capturePresents) {
        s.gl.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        readInto(s.lastPresented, windowWidth, windowHeight);
    }
    // A swap of an off-screen window does nothing, not even a flush: the frame goes to the
    // driver here, so that frames do not pile up in its queue until something waits.
    glFlush();
    SDL_GL_SwapWindow(dc->sdl);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    // The next frame goes where the back buffer lives now: the window may have changed size.
    if (context->dc == dc && windowCanHoldBackBuffer(dc) != dc->usesWindow)
        bindDrawable(context, dc);
    else
        rebindDrawable(context);
}

}  // namespace

DeviceContext* getDC(pw::Handle window) {
    WglState& s = state();
    SDL_Window* sdl = static_cast<SDL_Window*>(pw::nativeHandle(window));
    if (!sdl) return nullptr;
    auto& dc = s.windowDcs[window];
    if (!dc) {
        dc = std::make_unique<DeviceContext>();
        dc->window = window;
        dc->sdl = sdl;
    }
    ++dc->references;
    return dc.get();
}

bool releaseDC(pw::Handle window, DeviceContext* dc) {
    WglState& s = state();
    auto it = s.windowDcs.find(window);
    if (it == s.windowDcs.end() || it->second.get() != dc || dc->references <= 0) return false;
    if (--dc->references > 0) return true;
    // The back buffer goes; a window that lives on keeps its pixel format.
    dc->backBuffer.release();
    if (!pw::isWindow(window)) {
        for (auto& context : s.contexts)
            if (context->dc == dc) context->dc = nullptr;
        s.windowDcs.erase(it);
    }
    return true;
}

int choosePixelFormat(DeviceContext* dc, const PixelFormatDescriptor* descriptor) {
    if (!isLive(dc) || !descriptor || surfaceConfig().refuseChoosePixelFormat) return 0;
    return chooseWindowFormat(*descriptor);
}

bool setPixelFormat(DeviceContext* dc, int format, const PixelFormatDescriptor*) {
    if (!isLive(dc) || dc->pbuffer || surfaceConfig().refuseSetPixelFormat) return false;
    const PixelFormat* chosen = pixelFormat(format);
    if (!chosen || !chosen->window) return false;
    if (dc->format != 0) return dc->format == format;
    dc->format = format;
    return true;
}

int getPixelFormat(DeviceContext* dc) { return isLive(dc) ? dc->format : 0; }

int describePixelFormat(DeviceContext* dc, int format, PixelFormatDescriptor* out) {
    const PixelFormat* described = pixelFormat(format);
    if (!isLive(dc) || !described) return 0;
    if (out) {
        *out = PixelFormatDescriptor{};
        out->flags = kPfdSupportOpenGL | (described->window ? kPfdDrawToWindow | kPfdDoubleBuffer : 0);
        out->colorBits = static_cast<uint8_t>(24 + described->alphaBits);
        out->alphaBits = static_cast<uint8_t>(described->alphaBits);
        out->depthBits = static_cast<uint8_t>(described->depthBits);
    }
    return pixelFormatCount();
}

bool swapBuffers(DeviceContext* dc) {
    WglState& s = state();
    if (!isLive(dc) || dc->pbuffer || !dc->format) return false;
    RenderContext* context = presentingContext(dc);
    if (!context) return false;
    {
        KeepCurrent keep;
        if (SDL_GL_GetCurrentContext() != context->sdl && SDL_GL_MakeCurrent(dc->sdl, context->sdl) != 0) return false;
        present(context, dc);
    }
    const bool keeps = s.forcedKeepsInterval.value_or(s.driverKeepsInterval);
    if (s.swapInterval > 0 && !keeps) s.pacer.wait();
    return true;
}

}  // namespace platform::wgl
