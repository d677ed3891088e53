/*
 * Sums the playing voices of one device into interleaved stereo 16-bit frames. Each request is cut
 * into blocks no larger than the float accumulators, kOutputBlockFrames frames each.
 */
#include "platform/dsound/Mixer.h"

#include <algorithm>

namespace platform::dsound {

void Mixer::attach(Voice* voice) { voices_.push_back(voice); }

void Mixer::detach(Voice* voice) {
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void Mixer::mix(int16_t* out, uint32_t frames) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    while (frames > 0) {
        // For example, 1200 frames are mixed as 512, 512 and 176.
        const uint32_t n = std::min(frames, kOutputBlockFrames);
        mixBlock(out, n);
        out += n * kOutputChannels;
        frames -= n;
    }
}

void Mixer::mixBlock(int16_t* out, uint32_t frames) {
    // Cleared for every block because voices add into them rather than overwrite.
    std::fill_n(left_, frames, 0.0f);
    std::fill_n(right_, frames, 0.0f);
    for (Voice* voice : voices_)
        if (voice->isPlaying()) voice->render(left_, right_, frames);
    for (uint32_t i = 0; i < frames; ++i) {
        // Sums past the 16-bit range are clipped, not wrapped.
        out[2 * i] = static_cast<int16_t>(std::clamp(left_[i], -32768.0f, 32767.0f));
        out[2 * i + 1] = static_cast<int16_t>(std::clamp(right_[i], -32768.0f, 32767.0f));
    }
}

}  // namespace platform::dsound
