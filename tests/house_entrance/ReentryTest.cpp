// Each place of the chapter rebuilds itself from the story variables: entered again, or after
// the game was saved and started again, it shows the same objects and changes no variable.
#include <gtest/gtest.h>

#include "game/player/EGlobalBank.h"
#include "game/player/EInventory.h"
#include "game/player/ProfileFile.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace {

// A game past the first meeting: the map and key taken, the door open, the hall lit, some
// things of the corridor and the kitchen taken, the tap left running.
const std::vector<std::pair<std::string, std::string>> kMidChapter = {
    {"__mode_adventure__", "1"},        {"__tutorial__", "0"},
    {"__reply_tutorial__", "1"},        {"task_out_firstvisit", "1"},
    {"task_out_map", "1"},              {"task_out_key", "1"},
    {"car_box_map", "1"},               {"car_box_key", "1"},
    {"car_key", "1"},                   {"task_house_opencarbox", "1"},
    {"objective_house_getmap", "1"},    {"objective_house_enterhouse", "1"},
    {"task_parvis_firstvisit", "1"},    {"task_house_openhouse", "1"},
    {"hallswitchrepaired", "1"},        {"task_house_hall_repair_switch", "1"},
    {"task_house_hall_light", "1"},     {"task_house_hall_ahsleyintrocomment", "1"},
    {"objective_house_hall_light", "1"}, {"task_house_hall_escape_nathan", "1"},
    {"task_house_openliving", "1"},     {"task_gethexagramme", "1"},
    {"hall_tuto_guide", "1"},           {"task_house_corridorvisit", "1"},
    {"task_house_corridordrawer", "1"}, {"house_cordon", "1"},
    {"kitchen_pan", "1"},               {"kitchen_faucet", "1"},
    {"task_kitchen_lookcall999", "1"},  {"__lastscene__", "house_hall"},
};

// One scene to test, paired with a neighbour that leads to it and back.
struct Place {
    const char* szScene;
    const char* szNeighbour;  // where the player goes in between
};

class Reentry : public ::testing::TestWithParam<Place> {};

// The scene is entered, left and entered again before the snapshot. Whatever the first visit
// writes is therefore already in place, and the snapshot shows the steady state that the third
// visit and the restart must match.
TEST_P(Reentry, TheSameObjectsAndNoVariableChanges) {
    const Place place = GetParam();
    std::set<std::string> shown;
    std::map<std::string, std::string> values;
    std::string profile;
    {
        gamedriver::GameDriver game;
        storytest::Story story{game, {.bCloseTutorialBoxes = true}};
        ASSERT_TRUE(game.startFromProfile(kMidChapter));
        story.settle();
        story.enter(place.szScene);
        story.enter(place.szNeighbour);
        story.enter(place.szScene);
        shown = story.shownObjects();
        // A copy of every story variable at this moment, compared whole after the next visit and
        // again after the restart.
        values = storytest::bank();
        story.enter(place.szNeighbour);
        story.enter(place.szScene);
        EXPECT_EQ(story.shownObjects(), shown) << "entered again";
        EXPECT_EQ(storytest::bank(), values) << "entered again";
        // Quitting writes the profile, whose text is read back below.
        game.quit();
        profile = game.readStateFile("Tester.pro");
    }
    profilefile::Contents contents;
    std::string reason;
    ASSERT_TRUE(profilefile::read(profile, contents, reason)) << reason;
    std::vector<std::pair<std::string, std::string>> saved;
    for (const profilefile::Variable& v : contents.variables)
        if (v.key != "__lastscene__" && v.key != "__lastadditionalname__") saved.push_back({v.key, v.value});
    saved.push_back({"__lastscene__", place.szScene});
    gamedriver::GameDriver game;
    storytest::Story story{game, {.bCloseTutorialBoxes = true}};
    ASSERT_TRUE(game.startFromProfile(saved));
    story.settle();
    EXPECT_EQ(story.shownObjects(), shown) << "after a restart";
    EXPECT_EQ(storytest::bank(), values) << "after a restart";
}

// Each instance is named after its scene.
INSTANTIATE_TEST_SUITE_P(Places, Reentry,
                         ::testing::Values(Place{"house_out", "house_out_car"}, Place{"house_out_car", "house_out"},
                                           Place{"parvis", "house_out"}, Place{"house_hall", "corridor"},
                                           Place{"corridor", "kitchen"}, Place{"stairsdown", "corridor"},
                                           Place{"kitchen", "corridor"}, Place{"closet", "corridor"},
                                           Place{"firstfloor", "room1"}, Place{"room1", "firstfloor"}),
                         [](const auto& info) { return std::string(info.param.szScene); });

}  // namespace
