// The inventory bar: cells, scrolling, landing items, hover band, pulse and clicks.
#include <memory>
#include <string>
#include <vector>

#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EEmitterBank.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryCell.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EInventoryItemList.h"
#include "game/assets/ESmartImage.h"
#include "tests/player/InventoryPanelFixture.h"

using namespace paneltest;

namespace {

constexpr int kCellY = 716;  // the cells' centre row
const std::string kMark = std::string(EInventoryCell::kMarkPicture) + ".png";
int cellX(int n) { return 309 + 73 * n + 35; }

class InventoryBarTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        inventory = std::make_unique<EInventory>();
        inventory->SetUniverse("house");
        host.events.clear();
    }
    void FreePanels() override { inventory.reset(); }

    void addItems(std::initializer_list<const char*> ids, const char* world = "house") {
        for (const char* id : ids) inventory->AddItem(new EInventoryItem(world, id, 1, 1), false);
    }
    // The ids the six cells show ("" for an empty cell).
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (EInventoryCell* lpCell : inventory->_lpCells) out.push_back(lpCell->_lpItem ? lpCell->_lpItem->_szItemName : "");
        return out;
    }
    void scrollRight() {
        ++inventory->_nFirstVisible;
        inventory->Refresh(false);
    }
    void scrollLeft() {
        if (inventory->_nFirstVisible > 0) --inventory->_nFirstVisible;
        inventory->Refresh(false);
    }
    // The cell draws its fills through a recording picture.
    void recordFills(int nCell) {
        delete inventory->_lpCells[nCell]->_lpRectGraphic;
        inventory->_lpCells[nCell]->_lpRectGraphic = RecordingPicture::make();
    }

    std::unique_ptr<EInventory> inventory;
};

TEST_F(InventoryBarTest, ItemsAreCentredInTheirCells) {
    addItems({"inv_a", "inv_tall"});
    const EInventoryItem* a = inventory->_lpCells[0]->_lpItem;
    const EInventoryItem* tall = inventory->_lpCells[1]->_lpItem;
    EXPECT_EQ(a->_fX, cellX(0) - 20);
    EXPECT_EQ(a->_fY, kCellY - 15);
    EXPECT_EQ(tall->_fX, cellX(1) - 10);
    EXPECT_EQ(tall->_fY, kCellY - 30);
    EXPECT_EQ(inventory->_lpCells[5]->getCenterX(), 309 + 5 * 73 + 35);
}

TEST_F(InventoryBarTest, TheArrowsScrollOneItemAtATimeAndStopAtTheEnds) {
    addItems({"inv_a", "inv_b", "inv_c", "inv_d", "inv_e", "inv_f", "inv_g", "inv_h"});
    inventory->_nFirstVisible = 0;
    inventory->Refresh(true);
    scrollRight();
    scrollRight();
    EXPECT_EQ(inventory->_nFirstVisible, 2);
    scrollRight();  // the last page is full: no further
    EXPECT_EQ(inventory->_nFirstVisible, 2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"inv_c", "inv_d", "inv_e", "inv_f", "inv_g", "inv_h"}));
    for (int i = 0; i < 4; ++i) scrollLeft();
    EXPECT_EQ(inventory->_nFirstVisible, 0);
}

TEST_F(InventoryBarTest, EnteringAWorldShowsItsItemsFromTheFirstCell) {
    addItems({"inv_a", "inv_b", "inv_c", "inv_d", "inv_e", "inv_f", "inv_g", "inv_h"});
    addItems({"inv_i", "inv_whole", "inv_sling"}, "island");
    inventory->_nFirstVisible = 2;
    inventory->Refresh(true);
    inventory->SetUniverse("island");
    EXPECT_EQ(inventory->_nFirstVisible, 0);
    EXPECT_EQ(shown(), (std::vector<std::string>{"inv_i", "inv_whole", "inv_sling", "", "", ""}));
}

TEST_F(InventoryBarTest, ScrollingToAnItemBringsItIntoTheFirstOrLastCell) {
    addItems({"inv_a", "inv_b", "inv_c", "inv_d", "inv_e", "inv_f", "inv_g", "inv_h"});
    inventory->_nFirstVisible = 0;
    inventory->Refresh(true);
    inventory->ScrollToItem("inv_g");  // index 6
    EXPECT_EQ(inventory->_nFirstVisible, 1);
    EXPECT_EQ(inventory->GetCellIndex("inv_g"), 5);
    inventory->_nFirstVisible = 4;
    inventory->Refresh(true);
    inventory->ScrollToItem("inv_c");  // index 2
    EXPECT_EQ(inventory->_nFirstVisible, 2);
    EXPECT_EQ(inventory->GetCellIndex("inv_c"), 0);
    inventory->ScrollToItem("inv_d");  // shown already: nothing moves
    EXPECT_EQ(inventory->_nFirstVisible, 2);
}

