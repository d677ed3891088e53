// Fuzzes the WAV reader through KSound's sample loading, then plays what loaded.
#include <cstddef>
#include <cstdint>

#include "engine/media/KSound.h"
#include "platform/dsound/Hooks.h"

namespace {

KSound& sound() {
    static KSound* lpSound = [] {
        platform::dsound::hooks::setPullMode(true);  // no device: frames are pulled below
        return new KSound();
    }();
    return *lpSound;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    KSound& s = sound();
    if (s.loadSampleFromMemory(reinterpret_cast<const char*>(data), static_cast<int32_t>(size), 0, 100, false, 2)) {
        s.playSample();
        int16_t out[2 * 512];
        platform::dsound::hooks::pull(out, 512);
    }
    return 0;
}
