#pragma once
// The Direct3D 9 style object: describes the adapter (from an OpenGL context it opens once
// to look), answers format and capability questions from the adapter configuration, and
// makes devices.
#include <cstdint>
#include <string>

#include "platform/d3d9/AdapterConfig.h"
#include "platform/d3d9/RefCounted.h"
#include "platform/d3d9/Types.h"

namespace platform::d3d9 {

class Device;

class Direct3D final : public RefCounted {
public:
    // Null when the SDK version is not kSdkVersion or no OpenGL 3.3 compatibility context
    // can be made. Reports OpenGL's video memory figure to platform/system/VideoMemory.
    static Direct3D* create(uint32_t sdkVersion);

    uint32_t getAdapterCount() const { return 1; }
    // description: OpenGL's renderer; driver: "OpenGL " and its version.
    Result getAdapterIdentifier(uint32_t adapter, uint32_t flags, AdapterIdentifier* out);
    // The desktop's size and rate (60 when unknown) and the configured desktop format.
    Result getAdapterDisplayMode(uint32_t adapter, DisplayMode* out);
    // kOk or kNotAvailable. Usage kUsageDepthStencil asks about depth formats,
    // kUsageRenderTarget about render-target textures; a surface with usage 0 is a back
    // buffer, which needs itself as adapter format.
    Result checkDeviceFormat(uint32_t adapter, DeviceType type, Format adapterFormat, uint32_t usage,
                             ResourceType resource, Format format);
    Result checkDepthStencilMatch(uint32_t adapter, DeviceType type, Format adapterFormat,
                                  Format renderTargetFormat, Format depthFormat);
    Result getDeviceCaps(uint32_t adapter, DeviceType type, Caps* out);
    // window: an SDL window made with SDL_WINDOW_OPENGL, or null for a hidden one of the
    // back buffer's size. Exactly one of the vertex-processing flags.
    Result createDevice(uint32_t adapter, DeviceType type, SDL_Window* window, uint32_t behaviorFlags,
                        PresentParameters* params, Device** out);

private:
    Direct3D() = default;
    ~Direct3D() override;
    bool probe();
    bool valid(uint32_t adapter, DeviceType type) const {
        return adapter == kDefaultAdapter && type == DeviceType::Hardware;
    }

    AdapterConfig config_;
    std::string renderer_, version_;
    uint32_t maxTextureSize_ = 0;
    bool videoStarted_ = false;
};

// Direct3D's entry point under our name.
inline Direct3D* createDirect3D(uint32_t sdkVersion) { return Direct3D::create(sdkVersion); }

}  // namespace platform::d3d9
