#pragma once
// Values and records of the Direct3D 8 style front. Only what differs from the Direct3D 9
// style device is here: the SDK version, the swap effects and the presentation parameters.
// Formats, results, caps and vertex formats are the Direct3D 9 stand-in's, whose numbers are
// the same.
#include <cstdint>

#include "platform/d3d9/Types.h"

namespace platform::d3d8 {

using platform::d3d9::Format;
using platform::d3d9::Result;

inline constexpr uint32_t kSdkVersion = 220;

// Direct3D 8's numbering: copy is 3 and there is a copy that waits for vertical sync.
enum class SwapEffect : uint32_t { Discard = 1, Flip = 2, Copy = 3, CopyVSync = 4 };

// Presentation intervals of a full-screen device; a window always presents at once.
inline constexpr uint32_t kPresentIntervalDefault = 0;
inline constexpr uint32_t kPresentIntervalOne = 1;
inline constexpr uint32_t kPresentIntervalImmediate = 0x80000000u;

inline constexpr uint32_t kPresentFlagLockableBackBuffer = 1;

// Lock flags in Direct3D 8's numbering.
inline constexpr uint32_t kLockReadOnly = 0x10;
inline constexpr uint32_t kLockNoOverwrite = 0x1000;
inline constexpr uint32_t kLockDiscard = 0x2000;
inline constexpr uint32_t kLockNoDirtyUpdate = 0x8000;

// The device's lock flags for Direct3D 8 ones; no dirty tracking is the device's way anyway.
uint32_t toDeviceLockFlags(uint32_t flags);

struct PresentParameters {
    uint32_t backBufferWidth = 0;
    uint32_t backBufferHeight = 0;
    Format backBufferFormat = Format::Unknown;
    uint32_t backBufferCount = 0;
    uint32_t multiSampleType = 0;
    SwapEffect swapEffect = SwapEffect::Discard;
    SDL_Window* deviceWindow = nullptr;  // null: the focus window
    bool windowed = true;
    bool enableAutoDepthStencil = false;
    Format autoDepthStencilFormat = Format::Unknown;
    uint32_t flags = 0;
    uint32_t fullScreenRefreshRate = 0;
    uint32_t fullScreenPresentationInterval = kPresentIntervalDefault;
};

// The Direct3D 9 style parameters the device underneath works with. A window presents without
// waiting for vertical sync; in full screen the interval decides, the default meaning one.
platform::d3d9::PresentParameters toDeviceParameters(const PresentParameters& params);

}  // namespace platform::d3d8
