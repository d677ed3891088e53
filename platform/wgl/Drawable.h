#pragma once
// Internal: the storage of a window's back buffer or of a pbuffer: a colour texture (8 bits a
// channel, RGBA with alpha bits, else RGB, rows in OpenGL order) and, with depth bits, a
// depth renderbuffer. The
// names belong to the share group of the surface's contexts; they are made and deleted
// while one of those contexts is current.
#include <GL/gl.h>

#include <cstdint>

namespace platform::wgl {

class Drawable {
public:
    // Gives the storage this size and these bits, in the current context; new storage starts
    // black (transparent with alpha). The texture bound to GL_TEXTURE_2D is kept.
    void ensure(int width, int height, int alphaBits, int depthBits);
    // The names go to the share group's deletion list.
    void release();
    bool allocated() const;
    GLuint colour() const { return allocated() ? colour_ : 0; }
    GLuint depth() const { return allocated() ? depth_ : 0; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    int alphaBits_ = 0;
    int depthBits_ = 0;
    uint64_t generation_ = 0;  // share group the names belong to
};

}  // namespace platform::wgl
