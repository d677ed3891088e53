// The witch's requests, read as tasks that are pending ("0") with a default of -1: a request
// never made is neither asked nor done.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace {

using storytest::Story;
using Values = std::vector<std::pair<std::string, std::string>>;

// Builds a jail profile from the given values. The inventory key is always added, built from the
// items in the middle-age world, along with minijeu_tuto_help.
Values jail(Values values, const std::vector<std::string>& items = {}) {
    values.push_back({"__inventory__", storytest::inventory(items, "middleage")});
    values.push_back({"minijeu_tuto_help", "1"});
    return storytest::profile("middleage_jail", std::move(values));
}

// The states the witch can be found in, each with the requests before it done.
const Values kMet = {{"task_middleage_contactwitch", "1"}};
// Returns a copy of values with more appended after it. Taking values by value lets the shared
// constants be extended without changing them. When a key is repeated, both entries stay in the
// list.
Values plus(Values values, const Values& more) {
    values.insert(values.end(), more.begin(), more.end());
    return values;
}
// Met, with the plate fetched and laid: the base for every later request state.
const Values kPlateLaid = plus(kMet, {{"task_middleage_getplate", "1"}, {"task_middleage_putplate", "1"}});

// One witch state: the profile values plus the line expected on entry and the line expected on a
// click.
struct Request {
    const char* szName;
    Values values;
    const char* szOnEntry;  // the line when the jail is entered, or null
    const char* szOnClick;  // the line when the witch is clicked, or null
};

// Makes gtest print a parameter by its name instead of its raw bytes in failure messages.
void PrintTo(const Request& r, std::ostream* os) { *os << r.szName; }

class WitchRequest : public ::testing::TestWithParam<Request> {};

// Entry is checked first, then the heard lines are forgotten so that the click's check cannot pass
// on the entry line. When no click line is expected, the test only checks that the preparation
// line is not said.
TEST_P(WitchRequest, EntryAndClickTellTheFirstPendingRequest) {
    const Request& r = GetParam();
    gamedriver::GameDriver game;
    ASSERT_TRUE(game.startFromProfile(jail(r.values)));
    Story world(game);
    world.settle();
    if (r.szOnEntry) { EXPECT_TRUE(world.heard(r.szOnEntry)) << r.szOnEntry; }
    world.forget();
    // Clicks whichever witch image is visible, since the asking and waiting images depend on the
    // state.
    world.click(world.shown("middleage_witch_ask") ? "middleage_witch_ask" : "middleage_witch_wait");
    if (r.szOnClick)
        EXPECT_TRUE(world.heard(r.szOnClick)) << r.szOnClick;
    else
        EXPECT_FALSE(world.heard("MIDDLEAGE_WITCH_PREPARE"));
}

