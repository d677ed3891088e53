// The dining-room chapter played from the first meeting to the passage, and the way back.
#include <gtest/gtest.h>

#include <string>

#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace {

// Each test has its own driver with 50 ms story frames, and a story player bound to that driver.
class DiningStory : public ::testing::Test {
protected:
    // The clock's button pressed until it stands at that position (it starts at 1 and 5).
    void setDial(const char* szButton, int nFrom, int nTo) {
        // The dial counts 1 to 8 and wraps, since n % 8 + 1 takes 8 to 1. So from 5 to 1 the
        // button is pressed four times (6, 7, 8, 1), and nothing is pressed when nFrom equals nTo.
        // nTo must lie in 1 to 8, or the loop never ends.
        for (int n = nFrom; n != nTo; n = n % 8 + 1) rooms.click(szButton);
    }
    gamedriver::GameDriver game{storytest::storyFrames(50)};
    storytest::Story rooms{game};
};

TEST_F(DiningStory, FromTheVaseToTheMendedBook) {
    // The filled pan comes into the bar from the kitchen; it is what puts the fire out later.
    ASSERT_TRUE(game.startFromProfile(storytest::profileTutorialSeen(
        "house_diningroom",
        {{"task_house_kitchen_fill_pan", "1"}, {"__inventory__", storytest::inventory({"inv_panfull"}, "house", 1)}})));
    rooms.settle();
    ASSERT_EQ(rooms.value("task_house_dining_putvase"), "0");

    // The vase: six pieces, but not while the framed picture stands on the dresser.
    for (int i = 1; i <= 6; i++) rooms.click("dining_vasepieces[" + std::to_string(i) + "]");
    // Picking up the six pieces, indexed [1] to [6], yields the whole vase.
    ASSERT_TRUE(game.hasItem("inv_dining_vase"));
    rooms.forget();
    // While the framed picture still stands on the dresser, the vase is refused and stays in the
    // bar.
    rooms.use("inv_dining_vase", "vase_left");
    EXPECT_TRUE(rooms.heard("DININGROOM_VOICEOVER_MISSING"));
    EXPECT_TRUE(game.hasItem("inv_dining_vase"));
    // Taking the frame announces the frame step (putframe "0") and uncovers the vase's trace.
    rooms.click("frame_dresser");
    EXPECT_EQ(rooms.value("task_house_dining_putframe"), "0");
    ASSERT_TRUE(rooms.shown("vase_trace"));

    // The frame on the wall opens the picture; cleaning it shows the clock's code.
    rooms.use("inv_house_framedining", "frame_trace");
    // Using the frame on its trace opens the picture as a vignette over the room, not as a scene
    // change.
    ASSERT_NE(game.director()->getVignette(), nullptr);
    EXPECT_EQ(game.director()->getVignette()->GetName(), "vignette_diningroom_picture");
    rooms.click("frame_picture_dirty");
    // Cleaning reveals the clock's code, and sets the cleanpicture flag the clock later looks for.
    EXPECT_EQ(rooms.value("task_house_dining_cleanpicture"), "1");
    EXPECT_TRUE(rooms.heard("DININGPICTURE_ZEZEZU_CLOCK"));
    rooms.click("close");
    EXPECT_TRUE(rooms.shown("frame_wall"));

    // The vase in its place; the ghost's cigar sets the carpet on fire; the pan puts it out.
    rooms.forget();
    // Putting the vase in place sets off the ghost's cigar line and the fire, and announces the
    // fire step, the boat and the treasure objectives.
    rooms.use("inv_dining_vase", "vase_trace");
    EXPECT_TRUE(rooms.heard("DININGROOM_MURRAY_CIGAR"));
    EXPECT_EQ(rooms.value("objective_house_tinyboat"), "1");
    EXPECT_EQ(rooms.value("objective_house_treasure"), "0");
    EXPECT_EQ(rooms.value("task_house_dining_stopfire"), "0");
    ASSERT_TRUE(rooms.shown("firezone"));
    rooms.use("inv_panfull", "firezone");
    EXPECT_EQ(rooms.value("task_house_dining_stopfire"), "1");
    EXPECT_FALSE(rooms.shown("firezone"));
    // The key under the carpet opens the right window. That announces the first drawer
    // (firstdrawer "0") and moves the treasure question on from the key to the drawer.
    rooms.click("carpet_key");
    rooms.use("inv_diningroom_rightwindowkey", "rightwindow_closed");
    EXPECT_TRUE(rooms.shown("rightwindow_open"));
    EXPECT_EQ(rooms.value("task_house_dining_firstdrawer"), "0");
    EXPECT_EQ(rooms.value("question_house_treasure_key"), "(none)");
    EXPECT_EQ(rooms.value("question_house_treasure_firstdrawer"), "0");

    // The clock's first drawer and its page; the book mended on the shelf.
    rooms.click("hall_clock");
    // Left 1→5 (four presses) and right 5→8 (three presses): the first drawer's setting, the code
    // shown on the cleaned picture.
    setDial("diningclock_leftbutton", 1, 5);
    setDial("diningclock_rightbutton", 5, 8);
    ASSERT_TRUE(rooms.shown("diningclock_pagepiece"));
    rooms.click("diningclock_pagepiece");
    // Taking the page announces the book step and retires the question about the first drawer.
    EXPECT_EQ(rooms.value("task_house_dining_openbook"), "0");
    EXPECT_EQ(rooms.value("question_house_treasure_firstdrawer"), "(none)");
    rooms.click("close");
    rooms.click("hall_books");
    // The shelf's close-up is reported by the driver as the scene id.
    ASSERT_EQ(game.sceneId(), "vignette_diningroom_lib");
    // The page goes onto the book, then the jigsaw zone is opened and its puzzle won through the
    // driver.
    rooms.use("inv_dining_page", "pages");
    rooms.click("book_jigsawzone");
    rooms.winPuzzle();
    EXPECT_EQ(rooms.value("task_house_dining_openbook"), "1");
    rooms.click("back");
    // Waiting for the room's scene before settling keeps the checks from reading a half-entered
    // room.
    ASSERT_TRUE(game.runUntilScene("house_diningroom"));
    rooms.settle();
    // The mended book announces the second drawer, the point where the next test's profile begins.
    EXPECT_EQ(rooms.value("task_house_dining_seconddrawer"), "0");
}

