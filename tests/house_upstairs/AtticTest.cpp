// The attic door with the chalk and the flask, the attic and its pentacle, the way into the
// underworld and, back from it, the ending.
#include <gtest/gtest.h>

#include <string>

#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace {

class Attic : public ::testing::Test {
protected:
    gamedriver::GameDriver game{storytest::storyFrames(50)};
    storytest::Story up{game, {.bCloseMessageBoxes = true}};
};

TEST_F(Attic, ChalkAndFlaskOpenTheDoor) {
    up.start("firstfloor",
             {{"task_house_firstfloor_isaacreunion", "1"},
              {"task_gethexagramme", "1"},
              {"__inventory__", storytest::inventory({"inv_bathroom_chalk", "inv_room2_flask"}, "house")}});
    up.click("house_atticdoor");
    ASSERT_EQ(game.sceneId(), "house_atticdoor");
    EXPECT_EQ(up.value("task_house_atticdoorvisit"), "1");
    EXPECT_EQ(up.value("objective_house_atticdoor"), "0");
    EXPECT_TRUE(up.shown("house_atticdoor_door_off"));

    // Wrong targets: nothing opens and both items stay.
    up.use("inv_room2_flask", "house_atticdoor_door_off");
    up.use("inv_bathroom_chalk", "house_room2_isaac_quiet");
    EXPECT_FALSE(up.puzzleOpen());
    EXPECT_TRUE(game.hasItem("inv_bathroom_chalk"));
    EXPECT_TRUE(game.hasItem("inv_room2_flask"));
    EXPECT_NE(up.value("task_house_openatticdoor"), "1");

    up.click("envelope_attic");
    EXPECT_EQ(up.value("envelope_attic"), "1");

    // The pentagram riddle: lost, the chalk stays; won, the pentagram glows on the door.
    up.forget();
    up.use("inv_bathroom_chalk", "house_atticdoor_door_off");
    up.abandonPuzzle();
    EXPECT_TRUE(up.heard("GLOBAL_ZEZEZU_FAILED"));
    EXPECT_FALSE(up.heard("MIDDLEAGE_MONK_GATHERFAILED"));
    EXPECT_TRUE(game.hasItem("inv_bathroom_chalk"));
    ASSERT_TRUE(game.useItemOn("inv_bathroom_chalk", "house_atticdoor_door_off"));
    ASSERT_TRUE(game.runUntil([&] { return up.puzzleOpen(); }, 600));
    up.winPuzzle();
    EXPECT_EQ(up.value("task_house_activeatticdoor"), "1");
    EXPECT_FALSE(game.hasItem("inv_bathroom_chalk"));
    EXPECT_TRUE(up.shown("house_atticdoor_door_on"));
    EXPECT_TRUE(up.shown("house_atticdoor_door_draw"));

    up.use("inv_room2_flask", "house_atticdoor_door_on");
    EXPECT_EQ(up.value("task_house_openatticdoor"), "1");
    EXPECT_EQ(up.value("objective_house_atticdoor"), "1");
    EXPECT_FALSE(game.hasItem("inv_room2_flask"));
    ASSERT_TRUE(up.shown("house_atticdoor_door_open"));
    EXPECT_FALSE(up.shown("house_atticdoor_door_on"));

    // The attic: the pendant becomes the hexagram, the ritual is asked for.
    up.click("house_atticdoor_door_open");
    ASSERT_EQ(game.sceneId(), "house_attic");
    EXPECT_TRUE(game.hasItem("inv_hexagramme_final"));
    EXPECT_EQ(up.value("task_gethexagramme"), "(none)");
    EXPECT_EQ(up.value("task_house_attic_firstvisit"), "1");
    EXPECT_EQ(up.value("task_house_attic_untangle"), "0");
    EXPECT_EQ(up.value("objective_house_atticritual"), "0");
    EXPECT_TRUE(up.shown("house_attic_pentacle_zone"));
}

