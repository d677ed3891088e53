/*
 * Wraps the Direct3D 9 style object for Direct3D 8 callers. create checks the SDK version before
 * anything is made underneath. createDevice converts the Direct3D 8 presentation parameters, makes
 * the device underneath, and wraps it in a Direct3D 8 Device that takes over its reference.
 */
#include "platform/d3d8/Direct3D.h"

#include "platform/d3d8/Device.h"
#include "platform/d3d9/Device.h"

namespace platform::d3d8 {

namespace d3d9 = platform::d3d9;
namespace pw = platform::window;

Direct3D* Direct3D::create(uint32_t sdkVersion) {
    // Any other version gets null at once, so no object underneath is made and none needs
    // releasing.
    if (sdkVersion != kSdkVersion) return nullptr;
    d3d9::Direct3D* base = d3d9::createDirect3D(d3d9::kSdkVersion);
    return base ? new Direct3D(base) : nullptr;
}

Direct3D::~Direct3D() { base_->release(); }

Result Direct3D::createDevice(uint32_t adapter, d3d9::DeviceType type, pw::Handle focus, uint32_t behaviorFlags,
                              PresentParameters* params, Device** out) {
    if (!params || !out) return d3d9::kInvalidCall;
    *out = nullptr;
    d3d9::PresentParameters deviceParams = toDeviceParameters(*params);
    // The device underneath draws into the focus window's native SDL window. The Direct3D 8 device
    // keeps the handle itself, to watch that window's foreground.
    auto* window = static_cast<SDL_Window*>(pw::nativeHandle(focus));
    d3d9::Device* device = nullptr;
    const Result result = base_->createDevice(adapter, type, window, behaviorFlags, &deviceParams, &device);
    if (d3d9::failed(result)) return result;
    *out = new Device(device, focus, *params);
    return result;
}

}  // namespace platform::d3d8
