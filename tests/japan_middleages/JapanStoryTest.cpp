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
    void walk(const char* szExit, const char* szScene) {
        world.click(szExit);
        ASSERT_EQ(game.sceneId(), szScene);
    }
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
    walk("to_garden", "japan_garden");
    walk("japan_bedroomzone", "japan_bedroom");
    EXPECT_EQ(world.value("task_japan_bedroomvisit"), "1");
    EXPECT_EQ(world.value("task_japan_tidy"), "0");
    EXPECT_EQ(world.value("objective_japan_tiny"), "0");
    world.click("japan_torch_messy");
    ASSERT_TRUE(game.hasItem("inv_japan_torchoff"));

    // The garden lamp burns once the zen garden is won; the torch is lit there.
    walk("back", "japan_garden");
    world.forget();
    world.use("inv_japan_torchoff", "lamp_zone");
    EXPECT_TRUE(world.heard("JAPAN_NATSUMI_NEEDFIRE"));
    world.click("japan_gardenzone");
    world.winPuzzle();
    EXPECT_EQ(world.value("task_japan_garden"), "1");
    EXPECT_TRUE(world.emitterOn("fire_lamp"));
    world.use("inv_japan_torchoff", "lamp_zone");
    EXPECT_TRUE(game.hasItem("inv_japan_torchon"));
    EXPECT_FALSE(game.hasItem("inv_japan_torchoff"));

    // The three lamps in order, the bank game, the candle lamp and the leaves.
    walk("back", "japan_mainscreen");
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
    walk("to_garden", "japan_garden");
    walk("japan_bedroomzone", "japan_bedroom");
    for (const char* szThing : {"japan_kimono1_messy", "japan_kimono2_messy", "japan_kimono3_messy", "japan_screen_messy"})
        world.click(szThing);
    world.use("inv_japan_kimono1", "japan_screen_tidy");
    world.use("inv_japan_kimono2", "japan_kimono1_tidy");
    world.use("inv_japan_kimono3", "japan_kimono2_tidy");
    world.click("japan_bed_messy");
    world.use("inv_japan_leaves", "japan_bed_tidy");
    world.click("japan_bonzai_messy");
    world.click("japan_veil_messy");
    world.click("japan_stones_messy");
    world.winPuzzle();
    for (const char* szThing : {"japan_bowl1_messy", "japan_bowl2_messy", "japan_table_messy[1]", "japan_table_messy[2]",
                                "japan_table_messy[3]", "japan_table_messy[4]"})
        world.click(szThing);
    ASSERT_TRUE(game.hasItem("inv_japan_table"));
    world.use("inv_japan_table", "tablezone");
    world.use("inv_japan_bowl1", "japan_table_tidy");
    world.use("inv_japan_bowl2", "japan_table_tidy");
    world.click("japan_bento_messy");
    world.click("japan_meal_messy");
    world.combine("inv_japan_meal", "inv_japan_bentoempty");
    world.use("inv_japan_bentofull", "japan_table_tidy");
    world.click("japan_underteapot_messy");
    world.use("inv_japan_underteapot", "japan_table_tidy");
    world.click("japan_teapot_messy");
    world.use("inv_japan_teapot", "japan_underteapot_tidy");
    world.use("inv_japan_candlelamp", "candlelampzone");
    world.use("inv_japan_torchon", "japan_candlelamp_tidy");
    world.click("japan_encensstick_messy");
    world.click("japan_encensholder_messy");
    world.combine("inv_japan_encensstick", "inv_japan_encensholder");
    world.use("inv_japan_encensfull", "encenszone");
    world.use("inv_japan_torchon", "japan_encensfull_tidy");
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
