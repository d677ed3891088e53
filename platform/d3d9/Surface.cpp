/*
 * Makes the three kinds of surface and binds colour surfaces for drawing. A back buffer owns a
 * zero-filled colour texture, a depth-stencil buffer owns a renderbuffer and a serial number, and
 * a texture level keeps only its texture and level, to which it passes its references, locks and
 * usage. A colour surface's framebuffer is made on first use by framebuffer(), and bindAsTarget
 * rewrites its depth attachments only when a different depth buffer's serial is asked for.
 */
#include "platform/d3d9/Surface.h"

#include <atomic>
#include <vector>

#include "platform/d3d9/Device.h"
#include "platform/d3d9/Formats.h"
#include "platform/d3d9/GlFunctions.h"
#include "platform/d3d9/Texture.h"

namespace platform::d3d9 {

Surface::Surface(Device* device, Kind kind, bool holdsDevice)
    : DeviceChild(device, holdsDevice), kind_(kind) {}

Surface* Surface::makeBackBuffer(Device* device, uint32_t width, uint32_t height, Format format) {
    // The back buffer does not hold the device itself: it is owned by the device, so addRef and
    // release pass each reference to the device instead.
    Surface* surface = new Surface(device, Kind::BackBuffer, false);
    surface->ownedByDevice_ = true;
    surface->width_ = width;
    surface->height_ = height;
    surface->format_ = format;
    const FormatInfo* info = formatInfo(format);
    std::vector<uint8_t> zeros(static_cast<size_t>(pitchOf(format, width)) * height, 0);
    glGenTextures(1, &surface->ownTexture_);
    device->bindTextureForUpload(surface->ownTexture_);
    // Only level 0 is ever given storage, so limiting the texture to it makes it complete without
    // mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(info->glInternal), static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), 0, info->glFormat, info->glType, zeros.data());
    return surface;
}

Surface* Surface::makeDepthStencil(Device* device, uint32_t width, uint32_t height, Format format,
                                   bool ownedByDevice) {
    // A depth buffer the device owns does not hold the device; one made for the caller does.
    Surface* surface = new Surface(device, Kind::DepthStencil, !ownedByDevice);
    surface->ownedByDevice_ = ownedByDevice;
    surface->width_ = width;
    surface->height_ = height;
    surface->format_ = format;
    // Serials start at 1, so 0 can mean no depth buffer in attachedDepth_ and bindAsTarget; the
    // first depth buffer made gets 1.
    static std::atomic<uint32_t> serial{0};
    surface->serial_ = ++serial;
    const GlFunctions& gl = device->gl();
    gl.genRenderbuffers(1, &surface->renderbuffer_);
    gl.bindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer_);
    gl.renderbufferStorage(GL_RENDERBUFFER, formatInfo(format)->glInternal, static_cast<GLsizei>(width),
                           static_cast<GLsizei>(height));
    return surface;
}

Surface* Surface::makeLevel(Device* device, Texture* texture, uint32_t level) {
    Surface* surface = new Surface(device, Kind::TextureLevel, false);
    surface->texture_ = texture;
    surface->level_ = level;
    surface->width_ = texture->width(level);
    surface->height_ = texture->height(level);
    surface->format_ = texture->format();
    return surface;
}

Surface::~Surface() {
    device_->forget(this);
    const GlFunctions& gl = device_->gl();
    if (framebuffer_) gl.deleteFramebuffers(1, &framebuffer_);
    if (ownTexture_) glDeleteTextures(1, &ownTexture_);
    if (renderbuffer_) gl.deleteRenderbuffers(1, &renderbuffer_);
    // Only when this surface had a framebuffer is the device told its target changed.
    if (framebuffer_) device_->targetChanged();
    // Caller-made depth buffers give back four bytes a texel, e.g. 1024 by 768 gives back
    // 3,145,728 bytes of the default pool.
    if (kind_ == Kind::DepthStencil && !ownedByDevice_)
        device_->releaseVideoMemory(static_cast<uint64_t>(width_) * height_ * 4, Pool::Default);
}

