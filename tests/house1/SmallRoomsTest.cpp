// The corridor, the kitchen and the landing: doors that stay shut, a tap that keeps its
// state, a note that takes the next click, and meetings that play once.
#include <gtest/gtest.h>

#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirector.h"
#include "tests/house1/HouseDriver.h"

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// Adventure mode with the tutorial off and the hall tasks done, starting in szScene. The extra
// values come after the base ones.
Values inThe(const char* szScene, Values more = {}) {
    Values values = {{"__mode_adventure__", "1"},        {"__tutorial__", "0"},
                     {"__reply_tutorial__", "1"},         {"task_out_firstvisit", "1"},
                     {"task_house_hall_light", "1"},      {"task_house_hall_escape_nathan", "1"},
                     {"task_house_openliving", "1"},      {"hall_tuto_guide", "1"},
                     {"__lastscene__", szScene}};
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

// True when the named image is visible in the current scene.
bool shown(gamedriver::GameDriver& game, const char* szObject) {
    return housetest::shownObjects(game).count(szObject) != 0;
}

TEST(Kitchen, TheTapKeepsItsStateAndThePanFillsOnlyWhileItRuns) {
    gamedriver::GameDriver game;
    ASSERT_TRUE(game.startFromProfile(inThe("kitchen")));
    housetest::settle(game);
    // The tap starts closed, with no water shown.
    EXPECT_EQ(game.global("kitchen_faucet"), "0");
    EXPECT_FALSE(shown(game, "kitchen_water"));
    housetest::click(game, "kitchen_pan");
    ASSERT_TRUE(game.hasItem("inv_pan"));

    // With the tap closed, the pan is used but stays empty.
    housetest::use(game, "inv_pan", "kitchen_faucet");
    EXPECT_TRUE(game.hasItem("inv_pan")) << "no water while the tap is closed";
    EXPECT_FALSE(game.hasItem("inv_panfull"));

    housetest::click(game, "kitchen_faucet");
    EXPECT_EQ(game.global("kitchen_faucet"), "1");
    EXPECT_TRUE(shown(game, "kitchen_water"));
    // Leaving and coming back checks that the tap keeps its state through a scene change.
    housetest::enter(game, "corridor");
    housetest::enter(game, "kitchen");
    EXPECT_EQ(game.global("kitchen_faucet"), "1");
    EXPECT_TRUE(shown(game, "kitchen_water")) << "the tap still runs after leaving";

    housetest::use(game, "inv_pan", "kitchen_faucet");
    EXPECT_FALSE(game.hasItem("inv_pan"));
    EXPECT_TRUE(game.hasItem("inv_panfull"));
    EXPECT_EQ(game.global("task_house_kitchen_fill_pan"), "1");

    // Closing the tap again hides the water.
    housetest::click(game, "kitchen_faucet");
    EXPECT_EQ(game.global("kitchen_faucet"), "0");
    EXPECT_FALSE(shown(game, "kitchen_water"));
}

TEST(Kitchen, TheShownNoteTakesTheNextClickAndOnlyCloses) {
    gamedriver::GameDriver game;
    ASSERT_TRUE(game.startFromProfile(inThe("kitchen")));
    housetest::settle(game);
    // The zone shows the note and sets its task.
    housetest::click(game, "kitchen_call999_zone");
    EXPECT_TRUE(shown(game, "kitchen_call999"));
    EXPECT_EQ(game.global("task_kitchen_lookcall999"), "1");
    // Any click only closes the note: the tap does not turn.
    housetest::click(game, "kitchen_faucet");
    EXPECT_FALSE(shown(game, "kitchen_call999"));
    // The faucet would turn to "1" if the click had reached it.
    EXPECT_EQ(game.global("kitchen_faucet"), "0") << "the click closed the note and did nothing else";
}

TEST(Corridor, TheBasementDoorStaysShutUntilTheKeyIsUsedOnIt) {
    gamedriver::GameDriver game;
    // The player starts in the corridor already holding the basement key.
    ASSERT_TRUE(game.startFromProfile(inThe("corridor", {{"__inventory__", "inv_basementkey,house,1,1;"}})));
    housetest::settle(game);
    housetest::click(game, "stairsdown");
    // A plain click on the door leaves the player in the corridor.
    EXPECT_EQ(game.sceneId(), "corridor");
    ASSERT_TRUE(game.hasItem("inv_basementkey"));
    ASSERT_TRUE(game.useItemOn("inv_basementkey", "stairsdown"));
    EXPECT_TRUE(game.runUntilScene("keyhole", 3000)) << "the key shows the view through the keyhole";
}

// The two world flags for the profile, and whether the meeting is expected on the landing.
struct Worlds {
    const char* szMiddleAge;
    const char* szEgypt;
    bool bMeeting;
};

class Landing : public ::testing::TestWithParam<Worlds> {};

TEST_P(Landing, TheReunionPlaysOnceAndTheFourthMeetingAfterTheFirstOfTwoWorlds) {
    const Worlds w = GetParam();
    gamedriver::GameDriver game;
    ASSERT_TRUE(game.startFromProfile(inThe("firstfloor", {{"task_middleage_universeresolved", w.szMiddleAge},
                                                            {"task_egypt_universeresolved", w.szEgypt}})));
    housetest::settle(game);
    EXPECT_EQ(game.global("task_house_firstfloor_isaacreunion"), "1");
    EXPECT_EQ(game.global("task_house_hall_groundfloor"), "1");
    // A missing value reads as "0".
    EXPECT_EQ(game.global("task_house_meetnathan1stfloor", "0"), w.bMeeting ? "1" : "0");
    const std::string diary = game.global("__diary__");
    // Neither plays again, nor does the meeting once the second world is solved too.
    if (w.bMeeting) {
        // After a meeting, both worlds are marked solved, so the later visit checks that the
        // meeting does not play again.
        EGlobalBank::setValue("task_middleage_universeresolved", "1");
        EGlobalBank::setValue("task_egypt_universeresolved", "1");
    }
    housetest::enter(game, "room1");
    housetest::enter(game, "firstfloor");
    // An unchanged diary shows that neither the reunion nor the meeting added anything on the
    // second visit.
    EXPECT_EQ(game.global("__diary__"), diary);
    EXPECT_EQ(game.global("task_house_meetnathan1stfloor", "0"), w.bMeeting ? "1" : "0");
}

// The meeting is expected only when exactly one of the two worlds is solved.
INSTANTIATE_TEST_SUITE_P(Worlds, Landing,
                         ::testing::Values(Worlds{"0", "0", false}, Worlds{"1", "0", true}, Worlds{"0", "1", true},
                                           Worlds{"1", "1", false}));

}  // namespace
