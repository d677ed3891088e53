// Pick-ups flying into the inventory, and the three items that land on the HUD instead.
#include <gtest/gtest.h>

#include "engine/ui/KUIButton.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "game/assets/ESmartImage.h"
#include "game/player/EInventoryCell.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EInventory.h"
#include "game/player/ENotebook.h"
#include "tests/support/GameDriver.h"

namespace {

using gamedriver::GameDriver;

// The scene file written as room1.scn, so that GoToScene("room1") below has a scene to load.
const char kParvis[] = "object:scene|universe:house|\n";

class TravellingItem : public ::testing::Test {
protected:
    // Each test starts on player Ada in room1, with two inventory pictures of known sizes. The
    // key's 40×30 is where the offsets of 20 and 15 in the position checks come from.
    void SetUp() override {
        gamedriver::Options options;
        options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
        options.players = {"Ada"};
        options.extraFiles = {{"room1.scn", kParvis},
                              {"pictures/inv_testkey.png", gamedriver::pngFile(40, 30, 0xFFC08040)},
                              {"pictures/inv_testbox.png", gamedriver::pngFile(50, 50, 0xFF4080C0)}};
        game_ = std::make_unique<GameDriver>(options);
        game_->start();
        game_->director()->GoToScene("room1", "", false);
        ASSERT_TRUE(game_->runUntilScene("room1"));
        // These 300 ms let the scene settle. Clearing the log afterwards means logHas in each test
        // only sees lines written by that test.
        game_->runFor(300);
        director_ = game_->director();
        game_->clearLog();
    }
    EInventory* inventory() { return director_->getInventory(); }
    std::unique_ptr<GameDriver> game_;
    ESceneDirector* director_ = nullptr;
};

TEST_F(TravellingItem, APickupFliesSpinningAndLandsInItsCell) {
    // The pick-up point (200, 300) is the item's centre. With the 40×30 key picture, its top-left
    // corner comes out at (180, 285).
    ASSERT_TRUE(director_->setTravellingItem("inv_testkey", 200, 300, 1, -1));
    EDirectorItem* lpItem = director_->getTravellingItem();
    ASSERT_NE(lpItem, nullptr);
    // Centred where it was picked up, spinning, on its way to the first cell.
    EXPECT_FLOAT_EQ(lpItem->_fX, 200 - 20);
    EXPECT_FLOAT_EQ(lpItem->_fY, 300 - 15);
    EXPECT_TRUE(lpItem->_lpSmartImage->isRotating());
    EXPECT_EQ(inventory()->_lpTravellingItem, lpItem);

    // After 400 ms the item is still in flight but has moved away from its start toward the cell
    // row. Its y stays between the start (285) and the cells' top edge (681).
    game_->runFor(400);
    ASSERT_EQ(director_->getTravellingItem(), lpItem);
    EXPECT_GT(lpItem->_fX, 180);
    EXPECT_GT(lpItem->_fY, 285);
    EXPECT_LT(lpItem->_fY, 681);

    // With 900 ms in all, the flight is over: the director no longer holds the item, and the
    // inventory logs that it received it.
    game_->runFor(500);
    EXPECT_EQ(director_->getTravellingItem(), nullptr);
    EXPECT_TRUE(game_->logHas("EndTravellingItem:inv_testkey"));
    EXPECT_TRUE(game_->logHas("Inventory got a Travelling Item"));
    ASSERT_EQ(inventory()->GetCellIndex("inv_testkey"), 0);
    // Centred in the cell: (309 + 35, 681 + 35) less half its size.
    EXPECT_FLOAT_EQ(inventory()->_lpCells[0]->_lpItem->_fX, 344 - 20);
    EXPECT_FLOAT_EQ(inventory()->_lpCells[0]->_lpItem->_fY, 716 - 15);
}

TEST_F(TravellingItem, ASecondPickupLandsTheFirstAtOnce) {
    // The key is still in flight when the box is picked up. Starting the second flight must land
    // the key in cell 0 at once, before any further frame runs.
    ASSERT_TRUE(director_->setTravellingItem("inv_testkey", 200, 300, 1, -1));
    game_->frame(3);
    ASSERT_TRUE(director_->setTravellingItem("inv_testbox", 600, 300, 1, -1));
    EXPECT_EQ(inventory()->GetCellIndex("inv_testkey"), 0);
    game_->runFor(900);
    EXPECT_EQ(inventory()->GetCellIndex("inv_testbox"), 1);
}

TEST_F(TravellingItem, EnvelopesCountOnTheHudAndOpenTheDiary) {
    // Two envelopes in a row raise the __envelope__ counter to "1" and then "2". Each leaves
    // nothing in flight and nothing in the inventory.
    for (const char* szExpected : {"1", "2"}) {
        ASSERT_TRUE(director_->setTravellingItem("ihm_envelope", 500, 300, 1, -1));
        game_->runFor(900);
        EXPECT_EQ(director_->getTravellingItem(), nullptr);
        EXPECT_EQ(game_->global("__envelope__"), szExpected);
    }
    EXPECT_TRUE(director_->getNotebook()->IsOpen(ENotebook::kPageDiary));
    EXPECT_EQ(inventory()->CountItems(), 0);
}

TEST_F(TravellingItem, TheMapShowsItsButtonWhenItLands) {
    ASSERT_FALSE(director_->getHud()->getButton(ESceneDirectorHud::BUTTON_MAP)->isVisible());
    ASSERT_TRUE(director_->setTravellingItem("inv_map", 500, 300, 1, -1));
    // Two frames into the flight the map button is still hidden. It only appears when the map
    // lands.
    game_->frame(2);
    EXPECT_FALSE(director_->getHud()->getButton(ESceneDirectorHud::BUTTON_MAP)->isVisible());
    game_->runFor(900);
    EXPECT_EQ(game_->global("__gotmap__"), "1");
    EXPECT_TRUE(director_->getHud()->getButton(ESceneDirectorHud::BUTTON_MAP)->isVisible());
    EXPECT_EQ(inventory()->CountItems(), 0);
}

TEST_F(TravellingItem, LandingWithNothingInFlightOnlyLogs) {
    // With nothing in flight, EndTravellingItem writes its log line and nothing else.
    director_->EndTravellingItem();
    EXPECT_TRUE(game_->logHas("EndTravellingItem - _lpTravellingItem==NULL"));
}

}  // namespace
