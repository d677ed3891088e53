/*
 * Sets up a minimal SDL and OpenGL drawing path. SdlVideo starts SDL's video subsystem and keeps
 * the hidden OpenGL windows it makes, destroying them before the subsystem is shut down.
 * GlReference puts its own context on one of those windows and sets it for 2D drawing in window
 * pixels. The static texture and drawing helpers act on whichever context is current, so
 * makeCurrent must come first when several contexts exist.
 */
#include "bench/support/GlReference.h"

#include <cstddef>

namespace benchsupport {

SdlVideo::SdlVideo() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}

SdlVideo::~SdlVideo() {
    for (SDL_Window* window : windows_) SDL_DestroyWindow(window);
    // The subsystem is quit only if it was started, and only after every window above is gone.
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Window* SdlVideo::window(const char* title, int width, int height) {
    if (!ok_) return nullptr;
    SDL_Window* window = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) windows_.push_back(window);
    return window;
}

GlReference::GlReference(SDL_Window* window, int width, int height) : window_(window) {
    if (!window_) return;
    // SDL applies this attribute to the next context it creates, so it must be set before the
    // creation below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return;
    // A swap interval of 0 keeps the swap from waiting for vertical sync.
    SDL_GL_SetSwapInterval(0);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom and top are swapped so y grows downward: on a 1024 by 768 window, (0, 0) is the
    // top-left corner and (1024, 768) the bottom-right.
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DITHER);
    glEnable(GL_TEXTURE_2D);
    // Each texel is multiplied by the vertex colour, so 0xFFFFFFFF draws the texture unchanged and
    // a lower alpha byte fades it.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

GlReference::~GlReference() {
    if (context_) SDL_GL_DeleteContext(context_);
}

void GlReference::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void GlReference::present() { SDL_GL_SwapWindow(window_); }

void GlReference::finishFrame() {
    present();
    // Waiting after the swap makes a frame's time include the GPU's work.
    glFinish();
}

GLuint GlReference::texture(const void* pixels, int width, int height, GLenum format, bool linear) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    return name;
}

void GlReference::pointers(const Vertex* base) {
    const char* bytes = reinterpret_cast<const char*>(base);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), bytes);
    // GL_BGRA given as the size reads the colour word's four bytes in B, G, R, A order.
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(Vertex), bytes + offsetof(Vertex, color));
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), bytes + offsetof(Vertex, u));
}

void GlReference::drawQuad(float x, float y, float w, float h, uint32_t color, float u1, float v1, float u2,
                           float v2) {
    const Vertex strip[4] = {{x, y, 0, color, u1, v1},
                             {x + w, y, 0, color, u2, v1},
                             {x, y + h, 0, color, u1, v2},
                             {x + w, y + h, 0, color, u2, v2}};
    // The strip is in client memory, read by the draw call, so a local array is enough.
    pointers(strip);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace benchsupport
