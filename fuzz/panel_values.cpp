// Fuzzes the readers of the panels' saved values ("__inventory__", "__diary__", "__map__"),
// which come from the player's profile: whatever the bytes, every record handed back holds
// only safe names and numbers within their bounds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/player/EPanelSavedValue.h"

namespace {

constexpr int32_t kMaxCount = 64;
constexpr size_t kMaxName = 255;

void check(bool bHolds) {
    if (!bHolds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view value(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> log;
    for (const panelvalue::InventoryRecord& r : panelvalue::ReadInventory(value, kMaxCount, kMaxName, log)) {
        check(panelvalue::IsSafeName(r.szItemName, kMaxName) && panelvalue::IsSafeName(r.szUniverseName, kMaxName));
        check(r.nCount >= 1 && r.nCount <= kMaxCount && r.nNbPartNeeded <= kMaxCount);
        check(r.nNbPartNeeded <= 1 || r.nCount <= r.nNbPartNeeded);
    }
    for (const panelvalue::DiaryPageRecord& page : panelvalue::ReadDiary(value, 3, log)) {
        check(page.szBackground.empty() || panelvalue::IsSafeName(page.szBackground, kMaxName));
        for (const panelvalue::DiaryItemRecord& item : page.lstItems) {
            check(!item.szName.empty() && item.nFont >= 0 && item.nFont < 3);
            check(item.x >= -panelvalue::kMaxDiaryOffset && item.x <= panelvalue::kMaxDiaryOffset);
            check(item.y >= -panelvalue::kMaxDiaryOffset && item.y <= panelvalue::kMaxDiaryOffset);
            check(item.bText || panelvalue::IsSafeName(item.szName, kMaxName));
        }
    }
    for (const panelvalue::MapRecord& r : panelvalue::ReadMap(value, log))
        check(r.szName.find(';') == std::string::npos && r.szName.find(',') == std::string::npos);
    return 0;
}
