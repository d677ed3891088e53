/*
 * Carries the test hooks through to the device they belong to. Read-back, pacing, swap-interval
 * and back-buffer settings reach the device's private members directly. holdStorageThread and
 * makeContextCurrent pass the device's thread check first; the storage counters do not.
 */
#include "platform/d3d9/DeviceHooks.h"

#include <cstdio>
#include <cstdlib>

#include "platform/d3d9/Device.h"
#include "platform/d3d9/StorageThread.h"

namespace platform::d3d9 {

// Each pending failure is used up by one call; at zero this keeps returning false.
bool DeviceHooks::consumeVideoMemoryFailure() {
    if (memoryFailures_ == 0) return false;
    --memoryFailures_;
    return true;
}

bool DeviceHooks::readBack(Surface* surface, Image* out) { return device_.readSurface(surface, out); }

bool DeviceHooks::readBack(Texture* texture, uint32_t level, Image* out) {
    return device_.readTextureLevel(texture, level, out);
}

void DeviceHooks::reportViolation(const char* call) {
    violations_.fetch_add(1);
    // With a handler the program goes on, and the violation is still counted above.
    if (violationHandler_) {
        violationHandler_(call);
        return;
    }
    std::fprintf(stderr, "D3D9 device: %s called from a thread that did not make the device\n", call);
    std::abort();
}

void DeviceHooks::setPacingSleeper(Pacer::Sleeper sleeper) { device_.pacer_.setSleeper(std::move(sleeper)); }

void DeviceHooks::setDriverKeepsSwapInterval(bool keeps) { device_.driverSyncs_ = keeps; }

void DeviceHooks::setBackBufferInWindow(bool allowed) {
    windowBackBuffer_ = allowed;
    // Marking the target changed makes the next draw or clear into the back buffer decide again
    // where it lives.
    device_.targetChanged();
}

bool DeviceHooks::backBufferInWindow() const { return device_.backBufferInWindow_; }

void DeviceHooks::makeContextCurrent() { device_.enter("makeContextCurrent"); }

bool DeviceHooks::holdStorageThread(bool on) {
    if (!device_.enter("holdStorageThread")) return false;
    // This starts the thread if it has not run yet, so a hold can come before any texture order;
    // null means there is none.
    StorageThread* thread = device_.storageThread();
    if (thread) thread->hold(on);
    return thread != nullptr;
}

uint64_t DeviceHooks::storageMadeAhead() const {
    // Zero while no thread has been started.
    return device_.storageThread_ ? device_.storageThread_->madeHere() : 0;
}

uint64_t DeviceHooks::storageTakenBack() const {
    return device_.storageThread_ ? device_.storageThread_->madeByDevice() : 0;
}

}  // namespace platform::d3d9
