// The beach's first arrival, and the spirit cut-scene that leads to a scene by its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/assets/ESmartImage.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryItem.h"
#include "game/director/ESceneDirector.h"
#include "game/scene/EScene.h"
#include "game/scene/SceneObjectImage.h"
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

// The crab walks where a player sees it: while its picture sequence plays it scuttles across
// the sand and back, and all of it stays above the HUD bar; a click on it there, while it
// walks, takes it.
TEST(Crab, WalksAcrossTheSandAboveTheBarAndIsCaughtThere) {
    gamedriver::GameDriver game;
    storytest::Story island(game);
    ASSERT_TRUE(game.startFromProfile(
        storytest::profile("island_beach", {{"__inventory__", "inv_island_neckless1,island,2,1;"}})));
    island.settle();
    SceneObjectImage* lpCrab = game.scene()->GetImageObject("island_crab");
    ASSERT_NE(lpCrab, nullptr);
    auto walking = [&] { return lpCrab->GetSmartImage() && lpCrab->GetSmartImage()->isPlaying(); };
    ASSERT_TRUE(game.runUntil([&] { return !walking(); }, 600));
    const float fRestX = lpCrab->GetX(), fRestY = lpCrab->GetY();
    EXPECT_LE(fRestY + static_cast<float>(lpCrab->GetHeight()), ESceneDirector::kHudTop);

    ASSERT_TRUE(game.runUntil(walking, 2000));
    float fFarthest = 0, fLowest = 0;
    ASSERT_TRUE(game.runUntil(
        [&] {
            fFarthest = std::max(fFarthest, std::fabs(lpCrab->GetX() - fRestX));
            fLowest = std::max(fLowest, lpCrab->GetY() + static_cast<float>(lpCrab->GetHeight()));
            return !walking();
        },
        600));
    EXPECT_GE(fFarthest, 60.0f) << "the crab's picture stays where it stood while it walks";
    EXPECT_LE(fLowest, ESceneDirector::kHudTop) << "the crab walks under the inventory bar";
    EXPECT_EQ(lpCrab->GetX(), fRestX) << "the crab does not come back to where it stands";

    // Caught mid-way, where it is drawn then.
    ASSERT_TRUE(game.runUntil([&] { return walking() && std::fabs(lpCrab->GetX() - fRestX) > 40; }, 2000));
    ASSERT_TRUE(game.clickObject("island_crab"));
    island.settle();
    EXPECT_TRUE(game.hasItem("inv_island_crab"));
}

}  // namespace
