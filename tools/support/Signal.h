#pragma once
// The signals makesound writes: tones, noise bursts and silence, as interleaved 16-bit PCM.
#include <cstdint>
#include <string>
#include <vector>

namespace makesound {

enum class SignalKind { Tone, Noise, Silence };

struct SignalSpec {
    SignalKind kind = SignalKind::Tone;
    double seconds = 1.0;
    int rate = 44100;
    int channels = 1;
    double frequency = 440.0;  // tone only
    double amplitude = 0.5;    // 0..1 of full scale
    double fadeMs = 0.0;       // linear fade in and out
    uint32_t seed = 1;         // noise only
};

// Interleaved samples, frames x channels; every channel carries the same signal.
std::vector<int16_t> makeSignal(const SignalSpec& spec);

// "tone", "noise", "silence"; false for anything else.
bool parseKind(const std::string& text, SignalKind& kind);

}  // namespace makesound
