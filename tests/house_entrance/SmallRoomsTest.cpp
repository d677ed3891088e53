// The corridor, the kitchen and the landing: doors that stay shut, a tap that keeps its
// state, a note that takes the next click, and meetings that play once.
#include <gtest/gtest.h>

#include "game/player/EGlobalBank.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// Builds a profile in adventure mode with tutorials answered and the chapter's earlier tasks done,
// starting in szScene. The pairs in `more` are appended after these defaults.
Values inThe(const char* szScene, Values more = {}) {
    Values values = {{"__mode_adventure__", "1"},        {"__tutorial__", "0"},
                     {"__reply_tutorial__", "1"},         {"task_out_firstvisit", "1"},
                     {"task_house_hall_light", "1"},      {"task_house_hall_escape_nathan", "1"},
                     {"task_house_openliving", "1"},      {"hall_tuto_guide", "1"},
                     {"__lastscene__", szScene}};
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

// True when the object is in the story's set of shown objects.
bool shown(storytest::Story& story, const char* szObject) { return story.shownObjects().count(szObject) != 0; }

// The tap's state lives in the global "kitchen_faucet", and the pan fills only when used on the
// tap while that global is "1".
TEST(Kitchen, TheTapKeepsItsStateAndThePanFillsOnlyWhileItRuns) {
    gamedriver::GameDriver game;
    storytest::Story story{game, {.bCloseTutorialBoxes = true}};
    ASSERT_TRUE(game.startFromProfile(inThe("kitchen")));
    story.settle();
    EXPECT_EQ(game.global("kitchen_faucet"), "0");
    EXPECT_FALSE(shown(story, "kitchen_water"));
    story.click("kitchen_pan");
    ASSERT_TRUE(game.hasItem("inv_pan"));

    // Using the pan on the closed tap first shows that holding the pan is not enough: it stays
    // empty.
    story.use("inv_pan", "kitchen_faucet");
    EXPECT_TRUE(game.hasItem("inv_pan")) << "no water while the tap is closed";
    EXPECT_FALSE(game.hasItem("inv_panfull"));

    story.click("kitchen_faucet");
    EXPECT_EQ(game.global("kitchen_faucet"), "1");
    EXPECT_TRUE(shown(story, "kitchen_water"));
    // Leaving the kitchen and coming back shows that the running water is rebuilt from the global
    // on entry, not kept only in the scene.
    story.enter("corridor");
    story.enter("kitchen");
    EXPECT_EQ(game.global("kitchen_faucet"), "1");
    EXPECT_TRUE(shown(story, "kitchen_water")) << "the tap still runs after leaving";

    story.use("inv_pan", "kitchen_faucet");
    EXPECT_FALSE(game.hasItem("inv_pan"));
    EXPECT_TRUE(game.hasItem("inv_panfull"));
    EXPECT_EQ(game.global("task_house_kitchen_fill_pan"), "1");

    // Closing the tap sets the global back to "0" and hides the water again, even after the pan
    // has been filled.
    story.click("kitchen_faucet");
    EXPECT_EQ(game.global("kitchen_faucet"), "0");
    EXPECT_FALSE(shown(story, "kitchen_water"));
}

TEST(Kitchen, TheShownNoteTakesTheNextClickAndOnlyCloses) {
    gamedriver::GameDriver game;
    storytest::Story story{game, {.bCloseTutorialBoxes = true}};
    ASSERT_TRUE(game.startFromProfile(inThe("kitchen")));
    story.settle();
    // Opening the note marks it looked at. The click on the tap that follows must only close the
    // note.
    story.click("kitchen_call999_zone");
    EXPECT_TRUE(shown(story, "kitchen_call999"));
    EXPECT_EQ(game.global("task_kitchen_lookcall999"), "1");
    // Any click only closes the note: the tap does not turn.
    story.click("kitchen_faucet");
    EXPECT_FALSE(shown(story, "kitchen_call999"));
    EXPECT_EQ(game.global("kitchen_faucet"), "0") << "the click closed the note and did nothing else";
}

TEST(Corridor, TheBasementDoorStaysShutUntilTheKeyIsUsedOnIt) {
    gamedriver::GameDriver game;
    storytest::Story story{game, {.bCloseTutorialBoxes = true}};
    // The basement key is given through the profile's inventory entry, so the test starts already
    // holding it.
    ASSERT_TRUE(game.startFromProfile(inThe("corridor", {{"__inventory__", "inv_basementkey,house,1,1;"}})));
    story.settle();
    // A plain click on the stairs does not change the scene. Only using the key on them leads to
    // the keyhole view.
    story.click("stairsdown");
    EXPECT_EQ(game.sceneId(), "corridor");
    ASSERT_TRUE(game.hasItem("inv_basementkey"));
    ASSERT_TRUE(game.useItemOn("inv_basementkey", "stairsdown"));
    EXPECT_TRUE(game.runUntilScene("keyhole", 3000)) << "the key shows the view through the keyhole";
}

// One landing case: the two worlds' resolved flags as profile strings, and whether the meeting
// with Nathan should have played.
struct Worlds {
    const char* szMiddleAge;
    const char* szEgypt;
    bool bMeeting;
};

class Landing : public ::testing::TestWithParam<Worlds> {};

// The reunion and the ground-floor task are set in every case. The meeting plays only when exactly
// one world is resolved: "1","0" and "0","1" meet, while "0","0" and "1","1" do not.
TEST_P(Landing, TheReunionPlaysOnceAndTheFourthMeetingAfterTheFirstOfTwoWorlds) {
    const Worlds w = GetParam();
    gamedriver::GameDriver game;
    storytest::Story story{game, {.bCloseTutorialBoxes = true}};
    ASSERT_TRUE(game.startFromProfile(inThe("firstfloor", {{"task_middleage_universeresolved", w.szMiddleAge},
                                                            {"task_egypt_universeresolved", w.szEgypt}})));
    story.settle();
    EXPECT_EQ(game.global("task_house_firstfloor_isaacreunion"), "1");
    EXPECT_EQ(game.global("task_house_hall_groundfloor"), "1");
    EXPECT_EQ(game.global("task_house_meetnathan1stfloor", "0"), w.bMeeting ? "1" : "0");
    // A snapshot of the diary, used to show that going back to the landing adds no entry.
    const std::string diary = game.global("__diary__");
    // Neither plays again, nor does the meeting once the second world is solved too.
    if (w.bMeeting) {
        // After a meeting, both worlds are marked resolved in the bank directly. The revisit then
        // falls in the "1","1" case, which must neither replay the meeting nor clear its task.
        EGlobalBank::setValue("task_middleage_universeresolved", "1");
        EGlobalBank::setValue("task_egypt_universeresolved", "1");
    }
    story.enter("room1");
    story.enter("firstfloor");
    EXPECT_EQ(game.global("__diary__"), diary);
    EXPECT_EQ(game.global("task_house_meetnathan1stfloor", "0"), w.bMeeting ? "1" : "0");
}

// All four combinations of the two resolved flags.
INSTANTIATE_TEST_SUITE_P(Worlds, Landing,
                         ::testing::Values(Worlds{"0", "0", false}, Worlds{"1", "0", true}, Worlds{"0", "1", true},
                                           Worlds{"1", "1", false}));

}  // namespace
