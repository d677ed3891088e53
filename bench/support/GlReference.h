#pragma once
// The minimal OpenGL program the drawing benchmarks measure the engine against: a
// compatibility-profile context of its own on a hidden SDL window, set up for 2D drawing in
// window pixels (row 0 at the top) with fixed-function texturing modulated by the vertex colour
// and vertex arrays.
#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace benchsupport {

// SDL's video for the length of a benchmark, and the hidden OpenGL windows made through it
// (destroyed before the subsystem is shut down).
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool ok() const { return ok_; }
    // Null when the window cannot be made.
    SDL_Window* window(const char* title, int width, int height);

private:
    bool ok_;
    std::vector<SDL_Window*> windows_;
};

class GlReference {
public:
    // Colour as an ARGB word (bytes B, G, R, A in memory).
    struct Vertex {
        float x, y, z;
        uint32_t color;
        float u, v;
    };

    GlReference(SDL_Window* window, int width, int height);
    ~GlReference();
    GlReference(const GlReference&) = delete;
    GlReference& operator=(const GlReference&) = delete;
    bool ok() const { return context_ != nullptr; }
    void makeCurrent();
    // Shows the frame (without waiting for the GPU).
    void present();
    // Shows the frame and waits until the GPU has finished it.
    void finishFrame();

    // A texture of `pixels` (bytes in `format` order: GL_RGBA or GL_BGRA), bound on return.
    static GLuint texture(const void* pixels, int width, int height, GLenum format, bool linear);
    // Points the vertex arrays at `base`; null with a bound buffer: offsets into it.
    static void pointers(const Vertex* base);
    // One textured rectangle as a strip of four vertices from memory.
    static void drawQuad(float x, float y, float w, float h, uint32_t color, float u1 = 0, float v1 = 0,
                         float u2 = 1, float v2 = 1);

private:
    SDL_Window* window_;
    SDL_GLContext context_ = nullptr;
};

}  // namespace benchsupport
