// Bedroom 2: the priest called up, the bible, the mirror's fragments and its beam game, the
// poltergeist and its game, the way to the Middle Ages and, back from them, the flask.
#include <gtest/gtest.h>

#include <string>

#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace {

// Appends the decimal number to the prefix, so frag("house_room2_frag0", 5) gives
// "house_room2_frag05"; the names stay two-digit only while n is 0 to 9.
std::string frag(const char* szPrefix, int n) { return szPrefix + std::to_string(n); }

// Each test gets its own GameDriver and Story, so no task value set in one test is seen by
// another.
class Bedroom : public ::testing::Test {
protected:
    // game must stay declared before up, because up is built from game and members are constructed
    // in declaration order.
    gamedriver::GameDriver game{storytest::storyFrames(50)};
    storytest::Story up{game, {.bCloseMessageBoxes = true}};
};

// Walks the whole chain from entering the room to winning the demon's game, checking the task
// values after each step.
TEST_F(Bedroom, FromTheDrawerToTheWholeMirror) {
    up.start("firstfloor", {{"task_house_firstfloor_isaacreunion", "1"}, {"task_house_hall_groundfloor", "1"}});
    up.click("house_room2");
    ASSERT_EQ(game.sceneId(), "house_room2");
    // No task of the priest or the poltergeist exists yet: nobody is in the room.
    for (const char* szNobody : {"house_room2_priest_nobible", "house_room2_priest_bible",
                                 "house_room2_priest_underattack", "house_room2_poltergeist"})
        EXPECT_FALSE(up.shown(szNobody)) << szNobody;
    // "(none)" marks a task that does not exist yet, while "0" marks one that exists but is not
    // done; contactghost already reads "0" before the drawer is opened.
    EXPECT_EQ(up.value("task_house_room2_expelevil"), "(none)");
    EXPECT_EQ(up.value("task_house_room2_contactghost"), "0");

    // Before the drawer is opened, quiet Isaac only gives the ROOM2_ISAAC_LIGHTBEDSIDE line.
    up.click("house_room2_isaac_quiet");
    EXPECT_TRUE(up.heard("ROOM2_ISAAC_LIGHTBEDSIDE"));

    // The drawer calls the priest up; he wants his bible, which Isaac finds.
    up.click("house_room2_bedside_closed");
    ASSERT_EQ(game.sceneId(), "house_room2_bedside");
    // The drawer is clicked through the driver in the close-up, and runUntilScene then waits for
    // the return to house_room2 before the priest is checked.
    ASSERT_TRUE(game.clickObject("house_bedside_drawerzone"));
    ASSERT_TRUE(up.runUntilScene("house_room2"));
    up.settle();
    EXPECT_TRUE(up.heard("ROOM2_PRIEST_APPEAR"));
    EXPECT_TRUE(up.shown("house_room2_priest_nobible"));
    EXPECT_TRUE(up.shown("house_room2_bedside_open"));
    EXPECT_EQ(up.value("task_house_room2_contactghost"), "1");
    EXPECT_EQ(up.value("task_house_room2_getbible"), "0");

    // After the priest appears, the same Isaac click shows the bible version of Isaac, and
    // clicking that puts the bible in the inventory.
    up.click("house_room2_isaac_quiet");
    ASSERT_TRUE(up.shown("house_room2_isaac_bible"));
    up.click("house_room2_isaac_bible");
    EXPECT_TRUE(game.hasItem("inv_room2_bible"));
    EXPECT_EQ(up.value("task_house_room2_getbible"), "1");

    // Giving the bible swaps it for fragment 00, changes the priest and creates the expelevil and
    // repairmirror tasks at "0".
    up.use("inv_room2_bible", "house_room2_priest_nobible");
    EXPECT_TRUE(game.hasItem("inv_room2mirror_frag00"));
    EXPECT_FALSE(game.hasItem("inv_room2_bible"));
    EXPECT_TRUE(up.shown("house_room2_priest_bible"));
    EXPECT_EQ(up.value("task_house_room2_expelevil"), "0");
    EXPECT_EQ(up.value("task_house_room2_repairmirror"), "0");
    EXPECT_EQ(up.value("objective_house_bible"), "1");

    // The room's fragments, one of them in the bed.
    for (const char* szFragment : {"house_room2_frag05", "house_room2_frag06", "house_room2_frag08"}) up.click(szFragment);
    up.click("house_room2_bedclosed");
    EXPECT_EQ(up.value("task_house_room2_openbed"), "1");
    up.click("house_room2_frag07");

    up.click("house_room2_mirrorzone");
    ASSERT_EQ(game.sceneId(), "house_room2_mirror");
    // A broken mirror's demon opens no game.
    up.forget();
    up.click("house_room2mirror_ghost");
    EXPECT_TRUE(up.heard("ROOM2_ZEZEZU_DEMONINMIRROR"));
    EXPECT_FALSE(up.puzzleOpen());
    // Fragments 01 to 04 lie in the close-up, so with 00 from the priest and 05 to 08 from the
    // room, all nine pieces are now held.
    for (int n = 1; n <= 4; n++) up.click(frag("house_room2_frag0", n));

    // The pairs: 05 fits the place of 03 and 07 that of 01, each showing its own piece; 02
    // does not fit the place of 04, and the heroine says so.
    up.use("inv_room2mirror_frag05", "house_room2mirror_dropzone_03");
    EXPECT_EQ(up.value("task_house_room2_fragment05"), "1");
    EXPECT_TRUE(up.shown("house_room2_repaired_frag05"));
    EXPECT_FALSE(up.shown("house_room2_repaired_frag03"));
    up.use("inv_room2mirror_frag07", "house_room2mirror_dropzone_01");
    EXPECT_TRUE(up.shown("house_room2_repaired_frag07"));
    EXPECT_FALSE(up.shown("house_room2_repaired_frag01"));
    up.forget();
    // A wrong drop keeps the piece in the inventory; EXPECT_NE accepts either "0" or "(none)" for
    // its task.
    up.use("inv_room2mirror_frag02", "house_room2mirror_dropzone_04");
    EXPECT_TRUE(up.heard("ROOM2_ZEZEZU_FRAGMENTNOTHERE"));
    EXPECT_NE(up.value("task_house_room2_fragment02"), "1");
    EXPECT_TRUE(game.hasItem("inv_room2mirror_frag02"));

    // Each of the seven pieces not yet placed goes to the zone of its own number, including zones
    // 01 and 03, which already took 07 and 05; zones 05 and 07 get no drop. After this, all nine
    // repaired pieces 00 to 08 are shown.
    for (int n : {0, 1, 2, 3, 4, 6, 8})
        up.use(frag("inv_room2mirror_frag0", n), frag("house_room2mirror_dropzone_0", n));
    EXPECT_EQ(up.value("task_house_room2_repairmirror"), "1");
    EXPECT_EQ(up.value("task_house_room2_freepoltergeist"), "0");
    EXPECT_TRUE(up.heard("ROOM2_ZEZEZU_DEMONINMIRROR2"));
    for (int n = 0; n <= 8; n++) EXPECT_TRUE(up.shown(frag("house_room2_repaired_frag0", n))) << n;

    up.forget();
    // The first game is abandoned, which only gives the failure line; the second is won by skip
    // and leads back to the bedroom, where the poltergeist now shows.
    up.click("house_room2mirror_ghost");
    up.abandonPuzzle();
    EXPECT_TRUE(up.heard("GLOBAL_ZEZEZU_FAILED"));
    up.click("house_room2mirror_ghost");
    ASSERT_TRUE(game.winMiniGameBySkip());
    ASSERT_TRUE(up.runUntilScene("house_room2"));
    up.settle();
    EXPECT_TRUE(up.shown("house_room2_poltergeist"));
    EXPECT_EQ(up.value("task_house_room2_expelevil"), "1");
    EXPECT_EQ(up.value("task_house_room2_killpoltergeist"), "0");
}

