// The game's start and a scene switch, through the real code on the software renderer
// (Mesa's llvmpipe), on the built demo data, on two processors:
// - start: from making the game object to the end of the first frame that draws the title
//   splash scene (window, strings table, loader threads, interface pictures, director, first
//   scene), against a minimal start in the same run: the same window created, the splash
//   picture loaded from the same archive, drawn and presented. Counters: "ms" (the game's
//   start, which must stay under 1000) and "ratio" (game start over the minimal start);
//   "late_ms", the second frame, which finishes the start (what the first frame does not
//   show: the mini-games' shared assets, the options and player windows).
// - switch: what a player waits for at an exit: from the click (injected through the window
//   stand-in, as a hand's) to the end of the first frame that draws the next scene, finished
//   on the GPU, the fade-out included; frames are paced to 60 per second, as the window paces
//   the game, so the loader threads get the time they get in the game. A player who resumes
//   on the porch ("parvis"; title splash, loading scene, menu, Play) walks back out of the
//   house ("house_out", a first visit of a scene the preloads have touched) and gets into
//   the car ("house_out_car", a first visit of a scene no preload touches); then the
//   measured iterations go back and forth between the outside and the car (warm). Each is
//   reported against the least a player can wait: the 100 ms fade and one frame (the
//   slowest ordinary frame interval of the run). Counters: "ms" and "worst_ms" (warm),
//   "ratio" and "worst_ratio" (over the fade and a frame), "cold_ms" and "cold_ratio" (the
//   car), "outside_ms" and "outside_ratio", "cold_black_ms" (from the last frame outside to
//   the car's first: black, since the fade has ended), "black_frames", "cold_black_frames"
//   and "outside_black_frames" (frames of black beyond the one a switch takes at the least),
//   "cold_predecoded" and "outside_predecoded" (pictures of the scene decoded at the click:
//   0 where no preload has touched it), "loader_wait_ms", "cold_loader_wait_ms" and
//   "outside_loader_wait_ms" (how long the frame that builds the new scene, after the fade,
//   waited for the loader threads: black on screen) and "fade_frame_ms" (the reference). A slow switch is
//   reported, not an error.
// Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "bench/support/BenchGame.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/KWindow.h"
#include "game/assets/ELoader.h"
#include "game/assets/ThreadLoader.h"
#include "game/assets/ThreadLoaderGlobals.h"
#include "tests/support/DecodedPictures.h"
#include "game/director/ESceneDirector.h"
#include "game/scene/EScene.h"
#include "game/scene/SceneObjectImage.h"
#include "platform/window/TestHooks.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

using benchsupport::pakPath;
using benchsupport::StateFolder;
using Game = benchsupport::BenchGame;
namespace pw = platform::window;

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

// ---- The scene switch, from the click ------------------------------------------------------

// Frames are paced as the window paces the game: each starts a 60th of a second after the
// previous one began, or at once when that one took longer.
constexpr double kFramePeriodMs = 1000.0 / 60;
// The fade-out a player sees between the click and the switch.
constexpr double kFadeOutMs = 100;

// A player of the benchmark's game: paced frames, each finished on the GPU (the software
// renderer draws in threads of its own), and clicks through the window stand-in's injection,
// the path a player's mouse takes.
class Player {
public:
    explicit Player(Game& game) : game_(game), next_(Clock::now()) {}

    // One paced frame; false when the game has ended.
    bool frame() {
        const Clock::time_point now = Clock::now();
        if (now < next_) std::this_thread::sleep_for(next_ - now);
        const Clock::time_point begun = Clock::now();
        next_ = begun + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double, std::milli>(kFramePeriodMs));
        const bool bRunning = game_.Frame();
        glFinish();
        lastEnd_ = Clock::now();
        return bRunning;
    }
    Clock::time_point lastEnd() const { return lastEnd_; }

    // The left button down at a point of the window (game coordinates: the window is 1024 by
    // 768), after a move there; the button goes up after the next frame, as a hand's click.
    void press(int x, int y) {
        pw::testing::injectMouseMove(handle(), pw::Point{x, y});
        pw::testing::injectMouseButton(handle(), pw::testing::MouseButton::left, true, pw::Point{x, y});
        x_ = x;
        y_ = y;
    }
    void release() {
        pw::testing::injectMouseButton(handle(), pw::testing::MouseButton::left, false, pw::Point{x_, y_});
    }

