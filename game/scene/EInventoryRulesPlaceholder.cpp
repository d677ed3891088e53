/*
 * Applies the director's inventory rules to the placeholder inventory: replacing, dropping and
 * setting how many parts an item needs. Each rule accepts a null inventory or name and does
 * nothing. Replace and drop change the item list and its cells directly, then ask the inventory to
 * refresh.
 */
#include "game/scene/EInventoryRulesPlaceholder.h"

#include <algorithm>

#include "engine/core/KPlatform.h"
#include "game/scene/placeholders/EInventoryItemPlaceholder.h"
#include "game/scene/placeholders/EInventoryPlaceholder.h"

namespace InventoryRulesPlaceholder {

namespace {

// The place in the list of the item of that name in the current universe, or end.
std::vector<EInventoryItemPlaceholder*>::iterator find(EDirectorInventory* lpInventory, const char* szItem) {
    auto& items = lpInventory->_lstItems;
    // Both the universe and the name must match, so an item of the same name in another universe
    // is not found. The first match wins.
    return std::find_if(items.begin(), items.end(), [&](EInventoryItemPlaceholder* lpItem) {
        return lpItem->_szUniverseName == lpInventory->_szUniverseName && lpItem->_szItemName == szItem;
    });
}

}  // namespace

void ReplaceItem(EDirectorInventory* lpInventory, const char* szOldItem, const char* szNewItem) {
    if (!lpInventory || !szOldItem || !szNewItem) return;
    auto it = find(lpInventory, szOldItem);
    // The new item is made before either branch, in the inventory's current universe, so both
    // paths insert the same object.
    auto* lpNew = new EInventoryItemPlaceholder(lpInventory->_szUniverseName.c_str(), szNewItem, 1, 1);
    if (it != lpInventory->_lstItems.end()) {
        EInventoryItemPlaceholder* lpOld = *it;
        *it = lpNew;  // the new item keeps the old one's place
        // Cells still pointing at the old item are cleared before it is deleted, so that no cell
        // points to freed memory.
        for (EInventoryItemPlaceholder*& lpCell : lpInventory->_lpCells)
            if (lpCell == lpOld) lpCell = nullptr;
        delete lpOld;
    } else {
        KPlatform::writeLog("EInventory::ReplaceItem Error:%s not found", szOldItem);
        KPlatform::writeLog("EInventory::ReplaceItem workaround for %s", szOldItem);
        // When the old item is not in the current universe, whatever GetItem finds under that name
        // is freed, and the new item goes at the end of the list.
        if (EInventoryItemPlaceholder* lpOld = lpInventory->GetItem(szOldItem)) lpInventory->FreeItem(lpOld);
        lpInventory->_lstItems.push_back(lpNew);
    }
    lpInventory->Refresh(true);
}

void DropItem(EDirectorInventory* lpInventory, const char* szItem) {
    if (!lpInventory || !szItem) return;
    auto it = find(lpInventory, szItem);
    if (it == lpInventory->_lstItems.end()) {
        KPlatform::writeLog("Not found DropItem(%s) current _szUniverseName=%s", szItem,
                            lpInventory->_szUniverseName.c_str());
        return;
    }
    // Only an item of the current universe is dropped. A missing one is logged, and the list and
    // refresh are left untouched.
    lpInventory->FreeItem(*it);
    lpInventory->Refresh(false);
}

void SetItemPartsNeeded(EDirectorInventory* lpInventory, const char* szItem, int nNbPartNeeded) {
    if (!lpInventory || !szItem) return;
    // The item is looked up through GetItem rather than the universe-bound lookup. When there is
    // no such item, nothing changes.
    if (EInventoryItemPlaceholder* lpItem = lpInventory->GetItem(szItem)) lpItem->_nNbPartNeeded = nNbPartNeeded;
}

}  // namespace InventoryRulesPlaceholder
