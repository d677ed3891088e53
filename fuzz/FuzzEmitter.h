#pragma once
// Runs a smoke emitter loaded from fuzzed files for a few steps: a sheet from a stand-in
// picture bank, a window with a steady frame time, nothing drawn (no batch).
#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EmitterHooks.h"
#include "tests/support/RecordingGraphic.h"
#include "tests/support/StubWindow.h"

namespace fuzzing {

class SteadyWindow : public testsupport::StubWindow {
public:
    double getFrameTime() override { return 16.0; }
};

inline KGraphic* fuzzSheet(const char*) {
    static testsupport::RecordingGraphic sheet;
    return &sheet;
}

// Loads the sprite through the stand-in bank, starts the emitter and runs it.
inline void runEmitter(CreepingSmokeEmitter& emitter, int nSteps) {
    static SteadyWindow window;
    g_EmitterHooks.lpPreloadSprite = &fuzzSheet;
    KRandom15::seed(1);
    emitter._lpWindow = &window;
    emitter.LoadSprite(emitter._lpSpriteGraphic, emitter._nSpriteDiv);
    emitter.SetupSprite();
    emitter.Start();
    for (int i = 0; i < nSteps; ++i) {
        emitter.Render();
        emitter.Update();
    }
    KPlatform::clearLog();
}

}  // namespace fuzzing
