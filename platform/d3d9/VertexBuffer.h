#pragma once
// A vertex buffer: a memory copy that locks hand out, sent to an OpenGL buffer at unlock.
// A discard lock orphans the OpenGL buffer, so a frame in flight keeps its vertices; a
// no-overwrite lock writes into the live buffer, trusting the caller not to touch vertices
// that are still to be drawn.
#include <cstdint>
#include <vector>

#include "platform/d3d9/DeviceChild.h"
#include "platform/d3d9/Types.h"

namespace platform::d3d9 {

class VertexBuffer final : public DeviceChild {
public:
    // size 0: from offset to the end. Flags: kLockDiscard, kLockNoOverwrite, kLockReadOnly.
    Result lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    Result unlock();

    // For the device.
    VertexBuffer(Device* device, uint32_t length, uint32_t usage, uint32_t fvf, Pool pool);
    uint32_t size() const { return static_cast<uint32_t>(memory_.size()); }
    uint32_t usage() const { return usage_; }
    uint32_t fvf() const { return fvf_; }
    Pool pool() const { return pool_; }
    bool isLocked() const { return locked_; }
    const uint8_t* memory() const { return memory_.data(); }
    uint32_t glBuffer() const { return buffer_; }

private:
    ~VertexBuffer() override;

    uint32_t usage_, fvf_;
    Pool pool_;
    std::vector<uint8_t> memory_;
    uint32_t buffer_ = 0;
    bool locked_ = false;
    uint32_t lockOffset_ = 0, lockSize_ = 0, lockFlags_ = 0;
};

}  // namespace platform::d3d9
