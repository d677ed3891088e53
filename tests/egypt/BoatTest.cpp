// The boat and the boat room: figurines on their places, the boat complete on entry, the
// open tomb door on a later visit.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/StoryDriver.h"

namespace {

using storytest::Values;

// Prefixes a single "0", so it yields two digits only for n from 1 to 9, the range the tests use.
std::string two(int n) { return "0" + std::to_string(n); }

TEST(EgyptBoat, AFigurineOnAnotherPlaceStaysInTheInventory) {
    gamedriver::GameDriver game{storytest::storyFrames(40)};
    storytest::Story egypt(game, storytest::kReadingPlayer);
    // The inventory holds two figurines, so the wrong one can be tried first and the right one
    // next, on the same zone.
    egypt.start("egypt_boat",
                {{"__inventory__", storytest::inventory({"inv_egypt_fig03", "inv_egypt_fig04"}, "egypt")}});
    // fig03 is used on fig04's place, which the scene must refuse.
    egypt.use("inv_egypt_fig03", "egypt_boat_fig04_zone");
    EXPECT_TRUE(egypt.heard("EGYPT_NEFERES_BADPLACE"));
    EXPECT_TRUE(game.hasItem("inv_egypt_fig03"));
    // "(none)" shows that the zone's flag was never written at all, rather than written as "0".
    EXPECT_EQ(egypt.value("egypt_boat_fig04_zone"), "(none)");
    EXPECT_FALSE(egypt.shown("egypt_boat_fig03"));
    // The matching figurine is taken from the inventory, its zone flag is set, and its picture
    // replaces the zone.
    egypt.use("inv_egypt_fig04", "egypt_boat_fig04_zone");
    EXPECT_FALSE(game.hasItem("inv_egypt_fig04"));
    EXPECT_EQ(egypt.value("egypt_boat_fig04_zone"), "1");
    EXPECT_TRUE(egypt.shown("egypt_boat_fig04"));
    EXPECT_FALSE(egypt.shown("egypt_boat_fig04_zone"));
    // One placed figurine out of nine must not complete the boat.
    EXPECT_NE(egypt.value("task_egypt_resolveboat"), "1");
}

// Nine flags already set: the boat completes as the scene opens, once.
TEST(EgyptBoat, ABoatFullBeforeTheEntryCompletesOnEntry) {
    gamedriver::GameDriver game{storytest::storyFrames(40)};
    storytest::Story egypt(game, storytest::kReadingPlayer);
    Values values;
    // Writes the flags egypt_boat_fig01_zone through egypt_boat_fig09_zone, the state a player
    // leaves after placing all nine.
    for (int n = 1; n <= 9; n++) values.push_back({"egypt_boat_fig" + two(n) + "_zone", "1"});
    egypt.start("egypt_boat", values);
    EXPECT_EQ(egypt.value("task_egypt_resolveboat"), "1");
    // Completing the boat does not open the tomb; that step belongs to the key and its slot.
    EXPECT_EQ(egypt.value("task_egypt_opentomb"), "0");
    EXPECT_TRUE(egypt.shown("egypt_boat_key"));
    for (int n = 1; n <= 9; n++) EXPECT_TRUE(egypt.shown("egypt_boat_fig" + two(n))) << n;
    EXPECT_TRUE(egypt.heard("EGYPT_NEFERES_RESOLVEBOAT"));
    // Clicking the key that completion revealed moves it into the inventory.
    egypt.click("egypt_boat_key");
    EXPECT_TRUE(game.hasItem("inv_egypt_boat_key"));
    egypt.enter("egypt_boatroom");
    // forget comes before the return visit, so the heard check at the end covers only that visit.
    egypt.forget();
    egypt.enter("egypt_boat");
    // The key was taken and the boat line has been said, so neither comes back on re-entry.
    EXPECT_FALSE(egypt.shown("egypt_boat_key"));
    EXPECT_FALSE(egypt.heard("EGYPT_NEFERES_RESOLVEBOAT"));
}

TEST(EgyptBoat, TheBoatRoomAfterTheDoorOpenedShowsTheOpenDoorAtOnce) {
    gamedriver::GameDriver game{storytest::storyFrames(40)};
    storytest::Story egypt(game, storytest::kReadingPlayer);
    // A profile in which the door has already opened and the heroine has gone into the tomb.
    egypt.start("egypt_boatroom", {{"task_egypt_resolveboat", "1"},
                                   {"task_egypt_getboatkey", "1"},
                                   {"task_egypt_opentomb", "1"},
                                   {"task_egypt_entertomb", "1"},
                                   {"objective_egypt_laby", "1"},
                                   {"objective_egypt_boat", "1"}});
    // The closed door and its key slot are gone; only the key standing in the open door is drawn.
    EXPECT_FALSE(egypt.shown("egypt_boatroom_door"));
    EXPECT_TRUE(egypt.shown("egypt_boatroom_key"));
    EXPECT_FALSE(egypt.shown("egypt_boatroom_keyzone"));
    EXPECT_FALSE(egypt.shown("egypt_boat_zone"));
    // With the door open, the exit leads straight to the tomb.
    egypt.click("to_tomb");
    EXPECT_EQ(game.sceneId(), "egypt_tomb");
}

// The boat key on the door itself is the director's no-effect remark: only its slot takes it
// (used on the slot from across the room, it sends the player to the slot's close-up).
TEST(EgyptBoat, TheBoatKeyFitsOnlyItsSlot) {
    gamedriver::GameDriver game{storytest::storyFrames(40)};
    storytest::Story egypt(game, storytest::kReadingPlayer);
    egypt.start("egypt_boatroom", {{"task_egypt_resolveboat", "1"},
                                   {"task_egypt_getboatkey", "1"},
                                   {"__inventory__", storytest::inventory({"inv_egypt_boat_key"}, "egypt")}});
    // The key is used on the door, not on its slot.
    egypt.use("inv_egypt_boat_key", "egypt_boatroom_door");
    EXPECT_TRUE(game.hasItem("inv_egypt_boat_key"));
    EXPECT_EQ(egypt.value("objective_egypt_boat"), "0");
    EXPECT_TRUE(egypt.shown("egypt_boatroom_door"));
}

}  // namespace
