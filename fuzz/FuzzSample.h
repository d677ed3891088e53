#pragma once
// Shared driver of the sound fuzzers: loads the input as a sample of one format through
// KSound's memory loading, then plays what loaded on the pull mixer (no device).
#include <cstddef>
#include <cstdint>

#include "engine/media/KSound.h"
#include "platform/dsound/Hooks.h"

namespace fuzzing {

inline KSound& fuzzSound() {
    static KSound* lpSound = [] {
        platform::dsound::hooks::setPullMode(true);  // no device: frames are pulled below
        return new KSound();
    }();
    return *lpSound;
}

// nFormat as KSound takes it: 0 WAV, 1 Ogg Vorbis.
inline void loadAndPlaySample(const uint8_t* data, size_t size, int32_t nFormat, bool bLoop) {
    if (size > (1u << 20)) return;
    KSound& s = fuzzSound();
    if (s.loadSampleFromMemory(reinterpret_cast<const char*>(data), static_cast<int32_t>(size), nFormat, 100, bLoop,
                               2)) {
        s.playSample();
        int16_t out[2 * 512];
        platform::dsound::hooks::pull(out, 512);
    }
}

}  // namespace fuzzing
