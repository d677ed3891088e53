// The gods' door: the four gods found on wrong places, a god dropped on a taken place, and
// places whose saved value names no god.
#include <gtest/gtest.h>

#include <string>

#include "game/locations/worlds/Scene_Egypt_Tomb_Connect.h"
#include "game/scene/EScene.h"
#include "game/scene/SceneObjectImage.h"
#include "tests/support/StoryDriver.h"

namespace {

class GodsDoor : public ::testing::Test {
protected:
    std::string place(int n) { return egypt.value(("egypt_tomb_connect_zone0" + std::to_string(n)).c_str()); }
    std::string god(int n) { return "egypt_tomb_connect_god0" + std::to_string(n); }
    float xOf(const std::string& object) { return game.scene()->GetImageObject(object)->GetBaseX(); }

    gamedriver::GameDriver game{storytest::storyFrames(40)};
    storytest::Story egypt{game, storytest::kReadingPlayer};
};

TEST_F(GodsDoor, TheFirstVisitSetsFourGodsOnWrongPlaces) {
    egypt.start("egypt_tomb_connect", {});
    EXPECT_EQ(egypt.value("task_egypt_ordergods"), "0");
    EXPECT_EQ(egypt.value("task_egypt_discoverordergods"), "1");
    EXPECT_EQ(place(1), god(2));
    EXPECT_EQ(place(3), god(5));
    EXPECT_EQ(place(4), god(6));
    EXPECT_EQ(place(7), god(3));
    for (int n : {2, 5, 6}) EXPECT_EQ(place(n), "(none)") << n;
    // Each god stands at its place's slot, 82 pixels apart from x 199.
    EXPECT_TRUE(egypt.shown(god(2)));
    EXPECT_FLOAT_EQ(xOf(god(2)), 199);
    EXPECT_FLOAT_EQ(xOf(god(3)), 691);
    for (int n : {1, 4, 7}) EXPECT_FALSE(egypt.shown(god(n))) << n;
    EXPECT_FALSE(egypt.shown("egypt_tomb_connect_zonemg"));
}

// The god that stood on the place goes back to the inventory and leaves the ledge at once,
// so it can be set again and the order can still be completed.
TEST_F(GodsDoor, AGodDroppedOnATakenPlaceSendsTheOtherBackToTheInventory) {
    egypt.start(
        "egypt_tomb_connect",
        {{"question_egypt_ritual_order", "0"},
         {"__inventory__", storytest::inventory({"inv_egypt_god01", "inv_egypt_god04", "inv_egypt_god07"}, "egypt")}});
    egypt.use("inv_egypt_god01", "egypt_tomb_connect_zone01");
    EXPECT_EQ(place(1), god(1));
    EXPECT_TRUE(game.hasItem("inv_egypt_god02"));
    EXPECT_FALSE(game.hasItem("inv_egypt_god01"));
    EXPECT_FALSE(egypt.shown(god(2)));
    EXPECT_TRUE(egypt.shown(god(1)));

    // A god dropped back on its own place changes nothing else.
    egypt.click(god(1));
    EXPECT_EQ(Scene_Egypt_Tomb_Connect::GodOnPlace(1), 0);
    egypt.use("inv_egypt_god01", "egypt_tomb_connect_zone01");
    EXPECT_EQ(place(1), god(1));
    EXPECT_FALSE(game.hasItem("inv_egypt_god01"));

    // The rest in order opens the door.
    for (int n : {5, 6, 3}) egypt.click(god(n));
    for (int n = 2; n <= 7; n++) egypt.use("inv_egypt_god0" + std::to_string(n), "egypt_tomb_connect_zone0" + std::to_string(n));
    EXPECT_EQ(egypt.value("task_egypt_ordergods"), "1");
    EXPECT_EQ(egypt.value("question_egypt_ritual_order"), "(none)");  // answered: off the list
    // The wings slide apart for ten seconds, then the wire game shows.
    EXPECT_TRUE(game.runUntil([&] { return egypt.shown("egypt_tomb_connect_zonemg"); }, 400));
    egypt.settle();
    // Once ordered, a god's click takes nothing.
    egypt.click(god(4));
    EXPECT_FALSE(game.hasItem("inv_egypt_god04"));
}

// Saved values that name no god count as empty places: nothing is shown there, nothing is
// handed back when a god is set on them, and the order test does not pass on them.
TEST_F(GodsDoor, AValueThatNamesNoGodIsAnEmptyPlace) {
    egypt.start("egypt_tomb_connect", {{"task_egypt_discoverordergods", "1"},
                                       {"task_egypt_ordergods", "0"},
                                       {"egypt_tomb_connect_zone01", "egypt_tomb_connect_god01"},
                                       {"egypt_tomb_connect_zone02", "egypt_tomb_connect_god99"},
                                       {"egypt_tomb_connect_zone03", "egypt_tomb_connect_god3"},
                                       {"egypt_tomb_connect_zone04", "egypt_tomb_connect_god04x"},
                                       {"egypt_tomb_connect_zone05", "inv_egypt_god05"},
                                       {"egypt_tomb_connect_zone06", "egypt_tomb_connect_god00"},
                                       {"egypt_tomb_connect_zone07", "egypt_tomb_connect_god07"},
                                       {"__inventory__", storytest::inventory({"inv_egypt_god02"}, "egypt")}});
    for (int n = 1; n <= 7; n++)
        EXPECT_EQ(Scene_Egypt_Tomb_Connect::GodOnPlace(n), n == 1 || n == 7 ? n : 0) << n;
    EXPECT_TRUE(egypt.shown(god(1)));
    EXPECT_TRUE(egypt.shown(god(7)));
    for (int n = 2; n <= 6; n++) EXPECT_FALSE(egypt.shown(god(n))) << n;
    egypt.use("inv_egypt_god02", "egypt_tomb_connect_zone02");
    EXPECT_EQ(place(2), god(2));
    EXPECT_EQ(Scene_Egypt_Tomb_Connect::GodOnPlace(2), 2);
    for (int n = 3; n <= 7; n++) EXPECT_FALSE(game.hasItem("inv_egypt_god0" + std::to_string(n))) << n;
    EXPECT_NE(egypt.value("task_egypt_ordergods"), "1");
}

// Only the seven places take a god: the wire game's zone, whose name starts like theirs,
// keeps no god and the god stays in the inventory.
TEST_F(GodsDoor, TheWireGameZoneIsNoPlace) {
    egypt.start("egypt_tomb_connect",
                {{"task_egypt_ordergods", "1"}, {"__inventory__", storytest::inventory({"inv_egypt_god01"}, "egypt")}});
    ASSERT_TRUE(egypt.shown("egypt_tomb_connect_zonemg"));
    egypt.use("inv_egypt_god01", "egypt_tomb_connect_zonemg");
    EXPECT_EQ(egypt.value("egypt_tomb_connect_zonemg"), "(none)");
    EXPECT_TRUE(game.hasItem("inv_egypt_god01"));
}

}  // namespace
