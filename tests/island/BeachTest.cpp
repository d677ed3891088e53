// The beach's first arrival, and the spirit cut-scene that leads to a scene by its name.
#include <gtest/gtest.h>

#include "game/player/EInventory.h"
#include "game/player/EInventoryItem.h"
#include "game/director/ESceneDirector.h"
#include "platform/window/TestHooks.h"
#include "tests/support/StoryDriver.h"

namespace {

struct Arrival {
    const char* szName;
    std::vector<std::pair<std::string, std::string>> values;
    bool bFirstArrival;
};

class FirstArrival : public ::testing::TestWithParam<Arrival> {};

// The first half of the necklace and the introduction come only once: not while the
// inventory holds the half, nor after the safe was opened (the necklace then is whole).
TEST_P(FirstArrival, ComesOnlyOnce) {
    const Arrival& a = GetParam();
    gamedriver::GameDriver game;
    storytest::Story island(game);
    ASSERT_TRUE(game.startFromProfile(storytest::profile("island_beach", a.values)));
    island.settle();
    EXPECT_EQ(island.heard("ISLAND_DIALOGBOX_INTRO1"), a.bFirstArrival);
    EXPECT_EQ(island.value("task_island_findsafe"), a.bFirstArrival ? "0" : "(none)");
    EInventoryItem* lpHalf = game.director()->getInventory()->GetItem("inv_island_neckless1");
    if (a.bFirstArrival || !game.hasItem("inv_island_neckless_full")) {
        ASSERT_NE(lpHalf, nullptr);
        EXPECT_EQ(lpHalf->_nNbPartCurrent, 1);
    } else {
        EXPECT_EQ(lpHalf, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, FirstArrival,
    ::testing::Values(Arrival{"new", {}, true},
                      Arrival{"halfheld", {{"__inventory__", "inv_island_neckless1,island,2,1;"}}, false},
                      Arrival{"necklacecomplete",
                              {{"task_island_opensafe", "1"},
                               {"task_island_universeresolved", "1"},
                               {"__inventory__", "inv_island_neckless_full,island,0,1;"}},
                              false}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST(Spirit, PlaysTenSecondsThenOpensTheSceneOfItsName) {
    gamedriver::GameDriver game;
    ASSERT_TRUE(game.startFromProfile(storytest::profile("island_beach", {{"task_island_opensafe", "1"}})));
    game.director()->GoToScene("vignette_spirit", "island_creek", false);
    ASSERT_TRUE(game.runUntilScene("vignette_spirit"));
    EXPECT_EQ(game.director()->getMusic(), 4);
    game.runFor(9000);
    EXPECT_EQ(game.sceneId(), "vignette_spirit");
    ASSERT_TRUE(game.runUntil([&] { return game.sceneId() == "island_creek"; }, 240));
}

TEST(Spirit, F5LeavesForTheMenu) {
    gamedriver::GameDriver game;
    ASSERT_TRUE(game.startFromProfile(storytest::profile("island_beach", {{"task_island_opensafe", "1"}})));
    game.director()->GoToScene("vignette_spirit", "island_creek", false);
    ASSERT_TRUE(game.runUntilScene("vignette_spirit"));
    game.pressKey(platform::window::testing::usage::kF1 + 4, 3);  // F5
    ASSERT_TRUE(game.runUntil([&] { return game.sceneId() == "menu"; }, 300));
}

}  // namespace
