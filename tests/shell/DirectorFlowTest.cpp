// The game started through the test driver on the demo data: the first scenes, Escape,
// exits, the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/KEasedValue.h"
#include "engine/core/KPlatform.h"
#include "game/assets/ThreadLoader.h"
#include "game/assets/ThreadLoaderGlobals.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "platform/window/TestHooks.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/DecodedPictures.h"
#include "tests/support/GameDriver.h"

namespace {

using gamedriver::GameDriver;
namespace usage = platform::window::testing::usage;

// A house scene with a door to "pirate" (the demo data has no scene with an exit yet).
const char kParvis[] =
    "object:scene|universe:house|\n"
    "object:image|file:pirate_bg.jpg|type:image|name:parvis_bg|x:0|y:0|disable:true|\n"
    "object:zone|name:door|x:400|y:200|width:100|height:200|exit:true|exitdoor:true|destination:pirate|\n";

gamedriver::Options withPlayer() {
    gamedriver::Options options;
    options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
    options.players = {"Ada"};
    return options;
}

void goTo(GameDriver& game, const char* szScene) {
    game.director()->GoToScene(szScene, "", false);
    ASSERT_TRUE(game.runUntilScene(szScene)) << szScene;
}

TEST(DirectorFlow, FirstStartShowsTheSplashThenStaysOnTheLoadingScreen) {
    GameDriver game;
    game.start();
    EXPECT_EQ(game.sceneId(), "title_splashscreen");
    // The splash's first picture is on screen at once, without a fade-in.
    const auto frame = game.captureFrame();
    EXPECT_TRUE(shelltest::near(frame.argb(300, 500), shelltest::dataPixel("pictures/splash_varnhollow.jpg", 300, 500)));
    EXPECT_FALSE(game.director()->isIHMShown());

    game.runFor(8500, 50);
    ASSERT_TRUE(game.runUntilScene("loading"));
    game.runFor(6000, 50);
    // No player yet: the loading screen asks for one (once its loading is done) and stays.
    EXPECT_TRUE(game.runUntil([&] { return game.director()->requests().isFirstPlayerNeeded(); }));
    EXPECT_EQ(game.sceneId(), "loading");
    EXPECT_FALSE(game.director()->isIHMShown());
}

TEST(DirectorFlow, ClickOnTheSplashLeavesForTheLoadingScreen) {
    GameDriver game(withPlayer());
    game.start();
    game.frame(3);
    game.clickAt(512, 300);
    ASSERT_TRUE(game.runUntilScene("loading", 30));
    game.runFor(6000, 50);
    ASSERT_TRUE(game.runUntilScene("menu"));
}

TEST(DirectorFlow, EscapeInAGameSceneGoesToTheMenuAndNowhereFromTheMenu) {
    GameDriver game(withPlayer());
    game.start();
    goTo(game, "pirate");
    game.runFor(500);
    EXPECT_TRUE(game.director()->isIHMShown());
    const auto inGame = game.captureFrame();
    EXPECT_TRUE(shelltest::near(inGame.argb(250, 700), shelltest::dataPixel("pictures/ihm_main.png", 250, 28)));

    game.clearLog();
    game.pressKey(usage::kEscape, 3);
    ASSERT_TRUE(game.runUntilScene("menu"));
    // Held for three frames, Escape asks every frame; the running fade-out ignores the later
    // asks, so the scene changes once.
    EXPECT_EQ(shelltest::countLogStarting("ESceneDirector::GoToScene(menu"), 3);
    EXPECT_EQ(shelltest::countLogStarting("ESceneDirector::Logic() -> Closing current scene"), 1);
    game.runFor(500);
    EXPECT_FALSE(game.director()->isIHMShown());
    const auto inMenu = game.captureFrame();
    EXPECT_FALSE(shelltest::near(inMenu.argb(250, 700), inGame.argb(250, 700)));

    game.clearLog();
    game.pressKey(usage::kEscape);
    game.runFor(300);
    EXPECT_EQ(game.sceneId(), "menu");
    EXPECT_EQ(shelltest::countLogStarting("ESceneDirector::GoToScene("), 0);
}

TEST(DirectorFlow, AnExitFadesOutInATenthOfASecondWithTheZoomAndEntersItsDestination) {
    gamedriver::Options options = withPlayer();
    options.extraFiles = {{"room1.scn", kParvis}};
    GameDriver game(options);
    game.start();
    goTo(game, "room1");
    game.runFor(300);

    ESceneDirector* lpDirector = game.director();
    game.press(450, 300);
    game.frame();
    EXPECT_TRUE(lpDirector->isChangingScene());
    EXPECT_TRUE(lpDirector->isExitZoom());
    EXPECT_EQ(game.scene()->_nFadeState, SCENEFADE_OUT);
    EXPECT_EQ(std::string(lpDirector->names().next()), "pirate");
    game.release(450, 300);

    // The zoom runs from 1.0 towards 1.4 over a second on the ease-in curve; the fade-out
    // ends after 100 ms and the destination takes over.
    double fElapsed = game.frameStep();
    float fLastZoom = 1.0f;
    while (game.sceneId() == "room1" && fElapsed < 300) {
        const float fZoom = lpDirector->getZoomValue();
        EXPECT_NEAR(fZoom, 1.0f + 0.4f * KEasedValue::ease(K_EASE_IN, static_cast<float>(fElapsed / 1000)), 0.002f);
        EXPECT_GE(fZoom, fLastZoom);
        fLastZoom = fZoom;
        game.frame();
        fElapsed += game.frameStep();
    }
    EXPECT_EQ(game.sceneId(), "pirate");
    EXPECT_GE(fElapsed, 100);
    EXPECT_LE(fElapsed, 100 + 2 * game.frameStep());
    EXPECT_GT(fLastZoom, 1.0f);
    EXPECT_FALSE(lpDirector->isExitZoom());
}

TEST(DirectorFlow, PirateShowsTheHudAndTheMenuHidesIt) {
    GameDriver game(withPlayer());
    game.start();
    goTo(game, "menu");
    game.runFor(500);
    EXPECT_FALSE(game.director()->isIHMShown());
    goTo(game, "pirate");
    game.runFor(500);
    EXPECT_TRUE(game.director()->isIHMShown());
    goTo(game, "menu");
    EXPECT_FALSE(game.director()->isIHMShown());
}

// ---- Black after the fade -------------------------------------------------------------------

// The main thread's waits for the loader threads, counted by the loader's pause hook (which
// still waits as the loader would).
std::atomic<int> g_nMainThreadWaits{0};
std::thread::id g_mainThread;

void countMainThreadWaits(uint32_t nMilliseconds) {
    if (std::this_thread::get_id() == g_mainThread) g_nMainThreadWaits++;
    std::this_thread::sleep_for(std::chrono::milliseconds(nMilliseconds));
}

using scenepictures::Decoded;
using scenepictures::decodedPictures;

// The car outside the house: no scene file names it as a destination, so no preload touches it
// before the player clicks. Its pictures decode while the outside fades out (the loader gets
// the time the fade gives it): no frame after the fade waits for them, a frame the player would
// see black.
TEST(DirectorFlow, AnExitsSceneDecodesDuringTheFadeAndNoFrameAfterItWaitsForIt) {
    GameDriver game;
    ASSERT_TRUE(game.startFromProfile({{"__mode_adventure__", "1"},
                                       {"__tutorial__", "0"},
                                       {"__reply_tutorial__", "1"},
                                       {"task_out_firstvisit", "1"},
                                       {"__lastscene__", "house_out"}}));
    ASSERT_TRUE(game.runUntilIdle());
    const Decoded before = decodedPictures("house_out_car");
    ASSERT_GT(before.nPictures, 0);
    ASSERT_EQ(before.nDecoded, 0);

    ASSERT_TRUE(game.clickObject("out_car_zone"));
    ASSERT_TRUE(game.runUntil([&] { return game.director()->isChangingScene(); }, 600));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);  // a bound, not a measure
    while (decodedPictures("house_out_car").nDecoded < before.nPictures && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    g_mainThread = std::this_thread::get_id();
    Loader::SetPauseHook(&countMainThreadWaits);
    Decoded atFadeEnd;
    int nBlackFrames = 0;
    for (int i = 0; i < 60 && game.sceneId() == "house_out"; i++) {
        const bool bFadeOver = game.scene()->_lpFadeOut->isCompleted();
        atFadeEnd = decodedPictures("house_out_car");
        g_nMainThreadWaits = 0;
        game.frame();
        // A frame that ends the fade builds the car: a wait there is black on screen too.
        if ((bFadeOver || game.sceneId() != "house_out") && g_nMainThreadWaits > 0) nBlackFrames++;
    }
    Loader::SetPauseHook(nullptr);

    EXPECT_EQ(game.sceneId(), "house_out_car");
    EXPECT_EQ(atFadeEnd.nDecoded, atFadeEnd.nPictures);
    EXPECT_EQ(nBlackFrames, 0);
}

}  // namespace