private:
    pw::Handle handle() {
        return static_cast<pw::Handle>(reinterpret_cast<uintptr_t>(game_.window()->getWindowHandle()));
    }

    Game& game_;
    Clock::time_point next_, lastEnd_;
    int x_ = 0, y_ = 0;
};

// The director's current scene, by name: a new scene may be built where the old one was freed.
std::string currentScene() { return SCENEDIRECTOR->names().current(); }

bool loadersIdle() {
    const ELoader& loader = Loader::Current();
    return loader._lstImageQueue.getCount() == 0 && loader._lstSoundQueue.getCount() == 0 &&
           loader._lstEmitterQueue.getCount() == 0;
}

// Runs paced frames until that scene is current, shows no fade, no change is pending and the
// loader threads have nothing queued, then one more second of frames (the player looks
// before clicking). Gives the mean time from one frame's end to the next over that second
// (an ordinary frame as the player sees it), or -1 when the scene did not settle.
double settleIn(Player& player, const std::string& scene, int nMaxFrames = 60 * 60) {
    for (int i = 0;; i++) {
        if (i == nMaxFrames || !player.frame()) return -1;
        EScene* lpScene = SCENEDIRECTOR->getCurrentScene();
        if (currentScene() == scene && lpScene && lpScene->_nFadeState == SCENEFADE_NONE &&
            !SCENEDIRECTOR->isChangingScene() && loadersIdle())
            break;
    }
    constexpr int kFrames = 60;
    const Clock::time_point t0 = player.lastEnd();
    for (int i = 0; i < kFrames; i++)
        if (!player.frame()) return -1;
    return std::chrono::duration<double, std::milli>(player.lastEnd() - t0).count() / kFrames;
}

// What a switch cost the player.
struct Switch {
    double fClickMs = -1;  // from the press to the end of the first frame that draws the new scene
    double fBlackMs = 0;   // from the end of the last frame of the old scene to that end
    uint32_t nLoaderWaitMs = 0;  // the game's waits for the loader threads in that frame
};

// The game's waits for the loader threads (a waiting request polls them a millisecond at a
// time), counted by the loader's pause hook, which waits as the loader would. Waits of the
// main thread after the fade are black on screen; whatever else slows the switch frame (the
// profile's save, the textures) is not the loader's.
std::atomic<uint32_t> g_nMainThreadWaitMs{0};
std::thread::id g_mainThread;

void countMainThreadWaits(uint32_t nMilliseconds) {
    if (std::this_thread::get_id() == g_mainThread) g_nMainThreadWaitMs += nMilliseconds;
    std::this_thread::sleep_for(std::chrono::milliseconds(nMilliseconds));
}

// Clicks the centre of an object (an image or a zone) of the current scene and runs paced
// frames until the scene `target` is drawn; fClickMs stays -1 when that object is missing or
// another scene comes (or none within ten seconds).
Switch clickExit(Player& player, const char* szObject, const std::string& target) {
    Switch result;
    EScene* lpScene = SCENEDIRECTOR->getCurrentScene();
    SceneObjectImage* lpObject = lpScene ? lpScene->GetImageObject(szObject) : nullptr;
    if (!lpObject) return result;
    const std::string origin = currentScene();
    player.press(static_cast<int>(lpObject->GetX() + static_cast<float>(lpObject->GetWidth()) / 2),
                 static_cast<int>(lpObject->GetY() + static_cast<float>(lpObject->GetHeight()) / 2));
    const Clock::time_point t0 = Clock::now();
    for (int i = 0; i < 600; i++) {
        const Clock::time_point previousEnd = player.lastEnd();
        g_nMainThreadWaitMs = 0;
        if (!player.frame()) return result;
        if (i == 0) player.release();
        const std::string now = currentScene();
        if (now == origin) continue;
        if (now != target) return result;
        result.fClickMs = std::chrono::duration<double, std::milli>(player.lastEnd() - t0).count();
        result.fBlackMs = std::chrono::duration<double, std::milli>(player.lastEnd() - previousEnd).count();
        result.nLoaderWaitMs = g_nMainThreadWaitMs;
        return result;
    }
    return result;
}


