// A returning player's start: the players on disk are known from the first scene on, not only
// once the late start has built the player windows (which scan for them again), so a loading
// scene that ends before the late start never asks for a first player over the menu.
#include <gtest/gtest.h>

#include "game/director/ESceneDirector.h"
#include "game/player/EPlayerList.h"
#include "game/scene/EScene.h"
#include "game/shell/EGameWindows.h"
#include "game/shell/MyGame.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace {

TEST(ReturningPlayer, ThePlayersOnDiskAreCountedBeforeTheLateStart) {
    gamedriver::Options options = fetest::optionsWithPlayers({"Ada", "Bob"});
    options.bFinishStart = false;
    gamedriver::GameDriver game(options);
    game.start();
    ASSERT_FALSE(game.game().isStartFinished());
    EXPECT_EQ(g_nPlayerCount, 2);
    EXPECT_FALSE(game.director()->requests().isFirstPlayerNeeded());
    // On to the menu: no frame asks for a first player, and no player window comes up.
    bool bAsked = false, bShown = false;
    ASSERT_TRUE(game.runUntil(
        [&] {
            bAsked = bAsked || game.director()->requests().isFirstPlayerNeeded();
            EGameWindows* lpWindows = EGameWindows::getInstance();
            bShown = bShown || (lpWindows && lpWindows->isPlayerWindowShown());
            return game.sceneId() == "menu" && game.scene()->_nFadeState == SCENEFADE_NONE;
        },
        6000));
    EXPECT_FALSE(bAsked);
    EXPECT_FALSE(bShown);
    EXPECT_EQ(g_nPlayerCount, 2);
    game.quit();
}

}  // namespace
