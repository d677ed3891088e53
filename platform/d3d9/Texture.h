#pragma once
// A texture of one or more levels. Managed and system-memory textures can be locked: a lock
// hands out a copy in memory in Direct3D's layout (pitch = width x bytes per pixel rounded up
// to 4). A system-memory texture is only that copy. A managed level keeps the rectangle its
// unlocks have changed since OpenGL last saw it, and sends it once, before a draw samples the
// texture or when the frame is presented, however many locks filled it; once OpenGL has it
// all, the level's copy is freed (OpenGL keeps the pixels: two full copies of every picture
// would double the game's memory) and the next lock reads it back. Default-pool textures
// (render targets) live only in OpenGL and cannot be locked.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d9/DeviceChild.h"
#include "platform/d3d9/Types.h"

namespace platform::d3d9 {

class Surface;

class Texture final : public DeviceChild {
public:
    uint32_t getLevelCount() const { return static_cast<uint32_t>(levels_.size()); }
    Result getLevelDesc(uint32_t level, SurfaceDesc* out);
    // The level as a surface (one more reference on the texture).
    Result getSurfaceLevel(uint32_t level, Surface** out);
    // rect null: the whole level. Discard and read-only flags are accepted.
    Result lockRect(uint32_t level, LockedRect* out, const Rect* rect, uint32_t flags);
    Result unlockRect(uint32_t level);

    // For the device and its objects.
    Texture(Device* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
            Pool pool);
    uint32_t glTexture() const { return texture_; }  // OpenGL name, 0 in system memory
    Format format() const { return format_; }
    Pool pool() const { return pool_; }
    uint32_t usage() const { return usage_; }
    uint32_t width(uint32_t level) const { return levels_[level].width; }
    uint32_t height(uint32_t level) const { return levels_[level].height; }
    uint32_t pitch(uint32_t level) const { return levels_[level].pitch; }
    bool hasMemoryCopy() const { return pool_ != Pool::Default; }
    // The level's copy in memory: a system-memory level's always, a managed level's only while
    // OpenGL has not yet seen all of it (empty otherwise).
    std::vector<uint8_t>& levelBytes(uint32_t level) { return levels_[level].bytes; }
    // The level's pixels in Direct3D's layout, from memory or read back from OpenGL.
    void readLevel(uint32_t level, std::vector<uint8_t>& out);
    uint64_t videoBytes() const { return videoBytes_; }
    Surface* levelSurface(uint32_t level);
    // Sends every level's changed rectangle to OpenGL. Cheap when nothing changed.
    void flushUploads();
    // The device keeps this texture in its list of textures to send at the frame's end.
    bool queuedForUpload() const { return queued_; }
    void setQueuedForUpload(bool queued) { queued_ = queued; }

private:
    struct Level {
        uint32_t width = 0, height = 0, pitch = 0;
        std::vector<uint8_t> bytes;
        bool locked = false;
        bool readOnly = false;
        Rect lockedRect{};
        Rect changed{};  // not yet sent to OpenGL; empty when right == left
        std::unique_ptr<Surface> surface;
    };

    ~Texture() override;
    void createGlTexture();
    void markChanged(uint32_t level, const Rect& rect);
    void upload(uint32_t level, const Rect& rect);
    void dropMemoryCopies();
    void restoreMemoryCopy(uint32_t level, bool wholeDiscarded);
    void readBack(uint32_t level, uint8_t* bytes);

    Format format_;
    Pool pool_;
    uint32_t usage_;
    uint32_t texture_ = 0;
    uint64_t videoBytes_ = 0;
    bool changed_ = false;  // some level has a changed rectangle
    bool queued_ = false;
    std::vector<Level> levels_;
};

}  // namespace platform::d3d9
