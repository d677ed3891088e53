// The sea floor: thirty seconds of air, the clam's five-second rhythm, the stick that wedges
// the clam and breaks when the key is pulled, and the pearl refused when the air runs short.
#include <gtest/gtest.h>

#include "game/locations/worlds/IslandGames.h"
#include "game/locations/worlds/SceneFondMarin.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace {

class Dive : public ::testing::Test {
protected:
    void startDive(std::vector<std::pair<std::string, std::string>> values) {
        ASSERT_TRUE(game.startFromProfile(storytest::profile("island_dive", std::move(values))));
        ASSERT_NE(dive(), nullptr);
    }
    SceneFondMarin* dive() { return dynamic_cast<SceneFondMarin*>(game.scene()); }
    float air() { return dive() ? dive()->_lpAirTimer->getValue() : -1; }

    gamedriver::GameDriver game;
    storytest::Story island{game};
};

// Shut at the start, open after five seconds, shut again five seconds later; at the end of
// the air the player is back on the beach.
TEST_F(Dive, TheClamKeepsItsRhythmAndTheAirEndsTheDive) {
    startDive({{"task_island_dive_visit", "1"}});
    EXPECT_TRUE(island.shown("benitierclose"));
    EXPECT_FALSE(island.shown("benitieropen"));
    int nFrames = 0;
    ASSERT_TRUE(game.runUntil([&] { return ++nFrames, island.shown("benitieropen"); }, 600));
    EXPECT_NEAR(nFrames * game.frameStep(), 5000, 400);
    EXPECT_TRUE(island.shown("dive_key"));
    nFrames = 0;
    ASSERT_TRUE(game.runUntil([&] { return ++nFrames, island.shown("benitierclose"); }, 600));
    EXPECT_NEAR(nFrames * game.frameStep(), 5000, 100);
    EXPECT_FALSE(island.shown("dive_key"));
    ASSERT_TRUE(game.runUntil([&] { return game.sceneId() == "island_beach"; }, 1600));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "");
}

// The air stands still while a puzzle is open over the dive.
TEST_F(Dive, TheAirWaitsWhileAPuzzleIsOpen) {
    startDive({{"task_island_dive_visit", "1"}});
    island.settle();
    islandgames::open(*game.director(), islandgames::kDig, "digit");
    ASSERT_TRUE(game.director()->isMiniGameOpen());
    const float fBefore = air();
    game.runFor(10000);
    EXPECT_NEAR(air(), fBefore, 0.05f);
    EXPECT_EQ(game.sceneId(), "island_dive");
}

// With three seconds of air or less the pearl buys nothing.
TEST_F(Dive, ThePearlIsRefusedWithTooLittleAir) {
    startDive({{"task_island_dive_visit", "1"},
               {"task_island_clamwood", "1"},
               {"task_island_getkey", "0"},
               {"__inventory__", "inv_island_pearl,island,0,1;"}});
    ASSERT_TRUE(island.shown("benitieropen"));
    ASSERT_TRUE(game.runUntil([&] { return air() <= 2.5f; }, 2000));
    island.use("inv_island_pearl", "dive_key");
    EXPECT_TRUE(island.heard("ISLAND_DIVE_MURRAY_TOOLATE"));
    EXPECT_FALSE(game.hasItem("inv_island_key"));
    EXPECT_TRUE(game.hasItem("inv_island_pearl"));
    EXPECT_EQ(island.value("task_island_getkey"), "0");
}

// Pulling the key against the wedge breaks the stick: the clam shuts and the stick floats
// out to be taken again.
TEST_F(Dive, TheKeyPulledAgainstTheWedgeBreaksTheStick) {
    startDive({{"task_island_dive_visit", "1"}, {"task_island_clamwood", "1"}, {"woodout", "1"}});
    island.settle();
    ASSERT_TRUE(island.shown("woodin"));
    ASSERT_FALSE(island.shown("woodout"));
    island.click("dive_key");
    EXPECT_TRUE(island.heard("ISLAND_DIVE_MURRAY_STICKNOT"));
    EXPECT_EQ(island.value("task_island_clamwood"), "0");
    EXPECT_EQ(island.value("woodout"), "0");
    EXPECT_TRUE(island.shown("woodout"));
    EXPECT_TRUE(island.shown("benitierclose"));
    island.click("woodout");
    EXPECT_TRUE(game.hasItem("inv_island_wood"));
}

}  // namespace
