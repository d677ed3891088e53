// EInventory: the saved value "__inventory__".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/KPlatform.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EInventoryItemList.h"
#include "game/player/EPanelSavedValue.h"

namespace {

void skipped(const std::string& record, const char* szWhy) {
    KPlatform::writeLog("EInventory::Restore skipped the record '%s': %s, WARNING",
                        panelvalue::Shown(record).c_str(), szWhy);
}

}  // namespace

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
    const std::string value = EGlobalBank::getValue(kSaveKey, "");
    for (std::string_view record : panelvalue::SplitSkippingEmpty(value, ';')) RestoreRecord(std::string(record));
    // Written back at once, so that a damaged value is replaced by what survived of it.
    Refresh(false);
}

void EInventory::RestoreRecord(const std::string& record) {
    const std::vector<std::string_view> fields = panelvalue::SplitSkippingEmpty(record, ',');
    if (fields.size() != 4) return skipped(record, "not four fields");
    int32_t nNeeded = 0, nCurrent = 0;
    if (!panelvalue::ParseInt(fields[2], nNeeded) || !panelvalue::ParseInt(fields[3], nCurrent))
        return skipped(record, "a count is not a number");
    if (nCurrent <= 0) return skipped(record, "no part held");
    if (nNeeded > kMaxRestoredCount) return skipped(record, "too many parts needed");
    if (!panelvalue::IsSafeName(fields[0], EInventoryItem::kMaxNameLength) ||
        !panelvalue::IsSafeName(fields[1], EInventoryItem::kMaxNameLength))
        return skipped(record, "a damaged item or world name");
    const int nLimit = nNeeded > 1 ? nNeeded : kMaxRestoredCount;
    if (nCurrent > nLimit) {
        KPlatform::writeLog("EInventory::Restore clamped the count of '%s' from %d to %d, WARNING",
                            panelvalue::Shown(record).c_str(), nCurrent, nLimit);
        nCurrent = nLimit;
    }
    const std::string id(fields[0]), world(fields[1]);
    // Each call adds one part of a pieces item, or one more copy of any other item.
    for (int i = 0; i < nCurrent; ++i) AddItem(new EInventoryItem(world.c_str(), id.c_str(), nNeeded, 0), true);
}
