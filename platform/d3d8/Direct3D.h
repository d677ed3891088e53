#pragma once
// The Direct3D 8 style object: the Direct3D 9 style object underneath answers the adapter,
// format and capability questions; this front checks the Direct3D 8 SDK version and makes
// devices from Direct3D 8 presentation parameters.
#include <cstdint>

#include "platform/d3d8/Types.h"
#include "platform/d3d9/Direct3D.h"
#include "platform/window/Window.h"

namespace platform::d3d8 {

class Device;

class Direct3D {
public:
    // Null when the SDK version is not kSdkVersion or the object underneath cannot be made.
    static Direct3D* create(uint32_t sdkVersion);
    ~Direct3D();
    Direct3D(const Direct3D&) = delete;
    Direct3D& operator=(const Direct3D&) = delete;

    // The object underneath, for the calls that are the same in both versions.
    platform::d3d9::Direct3D* base() const { return base_; }

    Result getAdapterIdentifier(uint32_t adapter, uint32_t flags, platform::d3d9::AdapterIdentifier* out) {
        return base_->getAdapterIdentifier(adapter, flags, out);
    }
    Result getAdapterDisplayMode(uint32_t adapter, platform::d3d9::DisplayMode* out) {
        return base_->getAdapterDisplayMode(adapter, out);
    }
    Result checkDeviceFormat(uint32_t adapter, platform::d3d9::DeviceType type, Format adapterFormat, uint32_t usage,
                             platform::d3d9::ResourceType resource, Format format) {
        return base_->checkDeviceFormat(adapter, type, adapterFormat, usage, resource, format);
    }
    Result checkDepthStencilMatch(uint32_t adapter, platform::d3d9::DeviceType type, Format adapterFormat,
                                  Format renderTargetFormat, Format depthFormat) {
        return base_->checkDepthStencilMatch(adapter, type, adapterFormat, renderTargetFormat, depthFormat);
    }
    Result getDeviceCaps(uint32_t adapter, platform::d3d9::DeviceType type, platform::d3d9::Caps* out) {
        return base_->getDeviceCaps(adapter, type, out);
    }
    // focus: the window the device draws into and whose foreground it watches in full screen.
    Result createDevice(uint32_t adapter, platform::d3d9::DeviceType type, platform::window::Handle focus,
                        uint32_t behaviorFlags, PresentParameters* params, Device** out);

private:
    explicit Direct3D(platform::d3d9::Direct3D* base) : base_(base) {}
    platform::d3d9::Direct3D* base_;
};

}  // namespace platform::d3d8
