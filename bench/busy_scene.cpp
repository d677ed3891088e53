// The frame of the busiest game scene through the Direct3D 9 back-end (the game's own), against
// the minimal OpenGL program drawing the typical frame (bench/support/TypicalFrame) in the same
// run. The busiest scene is the one whose scene file holds the most emitters and animations,
// found at the start among every scene of the factory's table; BUSY_SCENE=<id> names another.
// Each iteration runs one whole game frame (logic, drawing, present, finished on the GPU) and one
// frame of the minimal program, the order alternating; "ratio" is the median of game frame over
// minimal frame. Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/support/AlternatingFrames.h"
#include "bench/support/BenchGame.h"
#include "bench/support/TypicalFrame.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/locations/ESceneFactoryTable.h"
#include "platform/d3d9/Device.h"

namespace {

using namespace benchsupport;

struct Busyness {
    int nEmitters = 0, nAnimations = 0;
    int total() const { return nEmitters + nAnimations; }
};

// Counts the emitters and animations a scene file declares (none when it has no file).
Busyness countObjects(const char* szId) {
    Busyness b;
    const std::string name = std::string(szId) + ".scn";
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    if (!KResourceRegistry::loadFile(KPlatform::makeDataPath(name.c_str()), lpData, nSize)) return b;
    const std::string text(reinterpret_cast<const char*>(lpData), nSize);
    delete[] lpData;
    for (size_t at = 0; at < text.size();) {
        if (text.compare(at, 15, "object:emitter|") == 0) b.nEmitters++;
        if (text.compare(at, 13, "object:anime|") == 0) b.nAnimations++;
        const size_t nEnd = text.find('\n', at);
        at = nEnd == std::string::npos ? text.size() : nEnd + 1;
    }
    return b;
}

// BUSY_SCENE, or the scene of the table with the most emitters and animations.
std::string busiestScene(Busyness& counts) {
    if (const char* szNamed = getenv("BUSY_SCENE")) {
        counts = countObjects(szNamed);
        return szNamed;
    }
    std::string best;
    const ESceneFactoryEntry* lpTable = GetSceneFactoryTable();
    for (int i = 0; i < GetSceneFactoryCount(); i++) {
        const Busyness b = countObjects(lpTable[i].szId);
        if (b.total() > counts.total()) {
            counts = b;
            best = lpTable[i].szId;
        }
    }
    return best;
}

void BusySceneFrame(benchmark::State& state) {
    SdlVideo video;
    if (!video.ok()) {
        state.SkipWithError("no SDL video");
        return;
    }
    StateFolder folder;
    BenchGame game;
    if (!game.open()) {
        state.SkipWithError("the game window could not be created");
        return;
    }
    Busyness counts;
    const std::string scene = busiestScene(counts);
    if (scene.empty() || !FindSceneFactoryEntry(scene.c_str())) {
        game.close();
        state.SkipWithError("no scene to measure");
        return;
    }
    state.SetLabel(scene + " (" + std::to_string(counts.nEmitters) + " emitters, " +
                   std::to_string(counts.nAnimations) + " animations)");
    SCENEDIRECTOR->GoToScene(scene.c_str(), "", false);
    // The switch, the scene's loading and its fade-in, and a few seconds of its emitters.
    for (int i = 0; i < 600; i++) game.Frame();
    const bool bThere = SCENEDIRECTOR->names().current() == scene;
    auto* lpWindow = static_cast<KWindowD3D9*>(game.window());
    auto makeGameCurrent = [&] {
        g_nRenderer = K_RENDERER_D3D9;
        lpWindow->getDevice()->hooks().makeContextCurrent();
    };
    TypicalScene typical;
    TypicalFrameGl raw(video.window("opengl", kFrameWidth, kFrameHeight));
    alternateFrames(state,
                    {"game", bThere, makeGameCurrent,
                     [&] {
                         game.Frame();
                         makeGameCurrent();
                         glFinish();
                     }},
                    {"opengl", raw.ok(), [&] { raw.makeCurrent(); }, [&] { raw.frame(typical); }});
    makeGameCurrent();
    fprintf(stderr, "busy scene %s: %d emitters, %d animations%s\n", scene.c_str(), counts.nEmitters,
            counts.nAnimations, bThere ? "" : " (not reached)");
    game.close();
}
BENCHMARK(BusySceneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
