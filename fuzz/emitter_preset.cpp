// Fuzzes the ".cse" preset reader, then runs the emitter it configured for a few steps, so
// that every value the reader lets through also meets the emission and the motion.
#include <cstdint>

#include "fuzz/FuzzEmitter.h"
#include "fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzFile input(data, size);
    if (!input.ok()) return 0;
    CreepingSmokeEmitter emitter(nullptr);
    emitter.LoadPreset(input.path());
    fuzzing::runEmitter(emitter, 20);
    return 0;
}
