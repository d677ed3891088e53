#pragma once
// The sound device: makes the primary and secondary buffers and plays them through one
// mixer, on the SDL audio device or, in pull mode, only when frames are pulled.
#include <cstdint>
#include <memory>

#include "platform/dsound/Types.h"

namespace platform::dsound {

class AudioOutput;
class Mixer;
class SoundBuffer;

class Device {
public:
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // The default device, or kErrNoDriver when SDL can open no audio device.
    static Result create(Device** device);

    // Recorded only: every window and level plays the same, with or without the focus.
    Result setCooperativeLevel(void* window, uint32_t level);

    // A primary buffer (kCapsPrimaryBuffer, no size, no format) or a secondary buffer of
    // `bufferBytes` (1 to kMaxBufferBytes) bytes of silence in `format`.
    Result createSoundBuffer(const BufferDesc* desc, SoundBuffer** buffer);
    // A secondary buffer on the same bytes, with its own cursor, stopped at 0, with the
    // original's volume and pan.
    Result duplicateSoundBuffer(SoundBuffer* original, SoundBuffer** duplicate);

    // Closes the output. Buffers still alive stay valid but are no longer heard.
    void release();

private:
    Device() = default;
    ~Device();

    std::shared_ptr<Mixer> mixer_;
    std::unique_ptr<AudioOutput> output_;
    uint32_t cooperativeLevel_ = 0;
};

}  // namespace platform::dsound