// The chapter's second part, from a profile at the book's end: the second drawer, the boat,
// the treasure and the passage.
TEST_F(DiningStory, FromTheSecondDrawerToThePassageToTheIsland) {
    // The profile sets every flag up to the mended book: the first part's steps are done, and the
    // second drawer and its question are announced.
    ASSERT_TRUE(game.startFromProfile(
        storytest::profileTutorialSeen("house_diningroom", {{"task_house_dining_contactghost", "1"},
                                                            {"task_house_dining_putvase", "1"},
                                                            {"frame_dresser", "1"},
                                                            {"task_house_dining_putframe", "1"},
                                                            {"task_house_dining_cleanpicture", "1"},
                                                            {"task_house_dining_stopfire", "1"},
                                                            {"carpet_key", "1"},
                                                            {"task_house_dining_openrightwindow", "1"},
                                                            {"task_house_dining_findtreasure", "0"},
                                                            {"task_house_dining_firstdrawer", "1"},
                                                            {"diningclock_pagepiece", "1"},
                                                            {"task_house_dining_openbook", "1"},
                                                            {"task_house_dining_seconddrawer", "0"},
                                                            {"objective_house_treasure", "0"},
                                                            {"question_house_treasure_seconddrawer", "0"}})));
    rooms.settle();
    rooms.click("hall_clock");
    // Left 1→3 (two presses) and right 5→1 (four presses, wrapping past 8): the second drawer's
    // setting.
    setDial("diningclock_leftbutton", 1, 3);
    setDial("diningclock_rightbutton", 5, 1);
    rooms.click("diningclock_mastpiece");
    EXPECT_EQ(rooms.value("objective_house_repairboat"), "0");
    EXPECT_EQ(rooms.value("question_house_treasure_seconddrawer"), "(none)");
    rooms.click("close");
    // With both drawers emptied, the clock object is no longer shown in the room.
    EXPECT_FALSE(rooms.shown("hall_clock")) << "the clock has given all it held";
    // The mast is used first on the broken boat, then on its mast spot; after that, repairboat is
    // "1" and the windows show.
    rooms.use("inv_dining_mast", "boatbroken");
    rooms.use("inv_dining_mast", "mast");
    EXPECT_EQ(rooms.value("task_house_dining_repairboat"), "1");
    EXPECT_TRUE(rooms.shown("windows"));
    rooms.click("windows");
    // Winning the windows' puzzle opens the boat and completes the repair objective.
    rooms.winPuzzle();
    EXPECT_EQ(rooms.value("task_house_dining_openboat"), "1");
    EXPECT_EQ(rooms.value("objective_house_repairboat"), "1");
    rooms.click("treasure");
    EXPECT_EQ(rooms.value("task_house_dining_givetreasure"), "0");
    rooms.click("close");
    EXPECT_TRUE(rooms.shown("boatrepaired"));
    EXPECT_FALSE(rooms.shown("boatbroken"));

    // The treasure to the ghost, and the passage.
    rooms.forget();
    // Giving the treasure to the ghost starts the passage. runUntilScene waits through the ghost's
    // lines until the hands vignette loads with the additional name island.
    rooms.use("inv_dining_treasure", "pirate_sit");
    ASSERT_TRUE(rooms.runUntilScene("vignette_hands_island"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "island");
    EXPECT_TRUE(rooms.heard("DININGROOM_MURRAY_BRAVO"));
    EXPECT_EQ(rooms.value("task_island_prologcompleted"), "1");
    EXPECT_EQ(rooms.value("objective_house_treasure"), "1");
    // By the time of the passage, the island murmur has stopped.
    EXPECT_FALSE(storytest::murmurPlaying("island"));
}

TEST_F(DiningStory, BackFromTheIslandTheGhostLeavesNathanComesAndTheHookStays) {
    // The profile has the island resolved and enters with the additional name backfrombeyond, the
    // entry on which the farewell plays.
    ASSERT_TRUE(game.startFromProfile(storytest::profileTutorialSeen("house_diningroom",
                                                                     {{"task_house_dining_contactghost", "1"},
                                                                      {"task_house_dining_givetreasure", "1"},
                                                                      {"task_island_prologcompleted", "1"},
                                                                      {"task_island_universeresolved", "1"},
                                                                      {"objective_house_freemurray", "0"}},
                                                                     "backfrombeyond")));
    rooms.settle();
    // The farewell's lines, its world, the objects that go, and the gift with its item, given to
    // the shared helpers that play it and check the revisit.
    const storytest::Farewell farewell{.lastLine = "DININGROOM_MURRAY_EPILOG2",
                                       .world = "island",
                                       .gone = {"black", "pirate_sit"},
                                       .gift = "diningroom_hook",
                                       .item = "inv_house_hook",
                                       .firstLine = "HALL_NATHAN_MEET3_1"};
    // During the settle, Nathan's third meeting runs to its eighth line; it completes the
    // objective of freeing the ghost and announces the basement door.
    EXPECT_TRUE(rooms.heard("HALL_NATHAN_MEET3_8"));
    EXPECT_EQ(rooms.value("objective_house_freemurray"), "1");
    EXPECT_EQ(rooms.value("task_house_basement_opendoor"), "0");
    ASSERT_NO_FATAL_FAILURE(storytest::takeFarewellGift(rooms, farewell));

    // The room is reached again through the hall; nothing of the farewell may repeat, and the boat
    // keeps its repaired state.
    storytest::revisitAfterFarewell(rooms, farewell, [this] {
        rooms.enter("house_hall");
        rooms.enter("house_diningroom");
    });
    EXPECT_TRUE(rooms.shown("boatrepaired"));
}

// A player who left between the treasure and the passage is sent on.
TEST_F(DiningStory, AfterTheTreasureTheNextEntrySendsThePlayerToTheIsland) {
    // The profile starts in the hall, with the treasure given and the island prologue done but the
    // island not yet resolved.
    ASSERT_TRUE(
        game.startFromProfile(storytest::profileTutorialSeen("house_hall", {{"task_house_dining_contactghost", "1"},
                                                                            {"task_house_dining_givetreasure", "1"},
                                                                            {"task_island_prologcompleted", "1"}})));
    rooms.settle();
    // Entering the dining room alone, with no click, sends the player on to the island vignette.
    game.director()->GoToScene("house_diningroom", "", false);
    ASSERT_TRUE(rooms.runUntilScene("vignette_hands_island"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "island");
}

}  // namespace
