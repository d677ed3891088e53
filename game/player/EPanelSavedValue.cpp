/*
 * Splitting, number and name checks for the saved-value readers. The splitters return string_view
 * pieces of the caller's text, so they are valid only while that text lives.
 */
#include "game/player/EPanelSavedValue.h"

namespace panelvalue {

std::vector<std::string_view> SplitSkippingEmpty(std::string_view szText, char cSeparator) {
    std::vector<std::string_view> pieces;
    size_t nStart = 0;
    // Looping while nStart <= size lets the last rest count: "a,,b" gives "a" and "b", and a
    // trailing separator adds nothing.
    while (nStart <= szText.size()) {
        size_t nEnd = szText.find(cSeparator, nStart);
        if (nEnd == std::string_view::npos) nEnd = szText.size();
        if (nEnd > nStart) pieces.push_back(szText.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return pieces;
}

std::vector<std::string_view> SplitTerminated(std::string_view szText, char cSeparator) {
    std::vector<std::string_view> pieces;
    size_t nStart = 0;
    // Each piece must end at a separator, and empty pieces are kept: "a;;b" gives "a" and "", and
    // "b" is dropped.
    for (size_t nEnd = szText.find(cSeparator); nEnd != std::string_view::npos;
         nEnd = szText.find(cSeparator, nStart)) {
        pieces.push_back(szText.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return pieces;
}

bool ParseInt(std::string_view szText, int32_t& nValue) {
    bool bNegative = false;
    if (!szText.empty() && szText[0] == '-') {
        bNegative = true;
        szText.remove_prefix(1);
    }
    // Nine digits stay far inside 32 bits.
    if (szText.empty() || szText.size() > 9) return false;
    int32_t n = 0;
    for (char c : szText) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    nValue = bNegative ? -n : n;
    return true;
}

bool IsSafeName(std::string_view szName, size_t nMaxLength) {
    if (szName.empty() || szName.size() > nMaxLength) return false;
    if (szName[0] == '/' || szName.find("..") != std::string_view::npos) return false;
    for (char c : szName)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\') return false;
    return true;
}

std::string Shown(std::string_view szText) {
    std::string shown;
    // Only the first 64 characters are kept, with "..." added when there are more.
    for (char c : szText.substr(0, 64)) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (szText.size() > 64) shown += "...";
    return shown;
}

}  // namespace panelvalue
