// The bathroom chapter: the flacons gathered and set out, the bottle game, the way to Egypt
// and, back from it, the farewell and the chalk.
#include <gtest/gtest.h>

#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace {

const char* const kSquares[] = {"house_bathroom_square1_zone", "house_bathroom_square2_zone",
                                "house_bathroom_square3_zone", "house_bathroom_square4_zone"};

class Bathroom : public ::testing::Test {
protected:
    gamedriver::GameDriver game{storytest::storyFrames(50)};
    storytest::Story up{game, {.bCloseMessageBoxes = true}};
};

// Full flacons in hand, the parchment read: a flacon on a wrong square stays there and comes
// back into the inventory on a click; the right four show the frame and empty the squares.
TEST_F(Bathroom, FlaconsOnTheSquares) {
    up.start("bathroom",
             {{"task_house_bathroomvisit", "1"},
              {"task_house_bathroom_opencurtain", "1"},
              {"task_house_bathroom_disposeflacon", "0"},
              {"__inventory__", storytest::inventory({"inv_bath_flacon_blue_full", "inv_bath_flacon_red_full",
                                                      "inv_bath_flacon_green_full", "inv_bath_flacon_yellow_full"},
                                                     "house")}});
    up.use("inv_bath_flacon_blue_full", "house_bathroom_square2_zone");
    EXPECT_EQ(up.value("house_bathroom_square2_zone"), "house_bathroom_flacon_blue_small_right");
    EXPECT_TRUE(up.shown("house_bathroom_flacon_blue_small_right"));
    EXPECT_FALSE(up.shown("house_bathroom_square2_zone"));
    EXPECT_FALSE(game.hasItem("inv_bath_flacon_blue_full"));

    up.click("house_bathroom_flacon_blue_small_right");
    EXPECT_TRUE(game.hasItem("inv_bath_flacon_blue_full"));
    EXPECT_EQ(up.value("house_bathroom_square2_zone"), "");
    EXPECT_TRUE(up.shown("house_bathroom_square2_zone"));
    EXPECT_FALSE(up.shown("house_bathroom_flacon_blue_small_right"));

    // Three right, then the fourth: only the whole arrangement shows the frame.
    up.use("inv_bath_flacon_blue_full", "house_bathroom_square1_zone");
    up.use("inv_bath_flacon_red_full", "house_bathroom_square2_zone");
    up.use("inv_bath_flacon_green_full", "house_bathroom_square3_zone");
    EXPECT_FALSE(up.shown("house_bathroom_blokoban_frame"));
    EXPECT_EQ(up.value("house_bathroom_square3_zone"), "house_bathroom_flacon_green_large_left");
    up.use("inv_bath_flacon_yellow_full", "house_bathroom_square4_zone");
    EXPECT_TRUE(up.shown("house_bathroom_blokoban_frame"));
    EXPECT_EQ(up.value("task_house_bathroom_disposeflacon"), "1");
    for (const char* szSquare : kSquares) EXPECT_EQ(up.value(szSquare), "") << szSquare;

    // With the frame shown the flacons stay where they are.
    up.click("house_bathroom_flacon_green_large_left");
    EXPECT_FALSE(game.hasItem("inv_bath_flacon_green_full"));
    EXPECT_TRUE(up.shown("house_bathroom_flacon_green_large_left"));

    // A later visit: the squares are empty again, the frame stays.
    up.enter("firstfloor");
    up.enter("bathroom");
    EXPECT_TRUE(up.shown("house_bathroom_blokoban_frame"));
    EXPECT_FALSE(up.shown("house_bathroom_flacon_green_large_left"));
    EXPECT_TRUE(up.shown("house_bathroom_square3_zone"));
}

// What a profile holds on a square: one of the sixteen placed pictures stands there, anything
// else is an empty square (no object of another name is shown, the square stays usable).
TEST_F(Bathroom, SquareValuesFromAProfile) {
    up.start("bathroom", {{"task_house_bathroom_opencurtain", "1"},
                          {"house_bathroom_square1_zone", "house_bathroom_flacon_red_small_left"},
                          {"house_bathroom_square2_zone", "flush"},
                          {"house_bathroom_square3_zone", "house_bathroom_flacon_blue"},
                          {"house_bathroom_square4_zone", ""}});
    EXPECT_TRUE(up.shown("house_bathroom_flacon_red_small_left"));
    EXPECT_FALSE(up.shown("house_bathroom_square1_zone"));
    for (const char* szSquare : {"house_bathroom_square2_zone", "house_bathroom_square3_zone",
                                 "house_bathroom_square4_zone"})
        EXPECT_TRUE(up.shown(szSquare)) << szSquare;
}

