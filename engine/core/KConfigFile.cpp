#include "engine/core/KConfigFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

#include "engine/core/KResourceHandle.h"
#include "engine/core/KTextChars.h"

namespace {

// Start of the next line: past the line feed and any run of carriage returns and line feeds.
char* nextLine(char* p) {
    p = strchr(p, '\n');
    if (!p) return nullptr;
    while (*p == '\n' || *p == '\r') ++p;
    return *p ? p : nullptr;
}

size_t valueLength(const char* lpszValue) { return strcspn(lpszValue, "\r\n"); }

using ktext::isWhiteSpace;

}  // namespace

void KConfigFile::clear() {
    _lpText.reset();
    _lpSectionNames.reset();
    _lpSectionBodies.reset();
    _nSections = 0;
}

bool KConfigFile::load(const char* lpszFileName) {
    clear();
    KResourceHandle file;
    uint32_t nSize = 0;
    if (file.open(lpszFileName, K_RESOURCE_READ) != K_RESOURCE_OK || file.seek(K_RESOURCE_SEEK_END, 0) != K_RESOURCE_OK ||
        file.tell(nSize) != K_RESOURCE_OK || nSize == 0 || file.seek(K_RESOURCE_SEEK_SET, 0) != K_RESOURCE_OK)
        return false;
    std::unique_ptr<char[]> text(new char[static_cast<size_t>(nSize) + 1]);
    if (file.read(text.get(), nSize) != K_RESOURCE_OK) return false;
    text[nSize] = 0;
    file.close();
    _lpText = std::move(text);
    _nSections = indexSections(false);
    _lpSectionNames.reset(new char*[_nSections]);
    _lpSectionBodies.reset(new char*[_nSections]);
    indexSections(true);
    return true;
}

// A header is a line that begins with "[" and has a "]" after it, maybe on a later line; its
// section's lines begin on the line after the "]". Both passes walk alike, so the count of
// the first is the count the second records.
int32_t KConfigFile::indexSections(bool bRecord) {
    int32_t nCount = 0;
    char* p = _lpText.get();
    if (p && !*p) p = nullptr;
    while (p) {
        char* lpszClose = *p == '[' ? strchr(p + 1, ']') : nullptr;
        if (!lpszClose) {
            p = nextLine(p);
            continue;
        }
        if (bRecord) {
            *p = 0;  // ends the previous section's lines
            *lpszClose = 0;
            _lpSectionNames[nCount] = p + 1;
        }
        p = nextLine(lpszClose + 1);
        if (bRecord) _lpSectionBodies[nCount] = p ? p : lpszClose;  // an empty body at the end
        ++nCount;
    }
    return nCount;
}

const char* KConfigFile::findValue(const char* lpszSection, const char* lpszKey) const {
    if (!_lpText || !lpszSection || !lpszKey) return nullptr;
    size_t nKeyLen = strlen(lpszKey);
    if (nKeyLen + 1 > kMaxPattern) return nullptr;  // a cut pattern would match another key
    char* lpBody = nullptr;
    for (int32_t i = 0; i < _nSections; ++i)
        if (strcmp(_lpSectionNames[i], lpszSection) == 0) lpBody = _lpSectionBodies[i];
    for (char* p = lpBody; p && *p && *p != '['; p = nextLine(p))
        if (strncmp(p, lpszKey, nKeyLen) == 0 && p[nKeyLen] == '=') return p + nKeyLen + 1;
    return nullptr;
}

bool KConfigFile::getString(const char* lpszSection, const char* lpszKey, char* lpszDest, size_t nDestSize) {
    if (!lpszDest || nDestSize == 0) return false;
    lpszDest[0] = 0;
    const char* lpszValue = findValue(lpszSection, lpszKey);
    if (!lpszValue) return false;
    size_t nLen = std::min(valueLength(lpszValue), nDestSize - 1);
    memcpy(lpszDest, lpszValue, nLen);
    lpszDest[nLen] = 0;
    return true;
}

int32_t KConfigFile::getInt(const char* lpszSection, const char* lpszKey, int32_t nDefault) {
    if (!getString(lpszSection, lpszKey, _szScratch, sizeof(_szScratch))) return nDefault;
    const char* p = _szScratch;
    while (isWhiteSpace(*p)) ++p;
    bool bNegative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int64_t nValue = 0;
    for (; *p >= '0' && *p <= '9'; ++p) nValue = std::min<int64_t>(nValue * 10 + (*p - '0'), int64_t{INT32_MAX} + 1);
    if (bNegative) nValue = -nValue;
    return static_cast<int32_t>(std::clamp<int64_t>(nValue, INT32_MIN, INT32_MAX));
}

float KConfigFile::getFloat(const char* lpszSection, const char* lpszKey, float fDefault) {
    if (!getString(lpszSection, lpszKey, _szScratch, sizeof(_szScratch))) return fDefault;
    const char* p = _szScratch;
    while (isWhiteSpace(*p)) ++p;
    bool bNegative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    float fValue = 0.0f;
    auto result = std::from_chars(p, p + strlen(p), fValue, std::chars_format::general);
    if (result.ec != std::errc()) return 0.0f;  // no number: reads as 0
    return bNegative ? -fValue : fValue;
}
