// Nothing of Egypt is lost to a badly timed Escape: the tomb door's slide, the ending, the
// key whose hand-over was cut short.
#include <gtest/gtest.h>

#include <string>

#include "game/locations/worlds/Scene_Egypt_Boatroom.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace {

using storytest::Values;

// The boat is solved and its key taken, but the tomb is not yet open: the state just before the
// key goes into the slot.
Values boatDone() {
    Values values = {{"task_egypt_resolveboat", "1"}, {"task_egypt_getboatkey", "1"}, {"task_egypt_opentomb", "0"},
                     {"objective_egypt_laby", "1"}, {"objective_egypt_boat", "0"}};
    return values;
}

TEST(EgyptEscape, DuringTheDoorSlideTheDoorOpensOnTheNextEntry) {
    gamedriver::GameDriver game{storytest::storyFrames(40)};
    storytest::Story egypt(game, storytest::kReadingPlayer);
    Values values = boatDone();
    values.push_back({"__inventory__", storytest::inventory({"inv_egypt_boat_key"}, "egypt")});
    egypt.start("egypt_boatroom", values);
    // Clicking the slot from across the room opens its close-up, where the key can be used.
    egypt.click("egypt_boatroom_keyzone");
    ASSERT_TRUE(game.useItemOn("inv_egypt_boat_key", "egypt_boatroomkey_key_zone"));
    // The scene has to be the boat room itself, because the test reads its door flag.
    auto* lpRoom = dynamic_cast<Scene_Egypt_Boatroom*>(game.scene());
    ASSERT_NE(lpRoom, nullptr);
    // Waits until the slide has actually begun before the Escape.
    ASSERT_TRUE(game.runUntil([&] { return lpRoom->_bDoorOpening; }, 600));
    game.runFor(2000);  // a fifth of the slide
    egypt.escapeAndResume();
    // The cut leaves the key consumed while the tomb flag is still unset: the state the next entry
    // has to finish.
    EXPECT_EQ(egypt.value("task_egypt_opentomb"), "0");
    EXPECT_FALSE(game.hasItem("inv_egypt_boat_key"));

    // Back in the room: the key stands in the door and the door slides open.
    ASSERT_EQ(game.sceneId(), "egypt_boatroom");
    // The scene is looked up again after resuming, because the pointer taken before the Escape
    // cannot be relied on.
    lpRoom = dynamic_cast<Scene_Egypt_Boatroom*>(game.scene());
    ASSERT_NE(lpRoom, nullptr);
    EXPECT_TRUE(lpRoom->_bDoorOpening);
    EXPECT_TRUE(egypt.shown("egypt_boatroom_key"));
    // The replayed slide sets the tomb flag when it ends.
    ASSERT_TRUE(game.runUntil([&] { return egypt.value("task_egypt_opentomb") == "1"; }, 600));
    egypt.settle();
    EXPECT_FALSE(lpRoom->_bDoorOpening);
}

// The state a cut-short way to the ending or a cut-short ending leaves behind: the tomb plays
// the ending when it is still owed, or only carries the heroine home once the world is
// resolved.
struct Ending {
    // Used as the suffix of the test's name.
    const char* szName;
    // Written as the profile's __lastadditionalname__.
    const char* szAdditional;
    // An empty string leaves the resolved flag out of the profile entirely.
    const char* szResolved;
    // Whether EGYPT_NEFERES_FINAL2 must be heard on the way home.
    bool bEndingPlays;
};

class EgyptEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(EgyptEnding, TheTombCarriesTheHeroineHome) {
    const Ending& e = GetParam();
    gamedriver::GameDriver game{storytest::storyFrames(40)};
    storytest::Story egypt(game, storytest::kReadingPlayer);
    Values values = {{"task_egypt_entertomb", "1"}, {"task_egypt_meetheres", "1"},
                     {"task_egypt_ordergods", "1"}, {"task_egypt_purifying", "1"}};
    // Only a non-empty value is written, which is how the first two cases model a world that is
    // not yet resolved.
    if (e.szResolved[0]) values.push_back({"task_egypt_universeresolved", e.szResolved});
    // The profile resumes in the tomb, as after an Escape there.
    values.push_back({"__lastscene__", "egypt_tomb"});
    values.push_back({"__lastadditionalname__", e.szAdditional});
    values.push_back({"minijeu_tuto_help", "1"});
    ASSERT_TRUE(game.startFromProfile(values));
    // The whole way home must end in the bathroom within 9000.
    ASSERT_TRUE(egypt.runUntilScene("bathroom", 9000));
    EXPECT_EQ(egypt.arrival(), "backfrombeyond");
    EXPECT_EQ(egypt.heard("EGYPT_NEFERES_FINAL2"), e.bEndingPlays);
    // In all three cases the world ends up resolved, whether or not the ending played.
    EXPECT_EQ(egypt.value("task_egypt_universeresolved"), "1");
}

