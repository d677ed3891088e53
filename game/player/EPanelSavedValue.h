#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The readers of the panels' saved values ("__inventory__", "__diary__", "__map__"). A saved
// value comes from the player's profile file, which anyone can edit: every reader stays inside
// the text it is given, trusts no number and no name, and reports what it left out or changed
// as log lines (lstLog) instead of stopping. The panels then rebuild themselves from what the
// readers give back.
namespace panelvalue {

// ---- "__inventory__": "<id>,<world>,<parts needed>,<parts held>;" per item.
struct InventoryRecord {
    std::string szItemName;
    std::string szUniverseName;
    int32_t nNbPartNeeded = 1;
    // How many times the item is added: the pieces held of a pieces item, else copies.
    int32_t nCount = 1;
};
// Records of exactly four fields (empty fields and records do not count), with whole
// numbers, a positive count, at most nMaxCount parts needed and names that are safe data
// names of at most nMaxName characters; a count above the parts needed of a pieces item, or
// above nMaxCount, is clamped.
std::vector<InventoryRecord> ReadInventory(std::string_view szValue, int32_t nMaxCount, size_t nMaxName,
                                           std::vector<std::string>& lstLog);

// ---- "__diary__": pages ended by ";", "b:<picture>," then "s:<id>,<font>,<x>,<y>," and
// "i:<picture>," items.
struct DiaryItemRecord {
    bool bText = false;
    std::string szName;  // the text id, or the picture's file name
    int32_t nFont = 0;
    int32_t x = 0, y = 0;
};
struct DiaryPageRecord {
    std::string szBackground;  // empty: none
    std::vector<DiaryItemRecord> lstItems;
};
// Texts need an id, a font 0 to nFontCount - 1 and whole positions (kept within
// kMaxDiaryOffset); pictures need a safe name with an extension. A damaged item is left out;
// an item cut short ends its page; a page whose background is cut short is dropped; a rest
// without ";" is not a page.
constexpr int32_t kMaxDiaryOffset = 4096;
std::vector<DiaryPageRecord> ReadDiary(std::string_view szValue, int32_t nFontCount,
                                       std::vector<std::string>& lstLog);

// ---- "__map__": "z:<zone>,<1 or 0>;" and "u:<world>,<1 or 0>;" entries.
struct MapRecord {
    bool bZone = true;  // else a world
    std::string szName;
    bool bVisited = false;
};
// Entries beginning with "z" or "u" (the second character is not looked at); others are
// ignored, entries without "," are left out, a rest without ";" is not an entry.
std::vector<MapRecord> ReadMap(std::string_view szValue, std::vector<std::string>& lstLog);

// ---- shared pieces
// The pieces between the separators, empty pieces left out; the rest after the last
// separator is a piece too.
std::vector<std::string_view> SplitSkippingEmpty(std::string_view szText, char cSeparator);
// The pieces that end with the separator, in order; a rest without it is dropped.
std::vector<std::string_view> SplitTerminated(std::string_view szText, char cSeparator);
// A whole decimal number: an optional "-", then one to nine digits and nothing else.
bool ParseInt(std::string_view szText, int32_t& nValue);
// A name the panels may turn into a data path ("pictures/" + name): not empty, at most
// nMaxLength characters, no control character, no "\", no leading "/" and no "..", so that
// it cannot leave the data folder.
bool IsSafeName(std::string_view szName, size_t nMaxLength);
// A saved piece as a log line may show it: at most 64 characters, control characters as "?".
std::string Shown(std::string_view szText);

}  // namespace panelvalue
