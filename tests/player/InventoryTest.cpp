// The inventory's items and its saved value "__inventory__".
#include <memory>
#include <string>
#include <vector>

#include "game/player/EGlobalBank.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryCell.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EInventoryItemList.h"
#include "game/assets/ESmartImage.h"
#include "tests/player/InventoryPanelFixture.h"

using namespace paneltest;

namespace {

// Falls back to "(none)" so a test can tell a value that was never written from the empty value
// the damaged cases expect once every entry is dropped.
std::string saved() { return EGlobalBank::getValue("__inventory__", "(none)"); }

// "id/world/needed/current" of every listed item, in list order.
std::vector<std::string> listed() {
    std::vector<std::string> out;
    // Walks the global list from _lpFirst through _lpNext, so the result follows list order rather
    // than the cells of the bar.
    for (const EInventoryItem* p = g_InventoryItemList._lpFirst; p; p = p->_lpNext)
        out.push_back(p->_szItemName + "/" + p->_szUniverseName + "/" + std::to_string(p->_nNbPartNeeded) + "/" +
                      std::to_string(p->_nNbPartCurrent));
    return out;
}

// Each test gets a fresh inventory set to the "house" world, and FreePanels hands it to the base
// fixture, which frees panels before emptying the picture banks.
class InventoryTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        inventory = std::make_unique<EInventory>();
        inventory->SetUniverse("house");
        // Events and log are cleared after construction, so what the inventory asks while being
        // built never counts toward a test's expectations.
        host.events.clear();
        testsupport::clearLog();
    }
    void FreePanels() override { inventory.reset(); }

    void addPiece(const char* id, int needed, const char* world = "house") {
        // Each call adds a single part (current count 1); two calls with the same id end up as one
        // listed entry with current 2, as the saved "inv_vase,house,3,2;" shows.
        inventory->AddItem(new EInventoryItem(world, id, needed, 1), false);
    }
    void restore(const std::string& value) {
        // The value goes into the bank under the key the inventory saves to, so Restore reads
        // exactly this text.
        EGlobalBank::addValue("__inventory__", value.c_str(), false);
        inventory->Restore();
    }
    // Every cell shows a listed item or nothing.
    void expectCellsListed() {
        // An item shown by a cell must still be in the global list, so no cell is left pointing at
        // an item the list has freed.
        for (EInventoryCell* lpCell : inventory->_lpCells) {
            if (lpCell->_lpItem) {
                EXPECT_TRUE(g_InventoryItemList.contains(lpCell->_lpItem));
            }
        }
    }

    std::unique_ptr<EInventory> inventory;
};

TEST_F(InventoryTest, ItemsAndPiecesOfEveryWorldAreSavedInListOrder) {
    inventory->AddNewItem("inv_a", "house");
    addPiece("inv_vase", 3);
    addPiece("inv_vase", 3);
    // Clears the log so the order line matched below is the one written by the island item's add.
    testsupport::clearLog();
    inventory->AddItem(new EInventoryItem("island", "inv_sling", -1, 1), false);
    EXPECT_EQ(saved(), "inv_a,house,1,1;inv_vase,house,3,2;inv_sling,island,-1,1;");
    // The logged length is that of the saved value: 16 + 19 + 22 characters for the three entries
    // gives 57.
    EXPECT_TRUE(testsupport::logHas("Inventory order:inv_a,house,1,1;inv_vase,house,3,2;inv_sling,island,-1,1; len=57"));
    // The bar shows one world, the value keeps every world.
    for (const char* id : {"inv_b", "inv_c", "inv_d", "inv_e", "inv_f", "inv_g"}) inventory->AddNewItem(id, "house");
    // Nine entries are listed (inv_a, inv_vase, inv_sling and inv_b to inv_g), yet the count is 8,
    // so the island item is left out of it.
    EXPECT_EQ(inventory->CountItems(), 8);
    // "inv_g,house,1,1;" is 16 characters, so the newest item is appended at the end of the value.
    EXPECT_EQ(saved().substr(saved().size() - 16), "inv_g,house,1,1;");
    EXPECT_NE(saved().find("inv_sling,island,-1,1;"), std::string::npos);
}

