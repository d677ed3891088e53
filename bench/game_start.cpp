// The game's start and a scene switch, through the real code on the software renderer
// (Mesa's llvmpipe), on the built demo data, on two processors:
// - start: from making the game object to the end of the first frame that draws the title
//   splash scene (window, strings table, loader threads, interface pictures, director, first
//   scene), against a minimal start in the same run: the same window created, the splash
//   picture loaded from the same archive, drawn and presented. Counters: "ms" (the game's
//   start, which must stay under 1000) and "ratio" (game start over the minimal start);
//   "late_ms", the second frame, which finishes the start (what the first frame does not
//   show: the mini-games' shared assets, the options and player windows).
// - switch: the frame in which the director's current scene changes (it closes one scene and
//   builds the next: scene file, objects, pictures), against an ordinary frame of the same
//   scene, each frame finished on the GPU. The game is taken the way a player takes it: from the title splash to the loading
//   scene, which preloads the scene to resume (a new player's: "parvis"), its exits and the
//   menu, and goes to the menu by itself; then Continue to the resumed scene. Those two first
//   switches are the cold ones (each scene built for the first time, from what the preload
//   left); the measured iterations alternate "menu" and the resumed scene (warm). Frames are
//   paced to 60 per second, as the window paces the game, so the loader threads get the time
//   they get in the game. Counters: "ms" and "worst_ms" (warm switch frames), "cold_menu_ms",
//   "cold_scene_ms", "ordinary_ms", "ratio" (warm switch over an ordinary frame),
//   "cold_ratio" (the slower cold switch over an ordinary frame), and "fits_fade" and
//   "cold_fits_fade" (1 when the switch frames took less than the 100 ms fade-out they
//   follow, the pause a player already sees). A slow switch is reported, not an error.
// Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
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
#include "game/director/frontend/FrontEndHelpers.h"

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

// A frame paced as the window paces the game: the rest of a 60th of a second is slept.
constexpr double kFramePeriodMs = 1000.0 / 60;
constexpr double kFadeOutMs = 100;

// The director's current scene, by name: a new scene may be built where the old one was freed.
std::string currentScene() { return SCENEDIRECTOR->names().current(); }

// One game frame, finished on the GPU (the software renderer draws in threads of its own), in
// milliseconds.
double timedFrame(Game& game) {
    const Clock::time_point t0 = Clock::now();
    game.Frame();
    glFinish();
    return msSince(t0);
}

// Runs paced frames until the director's current scene changes (at most nMaxFrames); gives the
// time of the frame in which it changed, or -1 when it did not change or became another scene
// than szScene.
double frameOfChange(Game& game, const char* szScene, int nMaxFrames) {
    for (int i = 0; i < nMaxFrames; i++) {
        const std::string before = currentScene();
        const double fMs = timedFrame(game);
        if (currentScene() != before) return currentScene() == szScene ? fMs : -1;
        if (fMs < kFramePeriodMs) usleep(static_cast<useconds_t>((kFramePeriodMs - fMs) * 1000));
    }
    return -1;
}

// Paced frames, untimed.
void runFrames(Game& game, int nFrames) {
    for (int i = 0; i < nFrames; i++) {
        const double fMs = timedFrame(game);
        if (fMs < kFramePeriodMs) usleep(static_cast<useconds_t>((kFramePeriodMs - fMs) * 1000));
    }
}

// One scene change asked of the director: the time of the frame that makes it.
double switchTo(Game& game, const std::string& scene, const std::string& additional) {
    SCENEDIRECTOR->GoToScene(scene.c_str(), additional.c_str(), false);
    return frameOfChange(game, scene.c_str(), 600);
}

void SceneSwitch(benchmark::State& state) {
    StateFolder folder;
    Game game;
    if (!game.open()) {
        state.SkipWithError("the game window could not be created");
        return;
    }
    runFrames(game, 5);  // the start finishes; the title splash shows
    // A click on the splash: the loading scene, which preloads and then goes to the menu.
    SCENEDIRECTOR->SetExitZoom(false);
    const double fToLoading = switchTo(game, "loading", "");
    const double fColdMenu = fToLoading < 0 ? -1 : frameOfChange(game, "menu", 60 * 60);
    const std::string resumed = frontend::LastScene(), additional = frontend::LastAdditionalName();
    runFrames(game, 30);  // the menu fades in
    const double fColdScene = fColdMenu < 0 ? -1 : switchTo(game, resumed, additional);
    if (fColdMenu < 0 || fColdScene < 0) {
        game.close();
        state.SkipWithError(fColdMenu < 0 ? "the loading scene did not lead to the menu"
                                          : ("no switch to " + resumed).c_str());
        return;
    }
    runFrames(game, 30);
    double fSwitch = 0, fOrdinary = 0, fWorst = 0;
    int n = 0;
    for (auto _ : state) {
        const std::string scene = n % 2 == 0 ? std::string("menu") : resumed;
        const double fMs = switchTo(game, scene, n % 2 == 0 ? "" : additional);
        if (fMs < 0) {
            state.SkipWithError(("no switch to " + scene).c_str());
            break;
        }
        runFrames(game, 10);  // the new scene settles
        const double fFrame = timedFrame(game);
        state.SetIterationTime(fMs / 1000);
        fSwitch += fMs;
        fOrdinary += fFrame;
        fWorst = std::max(fWorst, fMs);
        n++;
    }
    game.close();
    if (n == 0) return;
    const double fColdWorst = std::max(fColdMenu, fColdScene), fOrdinaryMean = fOrdinary / n;
    state.counters["ms"] = fSwitch / n;
    state.counters["worst_ms"] = fWorst;
    state.counters["cold_menu_ms"] = fColdMenu;
    state.counters["cold_scene_ms"] = fColdScene;
    state.counters["ordinary_ms"] = fOrdinaryMean;
    state.counters["ratio"] = fSwitch / fOrdinary;
    state.counters["cold_ratio"] = fColdWorst / fOrdinaryMean;
    state.counters["fits_fade"] = fWorst < kFadeOutMs ? 1 : 0;
    state.counters["cold_fits_fade"] = fColdWorst < kFadeOutMs ? 1 : 0;
    fprintf(stderr,
            "scene switch (menu and %s): cold %.1f ms to the menu, %.1f ms to %s; warm %.1f ms on average, %.1f at "
            "worst; ordinary frame %.1f ms; within the %.0f ms fade: cold %s, warm %s\n",
            resumed.c_str(), fColdMenu, fColdScene, resumed.c_str(), fSwitch / n, fWorst, fOrdinaryMean, kFadeOutMs,
            fColdWorst < kFadeOutMs ? "yes" : "no", fWorst < kFadeOutMs ? "yes" : "no");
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
