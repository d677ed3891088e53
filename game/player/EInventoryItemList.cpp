/*
 * Keeps all carried items in one doubly linked list threaded through each item's _lpPrev/_lpNext,
 * with first, last and a count. Appending and inserting take constant time. Removal first checks
 * membership by walking the list, so removing an item that is not listed changes nothing.
 */
#include "game/player/EInventoryItemList.h"

#include "game/player/EInventoryItem.h"

EInventoryItemList g_InventoryItemList;

void EInventoryItemList::append(EInventoryItem* lpItem) {
    // Any old links of lpItem are overwritten, so an item must not be in the list already.
    lpItem->_lpPrev = _lpLast;
    lpItem->_lpNext = nullptr;
    if (_lpLast)
        _lpLast->_lpNext = lpItem;
    else
        _lpFirst = lpItem;
    _lpLast = lpItem;
    ++_nCount;
}

// _lpLast needs no change, because lpBefore stays after the new item.
void EInventoryItemList::insertBefore(EInventoryItem* lpItem, EInventoryItem* lpBefore) {
    lpItem->_lpNext = lpBefore;
    lpItem->_lpPrev = lpBefore->_lpPrev;
    if (lpBefore->_lpPrev)
        lpBefore->_lpPrev->_lpNext = lpItem;
    else
        _lpFirst = lpItem;
    lpBefore->_lpPrev = lpItem;
    ++_nCount;
}

bool EInventoryItemList::contains(const EInventoryItem* lpItem) const {
    for (const EInventoryItem* p = _lpFirst; p; p = p->_lpNext)
        if (p == lpItem) return true;
    return false;
}

// The membership walk makes removal linear, and it keeps _nCount right when an item is removed
// twice.
void EInventoryItemList::remove(EInventoryItem* lpItem) {
    if (!contains(lpItem)) return;
    if (lpItem->_lpPrev)
        lpItem->_lpPrev->_lpNext = lpItem->_lpNext;
    else
        _lpFirst = lpItem->_lpNext;
    if (lpItem->_lpNext)
        lpItem->_lpNext->_lpPrev = lpItem->_lpPrev;
    else
        _lpLast = lpItem->_lpPrev;
    lpItem->_lpNext = lpItem->_lpPrev = nullptr;
    --_nCount;
}
