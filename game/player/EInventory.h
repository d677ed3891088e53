#pragma once
#include <cstdint>
#include <string>

class EInventoryCell;
class EInventoryItem;
class CreepingSmokeEmitter;

// The inventory bar at the bottom of the screen and the operations on the global item list
// (g_InventoryItemList): six cells show the items of the current world from a scroll
// offset; a glow marks an item that has just changed; the item flying in from the scene lands
// here. After every change the whole list, every world, is written into the global-bank
// variable "__inventory__" and rebuilt from it by Restore. The scene director owns the one
// bar; the panels' host (EPanelHost) is how the bar reaches it. Main thread only.
//
// "__inventory__" holds, for each item in list order, "<id>,<world>,<parts needed>,<parts
// held>;" with nothing between records.
class EInventory {
public:
    static constexpr int kCells = 6;
    static constexpr int kCellY = 681;
    static constexpr const char* kSaveKey = "__inventory__";
    // The most copies or pieces one restored record may make: far above anything the game
    // saves, low enough that a damaged count cannot stall the restore.
    static constexpr int kMaxRestoredCount = 64;

    // The bar reaches the director through EPanelHost.
    EInventory();
    ~EInventory();
    EInventory(const EInventory&) = delete;
    EInventory& operator=(const EInventory&) = delete;

    static int CellX(int nCell) { return 309 + 73 * nCell; }
    static int CellY() { return kCellY; }

    // ---- the bar
    void SetUniverse(const char* szUniverse);
    // Unless bKeepScroll, pulls the scroll back so the last page is full; gives the world's
    // items from the scroll offset on to the cells, centred; saves the list.
    void Refresh(bool bKeepScroll);
    // The cells' hover tests and clicks; true while the pointer is over a cell.
    bool Check();
    void Draw(float fBlend);
    // With an item, the hand holds a new copy of it; without, the hand is emptied.
    void TakeItem(EInventoryItem* lpItem);
    // Index 0 to 5 of the first cell showing an item of that id, or -1.
    int GetCellIndex(const char* szItemName) const;
    // Brings the first item of that id into a cell; an id not in the list is a programming
    // error (fatal assertion).
    void ScrollToItem(const char* szItemName);
    // The centre of the cell where an arriving item of that id lands (scrolling if needed).
    void GetCellPositionForItem(const char* szItemName, int& x, int& y);
    // Scrolls to the item, plays "success" and starts the glow over its cell.
    void BlingItem(const char* szItemName);
    // The items of the current world.
    int CountItems() const;

    // ---- the list
    // A new ordinary item of that id and world, added and scrolled to.
    void AddNewItem(const char* szItemName, const char* szUniverse);
    // Adds an item (owned by the list from here on; a further piece of a pieces item is
    // freed at once). The last piece completes the item: "success" and, unless restoring,
    // the director's completed-item handler.
    void AddItem(EInventoryItem* lpItem, bool bRestoring);
    // Removes and frees the first item of that id in the current world.
    void DropItem(const char* szItemName);
    // The item of that id takes the old one's place in its cell and in the list.
    void ReplaceItem(const char* szOldItemName, const char* szNewItemName);
    // The first item of that id, any world, or null.
    EInventoryItem* GetItem(const char* szItemName) const;
    // Unlinks (when listed) and frees one item; no cell and no travelling pointer keeps it.
    void FreeItem(EInventoryItem* lpItem);
    // Frees every item of every world; no refresh.
    void FreeAllItems();

    // ---- the item flying in (director's pickup flight)
    // Lands an item still flying (through the director), answers where lpItem will land and
    // records it as the incoming item. The bar does not own it until it lands.
    void setTravellingItem(EInventoryItem* lpItem, int& x, int& y);
    // Lands the incoming item: it joins the list.
    void ValidateTravellingItem();

    // ---- saved value
    // Writes "__inventory__" from the whole list.
    void Save();
    // Rebuilds the list from "__inventory__", record by record: damaged records are skipped
    // or clamped with a log line, and the value is written back with the survivors.
    void Restore();

    EInventoryCell* _lpCells[kCells] = {};       // owned
    EInventoryItem* _lpTravellingItem = nullptr;  // the incoming item, not owned
    CreepingSmokeEmitter* _lpGlow = nullptr;  // the emitter bank's; null when it failed to load
    int32_t _nFirstVisible = 0;  // the scroll offset
    std::string _szUniverseName;

private:
    // Index among the current world's items of the first item of that id in the list, -1
    // when no item has that id.
    int IndexInUniverse(const char* szItemName) const;
    void AddPiece(EInventoryItem* lpExisting, bool bRestoring);
    void DropListedItem(EInventoryItem* lpItem);
};
