#pragma once
#include <string>
#include <vector>

class ESceneDirector;
class EInventoryItemPlaceholder;

// PLACEHOLDER for the inventory bar, until it is built: the six cells at the bottom of the
// screen showing the items of the current universe from a scroll offset, the item flying in
// and what the director reads and calls. Cell i's top left is (309 + 73 i, 681), 71 pixels
// square. No item clicks, no glow, no saved inventory: the real bar brings them.
class EInventoryPlaceholder {
public:
    static constexpr int kCells = 6;
    static constexpr int kCellSize = 71;

    explicit EInventoryPlaceholder(ESceneDirector* lpDirector);
    ~EInventoryPlaceholder();
    EInventoryPlaceholder(const EInventoryPlaceholder&) = delete;
    EInventoryPlaceholder& operator=(const EInventoryPlaceholder&) = delete;

    // True while the pointer is over a cell.
    bool Check();
    void Draw(float fBlend);
    // Items of the current universe.
    int CountItems() const;
    // Unless bKeepScroll, pulls the scroll back so that the last page is full; gives the
    // items from the scroll offset on to the cells and centres them there.
    void Refresh(bool bKeepScroll);
    // The centre of the cell where an arriving item of that id lands (scrolling if needed).
    void GetCellPositionForItem(const char* szName, int& x, int& y);
    // Lands the incoming item: it joins the list.
    void ValidateTravellingItem();
    void SetUniverse(const char* szUniverse);
    // Nothing is saved yet, so there is nothing to restore.
    void Restore() {}
    void FreeItem(EInventoryItemPlaceholder* lpItem);
    void FreeAllItems();
    // The item of that id in any universe, or null; the cell showing it, or -1.
    EInventoryItemPlaceholder* GetItem(const char* szName) const;
    int GetCellIndex(const char* szName) const;
    static int CellX(int nCell) { return 309 + 73 * nCell; }
    static int CellY() { return 681; }

    ESceneDirector* _lpDirector = nullptr;
    int _nFirstVisible = 0;  // the scroll offset
    EInventoryItemPlaceholder* _lpTravellingItem = nullptr;  // the incoming item (not owned)
    std::string _szUniverseName;
    std::vector<EInventoryItemPlaceholder*> _lstItems;  // owned, every universe
    EInventoryItemPlaceholder* _lpCells[kCells] = {};

private:
    // Index among the current universe's items of the first item of that id, or -1.
    int IndexInUniverse(const char* szName) const;
};
