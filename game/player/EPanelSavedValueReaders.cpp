// The readers of "__inventory__", "__diary__" and "__map__".
#include <algorithm>

#include "game/player/EPanelSavedValue.h"

namespace panelvalue {

namespace {

// Length limit that isPictureName passes to IsSafeName; backgrounds and diary pictures share it.
constexpr size_t kMaxPictureName = 255;

// A picture name needs a '.' somewhere and must pass IsSafeName within 255 characters, so "a.png"
// can pass while "apng" never does.
bool isPictureName(std::string_view name) {
    return name.find('.') != std::string_view::npos && IsSafeName(name, kMaxPictureName);
}

// Builds one log line as the action, the piece passed through Shown in single quotes, then ": "
// and the reason only when a reason is given.
std::string line(const char* szWhat, std::string_view piece, const char* szWhy = nullptr) {
    std::string text = std::string(szWhat) + " '" + Shown(piece) + "'";
    if (szWhy) text += std::string(": ") + szWhy;
    return text;
}

// ---------------------------------------------------------------- inventory

bool readInventoryRecord(std::string_view record, int32_t nMaxCount, size_t nMaxName, InventoryRecord& out,
                         std::vector<std::string>& lstLog) {
    // The checks below run in order and the first one that fails names the reason. ParseInt may
    // already have written into out when a later check rejects the record, which is harmless
    // because ReadInventory discards out on false.
    const std::vector<std::string_view> fields = SplitSkippingEmpty(record, ',');
    const char* szWhy = nullptr;
    if (fields.size() != 4)
        szWhy = "not four fields";
    else if (!ParseInt(fields[2], out.nNbPartNeeded) || !ParseInt(fields[3], out.nCount))
        szWhy = "a count is not a number";
    else if (out.nCount <= 0)
        szWhy = "no part held";
    else if (out.nNbPartNeeded > nMaxCount)
        szWhy = "too many parts needed";
    else if (!IsSafeName(fields[0], nMaxName) || !IsSafeName(fields[1], nMaxName))
        szWhy = "a damaged item or world name";
    if (szWhy) {
        lstLog.push_back(line("skipped the record", record, szWhy));
        return false;
    }
    out.szItemName = fields[0];
    out.szUniverseName = fields[1];
    // A record needing more than one part caps the count at that number. Otherwise (1, 0 or
    // negative) the cap is nMaxCount. For example, needed 3 with count 5 is clamped to 3, and
    // needed 1 with nMaxCount 99 and count 150 is clamped to 99.
    const int32_t nLimit = out.nNbPartNeeded > 1 ? out.nNbPartNeeded : nMaxCount;
    if (out.nCount > nLimit) {
        lstLog.push_back(line("clamped the count of", record) + " from " + std::to_string(out.nCount) + " to " +
                         std::to_string(nLimit));
        out.nCount = nLimit;
    }
    return true;
}

// ---------------------------------------------------------------- diary

enum class ItemRead { Whole, Damaged, CutShort };

// "s:<id>,<digit><one character><x>,<y>," from nPos; nPos moves past it when it is whole.
ItemRead readText(std::string_view page, size_t& nPos, int32_t nFontCount, DiaryItemRecord& item,
                  std::vector<std::string>& lstLog) {
    // The id runs from just after "s:" to the next comma. Requiring nIdEnd + 2 <= size keeps
    // page[nIdEnd + 1], the font digit, in range. For example, "s:t1,0a12,-5," gives id "t1", font
    // '0', skips 'a', then x 12 and y -5.
    const size_t nIdEnd = page.find(',', nPos + 2);
    if (nIdEnd == std::string_view::npos || nIdEnd + 2 > page.size()) return ItemRead::CutShort;
    const size_t nXStart = nIdEnd + 3;
    // The x field starts two characters after the font digit. When the page ends right there,
    // nXStart can pass the end, so the search is skipped and the item counts as cut short.
    const size_t nXEnd = nXStart <= page.size() ? page.find(',', nXStart) : std::string_view::npos;
    if (nXEnd == std::string_view::npos) return ItemRead::CutShort;
    const size_t nYEnd = page.find(',', nXEnd + 1);
    if (nYEnd == std::string_view::npos) return ItemRead::CutShort;
    const std::string_view whole = page.substr(nPos, nYEnd + 1 - nPos);
    const std::string_view id = page.substr(nPos + 2, nIdEnd - nPos - 2);
    const char cFont = page[nIdEnd + 1];
    // nPos moves past the item before validation, so a damaged text is skipped whole and scanning
    // resumes after it.
    nPos = nYEnd + 1;
    // The font digit must be below '0' + nFontCount: with 3 fonts only '0' to '2' pass, and with 0
    // fonts none do.
    if (id.empty() || cFont < '0' || cFont >= '0' + nFontCount ||
        !ParseInt(page.substr(nXStart, nXEnd - nXStart), item.x) ||
        !ParseInt(page.substr(nXEnd + 1, nYEnd - nXEnd - 1), item.y)) {
        lstLog.push_back(line("left out a damaged text", whole));
        return ItemRead::Damaged;
    }
    // An oversized offset keeps the item but clamps each coordinate into [-kMaxDiaryOffset,
    // kMaxDiaryOffset] and logs it.
    if (std::max(std::abs(item.x), std::abs(item.y)) > kMaxDiaryOffset) {
        lstLog.push_back(line("moved a text back onto its page", whole));
        item.x = std::clamp(item.x, -kMaxDiaryOffset, kMaxDiaryOffset);
        item.y = std::clamp(item.y, -kMaxDiaryOffset, kMaxDiaryOffset);
    }
    item.bText = true;
    item.szName = id;
    item.nFont = cFont - '0';
    return ItemRead::Whole;
}

// "i:<picture>," from nPos.
ItemRead readPicture(std::string_view page, size_t& nPos, DiaryItemRecord& item, std::vector<std::string>& lstLog) {
    // As in readText, nPos passes the comma before the name check, so a damaged picture is dropped
    // and the scan goes on after it.
    const size_t nEnd = page.find(',', nPos + 2);
    if (nEnd == std::string_view::npos) return ItemRead::CutShort;
    const std::string_view name = page.substr(nPos + 2, nEnd - nPos - 2);
    nPos = nEnd + 1;
    if (!isPictureName(name)) {
        lstLog.push_back(line("left out a damaged picture", name));
        return ItemRead::Damaged;
    }
    item.bText = false;
    item.szName = name;
    return ItemRead::Whole;
}

// Returns false only when a "b:" background has no closing comma. A cut-short item ends the page
// but keeps the items read so far.
bool readDiaryPage(std::string_view page, int32_t nFontCount, DiaryPageRecord& out,
                   std::vector<std::string>& lstLog) {
    size_t nPos = 0;
    // A background is recognised only at the very start of the page. A damaged one is logged and
    // the page is still read.
    if (page.substr(0, 2) == "b:") {
        const size_t nComma = page.find(',', 2);
        if (nComma == std::string_view::npos) {
            lstLog.push_back(line("dropped a page cut short", page));
            return false;
        }
        const std::string_view name = page.substr(2, nComma - 2);
        if (isPictureName(name))
            out.szBackground = name;
        else
            lstLog.push_back(line("left out a damaged background", name));
        nPos = nComma + 1;
    }
    // Each item begins with two characters: the scan stops at the page's second-to-last.
    while (nPos + 1 < page.size()) {
        DiaryItemRecord item;
        // Damaged is the default so that skipping a stray character neither stores an item nor
        // ends the page.
        ItemRead read = ItemRead::Damaged;
        if (page[nPos] == 's' && page[nPos + 1] == ':')
            read = readText(page, nPos, nFontCount, item, lstLog);
        else if (page[nPos] == 'i' && page[nPos + 1] == ':')
            read = readPicture(page, nPos, item, lstLog);
        else
            ++nPos;
        if (read == ItemRead::Whole) out.lstItems.push_back(item);
        if (read == ItemRead::CutShort) {
            // Neither reader moves nPos when it reports CutShort, so the log shows the page from
            // the start of the cut item.
            lstLog.push_back(line("ended a page at an item cut short", page.substr(nPos)));
            break;
        }
    }
    return true;
}

}  // namespace

// Records keep their order. Each rejected record adds one log line and is left out.
std::vector<InventoryRecord> ReadInventory(std::string_view szValue, int32_t nMaxCount, size_t nMaxName,
                                           std::vector<std::string>& lstLog) {
    std::vector<InventoryRecord> records;
    for (std::string_view record : SplitSkippingEmpty(szValue, ';')) {
        InventoryRecord out;
        if (readInventoryRecord(record, nMaxCount, nMaxName, out, lstLog)) records.push_back(out);
    }
    return records;
}

// A page is left out only when readDiaryPage returns false.
std::vector<DiaryPageRecord> ReadDiary(std::string_view szValue, int32_t nFontCount,
                                       std::vector<std::string>& lstLog) {
    std::vector<DiaryPageRecord> pages;
    for (std::string_view page : SplitTerminated(szValue, ';')) {
        DiaryPageRecord out;
        if (readDiaryPage(page, nFontCount, out, lstLog)) pages.push_back(out);
    }
    return pages;
}

// An entry is "z" (zone) or "u", one unchecked character, the name up to the first comma, then '1'
// when visited. "z:forest,1" gives a visited zone "forest", and "u:cave," an unvisited "cave".
// Entries starting with any other character are skipped without a log line; those of two
// characters or fewer, or with no comma, are logged as cut short.
std::vector<MapRecord> ReadMap(std::string_view szValue, std::vector<std::string>& lstLog) {
    std::vector<MapRecord> records;
    for (std::string_view entry : SplitTerminated(szValue, ';')) {
        if (entry.empty() || (entry[0] != 'z' && entry[0] != 'u')) continue;
        const size_t nComma = entry.size() > 2 ? entry.find(',', 2) : std::string_view::npos;
        if (nComma == std::string_view::npos) {
            lstLog.push_back(line("skipped the entry", entry, "cut short"));
            continue;
        }
        MapRecord record;
        record.bZone = entry[0] == 'z';
        record.szName = entry.substr(2, nComma - 2);
        record.bVisited = nComma + 1 < entry.size() && entry[nComma + 1] == '1';
        records.push_back(record);
    }
    return records;
}

}  // namespace panelvalue
