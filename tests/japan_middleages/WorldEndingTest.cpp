// What an ending scene owes the player on entry, from the world's variables: an ending cut
// off by Escape or a quit is played again, a resolved world only goes home.
#include <gtest/gtest.h>

#include <string>

#include "game/locations/worlds/WorldEnding.h"
#include "game/player/EGlobalBank.h"
#include "game/director/EDirectorItemsNull.h"
#include "game/director/EDirectorNavigationNull.h"

namespace {

using location::EndingEntry;

// szAdditional is the name the scene is entered with. bDecisive sets the decisive task to "1", and
// bResolved sets task_middleage_universeresolved to "1".
struct Case {
    const char* szName;
    const char* szAdditional;
    bool bDecisive;
    bool bResolved;
    EndingEntry expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.szName; }

class WorldEnding : public ::testing::TestWithParam<Case> {
protected:
    // Clears the bank after each case, so values set by one row do not carry into the next.
    void TearDown() override { EGlobalBank::CleanUp(); }
};

TEST_P(WorldEnding, EntryFollowsTheDecisiveAndTheResolvedFlags) {
    const Case& c = GetParam();
    if (c.bDecisive) EGlobalBank::setValue("task_middleage_treatabbot", "1");
    if (c.bResolved) EGlobalBank::setValue("task_middleage_universeresolved", "1");
    EXPECT_EQ(location::endingEntry("middleage", "task_middleage_treatabbot", c.szAdditional), c.expected);
}

// Per the rows, entering with "completed" plays the ending, even once the world is resolved.
// Otherwise, a resolved world goes home. Otherwise, a done decisive task plays the ending. With
// none of these, nothing is owed.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldEnding,
    ::testing::Values(Case{"StillPlaying", "", false, false, EndingEntry::kNone},
                      Case{"ArrivedForTheEnding", "completed", false, false, EndingEntry::kPlay},
                      Case{"CutOffBeforeTheEndingPlayed", "", true, false, EndingEntry::kPlay},
                      Case{"ResumedWithTheArrivalNameReplays", "completed", true, true, EndingEntry::kPlay},
                      Case{"ResolvedGoesHome", "", true, true, EndingEntry::kGoHome},
                      Case{"OtherNameResolvedGoesHome", "arrival", false, true, EndingEntry::kGoHome}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST(WorldEndingFlags, PendingDecisiveTaskIsNoEnding) {
    // The task is added but never set to "1", so it still counts as pending and no ending is owed.
    // CleanUp is still reached if the expectation fails, because EXPECT does not stop the test.
    EGlobalBank::AddTask("task_middleage_treatabbot");
    EXPECT_EQ(location::endingEntry("middleage", "task_middleage_treatabbot", ""), EndingEntry::kNone);
    EGlobalBank::CleanUp();
}

TEST(WorldEndingFlags, UnknownWorldOwesNothing) {
    EDirectorNavigationNull navigation;
    EDirectorItemsNull items;
    EGlobalBank::setValue("task_x_done", "1");
    // An unknown world owes nothing, even with its flag at "1" and the "completed" name, and
    // enterEnding returns false.
    EXPECT_EQ(location::endingEntry("atlantis", "task_x_done", "completed"), EndingEntry::kNone);
    EXPECT_FALSE(location::enterEnding(navigation, items, "atlantis", "task_x_done", "completed"));
    EGlobalBank::CleanUp();
}

TEST(WorldEndingFlags, GoingHomeWithoutADirectorOnlyKeepsTheFlag) {
    EDirectorNavigationNull navigation;
    EDirectorItemsNull items;
    EGlobalBank::setValue("task_japan_universeresolved", "1");
    // With only null directors, enterEnding returns false for a resolved world, and the resolved
    // flag is kept at "1".
    EXPECT_FALSE(location::enterEnding(navigation, items, "japan", "task_japan_tidy", ""));
    EXPECT_STREQ(EGlobalBank::getValue("task_japan_universeresolved", ""), "1");
    EGlobalBank::CleanUp();
}

}  // namespace