// From the first visit to the passage: the curtain, the halves of the room, the cabinet (its
// quake only after its door was opened) and the tub, the arrangement, a lost and a won game,
// the ghost's dialogue and the hands to Egypt.
TEST_F(Bathroom, FromTheCurtainToEgypt) {
    up.start("firstfloor", {{"task_house_firstfloor_isaacreunion", "1"}, {"task_house_hall_groundfloor", "1"}});
    up.click("bathroom");
    ASSERT_EQ(game.sceneId(), "bathroom");
    EXPECT_EQ(up.value("task_house_bathroomvisit"), "1");
    EXPECT_EQ(up.value("task_house_bathroom_contactghost"), "0");
    ASSERT_TRUE(up.shown("house_bathroom_curtain_closed"));

    up.click("house_bathroom_curtain_closed");
    EXPECT_EQ(up.value("task_house_bathroom_opencurtain"), "1");
    EXPECT_FALSE(up.shown("house_bathroom_curtain_closed"));
    EXPECT_FALSE(up.shown("house_bathroom_curtain_open"));
    EXPECT_EQ(up.value("objective_house_wakeuppharaoh"), "0");

    up.click("house_bathroom_flacon_yellow[1]");
    up.click("house_bathroom_flacon_yellow[2]");
    up.click("house_bathroom_flacon_red[2]");
    EXPECT_TRUE(game.hasItem("inv_bath_flacon_yellow_full"));
    EXPECT_TRUE(game.hasItem("inv_bath_flacon_red_part"));

    // The cabinet, left at once: no scare. Opened, then left: the quake.
    up.click("house_bathroom_cabinet_zone");
    ASSERT_EQ(game.sceneId(), "bathroom_cabinet");
    up.click("back");
    ASSERT_EQ(game.sceneId(), "bathroom");
    EXPECT_FALSE(game.director()->isShaking());
    up.click("house_bathroom_cabinet_zone");
    up.click("house_bathroom_door_zone");
    up.click("house_bathroom_flacon_blue[2]");
    up.click("house_bathroom_flacon_green[1]");
    bool bQuake = false;
    ASSERT_TRUE(game.clickObject("back"));
    ASSERT_TRUE(game.runUntil([&] {
        bQuake = bQuake || game.director()->isShaking();
        return game.sceneId() == "bathroom";
    }));
    up.settle();
    EXPECT_TRUE(bQuake);

    // The tub: the parchment and the three other halves.
    up.click("house_bathroom_ghost_bath");
    ASSERT_EQ(game.sceneId(), "bathroom_tub");
    up.click("house_bathroom_parchment_zone");
    EXPECT_EQ(up.value("task_house_bathroom_disposeflacon"), "0");
    EXPECT_TRUE(up.shown("house_bathroom_tub_parchment"));
    up.click("house_bathroom_tub_parchment");
    for (const char* szHalf : {"house_bathroom_flacon_blue[1]", "house_bathroom_flacon_red[1]", "house_bathroom_flacon_green[2]"})
        up.click(szHalf);
    for (const char* szFull : {"inv_bath_flacon_blue_full", "inv_bath_flacon_red_full", "inv_bath_flacon_green_full"})
        EXPECT_TRUE(game.hasItem(szFull)) << szFull;
    up.click("back");
    ASSERT_EQ(game.sceneId(), "bathroom");

    up.use("inv_bath_flacon_blue_full", "house_bathroom_square1_zone");
    up.use("inv_bath_flacon_red_full", "house_bathroom_square2_zone");
    up.use("inv_bath_flacon_green_full", "house_bathroom_square3_zone");
    up.use("inv_bath_flacon_yellow_full", "house_bathroom_square4_zone");
    ASSERT_TRUE(up.shown("house_bathroom_blokoban_frame"));

    up.forget();
    up.click("house_bathroom_blokoban_frame");
    up.abandonPuzzle();
    EXPECT_TRUE(up.heard("MIDDLEAGE_MONK_GATHERFAILED"));
    EXPECT_NE(up.value("task_house_bathroom_moveflacon"), "1");

    up.click("house_bathroom_blokoban_frame");
    ASSERT_TRUE(game.winMiniGameBySkip());
    ASSERT_TRUE(up.runUntilScene("vignette_hands_egypt"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "egypt");
    EXPECT_EQ(up.value("task_house_bathroom_moveflacon"), "1");
    EXPECT_EQ(up.value("task_house_bathroom_contactghost"), "1");
    EXPECT_EQ(up.value("objective_house_wakeuppharaoh"), "1");
    EXPECT_TRUE(up.heard("HOUSE_BATHROOM_NEFERES_GOD"));
    EXPECT_TRUE(up.heard("HOUSE_BATHROOM_NEFERES_OK"));
}

// Back from Egypt: the farewell once, the chalk; later visits only say it is over.
TEST_F(Bathroom, BackFromEgyptTheChalk) {
    up.start("firstfloor", {{"task_house_bathroom_contactghost", "1"},
                            {"task_house_bathroom_opencurtain", "1"},
                            {"task_house_bathroom_moveflacon", "1"},
                            {"task_egypt_universeresolved", "1"}});
    up.forget();
    up.enter("bathroom", "backfrombeyond");
    ASSERT_EQ(game.sceneId(), "bathroom");
    const storytest::Farewell farewell{.lastLine = "HOUSE_NEFERES_EPILOG3",
                                       .world = "egypt",
                                       .gone = {"black"},
                                       .gift = "bathroom_chalk",
                                       .item = "inv_bathroom_chalk",
                                       .firstLine = "HOUSE_NEFERES_EPILOG1"};
    ASSERT_NO_FATAL_FAILURE(storytest::takeFarewellGift(up, farewell));

    storytest::revisitAfterFarewell(up, farewell, [this] {
        up.enter("firstfloor");
        up.enter("bathroom");
        EXPECT_EQ(game.sceneId(), "bathroom");
    });
}

}  // namespace