TEST_F(InventoryBarTest, AnArrivingItemLandsInTheNextCellOrOnItsUnfinishedPieces) {
    int x = 0, y = 0;
    addItems({"inv_a", "inv_b", "inv_c"});
    inventory->GetCellPositionForItem("inv_d", x, y);
    EXPECT_EQ(x, cellX(3));
    EXPECT_EQ(y, kCellY);
    // The seventh item of a world scrolls the bar by one and lands in the last cell.
    addItems({"inv_d", "inv_e", "inv_f"});
    inventory->GetCellPositionForItem("inv_g", x, y);
    EXPECT_EQ(inventory->_nFirstVisible, 1);
    EXPECT_EQ(x, cellX(5));
    inventory->AddNewItem("inv_g", "house");
    EXPECT_EQ(inventory->GetCellIndex("inv_g"), 5);
    // A piece lands on its unfinished item, scrolled into view.
    inventory->FreeAllItems();
    inventory->AddItem(new EInventoryItem("house", "inv_vase", 3, 1), false);
    addItems({"inv_a", "inv_b", "inv_c", "inv_d", "inv_e", "inv_f", "inv_g"});
    inventory->_nFirstVisible = 2;
    inventory->Refresh(true);
    EXPECT_EQ(inventory->GetCellIndex("inv_vase"), -1);
    inventory->GetCellPositionForItem("inv_vase", x, y);
    EXPECT_EQ(inventory->GetCellIndex("inv_vase"), 0);
    EXPECT_EQ(x, cellX(0));
}

TEST_F(InventoryBarTest, TheFlyingItemIsRecordedThenLandsInTheList) {
    addItems({"inv_a"});
    auto* lpItem = new EInventoryItem("house", "inv_b", 1, 1);
    int x = 0, y = 0;
    inventory->setTravellingItem(lpItem, x, y);
    EXPECT_EQ(inventory->_lpTravellingItem, lpItem);
    EXPECT_EQ(x, cellX(1));
    EXPECT_FALSE(g_InventoryItemList.contains(lpItem));
    testsupport::clearLog();
    inventory->ValidateTravellingItem();
    EXPECT_EQ(inventory->_lpTravellingItem, nullptr);
    EXPECT_EQ(inventory->GetCellIndex("inv_b"), 1);
    EXPECT_TRUE(testsupport::logHas("ValidateTravellingItem -> Create new item _szItemName=inv_b _nNbPartNeeded=1"));
    EXPECT_TRUE(testsupport::logHas("Travellingitem added - End ValidateTravellingItem"));
    inventory->ValidateTravellingItem();
    EXPECT_TRUE(testsupport::logHas("ValidateTravellingItem -> No travellingitem - End ValidateTravellingItem"));
}

TEST_F(InventoryBarTest, TheFirstCombinableItemInCasualModeShowsTheCombineTutorialOnce) {
    EGlobalBank::setValue("__mode_casual__", "1");
    EGlobalBank::setValue("__tutorial__", "1");
    for (const char* id : {"inv_sling", "inv_whole"}) {
        int x = 0, y = 0;
        inventory->setTravellingItem(new EInventoryItem("house", id, -1, 1), x, y);
        inventory->ValidateTravellingItem();
    }
    const EInventoryItem* lpSling = inventory->GetItem("inv_sling");
    EXPECT_EQ(host.eventsOf("Tutobox:"),
              std::vector<std::string>{"Tutobox:Combine it," + std::to_string(int(lpSling->_fX + 35)) + "," +
                                       std::to_string(int(lpSling->_fY)) + ",-90,0"});
    EXPECT_EQ(EGlobalBank::getIntValue("__tuto_combineitem__", 0), 1);
}