// In each state the requests before it are done ("1") and the one under test is pending ("0").
// Instance names come from szName.
INSTANTIATE_TEST_SUITE_P(
    States, WitchRequest,
    ::testing::Values(
        Request{"Plate", plus(kMet, {{"task_middleage_getplate", "0"}}), "MIDDLEAGE_WITCH_ASKPLATE",
                "MIDDLEAGE_WITCH_BRINGMEPLATE"},
        Request{"FirstHerb", plus(kPlateLaid, {{"task_middleage_getplant1", "0"}}), "MIDDLEAGE_WITCH_SOWHAT",
                "MIDDLEAGE_WITCH_ASKPLANT1"},
        Request{"FirstPreparation",
                plus(kPlateLaid, {{"task_middleage_getplant1", "1"}, {"task_middleage_prepareplant1", "0"}}),
                "MIDDLEAGE_WITCH_PREPARE", "MIDDLEAGE_WITCH_PREPARE"},
        Request{"ThirdHerb",
                plus(kPlateLaid, {{"task_middleage_getplant1", "1"}, {"task_middleage_prepareplant1", "1"},
                                  {"task_middleage_getplant2", "1"}, {"task_middleage_prepareplant2", "1"},
                                  {"task_middleage_getplant3", "0"}}),
                "MIDDLEAGE_WITCH_SOWHAT", "MIDDLEAGE_WITCH_ASKPLANT3"},
        // The ready plate is asked for on entry only; a click finds nothing else pending.
        Request{"ReadyPlate", plus(kPlateLaid, {{"task_middleage_prepareplant4", "1"}, {"task_middleage_givecontent", "0"}}),
                "MIDDLEAGE_WITCH_ASKCONTENT", nullptr},
        Request{"Flask", plus(kPlateLaid, {{"task_middleage_givecontent", "1"}, {"task_middleage_giveflask", "0"}}),
                "MIDDLEAGE_WITCH_ASKFLASK", "MIDDLEAGE_WITCH_ASKFLASK"},
        Request{"Cap", plus(kPlateLaid, {{"task_middleage_giveflask", "1"}, {"task_middleage_givecap", "0"}}),
                "MIDDLEAGE_WITCH_ASKCAP", "MIDDLEAGE_WITCH_ASKCAP"},
        Request{"NothingLeft", plus(kPlateLaid, {{"task_middleage_givecap", "1"}, {"task_middleage_treatabbot", "0"}}),
                "MIDDLEAGE_WITCH_SOWHAT", nullptr}),
    [](const auto& info) { return std::string(info.param.szName); });

// With no profile values the contact flag is unset, so only the waiting witch shows and no
// greeting is said. The plate is refused and kept. The first click is the meeting: it sets
// contact, makes the plate request pending and shows the asking witch.
TEST(WitchBeforeTheMeeting, OnlyWaitsAndTheFirstClickIsTheMeeting) {
    gamedriver::GameDriver game;
    ASSERT_TRUE(game.startFromProfile(jail({}, {"inv_middleage_plate"})));
    Story world(game);
    world.settle();
    EXPECT_TRUE(world.shown("middleage_witch_wait"));
    EXPECT_FALSE(world.shown("middleage_witch_ask"));
    EXPECT_FALSE(world.heard("MIDDLEAGE_WITCH_SOWHAT"));
    // The plate before the meeting is refused.
    world.use("inv_middleage_plate", "middleage_plate_zone");
    EXPECT_TRUE(world.heard("MIDDLEAGE_WITCH_WHATAREU"));
    EXPECT_TRUE(game.hasItem("inv_middleage_plate"));
    // "(none)" is the value of a key never written.
    EXPECT_EQ(world.value("task_middleage_getplate"), "(none)");
    world.click("middleage_witch_wait");
    EXPECT_TRUE(world.heard("MIDDLEAGE_WITCH_RHAAA"));
    EXPECT_TRUE(world.heard("MIDDLEAGE_MONK_TRUSTHER"));
    EXPECT_EQ(world.value("task_middleage_contactwitch"), "1");
    EXPECT_EQ(world.value("task_middleage_getplate"), "0");
    EXPECT_TRUE(world.shown("middleage_witch_ask"));
}

class JailPlate : public ::testing::Test {
protected:
    void start(const Values& values, const std::vector<std::string>& items) {
        ASSERT_TRUE(game.startFromProfile(jail(values, items)));
        world.settle();
    }
    gamedriver::GameDriver game;
    Story world{game};
};