uint32_t Surface::addRef() {
    if (kind_ == Kind::TextureLevel) return texture_->addRef();
    // Each reference to a device-owned surface is also one on the device, which release undoes.
    if (ownedByDevice_) device_->addRef();
    return RefCounted::addRef();
}

uint32_t Surface::release() {
    // When the device refuses the call, the count is returned unchanged.
    if (!device_->enter("Surface::release")) return refs_;
    if (kind_ == Kind::TextureLevel) return texture_->release();
    if (!ownedByDevice_) return RefCounted::release();
    // Example: with refs_ at 2 it drops to 1, the device loses one reference, and 1 is returned;
    // at 1 nothing changes.
    if (refs_ <= 1) return refs_;  // the device's own reference is not the caller's to drop
    --refs_;
    uint32_t left = refs_;
    device_->release();
    return left;
}

Result Surface::getDesc(SurfaceDesc* out) {
    if (!device_->enter("Surface::getDesc")) return kInvalidCall;
    device_->record("Surface::getDesc");
    if (!out) return kInvalidCall;
    uint32_t usage = kind_ == Kind::DepthStencil ? kUsageDepthStencil
                     : kind_ == Kind::BackBuffer ? kUsageRenderTarget
                                                 : texture_->usage();
    Pool pool = kind_ == Kind::TextureLevel ? texture_->pool() : Pool::Default;
    *out = SurfaceDesc{format_, ResourceType::Surface, usage, pool, width_, height_};
    return kOk;
}

Result Surface::lockRect(LockedRect* out, const Rect* rect, uint32_t flags) {
    // A level's lock goes to its texture, which makes its own entry check; the back buffer and
    // depth buffers are recorded and refused.
    if (kind_ == Kind::TextureLevel) return texture_->lockRect(level_, out, rect, flags);
    if (!device_->enter("Surface::lockRect")) return kInvalidCall;
    device_->record("Surface::lockRect", rect, flags);
    return kInvalidCall;
}

Result Surface::unlockRect() {
    if (kind_ == Kind::TextureLevel) return texture_->unlockRect(level_);
    if (!device_->enter("Surface::unlockRect")) return kInvalidCall;
    device_->record("Surface::unlockRect");
    return kInvalidCall;
}

bool Surface::isRenderTarget() const {
    if (kind_ == Kind::BackBuffer) return true;
    return kind_ == Kind::TextureLevel && (texture_->usage() & kUsageRenderTarget);
}

uint32_t Surface::colorTexture() const {
    return kind_ == Kind::BackBuffer ? ownTexture_ : texture_->glTexture();
}

uint32_t Surface::framebuffer() {
    // Made once; while the colour has no OpenGL name yet this returns 0 and makes nothing, trying
    // again on the next call.
    if (framebuffer_ || !colorTexture()) return framebuffer_;
    const GlFunctions& gl = device_->gl();
    gl.genFramebuffers(1, &framebuffer_);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // A level attaches its own mip level; the back buffer's level_ stays 0.
    gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture(),
                            static_cast<GLint>(level_));
    // Making the framebuffer rebound GL_FRAMEBUFFER, which the device is told of.
    device_->targetChanged();
    return framebuffer_;
}

uint32_t Surface::bindAsTarget(Surface* depth) {
    GLuint name = framebuffer();
    const GlFunctions& gl = device_->gl();
    gl.bindFramebuffer(GL_FRAMEBUFFER, name);
    // Serial numbers, not OpenGL names, tell depth buffers apart: names are reused.
    uint32_t serial = depth ? depth->serial_ : 0;
    // Attachments are rewritten only on a change of serial; a null depth has serial 0 and clears
    // both attachments.
    if (serial != attachedDepth_) {
        GLuint buffer = depth ? depth->renderbuffer_ : 0;
        // The stencil attachment gets the renderbuffer only when its format has stencil, and is
        // cleared otherwise.
        bool stencil = depth && formatInfo(depth->format_)->stencil;
        gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffer);
        gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                   stencil ? buffer : 0);
        attachedDepth_ = serial;
    }
    return name;
}

}  // namespace platform::d3d9
