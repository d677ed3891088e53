// The game's start and a scene switch, through the real code on the software renderer
// (Mesa's llvmpipe), on the built demo data, on two processors:
// - start: from making the game object to the end of the first frame that draws the title
//   splash scene (window, strings table, loader threads, interface pictures, director, first
//   scene), against a minimal start in the same run: the same window created, the splash
//   picture loaded from the same archive, drawn and presented. Counters: "ms" (the game's
//   start, which must stay under 1000) and "ratio" (game start over the minimal start);
//   "late_ms", the second frame, which finishes the start (what the first frame does not
//   show: the mini-games' shared assets, the options and player windows).
// - switch: the frame in which the director closes one demo scene and builds the next (scene
//   file, objects, pictures), alternating "menu" and "pirate", against an ordinary frame of
//   the same scene. Counters: "ms" (the switch frame, which must fit in the 100 ms fade-out it
//   follows), "ratio" (switch frame over an ordinary frame).
// Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "BuildSettings.h"
#include "bench/support/BenchGame.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/KWindow.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/assets/ThreadLoader.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

using benchsupport::pakPath;
using benchsupport::StateFolder;
using Game = benchsupport::BenchGame;

void GameStart(benchmark::State& state) {
    StateFolder folder;
    double fGame = 0, fMinimal = 0, fLate = 0;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        auto lpGame = std::make_unique<Game>();
        if (!lpGame->open()) {
            state.SkipWithError("the game window could not be created");
            return;
        }
        lpGame->Frame();
        const double fStart = msSince(t0);
        t0 = Clock::now();
        lpGame->Frame();
        fLate += msSince(t0);
        lpGame->close();
        lpGame.reset();

        // The minimal start: the same window, the splash picture from the same archive.
        t0 = Clock::now();
        KResourceRegistry::addArchive(pakPath().c_str(), 0, build::kArchivePassword);
        std::unique_ptr<KWindow> lpWindow(createRendererWindow(K_RENDERER_D3D9, false));
        lpWindow->setAspectCorrection(false);
        lpWindow->createGameWindow(1024, 768, 32, true, "minimal", nullptr);
        lpWindow->setMaxFrameRate(-1);
        std::unique_ptr<KGraphic> lpSplash(createRendererGraphic());
        const std::string splash = KPlatform::makeDataPath("l10n/splash_normal.jpg");
        lpSplash->loadPicture(splash.c_str(), true, true, false, K_LOAD_FULL, nullptr);
        lpWindow->processMessages();
        lpSplash->drawRegionBlended(0, 0, 1024, 768, 0, 0, false, false);
        lpWindow->flipBackBuffer(false);
        const double fBare = msSince(t0);
        lpSplash.reset();
        lpWindow.reset();
        KResourceRegistry::releaseArchives();
        KResourceRegistry::createFileSystemArchive();

        state.SetIterationTime(fStart / 1000);
        fGame += fStart;
        fMinimal += fBare;
    }
    benchsupport::reportStart(state, "game start", fGame, fMinimal);
    state.counters["late_ms"] = fLate / static_cast<double>(state.iterations());
    // Also on stderr: a start over the limit skips with an error, which hides the counters.
    fprintf(stderr,
            "the start: %.1f ms, the minimal start %.1f ms (ratio %.2f); "
            "the second frame, which finishes the start: %.1f ms\n",
            fGame / static_cast<double>(state.iterations()), fMinimal / static_cast<double>(state.iterations()),
            fMinimal > 0 ? fGame / fMinimal : 0, state.counters["late_ms"].value);
    if (fGame / static_cast<double>(state.iterations()) >= 1000) state.SkipWithError("the start took a second or more");
}
BENCHMARK(GameStart)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// One scene change: GoToScene, frames through the 100 ms fade-out, and the frame that
// switches; gives that frame's time.
double switchTo(Game& game, const char* szScene) {
    SCENEDIRECTOR->GoToScene(szScene, "", false);
    for (int i = 0; i < 1000; i++) {
        const bool bSwitching = SCENEDIRECTOR->isChangingScene() &&
                                ESceneDirector::isFadeOutDone(SCENEDIRECTOR->getCurrentScene());
        const Clock::time_point t0 = Clock::now();
        game.Frame();
        const double fMs = msSince(t0);
        if (bSwitching) return fMs;
        usleep(2000);  // let the fade's time pass
    }
    return -1;
}

void SceneSwitch(benchmark::State& state) {
    StateFolder folder;
    Game game;
    if (!game.open()) {
        state.SkipWithError("the game window could not be created");
        return;
    }
    // Both scenes once, cold, before the measured switches; each is preloaded first, as the
    // loading screen and the menu preload the scene to resume.
    const double fColdMenu = switchTo(game, "menu");
    Loader::LoadScene("pirate", false);
    for (int i = 0; i < 100; i++) {
        game.Frame();
        usleep(5000);
    }
    const double fColdPirate = switchTo(game, "pirate");
    const char* const kScenes[] = {"menu", "pirate"};
    double fSwitch = 0, fOrdinary = 0, fWorst = 0;
    int n = 0;
    for (auto _ : state) {
        const double fMs = switchTo(game, kScenes[n % 2]);
        for (int i = 0; i < 10; i++) game.Frame();  // the new scene settles
        const Clock::time_point t0 = Clock::now();
        game.Frame();
        const double fFrame = msSince(t0);
        state.SetIterationTime(fMs / 1000);
        fSwitch += fMs;
        fOrdinary += fFrame;
        fWorst = std::max(fWorst, fMs);
        n++;
    }
    game.close();
    state.counters["ms"] = fSwitch / n;
    state.counters["worst_ms"] = fWorst;
    state.counters["cold_ms"] = std::max(fColdMenu, fColdPirate);
    state.counters["ratio"] = fSwitch / fOrdinary;
    fprintf(stderr, "scene switch: %.1f ms on average, %.1f at worst, %.1f and %.1f the first time; ordinary frame %.1f ms\n",
            fSwitch / n, fWorst, fColdMenu, fColdPirate, fOrdinary / n);
    if (std::max(fWorst, state.counters["cold_ms"].value) >= 100) state.SkipWithError("a switch took 100 ms or more");
}
BENCHMARK(SceneSwitch)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Two processors: the start must stay under a second on a two-core machine.
    benchsupport::keepToTwoProcessors();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
