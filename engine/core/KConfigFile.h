#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

// Reads a small INI-style settings file through the resource layer: "[section]" header lines,
// then "key=value" lines. Nothing is trimmed and comparisons are exact; the last section of a
// name wins; lines before the first header belong to no section. Numbers are read the same
// in every locale.
class KConfigFile {
public:
    KConfigFile() = default;
    ~KConfigFile() = default;
    KConfigFile(const KConfigFile&) = delete;
    KConfigFile& operator=(const KConfigFile&) = delete;

    // False for a missing, unreadable or empty file (nothing stays loaded).
    bool load(const char* lpszFileName);
    // Copies at most nDestSize - 1 characters and terminates them; false (and the destination
    // untouched when its size is 0) when nothing is loaded or the section or key is missing.
    bool getString(const char* lpszSection, const char* lpszKey, char* lpszDest, size_t nDestSize);
    int32_t getInt(const char* lpszSection, const char* lpszKey, int32_t nDefault);
    float getFloat(const char* lpszSection, const char* lpszKey, float fDefault);

    // Longest "key=" pattern looked up.
    static constexpr size_t kMaxPattern = 255;

private:
    void clear();
    // Walks the header lines; records them when the arrays are there. Gives their count.
    int32_t indexSections(bool bRecord);
    // Start of the value, which ends at a carriage return, a line feed or the end; or null.
    const char* findValue(const char* lpszSection, const char* lpszKey) const;

    std::unique_ptr<char[]> _lpText;  // the whole file and a terminator, cut into sections
    char _szScratch[kMaxPattern + 1] = {};
    int32_t _nSections = 0;
    std::unique_ptr<char*[]> _lpSectionNames;
    std::unique_ptr<char*[]> _lpSectionBodies;
};
