// Fuzzes Ogg Vorbis sample loading (KSound's memory callbacks and vorbisfile), then plays
// what loaded.
#include "fuzz/FuzzSample.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::loadAndPlaySample(data, size, 1, true);
    return 0;
}
