#pragma once
#include "game/scene/EDirectorParts.h"

// PLACEHOLDER for the three inventory operations the combination rules use, until the
// inventory bar (EInventory) is built: EInventory::ReplaceItem, EInventory::DropItem and
// the needed-part count of EInventory::GetItem's item. They work on the director's stand-in
// bar; the real bar brings its own and these go.
namespace InventoryRulesPlaceholder {

// The item of the old name in the current universe gives its place to a new one-part item
// of the new name; an old item that is not there is dropped wherever it is and the new one
// added at the end (both logged, as the real bar does).
void ReplaceItem(EDirectorInventory* lpInventory, const char* szOldItem, const char* szNewItem);
// Removes and frees the item of that name in the current universe (logged when none).
void DropItem(EDirectorInventory* lpInventory, const char* szItem);
void SetItemPartsNeeded(EDirectorInventory* lpInventory, const char* szItem, int nNbPartNeeded);

}  // namespace InventoryRulesPlaceholder