TEST_F(InventoryTest, RestoreRebuildsTheSavedItemsWithoutCompletingAnything) {
    restore("inv_a,house,1,1;inv_vase,house,3,2;");
    // Restore keeps each entry's saved needed and current counts, including the partial vase at 2
    // of 3.
    EXPECT_EQ(listed(), (std::vector<std::string>{"inv_a/house/1/1", "inv_vase/house/3/2"}));
    EXPECT_TRUE(host.eventsOf("Play:").empty());
    EXPECT_TRUE(host.eventsOf("ItemCompleted:").empty());
    // A complete pieces item saved earlier stays as it is: no sound, no replacement.
    restore("inv_vase,house,3,3;");
    // The second restore leaves only its own entry, so the items listed before it are dropped.
    EXPECT_EQ(listed(), (std::vector<std::string>{"inv_vase/house/3/3"}));
    EXPECT_TRUE(host.eventsOf("Play:").empty());
    EXPECT_TRUE(host.eventsOf("ItemCompleted:").empty());
}

TEST_F(InventoryTest, TheLastPieceCompletesTheItemOnceOutsideARestore) {
    addPiece("inv_vase", 3);
    addPiece("inv_vase", 3);
    EXPECT_TRUE(host.eventsOf("ItemCompleted:").empty());
    addPiece("inv_vase", 3);
    EXPECT_EQ(host.eventsOf("Play:"), std::vector<std::string>{"Play:success"});
    EXPECT_EQ(host.eventsOf("ItemCompleted:"), std::vector<std::string>{"ItemCompleted:inv_vase"});
    // The three parts remain a single listed entry after completion.
    EXPECT_EQ(g_InventoryItemList._nCount, 1);
    EXPECT_TRUE(testsupport::logHas("AddItem inv_vase is now completed (3)"));
}

// Damaged values: what survives, and the value written back.
struct DamagedCase {
    // The text put into the bank before Restore.
    const char* value;
    // What listed() must return afterwards, in list order.
    std::vector<std::string> items;
    // The value Restore must write back, keeping only the surviving entries.
    const char* rewritten;
    const char* log;  // a part of the log line that tells, or null
};

class InventoryDamagedTest : public InventoryTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(InventoryDamagedTest, SurvivorsAreRestoredAndWrittenBack) {
    const DamagedCase& c = GetParam();
    restore(c.value);
    EXPECT_EQ(listed(), c.items);
    EXPECT_EQ(saved(), c.rewritten);
    if (c.log) {
        EXPECT_TRUE(testsupport::logContains(c.log)) << c.log;
    }
    // No case reports a completion, not even the vase clamped to 3 of 3.
    EXPECT_TRUE(host.eventsOf("ItemCompleted:").empty());
    expectCellsListed();
}

// Traced: an entry with five or three fields drops only itself; empty entries and an empty field
// are skipped, and a last entry without ";" still counts; a current of 0 or below, a field that is
// no number or overflows, 1000 needed parts and path-like names each drop the entry; 9 of 3 is
// clamped to 3; a second entry for an already complete item is dropped.
INSTANTIATE_TEST_SUITE_P(
    Values, InventoryDamagedTest,
    ::testing::Values(
        DamagedCase{"inv_a,house,1,1,5;inv_b,house,1,1;", {"inv_b/house/1/1"}, "inv_b,house,1,1;", "not four fields"},
        DamagedCase{"inv_a,house,1;inv_b,house,1,1;", {"inv_b/house/1/1"}, "inv_b,house,1,1;", "not four fields"},
        DamagedCase{";;inv_a,house,1,1;;;inv_b,house,1,1", {"inv_a/house/1/1", "inv_b/house/1/1"},
                    "inv_a,house,1,1;inv_b,house,1,1;", nullptr},
        DamagedCase{"inv_a,,house,1,1;", {"inv_a/house/1/1"}, "inv_a,house,1,1;", nullptr},
        DamagedCase{"inv_a,house,1,0;inv_b,house,1,-3;", {}, "", "no part held"},
        DamagedCase{"inv_a,house,one,1;inv_b,house,1,1x;", {}, "", "not a number"},
        DamagedCase{"inv_a,house,1,99999999999;", {}, "", "not a number"},
        DamagedCase{"inv_vase,house,3,9;", {"inv_vase/house/3/3"}, "inv_vase,house,3,3;", "clamped the count"},
        DamagedCase{"inv_vase,house,3,3;inv_vase,house,3,2;", {"inv_vase/house/3/3"}, "inv_vase,house,3,3;",
                    "lpItemAlready->_nNbPartCurrent > lpItemAlready->_nNbPartNeeded"},
        DamagedCase{"inv_vase,house,1000,2;", {}, "", "too many parts needed"},
        DamagedCase{"../../etc/passwd,house,1,1;inv_a,/abs,1,1;", {}, "", "damaged item or world name"},
        // An ordinary item saved with a count of two comes back as two items.
        DamagedCase{"inv_a,house,1,2;", {"inv_a/house/1/1", "inv_a/house/1/1"}, "inv_a,house,1,1;inv_a,house,1,1;",
                    nullptr}));

