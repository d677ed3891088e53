#pragma once
// A sound buffer of a Device: the primary buffer (the output format; nothing to lock) or a
// secondary buffer (a ring of bytes in its own format that the mixer plays).
#include <cstdint>
#include <memory>
#include <thread>

#include "platform/dsound/Types.h"

namespace platform::dsound {

class Mixer;
class Voice;

class SoundBuffer {
public:
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // Gives up to two regions for `bytes` bytes from `offset` (the second when the range
    // wraps past the end; else null and 0). kLockEntireBuffer locks all of it. The mixer
    // waits until unlock, which the same thread must call.
    Result lock(uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1, void** region2,
                uint32_t* bytes2, uint32_t flags);
    Result unlock(void* region1, uint32_t bytes1, void* region2, uint32_t bytes2);

    // Starts from the cursor (kPlayLooping wraps at the end, else stops there); a playing
    // buffer goes on and takes the new looping flag.
    Result play(uint32_t flags);
    // The cursor stays where it is.
    Result stop();
    Result setCurrentPosition(uint32_t offset);
    // The play cursor in bytes; the write cursor is the same (nothing writes ahead here).
    Result getCurrentPosition(uint32_t* playCursor, uint32_t* writeCursor);
    // kStatusPlaying and kStatusLooping only.
    Result getStatus(uint32_t* status);

    Result setVolume(int32_t volume);
    Result getVolume(int32_t* volume);
    Result setPan(int32_t pan);
    Result getPan(int32_t* pan);

    // Primary buffer only: the format asked of the output (the output stays 44100 Hz
    // stereo 16-bit; SDL converts).
    Result setFormat(const WaveFormat* format);

    // Stops and frees the buffer (and unlocks it when this thread holds its lock).
    void release();

private:
    friend class Device;
    SoundBuffer(std::shared_ptr<Mixer> mixer, uint32_t flags, std::unique_ptr<Voice> voice);
    ~SoundBuffer();

    bool isPrimary() const { return !voice_; }
    // The regions of a lock request; false when it is out of range.
    bool regionsOf(uint32_t offset, uint32_t bytes, uint32_t flags, uint32_t& first, uint32_t& firstBytes,
                   uint32_t& secondBytes) const;

    std::shared_ptr<Mixer> mixer_;
    uint32_t flags_;
    std::unique_ptr<Voice> voice_;  // null for the primary buffer
    WaveFormat primaryFormat_{};
    bool primaryPlaying_ = false;
    bool locked_ = false;
    std::thread::id lockOwner_;
};

}  // namespace platform::dsound
