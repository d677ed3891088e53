// The game's start and a scene switch, through the real code on the software renderer
// (Mesa's llvmpipe), on the built demo data, on two processors:
// - start: from making the game object to the end of the first frame that draws the title
//   splash scene (window, strings table, loader threads, interface pictures, director, first
//   scene), against a minimal start in the same run: the same window created, the splash
//   picture loaded from the same archive, drawn and presented. An untimed round of both comes
//   first, so that neither side pays alone for what the process's first window and first
//   reads load (the GL driver, the page cache). Counters: "ms" (the game's start, which must
//   stay under 1000) and "ratio" (game start over the minimal start); "late_ms", the second
//   frame, which finishes the start (what the first frame does not show: the mini-games'
//   shared assets, the options and player windows). Each round is also printed on stderr.
// - switch: what a player waits for at a change of scene: from the click (injected through
//   the window stand-in, as a hand's) to the end of the first frame that draws the next
//   scene, finished on the GPU, the fade-out included, and on to the end of the first frame
//   that draws it at least 90% visible (the new scene fades in from black: its first frame
//   draws it under a veil about 97% black). Frames are paced to 60 per second, as the window
//   paces the game, so the loader threads get the time they get in the game. A player who
//   resumes on the porch ("parvis") clicks the title splash; the loading scene leads to the
//   menu by itself (timed from the start of the frame that begins its fade-out: the menu's
//   first visit), Play resumes on the porch (its first visit); the player walks back out of
//   the house ("house_out", a first visit of a scene the preloads have touched) and gets into
//   the car ("house_out_car", a first visit of a scene no preload touches); then the measured
//   iterations go back and forth between the outside and the car (warm). The first frame is
//   reported against the least a player can wait for it, the 100 ms fade-out and one frame
//   (the slowest ordinary frame interval of the run); the scene 90% visible against the
//   fade-out and the fade-in (200 ms). Counters: "ms" and "worst_ms" (warm, the first frame),
//   "ratio" and "worst_ratio" (over the fade-out and a frame), "visible_ms",
//   "visible_worst_ms", "visible_ratio" and "visible_worst_ratio" (warm, 90% visible, over the
//   two fades), "black_frames" (frames of black beyond the one a switch takes at the least)
//   and "loader_wait_ms" (how long the frame that builds the new scene, after the fade, waited
//   for the loader threads: black on screen), each at worst; for each first visit, named
//   "menu", "play", "outside" and "cold" (the car): "<name>_ms", "<name>_ratio",
//   "<name>_visible_ms", "<name>_visible_ratio", "<name>_black_ms" (from the last frame of the
//   old scene to the new one's first: black, since the fade has ended),
//   "<name>_black_frames", "<name>_predecoded" (pictures of the scene decoded as the switch
//   began: 0 where no preload has touched it) and "<name>_loader_wait_ms"; "fade_frame_ms"
//   (the first frame's reference). A slow switch is reported, not an error.
// - Play to the title card (a player who saw the dream) and to the Japan garden (resumed after
//   a restart), each from a start of its own: scenes whose code asks for more than their files
//   name as they open; "title_*" and "japan_*" counters as the first visits' above.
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

// The game's start, timed: from making the game object to the end of the first frame, then the
// second frame. False when the window could not be created.
bool timeGameStart(double& fStartMs, double& fLateMs) {
    Clock::time_point t0 = Clock::now();
    auto lpGame = std::make_unique<Game>();
    if (!lpGame->open()) return false;
    lpGame->Frame();
    fStartMs = msSince(t0);
    t0 = Clock::now();
    lpGame->Frame();
    fLateMs = msSince(t0);
    lpGame->close();
    return true;
}

// The minimal start, timed: the same window, the splash picture from the same archive, drawn
// and presented.
double timeMinimalStart() {
    const Clock::time_point t0 = Clock::now();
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
    const double fMs = msSince(t0);
    lpSplash.reset();
    lpWindow.reset();
    KResourceRegistry::releaseArchives();
    KResourceRegistry::createFileSystemArchive();
    return fMs;
}