TEST_F(InventoryTest, AHugeCopyCountIsClampedInsteadOfStallingTheRestore) {
    restore("inv_a,house,1,999999999;");
    // An ordinary item restores as many list entries as its count, so the list holds exactly the
    // clamp value.
    EXPECT_EQ(g_InventoryItemList._nCount, EInventory::kMaxRestoredCount);
    EXPECT_TRUE(testsupport::logContains("clamped the count"));
}

TEST_F(InventoryTest, FreeingAndRestoringLeaveNoCellOnAFreedItem) {
    for (const char* id : {"inv_a", "inv_b", "inv_c"}) inventory->AddNewItem(id, "house");
    inventory->FreeAllItems();
    // FreeAllItems empties every cell, and the Draw that follows checks that none still reaches a
    // freed item.
    for (EInventoryCell* lpCell : inventory->_lpCells) EXPECT_EQ(lpCell->_lpItem, nullptr);
    inventory->Draw(1);  // would read freed items under the address sanitizer
    for (const char* id : {"inv_a", "inv_b", "inv_c"}) inventory->AddNewItem(id, "house");
    restore("inv_d,house,1,1;");
    expectCellsListed();
    // After re-adding and restoring, the first cell shows the restored inv_d, so the cells are
    // refilled from the new list.
    ASSERT_NE(inventory->_lpCells[0]->_lpItem, nullptr);
    EXPECT_EQ(inventory->_lpCells[0]->_lpItem->_szItemName, "inv_d");
    inventory->Draw(1);
}

TEST_F(InventoryTest, DroppingAnItemOfAnotherWorldOnlyLogs) {
    addPiece("inv_a", 1, "island");
    const std::string before = saved();
    testsupport::clearLog();
    // DropItem looks only in the current world, "house": the island item stays listed, the value
    // is unchanged, and the logged line names the current world.
    inventory->DropItem("inv_a");
    EXPECT_EQ(g_InventoryItemList._nCount, 1);
    EXPECT_EQ(saved(), before);
    EXPECT_TRUE(testsupport::logHas("Not found DropItem(inv_a) current _szUniverseName=house"));
}

TEST_F(InventoryTest, APiecesItemShowsThePictureOfItsPartUntilItIsListed) {
    EInventoryItem* lpPiece = new EInventoryItem("house", "inv_vase", 3, 2);
    // Built with current 2, the item loads the picture of part 2, logged under the name with "_2"
    // appended.
    EXPECT_TRUE(testsupport::logContains("name inv_vase_2"));
    // No picture for part 3: the item's own picture, without an error box.
    EInventoryItem* lpOther = new EInventoryItem("house", "inv_vase", 3, 3);
    EXPECT_EQ(scenetest::countBoxes(), 0);
    inventory->AddItem(lpPiece, false);
    // Once the item is added, its smart image shows the item's own picture rather than the part
    // picture.
    EXPECT_EQ(lpPiece->_lpSmartImage->getGraphic(), lpPiece->_lpGraphic);
    // lpOther was never added, so the test frees it itself.
    inventory->FreeItem(lpOther);
}

TEST_F(InventoryTest, AnItemWithoutAPictureWritesItsId) {
    EInventoryItem* lpItem = new EInventoryItem("house", "inv_nopicture", 1, 1);
    EXPECT_EQ(lpItem->_lpGraphic, nullptr);
    // Cleared so that any quads come only from this item's Draw, which writes the id as text when
    // no picture was found.
    batch.clear();
    lpItem->SetPosition(100, 200, false);
    lpItem->Draw(1);
    EXPECT_FALSE(batch.quads.empty());
    inventory->FreeItem(lpItem);
}

}  // namespace
