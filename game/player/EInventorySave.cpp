// EInventory: the saved value "__inventory__".
#include <string>
#include <vector>

#include "engine/core/KPlatform.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EInventoryItemList.h"
#include "game/player/EPanelSavedValue.h"


void EInventory::Save() {
    std::string value;
    for (const EInventoryItem* p = g_InventoryItemList._lpFirst; p; p = p->_lpNext) {
        value += p->_szItemName + "," + p->_szUniverseName + "," + std::to_string(p->_nNbPartNeeded) + "," +
                 std::to_string(p->_nNbPartCurrent) + ";";
    }
    EGlobalBank::addValue(kSaveKey, value.c_str(), false);
    KPlatform::writeLog("Inventory order:%s len=%d", value.c_str(), static_cast<int>(value.size()));
}

void EInventory::Restore() {
    FreeAllItems();
    std::vector<std::string> lstLog;
    const std::vector<panelvalue::InventoryRecord> records = panelvalue::ReadInventory(
        EGlobalBank::getValue(kSaveKey, ""), kMaxRestoredCount, EInventoryItem::kMaxNameLength, lstLog);
    for (const std::string& line : lstLog) KPlatform::writeLog("EInventory::Restore %s, WARNING", line.c_str());
    for (const panelvalue::InventoryRecord& record : records) {
        // Each call adds one part of a pieces item, or one more copy of any other item.
        for (int i = 0; i < record.nCount; ++i)
            AddItem(new EInventoryItem(record.szUniverseName.c_str(), record.szItemName.c_str(),
                                       record.nNbPartNeeded, 0),
                    true);
    }
    // Written back at once, so that a damaged value is replaced by what survived of it.
    Refresh(false);
}