TEST_F(InventoryBarTest, HoveringAnItemShowsItsNameBand) {
    addItems({"inv_a", "inv_b"});
    recordFills(0);
    pointerAt(float(cellX(0)), float(kCellY));
    EXPECT_TRUE(inventory->Check());
    EXPECT_TRUE(inventory->_lpCells[0]->_bHovered);
    batch.clear();
    drawn().clear();
    inventory->Draw(1);
    const std::vector<Drawn> fills = drawnOf("fill");
    ASSERT_EQ(fills.size(), 1u);
    // Just above the bar, from (386, 627) to (651, 653).
    EXPECT_EQ(fills[0].x, 386);
    EXPECT_EQ(fills[0].y, 627);
    EXPECT_EQ(fills[0].w, 651);  // the fill's right and bottom edges
    EXPECT_EQ(fills[0].h, 653);
    EXPECT_FLOAT_EQ(fills[0].alpha, 0.66f);
    // The name, centred between 416 and 621, its row from 630 inside the band.
    ASSERT_FALSE(batch.quads.empty());
    for (const testsupport::BatchQuad& q : batch.quads) {
        EXPECT_GE(q.x, 416);
        EXPECT_LE(q.x, 621);
        EXPECT_GE(q.y, 627);
        EXPECT_LT(q.y, 653);
    }
    // Over a cell without an item the pointer is the default arrow; below the bar, nothing.
    pointerAt(float(cellX(4)), float(kCellY));
    host.events.clear();
    EXPECT_TRUE(inventory->Check());
    EXPECT_EQ(host.events, std::vector<std::string>{"Pointer:0"});
    pointerAt(float(cellX(0)), 600);
    EXPECT_FALSE(inventory->Check());
}

TEST_F(InventoryBarTest, ANewCombinableItemPulsesThreeTimesAndAgainWhileHovered) {
    inventory->AddItem(new EInventoryItem("house", "inv_sling", -1, 1), false);
    pointerAt(0, 0);
    inventory->Check();
    int nFrames = 0;
    for (; nFrames < 1000; ++nFrames) {
        drawn().clear();
        inventory->Draw(1);
        if (drawnOf(kMark).empty()) break;
        // The mark is a badge of its own, never one of the pointer's pictures ("arrow_...").
        ASSERT_TRUE(drawnOf("arrow_puzzle.png").empty()) << nFrames;
    }
    // Three rises and falls of 0.025 a frame (a frame more each way where the float sum
    // falls just short of the end).
    EXPECT_GE(nFrames, 240);
    EXPECT_LE(nFrames, 250);
    EXPECT_EQ(inventory->_lpCells[0]->_nPulseCount, 3);
    pointerAt(float(cellX(0)), float(kCellY));
    inventory->Check();
    for (int i = 0; i < 300; ++i) {
        drawn().clear();
        inventory->Draw(1);
        ASSERT_EQ(drawnOf(kMark).size(), 1u) << i;
    }
    // Drawn whole, centred on the cell: the badge picture covers the cell from its corner.
    const Drawn mark = drawnOf(kMark)[0];
    EXPECT_EQ(mark.x, float(cellX(0) - 35));
    EXPECT_EQ(mark.y, float(kCellY - 35));
    EXPECT_EQ(mark.w, 70);
}

TEST_F(InventoryBarTest, ClicksTakePutBackAndCombineWithTheCellItemFirst) {
    addItems({"inv_a", "inv_b"});
    // No hand: the cell's item goes into the hand.
    press(float(cellX(0)), float(kCellY));
    inventory->Check();
    EXPECT_EQ(host.hand, "inv_a");
    EXPECT_TRUE(clickConsumed());
    // The same item: back into the bar.
    press(float(cellX(0)), float(kCellY));
    inventory->Check();
    EXPECT_EQ(host.hand, "");
    // Another item held over a cell: the rules, asked with the cell's item, then the hand's.
    host.hand = "inv_b";
    host.events.clear();
    press(float(cellX(0)), float(kCellY));
    inventory->Check();
    EXPECT_EQ(host.eventsOf("Combine:"), std::vector<std::string>{"Combine:inv_a,inv_b"});
    // Rules that do not combine leave the cell's item in the hand instead.
    host.combines = false;
    host.hand = "inv_b";
    host.events.clear();
    press(float(cellX(0)), float(kCellY));
    inventory->Check();
    EXPECT_EQ(host.events, (std::vector<std::string>{"Combine:inv_a,inv_b", "SetHand:inv_a"}));
    // An empty cell empties the hand.
    press(float(cellX(3)), float(kCellY));
    inventory->Check();
    EXPECT_EQ(host.hand, "");
    EXPECT_TRUE(clickConsumed());
    // A press another handler has taken does nothing.
    hold(float(cellX(0)), float(kCellY));
    host.events.clear();
    inventory->Check();
    EXPECT_TRUE(host.events.empty());
}

