/*
 * Implements the Direct3D object on top of SDL and OpenGL. create checks the SDK version and runs
 * probe, which starts SDL video, reads renderer, version, texture limit and memory from a context
 * that probeOnce opens once per process, and merges them with adapterConfig(). The query methods
 * answer only for the default adapter and the hardware device type, from config_ and the probed
 * values. createDevice passes a copy of config_ with the clamped texture limit to Device::create.
 */
#include "platform/d3d9/Direct3D.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

#include "platform/d3d9/Device.h"
#include "platform/d3d9/Formats.h"
#include "platform/d3d9/GlContext.h"
#include "platform/system/VideoMemory.h"

namespace platform::d3d9 {
namespace {

// Texture budget used when the configuration gives none and no OpenGL extension reports a size:
// 256 MiB.
constexpr uint64_t kFallbackTextureMemory = 256ull * 1024 * 1024;

bool contains(const std::vector<Format>& list, Format format) {
    return std::find(list.begin(), list.end(), format) != list.end();
}

void copyText(char* out, size_t size, const std::string& text) {
    std::snprintf(out, size, "%s", text.c_str());
}

// What one look at OpenGL told; the adapter does not change while the program runs, and
// opening a context is slow on software renderers.
struct Probe {
    std::string renderer, version;
    uint32_t maxTextureSize = 0;
    uint64_t measuredMemory = 0;
};

// Fills out from the cached probe, opening a 1x1 hidden context only on the first successful call;
// the mutex makes concurrent callers wait for that one probe. When no context can be made, done
// stays false, so a later call tries again.
bool probeOnce(Probe* out) {
    static std::mutex mutex;
    static Probe probe;
    static bool done = false;
    std::lock_guard<std::mutex> lock(mutex);
    if (!done) {
        std::unique_ptr<GlContext> context = GlContext::create(nullptr, 1, 1);
        if (!context) return false;
        probe.renderer = context->renderer();
        probe.version = context->version();
        probe.maxTextureSize = static_cast<uint32_t>(context->maxTextureSize());
        probe.measuredMemory = context->measuredVideoMemory();
        done = true;
    }
    *out = probe;
    return true;
}

}  // namespace

// On a failed probe the object is released here, so its destructor quits the video subsystem if
// probe had already started it.
Direct3D* Direct3D::create(uint32_t sdkVersion) {
    if (sdkVersion != kSdkVersion) return nullptr;
    Direct3D* object = new Direct3D();
    if (!object->probe()) {
        object->release();
        return nullptr;
    }
    return object;
}

Direct3D::~Direct3D() {
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Direct3D::probe() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    videoStarted_ = true;
    Probe probe;
    if (!probeOnce(&probe)) return false;
    config_ = adapterConfig();
    renderer_ = probe.renderer;
    version_ = probe.version;
    maxTextureSize_ = probe.maxTextureSize;
    // A configured limit of 0 means none; otherwise the smaller wins, e.g. 16384 from OpenGL and
    // 2048 configured gives 2048.
    if (config_.maxTextureSize) maxTextureSize_ = std::min(maxTextureSize_, config_.maxTextureSize);
    uint64_t measured = probe.measuredMemory;
    // Published only when an extension reported a size, clamped to what 32 bits hold.
    if (measured)
        platform::video::setMeasuredMemoryBytes(
            static_cast<uint32_t>(std::min<uint64_t>(measured, 0xFFFFFFFFu)));
    // Preference for the texture budget: the configured value, then measured memory, then the
    // fallback.
    if (!config_.textureMemoryBytes)
        config_.textureMemoryBytes = measured ? measured : kFallbackTextureMemory;
    return true;
}

Result Direct3D::getAdapterIdentifier(uint32_t adapter, uint32_t flags, AdapterIdentifier* out) {
    (void)flags;
    if (!out || adapter != kDefaultAdapter) return kInvalidCall;
    *out = AdapterIdentifier{};
    // A configured description overrides OpenGL's renderer string; both are cut to the field's
    // size by snprintf.
    copyText(out->description, sizeof out->description,
             config_.description.empty() ? renderer_ : config_.description);
    copyText(out->driver, sizeof out->driver, "OpenGL " + version_);
    out->vendorId = config_.vendorId;
    out->deviceId = config_.deviceId;
    out->subSysId = config_.subSysId;
    return kOk;
}

Result Direct3D::getAdapterDisplayMode(uint32_t adapter, DisplayMode* out) {
    if (!out || adapter != kDefaultAdapter) return kInvalidCall;
    SDL_DisplayMode mode{};
    // Display 0 stands for the default adapter; a refresh rate of 0 or less is reported as 60.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return kNotAvailable;
    *out = DisplayMode{static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h),
                       static_cast<uint32_t>(mode.refresh_rate > 0 ? mode.refresh_rate : 60),
                       config_.desktopFormat};
    return kOk;
}

