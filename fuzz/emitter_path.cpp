// Fuzzes the ".csa" path reader, then runs an emitter on the path for a few steps through
// each of its placements (timed curve, polygon fill, polygon vertices).
#include <cstdint>

#include "fuzz/FuzzEmitter.h"
#include "fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzFile input(data, size);
    if (!input.ok()) return 0;
    for (int nTrace : {0, 1, 2}) {
        CreepingSmokeEmitter emitter(nullptr);
        emitter.SetParameter("_lpSpriteGraphic", 0, false, "sheet.png");
        emitter.SetParameter("_nSpriteDiv", 4, false, "4");
        emitter.SetParameter("_fRate", 200, false, "200");
        emitter.SetParameter("_nTracePolygon", static_cast<float>(nTrace), nTrace == 1, "");
        emitter.LoadAnimation(input.path());
        fuzzing::runEmitter(emitter, 20);
    }
    return 0;
}