void GameStart(benchmark::State& state) {
    StateFolder folder;
    // One untimed round first: the process's first window loads the GL driver and the first
    // reads of the archive fill the page cache, which a timed round would charge to whichever
    // start came first.
    double fWarmStart = 0, fWarmLate = 0;
    if (!timeGameStart(fWarmStart, fWarmLate)) {
        state.SkipWithError("the game window could not be created");
        return;
    }
    const double fWarmMinimal = timeMinimalStart();
    fprintf(stderr, "untimed first round: the start %.1f ms, the minimal start %.1f ms\n", fWarmStart, fWarmMinimal);
    double fGame = 0, fMinimal = 0, fLate = 0;
    int nRound = 0;
    for (auto _ : state) {
        double fStart = 0, fSecond = 0;
        if (!timeGameStart(fStart, fSecond)) {
            state.SkipWithError("the game window could not be created");
            return;
        }
        const double fBare = timeMinimalStart();
        fprintf(stderr, "round %d: the start %.1f ms, the minimal start %.1f ms (ratio %.2f)\n", ++nRound, fStart,
                fBare, fStart / fBare);
        state.SetIterationTime(fStart / 1000);
        fGame += fStart;
        fLate += fSecond;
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
// The fades a player sees at a switch: the old scene's fade-out, then the new scene's fade-in,
// which starts from black (its first frame draws the scene under a veil about 97% black).
constexpr double kFadeOutMs = 100, kFadeInMs = 100;
// A scene counts as shown once it is drawn at least 90% visible: its veil at most 10% black.
constexpr float kVisibleBlend = 0.9f;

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
        lastBegin_ = Clock::now();
        next_ = lastBegin_ + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double, std::milli>(kFramePeriodMs));
        const bool bRunning = game_.Frame();
        glFinish();
        lastEnd_ = Clock::now();
        return bRunning;
    }
    Clock::time_point lastBegin() const { return lastBegin_; }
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
    Clock::time_point next_, lastBegin_, lastEnd_;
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

