/*
 * Builds interleaved 16-bit PCM test signals from a SignalSpec: a sine tone or seeded noise,
 * scaled by the amplitude and a linear fade, with each frame's value copied to every channel.
 * Silence returns zeros, and parseKind maps the kind words onto SignalKind.
 */
#include "tools/support/Signal.h"

#include <algorithm>
#include <cmath>

namespace makesound {
namespace {

// A small fixed generator, so the same seed always gives the same file.
class NoiseSource {
public:
    // A xorshift state of zero would stay zero forever, so a zero seed is replaced by 1.
    explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 1) {}
    double next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing by 2^31 maps 0..2^32-1 onto 0..2, so the result runs from -1 up to just under
        // 1.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

// Gain is the distance to the nearer end in fade lengths, capped at 1: with 100 frames and a
// 10-frame fade, frame 5 gets 0.5 and frame 99 gets 0.
double fadeAt(size_t frame, size_t frames, double fadeFrames) {
    if (fadeFrames < 1.0) return 1.0;
    const double fromStart = static_cast<double>(frame) / fadeFrames;
    const double toEnd = static_cast<double>(frames - 1 - frame) / fadeFrames;
    return std::clamp(std::min(fromStart, toEnd), 0.0, 1.0);
}

}  // namespace

std::vector<int16_t> makeSignal(const SignalSpec& spec) {
    // Rounded to whole frames: 0.5 s at 44100 Hz gives 22050 frames.
    const size_t frames = static_cast<size_t>(std::llround(spec.seconds * spec.rate));
    std::vector<int16_t> out(frames * static_cast<size_t>(spec.channels), 0);
    if (spec.kind == SignalKind::Silence) return out;
    const double fadeFrames = spec.fadeMs * spec.rate / 1000.0;
    const double scale = std::clamp(spec.amplitude, 0.0, 1.0) * 32767.0;
    const double radiansPerFrame = 2.0 * M_PI * spec.frequency / spec.rate;
    NoiseSource noise(spec.seed);
    for (size_t i = 0; i < frames; ++i) {
        const double wave = spec.kind == SignalKind::Tone ? std::sin(radiansPerFrame * static_cast<double>(i))
                                                          : noise.next();
        const auto value = static_cast<int16_t>(std::lround(wave * scale * fadeAt(i, frames, fadeFrames)));
        // Frame i starts at sample i * channels, so a stereo frame 3 fills samples 6 and 7.
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(i * spec.channels), spec.channels, value);
    }
    return out;
}

bool parseKind(const std::string& text, SignalKind& kind) {
    if (text == "tone") kind = SignalKind::Tone;
    else if (text == "noise") kind = SignalKind::Noise;
    else if (text == "silence") kind = SignalKind::Silence;
    else return false;
    return true;
}

}  // namespace makesound
