#include <gtest/gtest.h>

#include "game/scene/ESceneDirector.h"
#include "tests/support/GameDriver.h"

namespace {

TEST(GameStart, SplashThenLoading) {
    gamedriver::GameDriver game;
    game.start();
    EXPECT_EQ(game.sceneId(), "title_splashscreen");
    game.runFor(9000);
    EXPECT_EQ(game.sceneId(), "loading");
    game.quit();
}

}  // namespace
