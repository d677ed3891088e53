#pragma once
// Mixes every playing voice of one device into 44100 Hz stereo 16-bit frames. Its one lock
// is taken by the output (SDL's callback or a pull) and by every buffer operation, so a
// voice is never read while it changes.
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/dsound/Voice.h"

namespace platform::dsound {

class Mixer {
public:
    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    std::recursive_mutex& mutex() { return mutex_; }

    // Both under mutex().
    void attach(Voice* voice);
    void detach(Voice* voice);

    // Writes `frames` interleaved stereo frames: the sum of the playing voices, clipped.
    // Takes the lock itself.
    void mix(int16_t* out, uint32_t frames);

private:
    void mixBlock(int16_t* out, uint32_t frames);

    std::recursive_mutex mutex_;
    std::vector<Voice*> voices_;
    float left_[kOutputBlockFrames];
    float right_[kOutputBlockFrames];
};

}  // namespace platform::dsound
