// Japan played through from its courtyard: the bedroom found through the garden, the torch lit
// at the garden lamp, the lamps in order, the bank game, the bedroom tidied thing by thing with
// the torch last, Atsuhito's farewell and the way home to the basement.
#include <gtest/gtest.h>

#include "game/scene/EScene.h"
#include "tests/support/StoryDriver.h"

namespace {

using storytest::Story;

class JapanStory : public ::testing::Test {
protected:
    gamedriver::GameDriver game{storytest::longFrames()};
    Story world{game};
};

TEST_F(JapanStory, FromTheCourtyardToTheTidyBedroomAndHomeToTheBasement) {
    ASSERT_TRUE(game.startFromProfile(storytest::profile("japan_mainscreen", {{"minijeu_tuto_help", "1"}})));
    world.settle();
    EXPECT_TRUE(world.heard("JAPAN_DIALOGBOX_INTRO1"));
    EXPECT_TRUE(world.heard("JAPAN_DIALOGBOX_INTRO2"));
    EXPECT_EQ(world.value("objective_japan_findbedroom"), "0");
    EXPECT_EQ(world.value("task_japan_revealbank"), "0");

    // The bedroom through the garden's sliding door; the unlit torch.
    world.walk("to_garden", "japan_garden");
    world.walk("japan_bedroomzone", "japan_bedroom");
    EXPECT_EQ(world.value("task_japan_bedroomvisit"), "1");
    EXPECT_EQ(world.value("task_japan_tidy"), "0");
    EXPECT_EQ(world.value("objective_japan_tiny"), "0");
    world.click("japan_torch_messy");
    ASSERT_TRUE(game.hasItem("inv_japan_torchoff"));

    // The garden lamp burns once the zen garden is won; the torch is lit there.
    world.walk("back", "japan_garden");
    world.forget();
    world.use("inv_japan_torchoff", "lamp_zone");
    EXPECT_TRUE(world.heard("JAPAN_NATSUMI_NEEDFIRE"));
    world.click("japan_gardenzone");
    world.winPuzzle();
    EXPECT_EQ(world.value("task_japan_garden"), "1");
    EXPECT_TRUE(world.emitterOn("fire_lamp"));
    // The burning lamp shows a picture of its own, captioned as burning.
    EXPECT_TRUE(world.shown("lamp_zone_lit"));
    EXPECT_FALSE(world.shown("lamp_zone"));
    EXPECT_FALSE(world.shown("japan_garden_lamp"));
    world.use("inv_japan_torchoff", "lamp_zone_lit");
    EXPECT_TRUE(game.hasItem("inv_japan_torchon"));
    EXPECT_FALSE(game.hasItem("inv_japan_torchoff"));

    // The three lamps in order, the bank game, the candle lamp and the leaves.
    world.walk("back", "japan_mainscreen");
    for (const char* szLamp : {"japan_mainscreen_lamp1_zone", "japan_mainscreen_lamp2", "japan_mainscreen_lamp3_zone"})
        world.use("inv_japan_torchon", szLamp);
    EXPECT_EQ(world.value("task_japan_revealbank"), "1");
    world.click("bankzone");
    world.winPuzzle();
    EXPECT_EQ(world.value("task_japan_resolvebank"), "1");
    world.click("japan_mainscreen_candlelamp");
    world.click("japan_leaves_messy");
    EXPECT_TRUE(game.hasItem("inv_japan_candlelamp"));
    EXPECT_TRUE(game.hasItem("inv_japan_leaves"));

    // The bedroom, tidied in its order.
    world.walk("to_garden", "japan_garden");
    world.walk("japan_bedroomzone", "japan_bedroom");
    ASSERT_NO_FATAL_FAILURE(storytest::tidyJapanBedroom(world, [this] { world.winPuzzle(); }));
    EXPECT_EQ(world.value("task_japan_tidy"), "0");
    for (const char* szTask : {"task_japan_kimono3", "task_japan_bowl2", "task_japan_teapot", "task_japan_candlelamplight",
                               "task_japan_encenslight", "task_japan_stones", "task_japan_leaves"})
        EXPECT_EQ(world.value(szTask), "1") << szTask;

    // The torch last: the room is tidy, the vision shows and the courtyard plays the farewell.
    ASSERT_TRUE(game.useItemOn("inv_japan_torchon", "torchzone"));
    ASSERT_TRUE(world.runUntilScene("japan_mainscreen"));
    EXPECT_EQ(world.value("task_japan_tidy"), "1");
    EXPECT_EQ(world.value("objective_japan_tiny"), "1");
    EXPECT_EQ(game.scene()->GetAdditionalName(), "completed");
    ASSERT_TRUE(world.runUntilScene("basement", 12000));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "backfrombeyond");
    EXPECT_TRUE(world.heard("JAPAN_ATSUHITO_EPILOG1"));
    EXPECT_TRUE(world.heard("JAPAN_NATSUMI_EPILOG1"));
    EXPECT_TRUE(world.heard("JAPAN_ATSUHITO_EPILOG5"));
    EXPECT_EQ(world.value("task_japan_revealatsuhito"), "1");
    EXPECT_EQ(world.value("task_japan_universeresolved"), "1");
    EXPECT_FALSE(game.hasItem("inv_japan_torchon"));
}

}  // namespace
