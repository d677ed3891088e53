#include "platform/d3d8/Device.h"

#include "platform/d3d9/Device.h"

namespace platform::d3d8 {

namespace d3d9 = platform::d3d9;
namespace pw = platform::window;

Device::Device(d3d9::Device* base, pw::Handle focus, const PresentParameters& params)
    : base_(base), focus_(focus), windowed_(params.windowed) {}

Device::~Device() { base_->release(); }

// Losing the foreground loses a full-screen device; getting it back leaves the device waiting
// for a reset, which brings it back (the device underneath clears its state on a reset).
void Device::watchForeground() {
    const bool behind = !windowed_ && pw::isWindow(focus_) && !pw::isForeground(focus_);
    if (behind) {
        base_->hooks().setCooperativeLevel(d3d9::kDeviceLost);
    } else if (behind_) {
        base_->hooks().setCooperativeLevel(d3d9::kDeviceNotReset);
    }
    behind_ = behind;
}

Result Device::testCooperativeLevel() {
    watchForeground();
    return base_->testCooperativeLevel();
}

Result Device::reset(PresentParameters* params) {
    if (!params) return d3d9::kInvalidCall;
    watchForeground();
    d3d9::PresentParameters deviceParams = toDeviceParameters(*params);
    const Result result = base_->reset(&deviceParams);
    if (d3d9::succeeded(result)) windowed_ = params->windowed;
    return result;
}

}  // namespace platform::d3d8