// Three cases: ending still owed with or without "completed" as the additional name, and a world
// already resolved, which skips the ending.
INSTANTIATE_TEST_SUITE_P(CutShort, EgyptEnding,
                         ::testing::Values(Ending{"WonGameNeverReachedTheTomb", "", "", true},
                                           Ending{"ReturnWithCompleted", "completed", "", true},
                                           Ending{"ResolvedWorldOnlyGoesHome", "", "1", false}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(EgyptEscape, InTheMiddleOfTheEndingTheEndingReplays) {
    gamedriver::GameDriver game{storytest::storyFrames(40)};
    storytest::Story egypt(game, storytest::kReadingPlayer);
    // Purifying is still "0", so the connection mini-game is left to win.
    egypt.start("egypt_tomb_connect", {{"task_egypt_entertomb", "1"}, {"task_egypt_meetheres", "1"},
                                       {"task_egypt_ordergods", "1"}, {"task_egypt_purifying", "0"}});
    egypt.click("egypt_tomb_connect_zonemg");
    ASSERT_TRUE(game.winMiniGameBySkip());
    ASSERT_TRUE(egypt.runUntilScene("egypt_tomb"));
    // The second statue being shown marks the ending as under way, and by then the world is
    // already flagged resolved.
    ASSERT_TRUE(game.runUntil([&] { return egypt.shown("egypt_tomb_statue2"); }, 600));
    EXPECT_EQ(egypt.value("task_egypt_universeresolved"), "1");
    // The Escape comes after the resolved flag is written, yet the ending must still play in full.
    egypt.escapeAndResume();
    ASSERT_EQ(game.sceneId(), "egypt_tomb");
    // Clears what was heard so far, so the check on FINAL1 proves the ending replayed after
    // resuming.
    egypt.forget();
    ASSERT_TRUE(egypt.runUntilScene("bathroom", 9000));
    EXPECT_TRUE(egypt.heard("EGYPT_NEFERES_FINAL1"));
    EXPECT_EQ(egypt.arrival(), "backfrombeyond");
}

// The key earned in the shop is owed until it sits in the key room's slot.
TEST(EgyptEscape, AKeyWhoseHandOverWasCutShortIsGivenOnTheNextEntry) {
    // Each case gives a profile, the additional name used on entering, and whether the shop's
    // congratulation and the key hand-over happen now.
    const struct {
        const char* szName;
        Values values;
        const char* szAdditional;
        bool bKeyGiven;
    } kCases[] = {
        {"earned, never handed over", {{"task_egypt_getkey", "1"}}, "", true},
        {"back from the shop holding it", {{"task_egypt_getkey", "1"}, {"__inventory__", "inv_egypt_key,egypt,0,1;"}},
         "completed", false},
        {"already in the slot", {{"task_egypt_getkey", "1"}, {"task_egypt_missingkey", "1"}}, "completed", false},
        {"not earned", {}, "", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.szName);
        gamedriver::GameDriver game{storytest::storyFrames(40)};
        storytest::Story egypt(game, storytest::kReadingPlayer);
        Values values = c.values;
        // Each case starts past the first visit, so only the key logic decides what happens on
        // entry.
        values.push_back({"task_egypt_firstvisit", "1"});
        egypt.start("egypt_land", values, c.szAdditional);
        EXPECT_EQ(egypt.heard("EGYPT_MAIN_SHOP_CONGRAT"), c.bKeyGiven);
        // The key is held when it is handed over now, or when the profile already holds it;
        // comparing the case name picks out that second case.
        const bool bHeld = c.bKeyGiven || std::string(c.szName) == "back from the shop holding it";
        EXPECT_EQ(game.hasItem("inv_egypt_key"), bHeld);
    }
}

}  // namespace
