#pragma once

class EDiary;
class EInventory;
class EMap;

// The director's items and panels as a place, a mini-game or a step uses them: the item held
// on the pointer, the item flying to the inventory, the pieces items, the inventory, the
// notebook's diary and task list and the house map. Main thread only.
class EDirectorItems {
public:
    EDirectorItems() = default;
    EDirectorItems(const EDirectorItems&) = delete;
    EDirectorItems& operator=(const EDirectorItems&) = delete;

    // ---- items
    // The name of the item held on the pointer, or null when none is held.
    virtual const char* getHandItemName() = 0;
    virtual void ReleaseHandItem() = 0;
    virtual void SayNoEffect() = 0;
    // The whole item a pieces item completes, or "" when the name is not a pieces item.
    virtual const char* GetCompletedItemName(const char* szPiecesName) = 0;
    virtual bool isTravellingItem() = 0;
    // Starts the item flying to the inventory; false when nothing was started (no scene).
    virtual bool setTravellingItem(const char* szItemName, float x, float y, int nNbPartNeeded, int nPart) = 0;
    virtual void EndTravellingItem() = 0;
    virtual void PickupItem(const char* szItemName, float x, float y, int nParts) = 0;

    // ---- panels: the inventory, the notebook, the map; null when there are none
    virtual EInventory* getInventory() = 0;
    virtual EDiary* getDiary() = 0;
    virtual EMap* getMap() = 0;
    virtual void ReplaceItem(const char* szOldItem, const char* szNewItem) = 0;
    virtual void DropItem(const char* szItem) = 0;
    virtual void SetItemPartsNeeded(const char* szItem, int nNbPartNeeded) = 0;
    // The notebook is open on its objectives page or still sliding shut.
    virtual bool isObjectivesPageShown() = 0;
    virtual void RefreshTaskList() = 0;
    virtual void SetUniverseVisited(const char* szUniverse, bool bVisited) = 0;

protected:
    virtual ~EDirectorItems() = default;
};
