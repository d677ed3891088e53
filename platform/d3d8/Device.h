#pragma once
// The Direct3D 8 style device: the Direct3D 9 style device underneath does the drawing and the
// resources; this front adds what Direct3D 8 does differently.
//
// - Resets take Direct3D 8 presentation parameters.
// - A full-screen device is lost while its window is not in front, and waits for a reset once
//   the window is back: the cooperative-level test reports kDeviceLost, then kDeviceNotReset.
#include <cstdint>

#include "platform/d3d8/Types.h"
#include "platform/window/Window.h"

namespace platform::d3d9 {
class Device;
}  // namespace platform::d3d9

namespace platform::d3d8 {

class Device {
public:
    // Takes over one reference of the device underneath.
    Device(platform::d3d9::Device* base, platform::window::Handle focus, const PresentParameters& params);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    platform::d3d9::Device* base() const { return base_; }

    // kOk, kDeviceLost or kDeviceNotReset, after watching the focus window in full screen.
    Result testCooperativeLevel();
    Result reset(PresentParameters* params);

private:
    void watchForeground();

    platform::d3d9::Device* base_;
    platform::window::Handle focus_;
    bool windowed_;
    bool behind_ = false;
};

}  // namespace platform::d3d8
