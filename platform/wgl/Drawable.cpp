/*
 * Makes, resizes and queues for deletion a drawable's texture and renderbuffer names. The names
 * count as allocated only while their recorded generation matches the shared state's. Deleting the
 * last context bumps that generation, so names from a share group that has died read as gone and
 * are never reused.
 */
#include "platform/wgl/Drawable.h"

#include <GL/glext.h>

#include <vector>

#include "platform/wgl/WglState.h"

namespace platform::wgl {

bool Drawable::allocated() const { return colour_ != 0 && generation_ == state().generation; }

void Drawable::ensure(int width, int height, int alphaBits, int depthBits) {
    WglState& s = state();
    if (allocated() && width == width_ && height == height_ && alphaBits == alphaBits_ && depthBits == depthBits_)
        return;
    // Stale names are forgotten rather than deleted, since their group took them with it.
    if (!allocated()) {
        colour_ = depth_ = 0;
        generation_ = s.generation;
        glGenTextures(1, &colour_);
    }
    width_ = width;
    height_ = height;
    alphaBits_ = alphaBits;
    depthBits_ = depthBits;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Zeros are uploaded so that new storage reads black, or transparent with alpha; a 640×480
    // buffer uploads 307200 words.
    const std::vector<uint32_t> zeros(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    glTexImage2D(GL_TEXTURE_2D, 0, alphaBits > 0 ? GL_RGBA8 : GL_RGB8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    if (depthBits > 0) {
        if (!depth_) s.gl.genRenderbuffers(1, &depth_);
        s.gl.bindRenderbuffer(GL_RENDERBUFFER, depth_);
        // More than 16 depth bits ask for 24, so requests of 24 or 32 both get 24, and 16 gets 16.
        s.gl.renderbufferStorage(GL_RENDERBUFFER, depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width,
                                 height);
        s.gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    } else if (depth_) {
        // Dropped depth is queued rather than deleted, as a context of the group may not be
        // current.
        s.deadRenderbuffers.push_back(depth_);
        depth_ = 0;
    }
}

// Deleted at once when a context of the group is current, else at the next makeCurrent.
void Drawable::release() {
    if (allocated()) {
        state().deadTextures.push_back(colour_);
        if (depth_) state().deadRenderbuffers.push_back(depth_);
        if (currentContext()) collectGarbage();
    }
    // These are cleared even when nothing was allocated, so a stale drawable forgets its names
    // too.
    colour_ = depth_ = 0;
    width_ = height_ = 0;
}

}  // namespace platform::wgl