// A player who has chosen the adventure mode and answered the tutorial question, with the map
// found: the ways outside the house are open. The game resumes on the porch.
const std::vector<std::pair<std::string, std::string>> kOnThePorch = {
    {"__mode_choice__", "1"},        {"__mode_adventure__", "1"},  {"__tutorial__", "0"},
    {"__reply_tutorial__", "1"},     {"task_out_firstvisit", "1"}, {"objective_house_getmap", "1"},
    {"task_parvis_firstvisit", "1"}, {"__lastscene__", "parvis"},
};

// An exit and the scene it leads to.
struct Leg {
    const char* szExit;
    const char* szTo;
};
// The porch's way back leads out of the house; the car there (a scene no scene file names as a
// destination, so that no preload touches it before the player gets in) and the car's way
// back.
constexpr Leg kPorchToOutside = {"back", "house_out"}, kOutsideToCar = {"out_car_zone", "house_out_car"},
              kCarToOutside = {"back", "house_out"};

// A first visit: the pictures of the scene decoded at the click, then the switch.
struct FirstVisit {
    int nDecoded = 0, nPictures = 0;
    Switch change;
};

FirstVisit firstVisit(Player& player, const Leg& leg) {
    FirstVisit visit;
    const scenepictures::Decoded decoded = scenepictures::decodedPictures(leg.szTo);
    visit.nDecoded = decoded.nDecoded;
    visit.nPictures = decoded.nPictures;
    visit.change = clickExit(player, leg.szExit, leg.szTo);
    return visit;
}

