/*
 * Implements event queries with an OpenGL fence: issue replaces any earlier fence with a new one,
 * and getData polls the fence without blocking.
 */
#include "platform/d3d9/Query.h"

#include <cstring>

#include "platform/d3d9/Device.h"
#include "platform/d3d9/GlFunctions.h"

namespace platform::d3d9 {

Query::~Query() {
    if (fence_) device_->gl().deleteSync(static_cast<GLsync>(fence_));
}

Result Query::issue(uint32_t flags) {
    if (!device_->enter("Query::issue")) return kInvalidCall;
    device_->record("Query::issue", flags);
    // Only kIssueEnd places a fence; a call without it places none.
    if (!(flags & kIssueEnd)) return kInvalidCall;
    const GlFunctions& gl = device_->gl();
    if (fence_) gl.deleteSync(static_cast<GLsync>(fence_));
    fence_ = gl.fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    return kOk;
}

Result Query::getData(void* data, uint32_t size, uint32_t flags) {
    if (!device_->enter("Query::getData")) return kInvalidCall;
    device_->record("Query::getData", size, flags);
    if (device_->lost()) return kDeviceLost;
    // A query never issued has no fence and reports done at once.
    if (fence_) {
        GLbitfield wait = (flags & kGetDataFlush) ? GL_SYNC_FLUSH_COMMANDS_BIT : 0;
        // A timeout of 0 polls; the flush bit submits pending commands so the fence can be
        // reached.
        GLenum status = device_->gl().clientWaitSync(static_cast<GLsync>(fence_), wait, 0);
        if (status == GL_TIMEOUT_EXPIRED) return kFalse;
    }
    if (data && size >= 4) {
        const int32_t done = 1;
        std::memcpy(data, &done, sizeof done);
    }
    return kOk;
}

}  // namespace platform::d3d9
