/*
 * Converts Direct3D 8 presentation parameters and lock flags into the Direct3D 9 style ones the
 * device underneath works with. Fields that mean the same are copied one by one. The swap effect,
 * the presentation interval and the lock bits go through small mappings, because their numbering
 * or meaning differs.
 */
#include "platform/d3d8/Types.h"

namespace platform::d3d8 {

namespace d3d9 = platform::d3d9;

namespace {

d3d9::SwapEffect deviceSwapEffect(SwapEffect effect) {
    switch (effect) {
        case SwapEffect::Flip: return d3d9::SwapEffect::Flip;
        // Direct3D 9 has no copy that waits for vertical sync, so both copies become Copy.
        // Discard, and any value outside the four, falls to Discard.
        case SwapEffect::Copy:
        case SwapEffect::CopyVSync: return d3d9::SwapEffect::Copy;
        default: return d3d9::SwapEffect::Discard;
    }
}

d3d9::PresentInterval deviceInterval(const PresentParameters& params) {
    // A window never waits, whatever its full-screen interval says. In full screen only Immediate
    // presents at once; Default and One both become One.
    if (params.windowed) return d3d9::PresentInterval::Immediate;
    return params.fullScreenPresentationInterval == kPresentIntervalImmediate ? d3d9::PresentInterval::Immediate
                                                                              : d3d9::PresentInterval::One;
}

}  // namespace

// Each known bit is translated on its own. NoDirtyUpdate and any unknown bit are dropped.
uint32_t toDeviceLockFlags(uint32_t flags) {
    uint32_t out = 0;
    if (flags & kLockReadOnly) out |= d3d9::kLockReadOnly;
    if (flags & kLockNoOverwrite) out |= d3d9::kLockNoOverwrite;
    if (flags & kLockDiscard) out |= d3d9::kLockDiscard;
    return out;
}

d3d9::PresentParameters toDeviceParameters(const PresentParameters& params) {
    // Value-initialised, so every Direct3D 9 field not set below starts at zero. The Direct3D 8
    // flags field is not carried over.
    d3d9::PresentParameters out{};
    out.backBufferWidth = params.backBufferWidth;
    out.backBufferHeight = params.backBufferHeight;
    out.backBufferFormat = params.backBufferFormat;
    out.backBufferCount = params.backBufferCount;
    out.multiSampleType = params.multiSampleType;
    out.swapEffect = deviceSwapEffect(params.swapEffect);
    out.deviceWindow = params.deviceWindow;
    out.windowed = params.windowed;
    out.enableAutoDepthStencil = params.enableAutoDepthStencil;
    out.autoDepthStencilFormat = params.autoDepthStencilFormat;
    out.fullScreenRefreshRate = params.fullScreenRefreshRate;
    out.presentationInterval = deviceInterval(params);
    return out;
}

}  // namespace platform::d3d8