void SceneSwitch(benchmark::State& state) {
    StateFolder folder(kOnThePorch);
    Game game;
    if (!game.open()) {
        state.SkipWithError("the game window could not be created");
        return;
    }
    Player player(game);
    g_mainThread = std::this_thread::get_id();
    Loader::SetPauseHook(&countMainThreadWaits);
    std::string failure;
    const auto expect = [&](bool bDone, const char* szFailure) {
        if (failure.empty() && !bDone) failure = szFailure;
        return failure.empty();
    };
    // As a player starts: a click on the title splash, the loading scene (which preloads the
    // scene to resume, its neighbours and the menu) leads to the menu, Play resumes on the
    // porch.
    for (int i = 0; i < 5; i++) player.frame();
    player.press(512, 384);
    player.frame();
    player.release();
    // The slowest ordinary frame interval of the run.
    double fFrame = 0;
    const auto settled = [&](const char* szScene) {
        const double fMs = settleIn(player, szScene);
        fFrame = std::max(fFrame, fMs);
        return fMs > 0;
    };
    FirstVisit outside, car;
    if (expect(settled("menu"), "the title splash did not lead to the menu") &&
        expect(clickExit(player, "but_play", "parvis").fClickMs >= 0, "Play did not lead to the porch") &&
        expect(settled("parvis"), "the porch did not settle")) {
        // The first visit outside: the menu's and the porch's preloads have touched it.
        outside = firstVisit(player, kPorchToOutside);
        // The car's: no preload has touched it.
        if (expect(outside.change.fClickMs >= 0, "the porch's way back did not lead outside") &&
            expect(settled("house_out"), "the outside did not settle"))
            car = firstVisit(player, kOutsideToCar);
        if (expect(car.change.fClickMs >= 0, "the car did not open"))
            expect(settled("house_out_car"), "the car did not settle");
    }
    if (!failure.empty()) {
        Loader::SetPauseHook(nullptr);
        game.close();
        state.SkipWithError(failure.c_str());
        return;
    }

    // Warm switches: back and forth between the outside and the car, each built before.
    double fSum = 0, fWorst = 0, fBlackWorst = 0;
    uint32_t nWaitWorst = 0;
    int n = 0;
    for (auto _ : state) {
        const Leg& leg = n % 2 == 0 ? kCarToOutside : kOutsideToCar;
        const Switch warm = clickExit(player, leg.szExit, leg.szTo);
        const double fSettled = warm.fClickMs < 0 ? -1 : settleIn(player, leg.szTo);
        if (fSettled < 0) {
            state.SkipWithError((std::string("no switch to ") + leg.szTo).c_str());
            break;
        }
        state.SetIterationTime(warm.fClickMs / 1000);
        fFrame = std::max(fFrame, fSettled);
        fSum += warm.fClickMs;
        fWorst = std::max(fWorst, warm.fClickMs);
        fBlackWorst = std::max(fBlackWorst, warm.fBlackMs);
        nWaitWorst = std::max(nWaitWorst, warm.nLoaderWaitMs);
        n++;
    }
    Loader::SetPauseHook(nullptr);
    game.close();
    if (n == 0) return;
    // The reference: the least a player waits, the fade and the frame that shows the new
    // scene, at the slowest ordinary frame interval of this run.
    const double fFadeAndFrame = kFadeOutMs + fFrame;
    const auto blackFrames = [&](double fBlackMs) { return std::max(0.0, std::round(fBlackMs / fFrame) - 1); };
    state.counters["ms"] = fSum / n;
    state.counters["worst_ms"] = fWorst;
    state.counters["ratio"] = fSum / n / fFadeAndFrame;
    state.counters["worst_ratio"] = fWorst / fFadeAndFrame;
    state.counters["black_frames"] = blackFrames(fBlackWorst);
    state.counters["loader_wait_ms"] = nWaitWorst;
    state.counters["cold_ms"] = car.change.fClickMs;
    state.counters["cold_ratio"] = car.change.fClickMs / fFadeAndFrame;
    state.counters["cold_black_ms"] = car.change.fBlackMs;
    state.counters["cold_black_frames"] = blackFrames(car.change.fBlackMs);
    state.counters["cold_predecoded"] = car.nDecoded;
    state.counters["cold_loader_wait_ms"] = car.change.nLoaderWaitMs;
    state.counters["outside_ms"] = outside.change.fClickMs;
    state.counters["outside_ratio"] = outside.change.fClickMs / fFadeAndFrame;
    state.counters["outside_black_frames"] = blackFrames(outside.change.fBlackMs);
    state.counters["outside_predecoded"] = outside.nDecoded;
    state.counters["outside_loader_wait_ms"] = outside.change.nLoaderWaitMs;
    state.counters["fade_frame_ms"] = fFadeAndFrame;
    const auto line = [&](const char* szWhat, const FirstVisit& visit) {
        fprintf(stderr,
                "  first visit %s (%d of its %d pictures decoded at the click): %.1f ms, ratio %.2f; "
                "black after the fade %.1f ms (%.0f frames beyond one), of it %u ms waiting for the loader\n",
                szWhat, visit.nDecoded, visit.nPictures, visit.change.fClickMs, visit.change.fClickMs / fFadeAndFrame,
                visit.change.fBlackMs, blackFrames(visit.change.fBlackMs), visit.change.nLoaderWaitMs);
    };
    fprintf(stderr, "scene switch from the click, against the fade and one frame (%.1f ms):\n", fFadeAndFrame);
    line("outside the house", outside);
    line("of the car", car);
    fprintf(stderr,
            "  warm (outside and car): %.1f ms on average, ratio %.2f; worst %.1f ms, ratio %.2f; black after the fade "
            "at worst %.1f ms (%.0f frames beyond one); waiting for the loader at worst %u ms\n",
            fSum / n, fSum / n / fFadeAndFrame, fWorst, fWorst / fFadeAndFrame, fBlackWorst, blackFrames(fBlackWorst),
            nWaitWorst);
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
