// The Middle Ages played through from the herb garden: the sickle, the herbs and the cork,
// the plate and the flask from the cloister, the witch's four preparations and her brew, the
// healed abbot and the way home to bedroom 2.
#include <gtest/gtest.h>

#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace {

using storytest::Story;

// The Story is declared after the GameDriver, so it is constructed after the driver it wraps. The
// driver is built with storytest::longFrames().
class MiddleAgesStory : public ::testing::Test {
protected:
    gamedriver::GameDriver game{storytest::longFrames()};
    Story world{game};
};

TEST_F(MiddleAgesStory, FromTheHerbGardenToTheHealedAbbotAndHomeToBedroomTwo) {
    ASSERT_TRUE(game.startFromProfile(storytest::profile("middleage_mainscreen", {{"minijeu_tuto_help", "1"}})));
    world.settle();
    // Clicking the poppy before holding a tool gets only the monk's line asking for one.
    world.click("middleage_pavot_zone");
    EXPECT_TRUE(world.heard("MIDDLEAGE_MONK_NEEDTOOL"));

    // The sickle on the stairs; cork, herbs and wood in the garden.
    world.walk("to_stairs", "middleage_stairs");
    world.click("middleage_sickle");
    ASSERT_TRUE(game.hasItem("inv_middleage_sickle"));
    world.walk("back", "middleage_mainscreen");
    // The sickle on the oak takes the cork, so task_middleage_getcork becomes "1".
    world.use("inv_middleage_sickle", "middleage_oak_zone");
    EXPECT_EQ(world.value("task_middleage_getcork"), "1");
    // Each of these four herbs is gathered through a puzzle that must be won, and its zone is gone
    // afterwards. The dill below is gathered without any puzzle.
    for (const char* szZone : {"middleage_pavot_zone", "middleage_ginkgo_zone", "middleage_ail_zone", "middleage_rue_zone"}) {
        world.use("inv_middleage_sickle", szZone);
        world.winPuzzle();
        EXPECT_FALSE(world.shown(szZone)) << szZone;
    }
    world.use("inv_middleage_sickle", "middleage_aneth_zone");
    for (const char* szItem : {"inv_middleage_cork", "inv_middleage_poppy", "inv_middleage_ginkgo",
                               "inv_middleage_garlic", "inv_middleage_rue", "inv_middleage_dill"})
        EXPECT_TRUE(game.hasItem(szItem)) << szItem;
    EXPECT_EQ(world.value("task_middleage_gather_ginkgo"), "1");
    EXPECT_EQ(world.value("task_middleage_gather_dill"), "1");
    world.click("middleage_wood");
    // Combining the sickle with the wood, and then with the cork, yields the pestle and the cap.
    // Both are asserted because the witch's steps cannot go on without them.
    world.combine("inv_middleage_sickle", "inv_middleage_wood");
    world.combine("inv_middleage_sickle", "inv_middleage_cork");
    ASSERT_TRUE(game.hasItem("inv_middleage_pestle"));
    ASSERT_TRUE(game.hasItem("inv_middleage_cap"));

    // The abbot, the plate and the flask's four pieces.
    world.walk("to_cloister", "middleage_cloister");
    EXPECT_EQ(world.value("task_middleage_visitabbot"), "1");
    EXPECT_EQ(world.value("objective_middleage_healabbot"), "0");
    world.click("middleage_plate");
    // The four flask pieces are clicked one by one, and together they give the empty flask.
    for (const char* szPiece : {"flaskpieces[1]", "flaskpieces[2]", "flaskpieces[3]", "flaskpieces[4]"})
        world.click(szPiece);
    ASSERT_TRUE(game.hasItem("inv_middleage_flask_empty"));

    // The witch: the meeting, the plate, four herbs each ground through a puzzle.
    world.walk("back", "middleage_mainscreen");
    world.walk("to_stairs", "middleage_stairs");
    world.walk("to_jail", "middleage_jail");
    world.click("middleage_witch_wait");
    EXPECT_TRUE(world.heard("MIDDLEAGE_WITCH_RHAAA"));
    // Meeting the witch does not yet count the plate as given, and placing the plate does not yet
    // count any herb.
    EXPECT_EQ(world.value("task_middleage_getplate"), "0");
    world.use("inv_middleage_plate", "middleage_plate_zone");
    EXPECT_EQ(world.value("task_middleage_getplant1"), "0");
    const char* const kHerbs[] = {"inv_middleage_poppy", "inv_middleage_ginkgo", "inv_middleage_garlic",
                                  "inv_middleage_rue"};
    // The first herb goes onto the empty plate, and each later one onto the content plate. Each
    // herb is ground with the pestle through a puzzle, whose scene must open within 600 steps. The
    // ready plate stays hidden until all four are done. The task name is built from n + 1, so n =
    // 0 checks task_middleage_prepareplant1.
    for (int n = 0; n < 4; ++n) {
        world.use(kHerbs[n], n == 0 ? "middleage_emptyplate" : "middleage_contentplate");
        EXPECT_FALSE(game.hasItem(kHerbs[n])) << kHerbs[n];
        EXPECT_FALSE(world.shown("middleage_contentplate_ready"));
        ASSERT_TRUE(game.useItemOn("inv_middleage_pestle", "middleage_contentplate"));
        ASSERT_TRUE(game.runUntil([&] { return game.director()->getMiniGameScene() != nullptr; }, 600)) << n;
        world.winPuzzle();
        const std::string task = "task_middleage_prepareplant" + std::to_string(n + 1);
        EXPECT_EQ(world.value(task.c_str()), "1");
    }
    // Grinding all four herbs alone does not count the content as given.
    EXPECT_EQ(world.value("task_middleage_givecontent"), "0");

    // The ready plate, the flask and the cap: the full flask.
    ASSERT_TRUE(world.shown("middleage_contentplate_ready"));
    world.click("middleage_contentplate_ready");
    // The ready plate, the empty flask and the cap are given to the witch in this order, ending
    // with the full flask in hand.
    world.use("inv_middleage_contentplate_ready", "middleage_witch_ask");
    world.use("inv_middleage_flask_empty", "middleage_witch_ask");
    world.use("inv_middleage_cap", "middleage_witch_ask");
    ASSERT_TRUE(game.hasItem("inv_middleage_flask_full"));
    EXPECT_EQ(world.value("task_middleage_treatabbot"), "0");
    EXPECT_EQ(world.value("objective_middleage_help"), "1");

    // The abbot healed; his farewell; the way home.
    world.walk("back", "middleage_stairs");
    world.walk("back", "middleage_mainscreen");
    world.walk("to_cloister", "middleage_cloister");
    // The full flask on the dying abbot plays his healing, the farewell and the way home. Bedroom
    // 2 must be reached within 12000 steps.
    ASSERT_TRUE(game.useItemOn("inv_middleage_flask_full", "middleage_dyingabbot"));
    ASSERT_TRUE(world.runUntilScene("house_room2", 12000));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "backfrombeyond");
    EXPECT_TRUE(world.heard("MIDDLEAGE_ABBOT_TREAT"));
    EXPECT_TRUE(world.heard("MIDDLEAGE_MONK_EPILOG1"));
    EXPECT_TRUE(world.heard("MIDDLEAGE_ABBOT_EPILOG4"));
    EXPECT_EQ(world.value("task_middleage_treatabbot"), "1");
    EXPECT_EQ(world.value("task_middleage_universeresolved"), "1");
    EXPECT_EQ(world.value("objective_middleage_healabbot"), "1");
}

}  // namespace
