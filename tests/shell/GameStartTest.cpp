#include <gtest/gtest.h>

#include "game/player/EFancyStringAnim.h"
#include "game/scene/ESceneDirector.h"
#include "tests/support/GameDriver.h"

namespace {

TEST(GameStart, SplashThenLoading) {
    gamedriver::GameDriver game;
    game.start();
    EXPECT_EQ(game.sceneId(), "title_splashscreen");
    // 8 seconds of waits and the fades of the three splash pictures.
    game.runFor(10000);
    EXPECT_EQ(game.sceneId(), "loading");
    game.quit();
}

// The game window paces the fancy strings' reveals from the set-up on, and stops pacing them
// once it is gone.
TEST(GameStart, TheGameWindowPacesTheRevealsWhileItLives) {
    gamedriver::GameDriver game;
    game.start();
    game.frame();
    EFancyStringAnim text(nullptr, "", 0, 100, 0, 1, 1, 1, 1);
    text.Update();
    EXPECT_NEAR(text._fRevealedHeight, game.frameStep() / 15, 0.01);
    game.quit();
    const double fRevealed = text._fRevealedHeight;
    text.Update();
    EXPECT_EQ(text._fRevealedHeight, fRevealed);
}

}  // namespace
