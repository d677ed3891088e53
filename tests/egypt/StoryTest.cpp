// Egypt played through from its arrival scene: the shop's key, the key room, the maze, the
// boat, the tomb, the gods' door, the wire game and the way back to the bathroom.
#include <gtest/gtest.h>

#include <string>

#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace story_test {

// The right door of each maze room; the last leads to the boat room.
constexpr int kRightDoors[9] = {1, 2, 2, 1, 1, 3, 3, 1, 2};
// The figurine lying in each maze room.
constexpr int kRoomFigurine[9] = {2, 1, 5, 3, 4, 6, 7, 8, 9};

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The whole chapter is long: its frames are twice as long as the other tests'.
gamedriver::Options storyOptions() {
    gamedriver::Options options = storytest::storyFrames(40);
    options.fFrameMs = 80;
    return options;
}

class EgyptStory : public ::testing::Test {
protected:
    gamedriver::GameDriver game{storyOptions()};
    storytest::Story egypt{game, storytest::kReadingPlayer};
};

TEST_F(EgyptStory, FromTheStreetToTheBathroom) {
    egypt.start("egypt_land", {}, "arrival");
    EXPECT_EQ(egypt.value("task_egypt_firstvisit"), "1");
    EXPECT_EQ(egypt.value("task_egypt_openmaze"), "0");
    EXPECT_EQ(egypt.value("objective_egypt_entertomb"), "0");

    // The shopkeeper's introduction leads into the shop; the won card game earns the key.
    egypt.click("egypt_shop");
    ASSERT_EQ(game.sceneId(), "egypt_shop");
    EXPECT_TRUE(egypt.heard("EGYPT_MAIN_SHOP_HELLO"));
    EXPECT_TRUE(egypt.heard("EGYPT_MAIN_NEFERES_IAM"));
    EXPECT_EQ(egypt.value("task_egypt_talkshop"), "1");
    egypt.click("gameboard_zone");
    egypt.winPuzzle();
    ASSERT_TRUE(egypt.runUntilScene("egypt_land"));
    egypt.settle();
    // The return played (the key handed over), its arrival code is forgotten.
    EXPECT_EQ(egypt.additional(), "");
    EXPECT_EQ(egypt.value("task_egypt_getkey"), "1");
    EXPECT_TRUE(game.hasItem("inv_egypt_key"));
    EXPECT_TRUE(egypt.heard("EGYPT_MAIN_SHOP_CONGRAT"));

    // The key room: the key into the slot, the dice game, the lever, the earthquake.
    egypt.click("to_keyroom");
    ASSERT_EQ(game.sceneId(), "egypt_keyroom");
    egypt.click("egypt_missingkey_zone");
    ASSERT_EQ(game.sceneId(), "egypt_keyroom_zoom");
    egypt.use("inv_egypt_key", "egypt_missingkey_zone");
    egypt.winPuzzle();
    ASSERT_TRUE(egypt.runUntilScene("egypt_keyroom"));
    egypt.settle();
    EXPECT_EQ(egypt.value("task_egypt_missingkey"), "1");
    EXPECT_FALSE(game.hasItem("inv_egypt_key"));
    EXPECT_TRUE(egypt.heard("EGYPT_NEFERES_KEYAPPEAR"));
    EXPECT_TRUE(egypt.shown("egypt_keyroom_keyup"));
    egypt.click("egypt_keyroom_keyup");
    ASSERT_TRUE(egypt.runUntilScene("egypt_mazeentry"));
    egypt.settle();
    EXPECT_EQ(egypt.value("task_egypt_openmaze"), "1");
    EXPECT_EQ(egypt.value("task_egypt_resolvemaze"), "0");
    EXPECT_EQ(egypt.value("objective_egypt_entertomb"), "1");
    EXPECT_EQ(egypt.value("task_egypt_meetmummy"), "1");
    EXPECT_TRUE(egypt.heard("EGYPT_MUMMY_RITUAL2"));
    EXPECT_TRUE(egypt.shown("egypt_maze_zone"));
    EXPECT_FALSE(egypt.shown("egypt_mazedoor"));
    egypt.click("egypt_symbol_god04h");

    // The maze by its right doors, a figurine taken in each room.
    egypt.click("egypt_maze_zone");
    for (int nRoom = 1; nRoom <= 9; nRoom++) {
        ASSERT_EQ(game.sceneId(), "egypt_maze") << nRoom;
        ASSERT_EQ(egypt.additional(), nRoom == 1 ? "" : std::to_string(nRoom));
        egypt.click("egypt_maze_fig" + two(kRoomFigurine[nRoom - 1]));
        if (nRoom == 9) egypt.click("egypt_symbol_god07h");
        egypt.click("egypt_maze_door" + std::to_string(kRightDoors[nRoom - 1]));
    }
    ASSERT_EQ(game.sceneId(), "egypt_boatroom");
    EXPECT_EQ(egypt.additional(), "");
    EXPECT_EQ(egypt.value("task_egypt_resolvemaze"), "1");
    EXPECT_EQ(egypt.value("objective_egypt_laby"), "1");
    EXPECT_EQ(egypt.value("objective_egypt_boat"), "0");

    // The boat: nine figurines, then its key.
    egypt.click("egypt_boat_zone");
    ASSERT_EQ(game.sceneId(), "egypt_boat");
    for (int n = 1; n <= 9; n++) egypt.use("inv_egypt_fig" + two(n), "egypt_boat_fig" + two(n) + "_zone");
    EXPECT_EQ(egypt.value("task_egypt_resolveboat"), "1");
    EXPECT_EQ(egypt.value("task_egypt_opentomb"), "0");
    EXPECT_TRUE(egypt.heard("EGYPT_NEFERES_RESOLVEBOAT"));
    egypt.click("egypt_boat_key");
    EXPECT_TRUE(game.hasItem("inv_egypt_boat_key"));
    egypt.click("back");

    // The tomb door: the key into its slot, ten seconds of sliding stone.
    ASSERT_EQ(game.sceneId(), "egypt_boatroom");
    EXPECT_FALSE(egypt.shown("egypt_boat_zone"));
    egypt.click("egypt_boatroom_keyzone");
    egypt.use("inv_egypt_boat_key", "egypt_boatroomkey_key_zone");
    EXPECT_EQ(egypt.value("objective_egypt_boat"), "1");
    ASSERT_TRUE(game.runUntil([&] { return egypt.value("task_egypt_opentomb") == "1"; }, 400));
    egypt.settle();
    EXPECT_EQ(egypt.value("objective_egypt_boat"), "1");
    EXPECT_TRUE(egypt.shown("egypt_boatroom_key"));

    // The tomb: the priest, the first god.
    egypt.click("to_tomb");
    ASSERT_EQ(game.sceneId(), "egypt_tomb");
    EXPECT_TRUE(egypt.heard("EGYPT_HERES_MEETHERES6"));
    EXPECT_EQ(egypt.value("task_egypt_purifying"), "0");
    egypt.click("egypt_symbol_god01h");
    egypt.click("to_connect");

    // The gods' door: the four gods on wrong places taken, the seven set in order.
    ASSERT_EQ(game.sceneId(), "egypt_tomb_connect");
    for (int nGod : {2, 5, 6, 3}) egypt.click("egypt_tomb_connect_god" + two(nGod));
    for (int nGod = 1; nGod <= 7; nGod++) {
        EXPECT_NE(egypt.value("task_egypt_ordergods"), "1") << nGod;
        egypt.use("inv_egypt_god" + two(nGod), "egypt_tomb_connect_zone" + two(nGod));
    }
    EXPECT_EQ(egypt.value("task_egypt_ordergods"), "1");
    EXPECT_EQ(egypt.value("task_egypt_purifying"), "0");
    ASSERT_TRUE(game.runUntil(
        [&] {
            egypt.listen();
            return egypt.shown("egypt_tomb_connect_zonemg");
        },
        400));
    egypt.settle();
    EXPECT_TRUE(egypt.heard("EGYPT_NEFERES_RESOLVECONNECT"));

    // The wire game purifies the tomb; the ending carries the heroine home.
    egypt.click("egypt_tomb_connect_zonemg");
    egypt.winPuzzle();
    ASSERT_TRUE(egypt.runUntilScene("bathroom", 9000));
    EXPECT_TRUE(egypt.heard("EGYPT_NEFERES_FINAL2"));
    // Back from beyond: the ghost's farewell in the bathroom.
    EXPECT_TRUE(egypt.runUntil([&] { return egypt.heard("HOUSE_NEFERES_EPILOG1"); }, 4000));
    EXPECT_EQ(egypt.value("task_egypt_purifying"), "1");
    EXPECT_EQ(egypt.value("task_egypt_universeresolved"), "1");
    EXPECT_EQ(egypt.value("objective_egypt_ritual"), "1");
}

}  // namespace story_test
