// EInventory: the operations on the global item list and the landing of the incoming item.
#include <string>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryCell.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EInventoryItemList.h"
#include "game/player/EPanelHost.h"

// Returns the first item with that id, from any world; null for a null id or when none matches.
EInventoryItem* EInventory::GetItem(const char* szItemName) const {
    if (!szItemName) return nullptr;
    for (EInventoryItem* p = g_InventoryItemList._lpFirst; p; p = p->_lpNext)
        if (p->_szItemName == szItemName) return p;
    return nullptr;
}

// A fresh one-part item, which is then scrolled into view.
void EInventory::AddNewItem(const char* szItemName, const char* szUniverse) {
    AddItem(new EInventoryItem(szUniverse, szItemName, 1, 1), false);
    ScrollToItem(szItemName);
}

// An id already listed as a pieces item only counts one more piece, and the new object is freed.
// Any other item is appended, so the same id can be listed more than once.
void EInventory::AddItem(EInventoryItem* lpItem, bool bRestoring) {
    if (!lpItem) return;
    EInventoryItem* lpExisting = GetItem(lpItem->_szItemName.c_str());
    if (lpExisting && lpExisting->isPieces()) {
        // Only a further piece: the item already listed counts it.
        FreeItem(lpItem);
        AddPiece(lpExisting, bRestoring);
        return;
    }
    KPlatform::writeLog("AddItem(EInventoryItem *lpItem) addToTail for %s", lpItem->_szItemName.c_str());
    // A listed item always shows the picture named by its id alone.
    lpItem->LoadImage();
    g_InventoryItemList.append(lpItem);
    Refresh(false);
}

// The id is copied because ItemCompleted may replace and free lpExisting. Example: a 3-piece item
// at 2 goes to 3, matches the needed count, and plays "success" when not restoring.
void EInventory::AddPiece(EInventoryItem* lpExisting, bool bRestoring) {
    const std::string id = lpExisting->_szItemName;
    // A restore stops here; during play, an item at its full count still reaches the increment
    // after the assert.
    if (lpExisting->_nNbPartCurrent >= lpExisting->_nNbPartNeeded) {
        KPlatform::writeLog("AddItem(EInventoryItem *lpItem) error: lpItemAlready->_nNbPartCurrent > "
                            "lpItemAlready->_nNbPartNeeded for %s",
                            id.c_str());
        // A saved value may hold the same pieces item twice: that piece is dropped. During
        // play it is a programming error.
        if (bRestoring) return;
        K_ASSERT(false);
    }
    ++lpExisting->_nNbPartCurrent;
    KPlatform::writeLog("AddItem _nNbPartCurrent incremented for %s (now is %d)", id.c_str(),
                        lpExisting->_nNbPartCurrent);
    if (lpExisting->_nNbPartCurrent == lpExisting->_nNbPartNeeded) {
        KPlatform::writeLog("AddItem %s is now completed (%d)", id.c_str(), lpExisting->_nNbPartCurrent);
        // A restored item was completed in an earlier session: no sound, no replacement.
        if (!bRestoring) {
            EPanelHost::get()->PlaySample("success");
            EPanelHost::get()->ItemCompleted(id.c_str());
        }
    }
    Refresh(false);
}

// Only an item of the current world is dropped, the first that matches; a null id or no match only
// logs.
void EInventory::DropItem(const char* szItemName) {
    for (EInventoryItem* p = g_InventoryItemList._lpFirst; p && szItemName; p = p->_lpNext) {
        if (p->_szItemName != szItemName || p->_szUniverseName != _szUniverseName) continue;
        DropListedItem(p);
        return;
    }
    KPlatform::writeLog("Not found DropItem(%s) current _szUniverseName=%s", szItemName ? szItemName : "(null)",
                        _szUniverseName.c_str());
}

void EInventory::DropListedItem(EInventoryItem* lpItem) {
    FreeItem(lpItem);
    Refresh(false);
}

