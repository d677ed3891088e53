// Fuzzes the WAV reader through KSound's sample loading, then plays what loaded.
#include "fuzz/FuzzSample.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::loadAndPlaySample(data, size, 0, false);
    return 0;
}
