/*
 * Ties each child's lifetime to its device: a holding child takes a device reference when built
 * and returns it when destroyed.
 */
#include "platform/d3d9/DeviceChild.h"

#include "platform/d3d9/Device.h"

namespace platform::d3d9 {

DeviceChild::DeviceChild(Device* device, bool holdsDevice) : device_(device), holdsDevice_(holdsDevice) {
    if (holdsDevice_) device_->addRef();
}

uint32_t DeviceChild::release() {
    // A call from a foreign thread leaves the count as it is and returns it.
    if (!device_->enter("release")) return refs_;
    return RefCounted::release();
}

DeviceChild::~DeviceChild() {
    if (holdsDevice_) device_->release();
}

}  // namespace platform::d3d9