TEST_F(InventoryBarTest, CombiningThatReplacesTheCellItemKeepsItsPlace) {
    addItems({"inv_a", "inv_b", "inv_c"});
    host.hand = "inv_c";
    host.onCombine = [this](const std::string& a, const std::string& b) {
        inventory->DropItem(b.c_str());
        inventory->ReplaceItem(a.c_str(), "inv_whole");
    };
    testsupport::clearLog();
    press(float(cellX(0)), float(kCellY));
    inventory->Check();
    std::vector<std::string> order;
    for (const EInventoryItem* p = g_InventoryItemList._lpFirst; p; p = p->_lpNext) order.push_back(p->_szItemName);
    EXPECT_EQ(order, (std::vector<std::string>{"inv_whole", "inv_b"}));
    EXPECT_EQ(inventory->GetCellIndex("inv_whole"), 0);
    EXPECT_EQ(host.count("Play:success"), 1);
    EXPECT_TRUE(testsupport::logHas("Start Emitter inventoryglow"));
    inventory->Draw(1);
}

// The glow is the emitter bank's "inventoryglow": stopped until an item is marked, then started
// over that item's cell, and moved to the next one marked.
TEST_F(InventoryBarTest, TheGlowStartsOverTheCellOfTheItemMarked) {
    addItems({"inv_a", "inv_b"});
    CreepingSmokeEmitter* lpGlow = EEmitterBank::getEmitter("inventoryglow", "particles/ui_glitter.cse", "", false);
    ASSERT_NE(lpGlow, nullptr);
    EXPECT_FALSE(lpGlow->_bActive);
    inventory->BlingItem("inv_b");
    EXPECT_TRUE(lpGlow->_bActive);
    EXPECT_EQ(lpGlow->_fX, cellX(1));
    EXPECT_EQ(lpGlow->_fY, kCellY);
    inventory->BlingItem("inv_a");
    EXPECT_EQ(lpGlow->_fX, cellX(0));
    // Each drawing of the bar runs the glow.
    window.frameTime = 10;
    for (int i = 0; i < 10; ++i) inventory->Draw(1);
    EXPECT_GT(lpGlow->getEmittedCount(), 0);
}

TEST_F(InventoryBarTest, ReplacingAnItemNoCellShowsDropsAndAdds) {
    addItems({"inv_a"});
    addItems({"inv_b"}, "island");
    testsupport::clearLog();
    inventory->ReplaceItem("inv_b", "inv_whole");
    EXPECT_TRUE(testsupport::logHas("EInventory::ReplaceItem Error:inv_b not found"));
    EXPECT_TRUE(testsupport::logHas("EInventory::ReplaceItem workaround for inv_b"));
    ASSERT_NE(inventory->GetItem("inv_whole"), nullptr);
    EXPECT_EQ(inventory->GetItem("inv_whole")->_szUniverseName, "house");
}

TEST_F(InventoryBarTest, ACompletePiecesItemLogsItsErrorOnce) {
    EGlobalBank::addValue("__inventory__", "inv_vase,house,3,3;", false);
    inventory->Restore();
    testsupport::clearLog();
    for (int i = 0; i < 20; ++i) inventory->Draw(1);
    EXPECT_EQ(scenetest::countLogExact("EInventoryCell::Draw - Error: NbPartneed = NbPartCurrent for inv_vase"), 1);
}

TEST_F(InventoryBarTest, AnUnfinishedPiecesItemShowsItsCounter) {
    inventory->AddItem(new EInventoryItem("house", "inv_vase", 3, 1), false);
    recordFills(0);
    batch.clear();
    drawn().clear();
    inventory->Draw(1);
    const std::vector<Drawn> fills = drawnOf("fill");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].x, 309 + 10);
    EXPECT_EQ(fills[0].h, 681 + 71);
    EXPECT_EQ(batch.quads.size(), 3u);  // "1/3"
}

TEST_F(InventoryBarTest, TheHeldItemsCellIsDrawnAtHalfOpacity) {
    addItems({"inv_a", "inv_b"});
    host.hand = "inv_b";
    for (EInventoryCell* lpCell : inventory->_lpCells)
        if (lpCell->_lpItem) lpCell->_lpItem->_lpSmartImage->ForceVisible(true);
    drawn().clear();
    inventory->Draw(1);
    EXPECT_FLOAT_EQ(drawnOf("inv_a.png").at(0).alpha, 1.0f);
    EXPECT_FLOAT_EQ(drawnOf("inv_b.png").at(0).alpha, 0.5f);
}

}  // namespace