Result Direct3D::checkDeviceFormat(uint32_t adapter, DeviceType type, Format adapterFormat, uint32_t usage,
                                   ResourceType resource, Format format) {
    if (!valid(adapter, type)) return kInvalidCall;
    // Every case needs the adapter format in the back-buffer list. Then, for example, usage 0 on a
    // Surface asks about a back buffer, so X8R8G8B8 passes only when adapterFormat is also
    // X8R8G8B8; usage 0 on any other resource asks about textures.
    if (!contains(config_.backBufferFormats, adapterFormat)) return kNotAvailable;
    bool ok;
    if (usage & kUsageDepthStencil)
        ok = contains(config_.depthFormats, format);
    else if (usage & kUsageRenderTarget)
        ok = resource == ResourceType::Texture ? contains(config_.renderTargetFormats, format)
                                               : contains(config_.backBufferFormats, format);
    else if (resource == ResourceType::Surface)
        ok = format == adapterFormat && contains(config_.backBufferFormats, format);
    else
        ok = contains(config_.textureFormats, format);
    return ok ? kOk : kNotAvailable;
}

Result Direct3D::checkDepthStencilMatch(uint32_t adapter, DeviceType type, Format adapterFormat,
                                        Format renderTargetFormat, Format depthFormat) {
    if (!valid(adapter, type)) return kInvalidCall;
    // Any colour format the format table knows is accepted as render target; the configured
    // render-target list is not consulted here.
    bool ok = contains(config_.backBufferFormats, adapterFormat) && isColorFormat(renderTargetFormat) &&
              contains(config_.depthFormats, depthFormat);
    return ok ? kOk : kNotAvailable;
}

Result Direct3D::getDeviceCaps(uint32_t adapter, DeviceType type, Caps* out) {
    if (!out || !valid(adapter, type)) return kInvalidCall;
    *out = Caps{config_.hardwareVertexProcessing ? kVertexProcessingTransformAndLight : 0u,
                config_.squareTexturesOnly ? kTextureCapsSquareOnly : 0u,
                maxTextureSize_,
                maxTextureSize_,
                kMaxTextureStages,
                kMaxTextureStages,
                kMaxLights};
    return kOk;
}

Result Direct3D::createDevice(uint32_t adapter, DeviceType type, SDL_Window* window, uint32_t behaviorFlags,
                              PresentParameters* params, Device** out) {
    if (!out) return kInvalidCall;
    *out = nullptr;
    bool hardware = behaviorFlags & kCreateHardwareVertexProcessing;
    bool software = behaviorFlags & kCreateSoftwareVertexProcessing;
    // Exactly one vertex-processing flag must be set: both or neither give kInvalidCall.
    if (!params || !valid(adapter, type) || hardware == software) return kInvalidCall;
    // Hardware vertex processing is kNotAvailable when the configuration lacks or refuses it;
    // software processing always gets past this point.
    if (hardware && (config_.refuseHardwareVertexProcessing || !config_.hardwareVertexProcessing))
        return kNotAvailable;
    // The device's copy carries the clamped texture limit, the same value getDeviceCaps reports.
    AdapterConfig config = config_;
    config.maxTextureSize = maxTextureSize_;
    return Device::create(config, window, behaviorFlags, *params, out);
}

}  // namespace platform::d3d9
