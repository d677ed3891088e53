// The courtyard's three lamps, lit with the burning torch: only the order 1, 2, 3 reveals the
// bank; any other order puts them out with the ghost's sound and Natsumi's word that the order
// counts. A lamp burns with a flame a player sees, and only while it counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/director/ESceneDirector.h"
#include "game/scene/EScene.h"
#include "game/scene/SceneObjectImage.h"
#include "platform/d3d9/Image.h"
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
    bool bToldTheOrder;  // Natsumi said that the order counts, the lamp just lit gone out
    bool bToldAllOut;    // ...or that all of them went out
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
    world.forget();
    for (int nLamp : o.lamps) world.use("inv_japan_torchon", kLampObjects[nLamp]);
    const std::string burning = world.value("task_japan_lamp1").substr(0, 1) + world.value("task_japan_lamp2").substr(0, 1) +
                                world.value("task_japan_lamp3").substr(0, 1);
    EXPECT_EQ(burning, o.szBurning);
    EXPECT_EQ(world.value("task_japan_revealbank"), o.bRevealed ? "1" : "0");
    EXPECT_EQ(testsupport::logContains("sounds/ghostgone.ogg"), o.bGhostGone);
    EXPECT_EQ(world.emitterOn("bank_flake"), o.bRevealed);
    EXPECT_EQ(world.heard("JAPAN_NATSUMI_LAMPORDER"), o.bToldTheOrder);
    EXPECT_EQ(world.heard("JAPAN_NATSUMI_LAMPSOUT"), o.bToldAllOut);
    // A flame burns exactly on the lamps that count.
    for (int nLamp = 1; nLamp <= 3; ++nLamp)
        EXPECT_EQ(world.emitterOn("fire_lamp" + std::to_string(nLamp)), burning[nLamp - 1] == '1') << "lamp " << nLamp;
    EXPECT_TRUE(game.hasItem("inv_japan_torchon"));
}

// A lamp that never burned reads as "(" (no such variable).
INSTANTIATE_TEST_SUITE_P(
    Orders, LampOrder,
    ::testing::Values(Order{"OneTwoThree", {1, 2, 3}, "111", true, false, false, false},
                      Order{"ThreeFirst", {3}, "000", false, true, false, true},
                      Order{"OneThree", {1, 3}, "000", false, true, false, true},
                      Order{"TwoFirst", {2}, "(0(", false, false, true, false},
                      Order{"TwoOneThree", {2, 1, 3}, "000", false, true, true, true},
                      Order{"OneTwoThenTwoAgainIsRefused", {1, 2, 2}, "11(", false, false, false, false},
                      Order{"TwoThenOneTwoThree", {2, 1, 2, 3}, "111", true, false, true, false}),
    [](const auto& info) { return std::string(info.param.szName); });

// Lit, a lamp shows a flame a player sees over its top: warm, bright pixels over an area of
// its own, not a few dots; a lamp lit out of turn shows none.
TEST_F(LampOrder, ALitLampShowsAFlameAndALampOutOfTurnNone) {
    auto flamePixels = [&](int nLamp) {
        SceneObjectImage* lpLamp = game.scene()->GetImageObject(kLampObjects[nLamp]);
        const int x0 = static_cast<int>(lpLamp->GetX()) - 10, x1 = x0 + lpLamp->GetWidth() + 20;
        const int y1 = static_cast<int>(lpLamp->GetY()) + 20, y0 = y1 - 90;
        const platform::d3d9::Image frame = game.captureFrame();
        int nCount = 0;
        for (int y = std::max(0, y0); y < y1; ++y)
            for (int x = std::max(0, x0); x < x1; ++x) {
                const uint32_t argb = frame.argb(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                const int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
                if (r > 200 && g > 110 && b < g && r - b > 90) ++nCount;
            }
        return nCount;
    };
    const int nUnlit1 = flamePixels(1), nUnlit3 = flamePixels(3);
    world.use("inv_japan_torchon", kLampObjects[1]);
    game.runFor(1000);
    EXPECT_GT(flamePixels(1) - nUnlit1, 300) << "the flame of lamp 1 is too small to see";

    world.use("inv_japan_torchon", kLampObjects[3]);
    game.runFor(1500);
    EXPECT_EQ(world.value("task_japan_lamp3"), "0");
    EXPECT_LT(flamePixels(1), nUnlit1 + 20) << "lamp 1, put out, still shows a flame";
    EXPECT_LT(flamePixels(3), nUnlit3 + 20) << "lamp 3, lit out of turn, still shows a flame";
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