// Scrolls first so the old item sits in a cell. The new item is shown in that cell and linked just
// before the old one, so it keeps the old place in the list and in the save. FreeItem then finds
// no cell still holding the old item.
void EInventory::ReplaceItem(const char* szOldItemName, const char* szNewItemName) {
    ScrollToItem(szOldItemName);
    EInventoryItem* lpOld = GetItem(szOldItemName);
    const int nCell = GetCellIndex(szOldItemName);
    if (nCell >= 0 && lpOld) {
        EInventoryItem* lpNew = new EInventoryItem(lpOld->_szUniverseName.c_str(), szNewItemName, 1, 1);
        _lpCells[nCell]->SetItem(lpNew);
        g_InventoryItemList.insertBefore(lpNew, lpOld);
        DropListedItem(lpOld);
        BlingItem(szNewItemName);
        return;
    }
    KPlatform::writeLog("EInventory::ReplaceItem Error:%s not found", szOldItemName);
    KPlatform::writeLog("EInventory::ReplaceItem workaround for %s", szOldItemName);
    // The fallback drops the current world's copy and appends the new item at the tail, in the
    // current world.
    DropItem(szOldItemName);
    AddItem(new EInventoryItem(_szUniverseName.c_str(), szNewItemName, 1, 1), false);
}

// Clears every cell and the travelling pointer that hold the item before deleting it, so none is
// left pointing at freed memory.
void EInventory::FreeItem(EInventoryItem* lpItem) {
    if (!lpItem) return;
    g_InventoryItemList.remove(lpItem);
    for (EInventoryCell* lpCell : _lpCells)
        if (lpCell && lpCell->_lpItem == lpItem) lpCell->SetItem(nullptr);
    if (_lpTravellingItem == lpItem) _lpTravellingItem = nullptr;
    delete lpItem;
}

// Cells are emptied first; then the head of the list is unlinked and deleted until the list is
// empty.
void EInventory::FreeAllItems() {
    for (EInventoryCell* lpCell : _lpCells)
        if (lpCell) lpCell->SetItem(nullptr);
    while (EInventoryItem* lpItem = g_InventoryItemList._lpFirst) {
        g_InventoryItemList.remove(lpItem);
        delete lpItem;
    }
}

void EInventory::ValidateTravellingItem() {
    if (!_lpTravellingItem) {
        KPlatform::writeLog("ValidateTravellingItem -> No travellingitem - End ValidateTravellingItem");
        return;
    }
    EInventoryItem* lpItem = _lpTravellingItem;
    const int nNeeded = lpItem->_nNbPartNeeded;
    KPlatform::writeLog("ValidateTravellingItem -> Create new item _szItemName=%s _nNbPartNeeded=%d",
                        lpItem->_szItemName.c_str(), nNeeded);
    // The list owns it from here on and may free it at once (a further piece).
    _lpTravellingItem = nullptr;
    AddItem(lpItem, false);
    // A combinable item is never a further piece, so it is still listed; checked all the same.
    if (nNeeded == -1 && g_InventoryItemList.contains(lpItem) && EGlobalBank::getIntValue("__mode_casual__", 0) == 1 &&
        EGlobalBank::getIntValue("__tuto_combineitem__", 0) != 1) {
        EGlobalBank::ResolveTask("__tuto_combineitem__");
        if (EGlobalBank::getIntValue("__tutorial__", 0) == 1) {
            const char* szText = lookUpString("GLOBAL_TUTO_COMBINEITEM", nullptr);
            // Falls back to the key itself when the table has no text. The box sits 35 pixels
            // right of the item's x, at its y.
            EPanelHost::get()->Tutobox(szText ? szText : "GLOBAL_TUTO_COMBINEITEM",
                                       static_cast<int>(lpItem->_fX + 35), static_cast<int>(lpItem->_fY), -90, 0);
        }
    }
    KPlatform::writeLog("Travellingitem added - End ValidateTravellingItem");
    EPanelHost::get()->UpdateInventoryArrows();
}