// What a switch cost the player, from the click (or the start of the frame that began the
// fade-out, where no click starts it).
struct Switch {
    double fClickMs = -1;  // to the end of the first frame that draws the new scene (under its veil)
    double fVisibleMs = -1;  // to the end of the first frame that draws it at least 90% visible
    double fBlackMs = 0;   // from the end of the last frame of the old scene to its first
    uint32_t nLoaderWaitMs = 0;  // the game's waits for the loader threads in that first frame
    bool done() const { return fVisibleMs >= 0; }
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

double msBetween(Clock::time_point t0, Clock::time_point t1) {
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// Follows a switch that began at t0 away from the scene `origin`: paced frames until the scene
// `target` is drawn, then until it is drawn 90% visible. `afterFirstFrame` runs after the first
// of these frames (a click's release). The switch is not done when another scene comes, or
// none within ten seconds.
template <typename AfterFirstFrame>
Switch followSwitch(Player& player, const std::string& origin, const std::string& target, Clock::time_point t0,
                    AfterFirstFrame afterFirstFrame) {
    Switch result;
    for (int i = 0; i < 600; i++) {
        const Clock::time_point previousEnd = player.lastEnd();
        g_nMainThreadWaitMs = 0;
        if (!player.frame()) return result;
        if (i == 0) afterFirstFrame();
        const std::string now = currentScene();
        if (result.fClickMs < 0 && now == origin) continue;
        if (now != target) return result;
        if (result.fClickMs < 0) {
            result.fClickMs = msBetween(t0, player.lastEnd());
            result.fBlackMs = msBetween(previousEnd, player.lastEnd());
            result.nLoaderWaitMs = g_nMainThreadWaitMs;
        }
        EScene* lpScene = SCENEDIRECTOR->getCurrentScene();
        if (lpScene && lpScene->GetFadeBlend() >= kVisibleBlend) {
            result.fVisibleMs = msBetween(t0, player.lastEnd());
            return result;
        }
    }
    return result;
}

// Clicks the centre of an object (an image or a zone) of the current scene and follows the
// switch to the scene `target`; not done when that object is missing.
Switch clickExit(Player& player, const char* szObject, const std::string& target) {
    EScene* lpScene = SCENEDIRECTOR->getCurrentScene();
    SceneObjectImage* lpObject = lpScene ? lpScene->GetImageObject(szObject) : nullptr;
    if (!lpObject) return {};
    player.press(static_cast<int>(lpObject->GetX() + static_cast<float>(lpObject->GetWidth()) / 2),
                 static_cast<int>(lpObject->GetY() + static_cast<float>(lpObject->GetHeight()) / 2));
    return followSwitch(player, currentScene(), target, Clock::now(), [&] { player.release(); });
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

// A first visit: the pictures of the scene decoded when the switch began, then the switch.
struct FirstVisit {
    int nDecoded = 0, nPictures = 0;
    Switch change;
};

void countDecoded(FirstVisit& visit, const char* szScene) {
    const scenepictures::Decoded decoded = scenepictures::decodedPictures(szScene);
    visit.nDecoded = decoded.nDecoded;
    visit.nPictures = decoded.nPictures;
}

FirstVisit firstVisit(Player& player, const Leg& leg) {
    FirstVisit visit;
    countDecoded(visit, leg.szTo);
    visit.change = clickExit(player, leg.szExit, leg.szTo);
    return visit;
}

// The loading scene's way to the menu, which no click starts: paced frames until the loading
// scene begins its fade-out (at most a minute), then the switch from the start of that frame.
FirstVisit loadingToMenu(Player& player) {
    FirstVisit visit;
    for (int i = 0; i < 60 * 60; i++) {
        if (!player.frame()) return visit;
        if (currentScene() != "loading" || !SCENEDIRECTOR->isChangingScene()) continue;
        countDecoded(visit, "menu");
        visit.change = followSwitch(player, "loading", "menu", player.lastBegin(), [] {});
        return visit;
    }
    return visit;
}

// What the switches are measured against, from the slowest ordinary frame interval of the run:
// the least a player waits for the new scene's first frame (the fade-out and the frame that
// shows it) and for the scene 90% visible (the fade-out and the fade-in).
struct Reference {
    double fFrameMs = 0;
    double firstFrameMs() const { return kFadeOutMs + fFrameMs; }
    static double visibleMs() { return kFadeOutMs + kFadeInMs; }
    // Frames of black beyond the one a switch takes at the least.
    double blackFrames(double fBlackMs) const { return std::max(0.0, std::round(fBlackMs / fFrameMs) - 1); }
};

// A first visit's counters, named after it.
void reportVisit(benchmark::State& state, const std::string& name, const FirstVisit& visit, const Reference& ref) {
    const Switch& change = visit.change;
    state.counters[name + "_ms"] = change.fClickMs;
    state.counters[name + "_ratio"] = change.fClickMs / ref.firstFrameMs();
    state.counters[name + "_visible_ms"] = change.fVisibleMs;
    state.counters[name + "_visible_ratio"] = change.fVisibleMs / Reference::visibleMs();
    state.counters[name + "_black_ms"] = change.fBlackMs;
    state.counters[name + "_black_frames"] = ref.blackFrames(change.fBlackMs);
    state.counters[name + "_predecoded"] = visit.nDecoded;
    state.counters[name + "_loader_wait_ms"] = change.nLoaderWaitMs;
}

void printVisit(const char* szWhat, const FirstVisit& visit, const Reference& ref) {
    const Switch& change = visit.change;
    fprintf(stderr,
            "  %s (%d of its %d pictures decoded as it began): first frame %.1f ms, ratio %.2f; 90%% visible "
            "%.1f ms, ratio %.2f; black after the fade %.1f ms (%.0f frames beyond one), of it %u ms waiting for "
            "the loader\n",
            szWhat, visit.nDecoded, visit.nPictures, change.fClickMs, change.fClickMs / ref.firstFrameMs(),
            change.fVisibleMs, change.fVisibleMs / Reference::visibleMs(), change.fBlackMs,
            ref.blackFrames(change.fBlackMs), change.nLoaderWaitMs);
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
    Reference ref;
    const auto settled = [&](const char* szScene) {
        const double fMs = settleIn(player, szScene);
        ref.fFrameMs = std::max(ref.fFrameMs, fMs);
        return fMs > 0;
    };
    FirstVisit menu, play, outside, car;
    // The menu's first visit, from the loading scene; Play's, to the porch.
    menu = loadingToMenu(player);
    if (expect(menu.change.done(), "the loading scene did not lead to the menu") &&
        expect(settled("menu"), "the menu did not settle")) {
        countDecoded(play, "parvis");
        play.change = clickExit(player, "but_play", "parvis");
    }
    if (expect(play.change.done(), "Play did not lead to the porch") &&
        expect(settled("parvis"), "the porch did not settle")) {
        // The first visit outside: the menu's and the porch's preloads have touched it.
        outside = firstVisit(player, kPorchToOutside);
        // The car's: no preload has touched it.
        if (expect(outside.change.done(), "the porch's way back did not lead outside") &&
            expect(settled("house_out"), "the outside did not settle"))
            car = firstVisit(player, kOutsideToCar);
        if (expect(car.change.done(), "the car did not open"))
            expect(settled("house_out_car"), "the car did not settle");
    }
    if (!failure.empty()) {
        Loader::SetPauseHook(nullptr);
        game.close();
        state.SkipWithError(failure.c_str());
        return;
    }

    // Warm switches: back and forth between the outside and the car, each built before.
    double fSum = 0, fWorst = 0, fBlackWorst = 0, fVisibleSum = 0, fVisibleWorst = 0;
    uint32_t nWaitWorst = 0;
    int n = 0;
    for (auto _ : state) {
        const Leg& leg = n % 2 == 0 ? kCarToOutside : kOutsideToCar;
        const Switch warm = clickExit(player, leg.szExit, leg.szTo);
        const double fSettled = warm.done() ? settleIn(player, leg.szTo) : -1;
        if (fSettled < 0) {
            state.SkipWithError((std::string("no switch to ") + leg.szTo).c_str());
            break;
        }
        state.SetIterationTime(warm.fClickMs / 1000);
        ref.fFrameMs = std::max(ref.fFrameMs, fSettled);
        fSum += warm.fClickMs;
        fWorst = std::max(fWorst, warm.fClickMs);
        fVisibleSum += warm.fVisibleMs;
        fVisibleWorst = std::max(fVisibleWorst, warm.fVisibleMs);
        fBlackWorst = std::max(fBlackWorst, warm.fBlackMs);
        nWaitWorst = std::max(nWaitWorst, warm.nLoaderWaitMs);
        n++;
    }
    Loader::SetPauseHook(nullptr);
    game.close();
    if (n == 0) return;
    state.counters["ms"] = fSum / n;
    state.counters["worst_ms"] = fWorst;
    state.counters["ratio"] = fSum / n / ref.firstFrameMs();
    state.counters["worst_ratio"] = fWorst / ref.firstFrameMs();
    state.counters["visible_ms"] = fVisibleSum / n;
    state.counters["visible_worst_ms"] = fVisibleWorst;
    state.counters["visible_ratio"] = fVisibleSum / n / Reference::visibleMs();
    state.counters["visible_worst_ratio"] = fVisibleWorst / Reference::visibleMs();
    state.counters["black_frames"] = ref.blackFrames(fBlackWorst);
    state.counters["loader_wait_ms"] = nWaitWorst;
    reportVisit(state, "menu", menu, ref);
    reportVisit(state, "play", play, ref);
    reportVisit(state, "outside", outside, ref);
    reportVisit(state, "cold", car, ref);
    state.counters["fade_frame_ms"] = ref.firstFrameMs();
    fprintf(stderr,
            "scene switch from its start, against the fade-out and one frame (%.1f ms) for the first frame, against "
            "the fade-out and the fade-in (%.0f ms) for the scene 90%% visible:\n",
            ref.firstFrameMs(), Reference::visibleMs());
    printVisit("the loading scene to the menu", menu, ref);
    printVisit("Play to the porch", play, ref);
    printVisit("first visit outside the house", outside, ref);
    printVisit("first visit of the car", car, ref);
    fprintf(stderr,
            "  warm (outside and car): first frame %.1f ms on average, ratio %.2f; worst %.1f ms, ratio %.2f; 90%% "
            "visible %.1f ms on average, ratio %.2f; worst %.1f ms, ratio %.2f; black after the fade at worst %.1f ms "
            "(%.0f frames beyond one); waiting for the loader at worst %u ms\n",
            fSum / n, fSum / n / ref.firstFrameMs(), fWorst, fWorst / ref.firstFrameMs(), fVisibleSum / n,
            fVisibleSum / n / Reference::visibleMs(), fVisibleWorst, fVisibleWorst / Reference::visibleMs(),
            fBlackWorst, ref.blackFrames(fBlackWorst), nWaitWorst);
}
BENCHMARK(SceneSwitch)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Play to a scene whose code asks, as the scene opens, for more than its file names: the
// title card for a player who saw the dream and no room after it (its car's sound), and the
// Japan garden for a player who resumes there after a restart (its lamp's particle picture,
// the companion's change sound). Each a game of its own from the start.
const std::vector<std::pair<std::string, std::string>> kAfterTheDream = {
    {"__mode_choice__", "1"}, {"__mode_adventure__", "1"}, {"__storyline_intro_video__", "1"},
};
const std::vector<std::pair<std::string, std::string>> kInTheJapanGarden = {
    {"__mode_choice__", "1"},    {"__mode_adventure__", "1"}, {"__tutorial__", "0"},
    {"__reply_tutorial__", "1"}, {"__lastscene__", "japan_garden"},
};

// From the start to Play's switch to `target`; not done where a step of the way failed.
FirstVisit playTo(const std::vector<std::pair<std::string, std::string>>& profile, const char* szTarget,
                  Reference& ref) {
    StateFolder folder(profile);
    Game game;
    if (!game.open()) return {};
    Player player(game);
    g_mainThread = std::this_thread::get_id();
    for (int i = 0; i < 5; i++) player.frame();
    player.press(512, 384);
    player.frame();
    player.release();
    FirstVisit visit;
    const FirstVisit menu = loadingToMenu(player);
    const double fMenuFrameMs = menu.change.done() ? settleIn(player, "menu") : -1;
    if (fMenuFrameMs > 0) {
        ref.fFrameMs = std::max(ref.fFrameMs, fMenuFrameMs);
        countDecoded(visit, szTarget);
        visit.change = clickExit(player, "but_play", szTarget);
    }
    game.close();
    return visit;
}

// Counters, for "title" and "japan": "<name>_ms", "<name>_black_ms" (from the last frame of
// the menu to the scene's first: black), "<name>_black_frames" and "<name>_loader_wait_ms"
// (the first frame's waits for the loader threads); each the worst of the iterations.
void PlayToItsScene(benchmark::State& state) {
    Loader::SetPauseHook(&countMainThreadWaits);
    Reference ref;
    FirstVisit title, japan;
    auto worse = [](FirstVisit& worst, const FirstVisit& visit) {
        if (!worst.change.done() || visit.change.nLoaderWaitMs > worst.change.nLoaderWaitMs ||
            (visit.change.nLoaderWaitMs == worst.change.nLoaderWaitMs && visit.change.fBlackMs > worst.change.fBlackMs))
            worst = visit;
    };
    for (auto _ : state) {
        const FirstVisit t = playTo(kAfterTheDream, "title", ref), j = playTo(kInTheJapanGarden, "japan_garden", ref);
        if (!t.change.done() || !j.change.done()) {
            state.SkipWithError(t.change.done() ? "Play did not lead to the Japan garden"
                                                : "Play did not lead to the title card");
            break;
        }
        state.SetIterationTime((t.change.fClickMs + j.change.fClickMs) / 2000);
        worse(title, t);
        worse(japan, j);
    }
    Loader::SetPauseHook(nullptr);
    if (!title.change.done() || !japan.change.done()) return;
    reportVisit(state, "title", title, ref);
    reportVisit(state, "japan", japan, ref);
    fprintf(stderr, "Play, against the fade-out and one frame (%.1f ms), the worst of %lld rounds:\n",
            ref.firstFrameMs(), static_cast<long long>(state.iterations()));
    printVisit("to the title card after the dream", title, ref);
    printVisit("to the Japan garden after a restart", japan, ref);
}
BENCHMARK(PlayToItsScene)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Two processors: the start must stay under a second on a two-core machine.
    benchsupport::keepToTwoProcessors();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
