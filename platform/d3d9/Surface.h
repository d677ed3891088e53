#pragma once
// A surface: the back buffer, a depth-stencil buffer, or one level of a texture. Colour
// surfaces that are drawn into get an OpenGL framebuffer when first bound.
#include <cstdint>

#include "platform/d3d9/DeviceChild.h"
#include "platform/d3d9/Types.h"

namespace platform::d3d9 {

class Texture;

class Surface final : public DeviceChild {
public:
    enum class Kind { BackBuffer, DepthStencil, TextureLevel };

    // Levels pass their references to the texture; the device's own back buffer and depth
    // buffer pass them to the device.
    uint32_t addRef() override;
    uint32_t release() override;

    Result getDesc(SurfaceDesc* out);
    // Only levels of managed and system-memory textures can be locked.
    Result lockRect(LockedRect* out, const Rect* rect, uint32_t flags);
    Result unlockRect();

    // For the device and its objects.
    static Surface* makeBackBuffer(Device* device, uint32_t width, uint32_t height, Format format);
    static Surface* makeDepthStencil(Device* device, uint32_t width, uint32_t height, Format format,
                                     bool ownedByDevice);
    static Surface* makeLevel(Device* device, Texture* texture, uint32_t level);
    ~Surface() override;

    Kind kind() const { return kind_; }
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    Format format() const { return format_; }
    Texture* texture() const { return texture_; }
    uint32_t level() const { return level_; }
    bool isRenderTarget() const;
    bool ownedByDevice() const { return ownedByDevice_; }
    uint32_t references() const { return refs_; }
    // OpenGL names. Binds the framebuffer drawing into this colour surface, with `depth`
    // attached (null: none).
    uint32_t bindAsTarget(Surface* depth);
    // The framebuffer for reading this colour surface.
    uint32_t framebuffer();
    uint32_t renderbuffer() const { return renderbuffer_; }
    // The pixels miss draws the device skipped while rasterizing was off (see DeviceHooks).
    bool unrasterized() const { return unrasterized_; }
    void setUnrasterized(bool on) { unrasterized_ = on; }

private:
    Surface(Device* device, Kind kind, bool holdsDevice);
    uint32_t colorTexture() const;

    Kind kind_;
    uint32_t width_ = 0, height_ = 0;
    Format format_ = Format::Unknown;
    Texture* texture_ = nullptr;
    uint32_t level_ = 0;
    bool ownedByDevice_ = false;
    uint32_t ownTexture_ = 0;    // back buffer colour
    uint32_t renderbuffer_ = 0;  // depth-stencil
    uint32_t framebuffer_ = 0;
    uint32_t serial_ = 0;         // depth-stencil: unique for the program's run
    uint32_t attachedDepth_ = 0;  // serial of the depth buffer attached to framebuffer_
    bool unrasterized_ = false;
};

}  // namespace platform::d3d9
