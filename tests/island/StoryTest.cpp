// The island played through from the dining room: the passage, every place and puzzle of the
// island, the completed necklace and the way back to the house.
#include <gtest/gtest.h>

#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObjectImage.h"
#include "tests/support/StoryDriver.h"

namespace {

class IslandStory : public ::testing::Test {
protected:
    bool crabWalking() {
        SceneObjectImage* lpCrab = game.scene() ? game.scene()->GetImageObject("island_crab") : nullptr;
        ESmartImage* lpImage = lpCrab ? lpCrab->GetSmartImage() : nullptr;
        return lpImage && lpImage->isPlaying();
    }
    // Nothing in the prepared profile hands out the dead fish the cliff needs: the profile
    // holds it.
    void startInDiningRoom() {
        ASSERT_TRUE(game.startFromProfile(storytest::profile(
            "house_diningroom", {{"__inventory__", "inv_deadfish,island,0,1;"}, {"minijeu_tuto_help", "1"}})));
        island.settle();
    }

    static gamedriver::Options options() {
        gamedriver::Options options;
        options.bWaitForLoaders = true;
        return options;
    }
    gamedriver::GameDriver game{options()};
    storytest::Story island{game};
};

TEST_F(IslandStory, FromTheHandsToTheNecklaceAndBackToTheDiningRoom) {
    startInDiningRoom();
    ASSERT_TRUE(game.hasItem("inv_deadfish"));

    // The passage and the first arrival.
    game.director()->GoToScene("vignette_hands_island", "island", false);
    ASSERT_TRUE(island.runUntilScene("island_beach"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "arrival");
    island.settle();
    EXPECT_TRUE(island.heard("ISLAND_DIALOGBOX_INTRO1"));
    EXPECT_TRUE(island.heard("ISLAND_DIALOGBOX_INTRO3"));
    EXPECT_TRUE(game.hasItem("inv_island_neckless1"));
    EXPECT_EQ(island.value("task_island_findsafe"), "0");
    EXPECT_EQ(island.value("objective_island_findchest"), "0");

    // The berry; the crab only while it walks.
    island.click("island_berry");
    EXPECT_TRUE(game.hasItem("inv_island_berry"));
    ASSERT_TRUE(game.runUntil([&] { return !crabWalking(); }, 600));
    island.forget();
    island.click("island_crab");
    EXPECT_TRUE(island.heard("ISLAND_BEACH_MURRAY_MISSED"));
    EXPECT_FALSE(game.hasItem("inv_island_crab"));
    ASSERT_TRUE(game.runUntil([&] { return crabWalking(); }, 2000));
    ASSERT_TRUE(game.clickObject("island_crab"));
    island.settle();
    EXPECT_TRUE(game.hasItem("inv_island_crab"));

    // The cliff: the dead fish and the shark's path.
    island.click("to_falaise");
    ASSERT_EQ(game.sceneId(), "island_falaise");
    island.use("inv_deadfish", "falaise_sea");
    island.winPuzzle();
    EXPECT_EQ(island.value("task_island_expelshark"), "1");
    EXPECT_FALSE(game.hasItem("inv_deadfish"));
    EXPECT_TRUE(island.shown("falaise_shark2"));
    island.click("back");

    // The creek: the rope and the blowpipe, the crab fetches the map, the parrot flies off.
    island.click("to_creek");
    ASSERT_EQ(game.sceneId(), "island_creek");
    island.click("island_rope");
    island.click("island_blowpipe");
    island.use("inv_island_crab", "island_creek_crabhole");
    EXPECT_EQ(island.value("task_island_crabhole"), "1");
    island.click("island_map");
    island.click("parrot");
    EXPECT_EQ(island.value("task_island_expelparrot"), "1");
    for (const char* szItem : {"inv_island_rope", "inv_island_blowpipe", "inv_island_map"})
        EXPECT_TRUE(game.hasItem(szItem)) << szItem;
    island.click("back");

    // The cave: the branches and the handle.
    island.click("to_cave");
    island.click("island_cave_wood1");
    island.winPuzzle();
    EXPECT_EQ(island.value("task_island_removebranches"), "1");
    island.click("island_shovelhandle");
    EXPECT_TRUE(game.hasItem("inv_island_shovelhandle"));
    island.click("back");

    // The loaded blowpipe makes the parrot drop the pearl; the dig game finds it.
    island.combine("inv_island_berry", "inv_island_blowpipe");
    ASSERT_TRUE(game.hasItem("inv_island_blowpipearmed"));
    island.use("inv_island_blowpipearmed", "parrot_pearl");
    EXPECT_EQ(island.value("task_island_fallpearl"), "1");
    EXPECT_TRUE(island.shown("pearl_sand"));
    island.click("pearl_sand");
    island.winPuzzle();
    EXPECT_TRUE(game.hasItem("inv_island_pearl"));
    EXPECT_EQ(island.value("task_island_getpearl"), "1");

    // The map on the sand: the shark's path shows the cross.
    island.use("inv_island_map", "island_sand");
    island.winPuzzle();
    EXPECT_EQ(island.value("task_island_findsafe"), "1");
    EXPECT_TRUE(island.shown("island_cross"));
    EXPECT_FALSE(game.hasItem("inv_island_map"));

    // The dive: the shovel head, the stick wedged into the open clam, the pearl for the key,
    // then the air runs out and the sea gives the player back to the beach.
    ASSERT_TRUE(game.clickObject("dive"));
    ASSERT_TRUE(island.runUntilScene("island_dive"));
    // Closed on arrival; its timer opens it while the objective's banner shows.
    EXPECT_TRUE(island.shown("benitierclose"));
    island.settle();
    island.click("island_shovelhead");
    island.click("woodout");
    ASSERT_TRUE(game.hasItem("inv_island_wood"));
    ASSERT_TRUE(game.runUntil([&] { return island.shown("benitieropen"); }, 600));
    island.use("inv_island_wood", "benitieropen");
    EXPECT_EQ(island.value("task_island_clamwood"), "1");
    island.use("inv_island_pearl", "dive_key");
    EXPECT_TRUE(game.hasItem("inv_island_key"));
    EXPECT_EQ(island.value("task_island_getkey"), "1");
    ASSERT_TRUE(game.runUntil([&] { return game.sceneId() == "island_beach"; }, 2400));
    EXPECT_TRUE(game.hasItem("inv_island_shovelhead"));
    island.settle();

    // The weak shovel breaks on the cross; the rope makes it strong.
    island.combine("inv_island_shovelhandle", "inv_island_shovelhead");
    ASSERT_TRUE(game.hasItem("inv_island_shovelfull"));
    island.use("inv_island_shovelfull", "island_cross");
    EXPECT_TRUE(game.hasItem("inv_island_shovelbroken"));
    EXPECT_NE(island.value("task_island_digsand"), "1");
    island.combine("inv_island_rope", "inv_island_shovelbroken");
    ASSERT_TRUE(game.hasItem("inv_island_shovelstrong"));
    island.use("inv_island_shovelstrong", "island_cross");
    EXPECT_EQ(island.value("task_island_digsand"), "1");
    EXPECT_TRUE(island.shown("safe_close"));

    // The key opens the safe; the second half completes the necklace.
    island.use("inv_island_key", "safe_close");
    EXPECT_EQ(island.value("task_island_opensafe"), "1");
    island.click("safe_open");
    ASSERT_TRUE(game.director()->isVignetteOpen());
    game.clearLog();
    ASSERT_TRUE(game.clickObject("island_safe_neckless[2]"));
    ASSERT_TRUE(island.runUntilScene("house_diningroom"));
    EXPECT_TRUE(island.heard("ISLAND_QUEEN_EPILOG1"));
    EXPECT_TRUE(island.heard("ISLAND_MURRAY_EPILOG4"));
    EXPECT_TRUE(island.heard("ISLAND_QUEEN_EPILOG8"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "backfrombeyond");
    EXPECT_EQ(island.value("task_island_universeresolved"), "1");
    EXPECT_EQ(island.value("task_island_revealqueen"), "1");
    EXPECT_EQ(island.value("objective_island_findchest"), "1");
    EXPECT_TRUE(game.hasItem("inv_island_neckless_full"));
}

}  // namespace
