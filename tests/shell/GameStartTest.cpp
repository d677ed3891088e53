#include <gtest/gtest.h>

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

}  // namespace