// With the first herb pending, ginkgo is refused both on the plate and by the witch, and the
// second herb's task stays unwritten. Poppy is then accepted: it is taken, the first herb is
// marked got, its preparation becomes pending, and preparing starts.
TEST_F(JailPlate, AHerbNotYetAskedForIsRefusedOnThePlateAndByTheWitch) {
    start(plus(kPlateLaid, {{"task_middleage_getplant1", "0"}}), {"inv_middleage_ginkgo", "inv_middleage_poppy"});
    world.use("inv_middleage_ginkgo", "middleage_emptyplate");
    EXPECT_TRUE(world.heard("MIDDLEAGE_WITCH_NOTSUITABLE"));
    EXPECT_TRUE(game.hasItem("inv_middleage_ginkgo"));
    EXPECT_EQ(world.value("task_middleage_getplant2"), "(none)");
    world.forget();
    world.use("inv_middleage_ginkgo", "middleage_witch_ask");
    EXPECT_TRUE(world.heard("MIDDLEAGE_WITCH_NOTSUITABLE"));
    EXPECT_TRUE(game.hasItem("inv_middleage_ginkgo"));
    // The herb asked for is taken and waits for its preparation.
    world.use("inv_middleage_poppy", "middleage_emptyplate");
    EXPECT_FALSE(game.hasItem("inv_middleage_poppy"));
    EXPECT_EQ(world.value("task_middleage_getplant1"), "1");
    EXPECT_EQ(world.value("task_middleage_prepareplant1"), "0");
    EXPECT_EQ(world.value("task_middleage_startprepare"), "1");
    EXPECT_TRUE(world.shown("middleage_contentplate"));
}

// The wood draws both the witch's refusal and the monk's remark. The pestle on an empty plate
// opens no mini-game.
TEST_F(JailPlate, TheWoodAndAnIdlePestleAreRefused) {
    start(plus(kPlateLaid, {{"task_middleage_getplant1", "0"}}), {"inv_middleage_wood", "inv_middleage_pestle"});
    world.use("inv_middleage_wood", "middleage_emptyplate");
    EXPECT_TRUE(world.heard("MIDDLEAGE_WITCH_NOTSUITABLE"));
    EXPECT_TRUE(world.heard("MIDDLEAGE_MONK_NEEDSHAPE"));
    world.use("inv_middleage_pestle", "middleage_emptyplate");
    EXPECT_EQ(game.director()->getMiniGameScene(), nullptr);
}

// Starts with preparing under way and the fourth herb on the plate, so the preparation line plays
// on entry. The pestle goes through the driver directly and the test waits for the game, which may
// open some frames later.
TEST_F(JailPlate, TheReadyPlateComesOnlyWithTheFourthPreparationWon) {
    start(plus(kPlateLaid, {{"task_middleage_startprepare", "1"},
                            {"task_middleage_getplant4", "1"},
                            {"task_middleage_prepareplant4", "0"}}),
          {"inv_middleage_pestle"});
    EXPECT_FALSE(world.shown("middleage_contentplate_ready"));
    EXPECT_TRUE(world.shown("middleage_contentplate"));
    EXPECT_TRUE(world.heard("MIDDLEAGE_WITCH_PREPARE"));
    ASSERT_TRUE(game.useItemOn("inv_middleage_pestle", "middleage_contentplate"));
    ASSERT_TRUE(game.runUntil([&] { return game.director()->getMiniGameScene() != nullptr; }, 600));
    // Winning the fourth preparation swaps the plate image for the ready one, turns on the flake
    // emitter and makes giving the content pending.
    world.winPuzzle();
    EXPECT_EQ(world.value("task_middleage_prepareplant4"), "1");
    EXPECT_EQ(world.value("task_middleage_givecontent"), "0");
    EXPECT_TRUE(world.shown("middleage_contentplate_ready"));
    EXPECT_FALSE(world.shown("middleage_contentplate"));
    EXPECT_TRUE(world.emitterOn("flake_content"));
    // Taken and given, the plate does not come back on a later entry.
    world.click("middleage_contentplate_ready");
    world.use("inv_middleage_contentplate_ready", "middleage_witch_ask");
    EXPECT_EQ(world.value("task_middleage_giveflask"), "0");
    world.enter("middleage_stairs");
    world.enter("middleage_jail");
    EXPECT_FALSE(world.shown("middleage_contentplate"));
    EXPECT_FALSE(world.shown("middleage_contentplate_ready"));
}

}  // namespace
