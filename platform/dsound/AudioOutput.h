#pragma once
// The SDL audio device a sound device plays through: 44100 Hz stereo 16-bit, at most 512
// frames per callback, each callback filled by the mixer.
#include <cstdint>
#include <memory>

#include "platform/dsound/Types.h"

namespace platform::dsound {

class Mixer;

class AudioOutput {
public:
    // Opens and starts the default device; null with kErrNoDriver when SDL has none.
    static std::unique_ptr<AudioOutput> open(std::shared_ptr<Mixer> mixer, Result& result);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Initialises SDL's audio drivers. Meant for the main thread at start-up, so that they
    // start there even when the first sound is made on a loader thread; open() does it
    // otherwise. Idempotent.
    static bool initializeAudio();
    // The audio library under SDL keeps its own messages to itself (initializeAudio does it).
    static void quietDriverMessages();

private:
    AudioOutput(uint32_t device, std::shared_ptr<Mixer> mixer);
    static void callback(void* userData, uint8_t* stream, int length);

    uint32_t device_;
    std::shared_ptr<Mixer> mixer_;
};

}  // namespace platform::dsound
