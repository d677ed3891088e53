#pragma once
// Test hooks of a device: injected device loss and video-memory failures, the call recorder,
// read-back of any surface or texture level, the foreign-thread check and the pacing sleep.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/d3d9/CallRecorder.h"
#include "platform/d3d9/Image.h"
#include "platform/d3d9/Pacer.h"
#include "platform/d3d9/Types.h"

namespace platform::d3d9 {

class Device;
class Surface;
class Texture;

class DeviceHooks {
public:
    using ViolationHandler = std::function<void(const char* call)>;

    explicit DeviceHooks(Device& device) : device_(device) {}

    // What testCooperativeLevel reports from now on: kOk, kDeviceLost or kDeviceNotReset.
    // While it is not kOk nothing is drawn or presented; a successful reset brings kOk back.
    void setCooperativeLevel(Result level) { level_ = level; }
    Result cooperativeLevel() const { return level_; }

    // The next `count` default-pool creations fail with kOutOfVideoMemory.
    void failVideoMemory(uint32_t count) { memoryFailures_ = count; }
    // Video memory the device may fill (managed and default pool); 0: the adapter's figure.
    void setVideoMemoryLimit(uint64_t bytes) { memoryLimit_ = bytes; }
    uint64_t videoMemoryLimit() const { return memoryLimit_; }
    bool consumeVideoMemoryFailure();

    CallRecorder& recorder() { return recorder_; }

    // Pixels of a surface or texture level, row 0 at the top, in the resource's format and
    // Direct3D pitch. False for depth buffers and objects of another device.
    bool readBack(Surface* surface, Image* out);
    bool readBack(Texture* texture, uint32_t level, Image* out);

    // Called, on the offending thread, for each call that does not come from the thread that
    // made the device. Without a handler the program stops with a message on stderr.
    void setThreadViolationHandler(ViolationHandler handler) { violationHandler_ = std::move(handler); }
    uint32_t threadViolations() const { return violations_.load(); }
    void reportViolation(const char* call);

    // Keeps what each present puts in the window (window size, row 0 at the top), read
    // before the buffers are swapped.
    void setCapturePresents(bool on) { capturePresents_ = on; }
    bool capturePresents() const { return capturePresents_; }
    const Image& lastPresented() const { return lastPresented_; }
    Image& presentedImage() { return lastPresented_; }

    // Off: draws and clears into the back buffer are checked and recorded, their textures sent,
    // but nothing is rasterized, and a present neither copies nor swaps. Draws into a render
    // target are still rasterized (unless skippingTargets): the picture they make outlives the
    // frame. Long game tests
    // draw only the frames they look at; the software renderer's rasterizing is most of a
    // frame's cost. On by default.
    void setRasterizing(bool on) { rasterizing_ = on; }
    bool rasterizing() const { return rasterizing_; }
    // On: while rasterizing is off, draws into render targets are skipped as well. A target
    // that missed a draw is marked; a draw that samples a marked target marks the surface it
    // draws into; a full clear of a surface takes its mark off, and so does a present the back
    // buffer's. Reading a marked surface back (readBack, getRenderTargetData) is counted: its
    // pixels are not what the game drew, and a test that reads them must leave this off.
    // Off by default.
    void setSkippingTargets(bool on) { skippingTargets_ = on; }
    bool skippingTargets() const { return skippingTargets_; }
    // Reads of marked surfaces since the last call.
    uint32_t takeUnrasterizedReads() { return std::exchange(unrasterizedReads_, 0); }
    void countUnrasterizedRead() { ++unrasterizedReads_; }

    // Off: the back buffer stays an off-screen framebuffer even where the window's own could
    // hold it (tests compare the two). On by default. Takes effect at the next draw or clear
    // into the back buffer, which then moves with its picture.
    void setBackBufferInWindow(bool allowed);
    bool backBufferInWindowAllowed() const { return windowBackBuffer_; }
    // Whether the back buffer is the window's own framebuffer now.
    bool backBufferInWindow() const;

    // Replaces the sleep of the frame pacing (tests advance a manual clock instead).
    void setPacingSleeper(Pacer::Sleeper sleeper);
    // Pretends the driver ignores (false) or keeps (true) the swap interval.
    void setDriverKeepsSwapInterval(bool keeps);
    // Makes the device's OpenGL context current (for benchmarks that switch contexts).
    void makeContextCurrent();

    // How many times managed texture data went to OpenGL (each changed rectangle sent once),
    // and the most rows one of them carried since the last clear.
    uint64_t textureUploads() const { return textureUploads_; }
    uint32_t largestTextureUpload() const { return largestUploadRows_; }
    void clearLargestTextureUpload() { largestUploadRows_ = 0; }
    void countTextureUpload(uint32_t rows) {
        ++textureUploads_;
        largestUploadRows_ = std::max(largestUploadRows_, rows);
    }
    // Sends a managed level at every unlock, and its zeros at creation, as the device once did:
    // the picture-load benchmark measures the difference. Off by default.
    void setUploadsAtUnlock(bool on) { uploadsAtUnlock_ = on; }
    bool uploadsAtUnlock() const { return uploadsAtUnlock_; }

    // While held, the storage thread begins no order: what a preload in rows meets is then
    // an order not yet made, whatever the machine's speed. Starts the thread if need be;
    // false when there is none.
    bool holdStorageThread(bool on);
    // Textures' storage made by the storage thread, and made on the device's thread from an
    // order that thread had not begun.
    uint64_t storageMadeAhead() const;
    uint64_t storageTakenBack() const;

private:
    Device& device_;
    Result level_ = kOk;
    uint32_t memoryFailures_ = 0;
    uint64_t memoryLimit_ = 0;
    CallRecorder recorder_;
    ViolationHandler violationHandler_;
    bool capturePresents_ = false;
    Image lastPresented_;
    uint64_t textureUploads_ = 0;
    uint32_t largestUploadRows_ = 0;
    bool uploadsAtUnlock_ = false;
    bool rasterizing_ = true;
    bool skippingTargets_ = false;
    bool windowBackBuffer_ = true;
    uint32_t unrasterizedReads_ = 0;
    std::atomic<uint32_t> violations_{0};
};

}  // namespace platform::d3d9
