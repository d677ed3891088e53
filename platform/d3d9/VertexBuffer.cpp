/*
 * Lock hands out a pointer into the memory copy after checking the range, and unlock sends the
 * locked range to the OpenGL buffer. A discard lock first reallocates the whole buffer's storage,
 * then sends the range. Lock and unlock must alternate: a second lock fails until unlock. A call
 * the device refuses to enter returns kInvalidCall.
 */
#include "platform/d3d9/VertexBuffer.h"

#include "platform/d3d9/Device.h"
#include "platform/d3d9/GlFunctions.h"

namespace platform::d3d9 {

VertexBuffer::VertexBuffer(Device* device, uint32_t length, uint32_t usage, uint32_t fvf, Pool pool)
    : DeviceChild(device, true), usage_(usage), fvf_(fvf), pool_(pool), memory_(length, 0) {
    const GlFunctions& gl = device_->gl();
    gl.genBuffers(1, &buffer_);
    device_->bindBufferForUpload(buffer_);
    gl.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(length), memory_.data(),
                  (usage & kUsageDynamic) ? GL_STREAM_DRAW : GL_STATIC_DRAW);
}

VertexBuffer::~VertexBuffer() {
    device_->forget(this);
    device_->gl().deleteBuffers(1, &buffer_);
    device_->bindBufferForUpload(0);
    device_->releaseVideoMemory(memory_.size(), pool_);
}

Result VertexBuffer::lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) {
    if (!device_->enter("VertexBuffer::lock")) return kInvalidCall;
    device_->record("VertexBuffer::lock", offset, size, flags);
    // Size 0 means up to the end: offset 16 in a 64-byte buffer gives size 48. An offset equal to
    // the size gives 0, which the next check rejects.
    if (size == 0 && offset <= memory_.size()) size = static_cast<uint32_t>(memory_.size()) - offset;
    // The sum is taken in 64 bits, so a large offset plus a size cannot wrap round and pass the
    // check.
    if (!data || locked_ || size == 0 || static_cast<uint64_t>(offset) + size > memory_.size())
        return kInvalidCall;
    locked_ = true;
    lockOffset_ = offset;
    lockSize_ = size;
    lockFlags_ = flags;
    *data = memory_.data() + offset;
    return kOk;
}

Result VertexBuffer::unlock() {
    if (!device_->enter("VertexBuffer::unlock")) return kInvalidCall;
    device_->record("VertexBuffer::unlock");
    if (!locked_) return kInvalidCall;
    locked_ = false;
    if (lockFlags_ & kLockReadOnly) return kOk;
    const GlFunctions& gl = device_->gl();
    device_->bindBufferForUpload(buffer_);
    if (lockFlags_ & kLockDiscard)
        gl.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(memory_.size()), nullptr,
                      (usage_ & kUsageDynamic) ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    gl.bufferSubData(GL_ARRAY_BUFFER, lockOffset_, lockSize_, memory_.data() + lockOffset_);
    return kOk;
}

}  // namespace platform::d3d9
