#pragma once
// The playing state of one secondary buffer and the code that renders it into the mix.
// Not thread-safe: the mixer's lock guards every voice.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dsound/Types.h"

namespace platform::dsound {

class Voice {
public:
    // Bytes shared by a buffer and its duplicates.
    using Data = std::vector<uint8_t>;

    Voice(std::shared_ptr<Data> data, const WaveFormat& format);

    // A voice on the same bytes with the same format, volume and pan, stopped at 0.
    std::unique_ptr<Voice> duplicate() const;

    // Checks a format the voice can render: PCM, 1 or 2 channels, 8 or 16 bits, a block
    // align that matches, a rate within limits.
    static bool isValidFormat(const WaveFormat& format);

    uint8_t* bytes() { return data_->data(); }
    uint32_t byteSize() const { return static_cast<uint32_t>(data_->size()); }
    const WaveFormat& format() const { return format_; }

    void play(bool looping);
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return looping_; }
    // Byte offsets, rounded down to a whole frame.
    uint32_t cursorBytes() const;
    void setCursorBytes(uint32_t offset);

    void setVolume(int32_t volume);
    void setPan(int32_t pan);
    int32_t volume() const { return volume_; }
    int32_t pan() const { return pan_; }

    // Adds `count` output frames (44100 Hz) into the planar accumulators and moves the
    // cursor; a non-looping voice stops at its end and goes back to 0.
    void render(float* left, float* right, uint32_t count);

private:
    void updateGains();
    bool wrapOrStopAtEnd();
    // Renders up to `count` frames before the cursor reaches the end; returns how many.
    uint32_t renderRun(float* left, float* right, uint32_t count);

    std::shared_ptr<Data> data_;
    WaveFormat format_;
    uint32_t frames_ = 0;
    uint64_t position_ = 0;  // source frames, 32.32 fixed point
    uint64_t step_ = 0;      // source frames per output frame, 32.32 fixed point
    bool playing_ = false;
    bool looping_ = false;
    int32_t volume_ = kVolumeMax;
    int32_t pan_ = kPanCenter;
    float gainLeft_ = 1.0f;
    float gainRight_ = 1.0f;
};

}  // namespace platform::dsound