// The hexagram on the pentacle: a lost game takes it back, a won one completes the ritual and
// the attic shows Nathan's passage into the underworld.
TEST_F(Attic, TheRitualLeadsBelow) {
    up.start("house_attic", {{"task_house_attic_firstvisit", "1"},
                             {"task_house_attic_untangle", "0"},
                             {"objective_house_atticritual", "0"},
                             {"__inventory__", storytest::inventory({"inv_hexagramme_final"}, "house")}});
    ASSERT_TRUE(up.shown("house_attic_pentacle_zone"));
    up.click("house_attic_pentacle_zone");
    ASSERT_EQ(game.sceneId(), "house_attic_pentacle");
    ASSERT_TRUE(game.useItemOn("inv_hexagramme_final", "house_attic_pentacle_zone"));
    ASSERT_TRUE(game.runUntil([&] { return up.puzzleOpen(); }, 600));
    up.forget();
    up.abandonPuzzle();
    EXPECT_TRUE(up.heard("GLOBAL_ZEZEZU_FAILED"));
    EXPECT_FALSE(up.shown("house_attic_pentacle_hexa"));
    EXPECT_TRUE(game.hasItem("inv_hexagramme_final"));

    ASSERT_TRUE(game.useItemOn("inv_hexagramme_final", "house_attic_pentacle_zone"));
    ASSERT_TRUE(game.runUntil([&] { return up.puzzleOpen(); }, 600));
    ASSERT_TRUE(game.winMiniGameBySkip());
    up.forget();
    ASSERT_TRUE(up.runUntilScene("house_attic"));
    EXPECT_EQ(up.value("task_house_attic_untangle"), "1");
    EXPECT_EQ(up.value("objective_house_atticritual"), "1");
    ASSERT_TRUE(up.runUntilScene("hell_mainscreen", 12000));
    EXPECT_EQ(up.timesHeard("ATTIC_NATHAN1"), 1);
    EXPECT_TRUE(up.heard("ATTIC_NATHAN10"));
}

// A game resumed in the attic after the ritual plays the passage once: no zone, no second
// copy of the dialogue.
TEST_F(Attic, ResumedAfterTheRitualThePassageOnce) {
    up.start("firstfloor", {{"task_house_attic_firstvisit", "1"},
                            {"task_house_attic_untangle", "1"},
                            {"objective_house_atticritual", "1"}});
    up.forget();
    game.director()->GoToScene("house_attic", "", false);
    ASSERT_TRUE(up.runUntilScene("hell_mainscreen", 12000));
    EXPECT_EQ(up.timesHeard("ATTIC_NATHAN1"), 1);
    EXPECT_EQ(up.timesHeard("ATTIC_NATHAN10"), 1);
}

// Back from the underworld (its last door passed): only the ending, then the closing video,
// whatever code the attic is entered with (the return's, none as after a way out or a restart,
// or the passage's).
TEST_F(Attic, BackFromTheUnderworldTheEnding) {
    up.start("firstfloor", {{"task_house_attic_firstvisit", "1"},
                            {"task_house_attic_untangle", "1"},
                            {"objective_house_atticritual", "1"},
                            {"objective_hell_escape", "1"}});
    for (const char* szArrival : {"backfrombeyond", "", "gotohell"}) {
        SCOPED_TRACE(std::string("entered with \"") + szArrival + "\"");
        up.forget();
        game.director()->GoToScene("house_attic", szArrival, false);
        ASSERT_TRUE(up.runUntilScene("house_attic"));
        game.frame(2);
        EXPECT_TRUE(up.shown("house_attic_nathan_panic"));
        EXPECT_FALSE(up.shown("house_attic_pentacle_zone"));
        ASSERT_TRUE(up.runUntil([&] { return game.sceneId() == "video_player"; }, 12000));
        EXPECT_EQ(game.scene()->GetAdditionalName(), "theend");
        EXPECT_TRUE(up.heard("ATTIC_END_NATHAN2"));
        EXPECT_FALSE(up.heard("ATTIC_NATHAN1"));
        game.director()->GoToScene("firstfloor", "", false);
        ASSERT_TRUE(up.runUntilScene("firstfloor"));
    }
}

}  // namespace