// A lost poltergeist game hides it for the rest of the visit; the next entry shows it again;
// its won game sends the heroine to the Middle Ages.
TEST_F(Bedroom, PoltergeistLostThenWon) {
    // Starts inside the room with every earlier task at "1" and killpoltergeist at "0"; the
    // poltergeist then shows and the bible priest does not.
    up.start("house_room2", {{"task_house_room2_openbedside", "1"},
                             {"task_house_room2_contactghost", "1"},
                             {"task_house_room2_getbible", "1"},
                             {"task_house_room2_givebible", "1"},
                             {"task_house_room2_expelevil", "1"},
                             {"task_house_room2_repairmirror", "1"},
                             {"task_house_room2_freepoltergeist", "1"},
                             {"task_house_room2_killpoltergeist", "0"}});
    ASSERT_TRUE(up.shown("house_room2_poltergeist"));
    EXPECT_FALSE(up.shown("house_room2_priest_bible"));
    up.click("house_room2_poltergeist");
    ASSERT_TRUE(up.puzzleOpen());
    EXPECT_EQ(game.director()->getMiniGameScene()->GetName(), "poltergeist");
    up.abandonPuzzle();
    // The poltergeist stays hidden both right after the lost game and after settle, and the kill
    // task stays "0".
    EXPECT_FALSE(up.shown("house_room2_poltergeist"));
    up.settle();
    EXPECT_FALSE(up.shown("house_room2_poltergeist"));
    EXPECT_EQ(up.value("task_house_room2_killpoltergeist"), "0");

    // Leaving to the first floor and coming back counts as a new entry, which shows the
    // poltergeist again.
    up.enter("firstfloor");
    up.enter("house_room2");
    ASSERT_TRUE(up.shown("house_room2_poltergeist"));
    up.forget();
    // The winning game is opened from the priest under attack, not from the poltergeist; winning
    // it by skip leads to the vignette scene whose additional name is middleage.
    up.click("house_room2_priest_underattack");
    ASSERT_TRUE(game.winMiniGameBySkip());
    ASSERT_TRUE(up.runUntilScene("vignette_hands_middleage"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "middleage");
    EXPECT_TRUE(up.heard("ROOM2_PRIEST_ICANTRUSTYOU"));
    EXPECT_EQ(up.value("task_house_room2_killpoltergeist"), "1");
    EXPECT_EQ(up.value("objective_house_expelroom2"), "1");
}

TEST_F(Bedroom, BackFromTheMiddleAgesTheFlask) {
    // The world is already resolved, and the room is entered with the extra argument
    // "backfrombeyond"; farewell lists the lines, world, vanished objects, gift and item that the
    // helpers check.
    up.start("firstfloor", {{"task_house_room2_contactghost", "1"},
                            {"task_house_room2_killpoltergeist", "1"},
                            {"task_middleage_universeresolved", "1"}});
    up.forget();
    up.enter("house_room2", "backfrombeyond");
    const storytest::Farewell farewell{.lastLine = "HOUSE_GUILLEM_EPILOG4",
                                       .world = "middleage",
                                       .gone = {"house_room2_mirrorzone"},
                                       .gift = "room2_flask",
                                       .item = "inv_room2_flask",
                                       .firstLine = "HOUSE_GUILLEM_EPILOG1"};
    // A fatal failure inside the helper stops the test here, so the revisit is never run on a
    // wrong state.
    ASSERT_NO_FATAL_FAILURE(storytest::takeFarewellGift(up, farewell));

    // The lambda captures this to reach up, and it re-enters the room by way of the first floor.
    storytest::revisitAfterFarewell(up, farewell, [this] {
        up.enter("firstfloor");
        up.enter("house_room2");
    });
}

}  // namespace
