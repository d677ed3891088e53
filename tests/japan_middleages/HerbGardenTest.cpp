// The herb garden: a herb game lost changes nothing and can be played again; what is cut
// stays cut on a later entry.
#include <gtest/gtest.h>

#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace {

using storytest::Story;

class HerbGarden : public ::testing::Test {
protected:
    // Each test starts on the middle-age main screen holding only the sickle, with
    // minijeu_tuto_help set.
    void SetUp() override {
        ASSERT_TRUE(game.startFromProfile(storytest::profile(
            "middleage_mainscreen", {{"minijeu_tuto_help", "1"},
                                     {"__inventory__", storytest::inventory({"inv_middleage_sickle"}, "middleage")}})));
        world.settle();
    }
    gamedriver::GameDriver game;
    Story world{game};
};

// The rue game is won to show that a win yields the herb. Lost results are then fed to the scene
// directly for two herbs.
TEST_F(HerbGarden, ALostHerbGameChangesNothingAndOpensAgain) {
    world.use("inv_middleage_sickle", "middleage_rue_zone");
    ASSERT_NE(game.director()->getMiniGameScene(), nullptr);
    world.winPuzzle();
    EXPECT_TRUE(game.hasItem("inv_middleage_rue"));
    // The scene's answer to a lost game, whatever the herb.
    for (const char* szGame : {"ginkgo", "pavot"}) {
        world.forget();
        // Calls the scene's mini-game callback with false without opening any game, so only the
        // scene's reaction to a loss is exercised.
        game.scene()->MiniGameDone(szGame, false);
        world.settle();
        EXPECT_TRUE(world.heard("MIDDLEAGE_MONK_GATHERFAILED")) << szGame;
    }
    EXPECT_EQ(world.value("task_middleage_gather_ginkgo"), "(none)");
    EXPECT_TRUE(world.shown("middleage_ginkgo_zone"));
    EXPECT_FALSE(game.hasItem("inv_middleage_ginkgo"));
    // The ginkgo zone still shows and its game opens again after the loss.
    world.use("inv_middleage_sickle", "middleage_ginkgo_zone");
    EXPECT_NE(game.director()->getMiniGameScene(), nullptr);
}

// Fennel and oak give their items with no winPuzzle call. Leaving for the stairs and coming back
// then shows that the cut zones and the fennel image stay hidden, while an uncut zone such as
// chervil still shows.
TEST_F(HerbGarden, WhatIsCutStaysCut) {
    world.use("inv_middleage_sickle", "middleage_fenouil_zone");
    world.use("inv_middleage_sickle", "middleage_oak_zone");
    EXPECT_TRUE(game.hasItem("inv_middleage_fennel"));
    EXPECT_TRUE(game.hasItem("inv_middleage_cork"));
    world.enter("middleage_stairs");
    world.enter("middleage_mainscreen");
    EXPECT_FALSE(world.shown("middleage_fenouil_zone"));
    EXPECT_FALSE(world.shown("middleage_oak_zone"));
    EXPECT_FALSE(world.shown("middleage_fenouil_img"));
    EXPECT_TRUE(world.shown("middleage_cerfeuil_zone"));
}

}  // namespace
