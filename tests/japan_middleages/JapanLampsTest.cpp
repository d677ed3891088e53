// The courtyard's three lamps, lit with the burning torch: only the order 1, 2, 3 reveals the
// bank; any other order puts them out with the ghost's sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"
#include "tests/support/TestSupport.h"

namespace {

using storytest::Story;

const char* const kLampObjects[] = {"", "japan_mainscreen_lamp1_zone", "japan_mainscreen_lamp2",
                                    "japan_mainscreen_lamp3_zone"};

struct Order {
    const char* szName;
    std::vector<int> lamps;
    const char* szBurning;  // "1" or "0" for lamps 1, 2, 3 afterwards
    bool bRevealed;
    bool bGhostGone;
};

void PrintTo(const Order& o, std::ostream* os) { *os << o.szName; }

class LampOrder : public ::testing::TestWithParam<Order> {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.startFromProfile(storytest::profile(
            "japan_mainscreen", {{"japan_zezezutalkintro", "1"},
                                 {"__inventory__", storytest::inventory({"inv_japan_torchon"}, "japan")}})));
        world.settle();
    }
    gamedriver::GameDriver game;
    Story world{game};
};

TEST_P(LampOrder, OnlyOneTwoThreeRevealsTheBank) {
    const Order& o = GetParam();
    EXPECT_EQ(world.value("task_japan_revealbank"), "0");
    testsupport::clearLog();
    for (int nLamp : o.lamps) world.use("inv_japan_torchon", kLampObjects[nLamp]);
    const std::string burning = world.value("task_japan_lamp1").substr(0, 1) + world.value("task_japan_lamp2").substr(0, 1) +
                                world.value("task_japan_lamp3").substr(0, 1);
    EXPECT_EQ(burning, o.szBurning);
    EXPECT_EQ(world.value("task_japan_revealbank"), o.bRevealed ? "1" : "0");
    EXPECT_EQ(testsupport::logContains("sounds/ghostgone.ogg"), o.bGhostGone);
    EXPECT_EQ(world.emitterOn("bank_flake"), o.bRevealed);
    EXPECT_TRUE(game.hasItem("inv_japan_torchon"));
}

// A lamp that never burned reads as "(" (no such variable).
INSTANTIATE_TEST_SUITE_P(
    Orders, LampOrder,
    ::testing::Values(Order{"OneTwoThree", {1, 2, 3}, "111", true, false},
                      Order{"ThreeFirst", {3}, "000", false, true},
                      Order{"OneThree", {1, 3}, "000", false, true},
                      Order{"TwoFirst", {2}, "(0(", false, false},
                      Order{"TwoOneThree", {2, 1, 3}, "000", false, true},
                      Order{"OneTwoThenTwoAgainIsRefused", {1, 2, 2}, "11(", false, false},
                      Order{"TwoThenOneTwoThree", {2, 1, 2, 3}, "111", true, false}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(LampOrder, AFlameLitOutOfOrderBurnsOnUntilTheSceneIsBuiltAgain) {
    world.use("inv_japan_torchon", kLampObjects[2]);
    EXPECT_EQ(world.value("task_japan_lamp2"), "0");
    EXPECT_TRUE(world.emitterOn("fire_lamp2"));
    world.enter("japan_garden");
    world.enter("japan_mainscreen");
    EXPECT_FALSE(world.emitterOn("fire_lamp2"));
}

TEST_F(LampOrder, TheBankAnswersWithARemarkBeforeTheLampsAndOpensItsGameAfter) {
    world.forget();
    world.click("bankzone");
    EXPECT_TRUE(world.heard("JAPAN_NATSUMI_MAINSCREEN_BANK"));
    EXPECT_EQ(game.director()->getMiniGameScene(), nullptr);
    for (int nLamp : {1, 2, 3}) world.use("inv_japan_torchon", kLampObjects[nLamp]);
    ASSERT_TRUE(game.clickObject("bankzone"));
    world.winPuzzle();
    EXPECT_EQ(world.value("task_japan_resolvebank"), "1");
    EXPECT_TRUE(world.heard("JAPAN_NATSUMI_MAINSCREEN_MGDONE"));
    EXPECT_FALSE(world.shown("bankzone"));
    EXPECT_FALSE(world.emitterOn("bank_flake"));
    EXPECT_TRUE(world.shown("japan_mainscreen_candlelamp"));
}

}  // namespace
