#pragma once
#include <cstdint>

class EInventoryItem;

// The items of every world in the order they were added, which is the order of the saved
// inventory. Intrusive through the items' own links; the list does not free anything (the
// inventory does). Main thread only.
class EInventoryItemList {
public:
    void append(EInventoryItem* lpItem);
    // Links lpItem just before lpBefore, which must be in the list.
    void insertBefore(EInventoryItem* lpItem, EInventoryItem* lpBefore);
    // Unlinks an item of the list and clears its links; an item not in it is left alone.
    void remove(EInventoryItem* lpItem);
    bool contains(const EInventoryItem* lpItem) const;

    EInventoryItem* _lpFirst = nullptr;
    EInventoryItem* _lpLast = nullptr;
    int32_t _nCount = 0;
};

extern EInventoryItemList g_InventoryItemList;
