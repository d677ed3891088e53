#pragma once
// Base of everything a device makes. A child keeps its device alive, so a texture released
// after the device still frees its OpenGL objects in a live context. Pieces of other objects
// (texture levels, the back buffer) pass their references on instead and hold none.
#include "platform/d3d9/RefCounted.h"

namespace platform::d3d9 {

class Device;

class DeviceChild : public RefCounted {
public:
    Device* device() const { return device_; }
    // Only on the device's thread, like every other call.
    uint32_t release() override;

protected:
    DeviceChild(Device* device, bool holdsDevice);
    ~DeviceChild() override;

    Device* device_;

private:
    bool holdsDevice_;
};

}  // namespace platform::d3d9
