/*
 * Reads game data files through the resource registry into strings, splits a file into its
 * non-empty lines, and looks up "key: value" pairs in a line. A test typically calls readDataFile,
 * passes the bytes to sceneLines, then calls value and keyStartsAPair on each SceneLine. None of
 * these functions keeps any state between calls.
 */
#include "tests/data/SceneReader.h"

#include <cstdint>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"

namespace datacheck {

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n' || c == '\0'; }

std::string trimSpaces(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    // Only the space character is trimmed, so tabs stay in the value; "  ab " gives first 2 and
    // last 3, so the result is substr(2, 2) = "ab".
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::optional<std::string> SceneLine::value(const std::string& key) const {
    // find takes the first match, which may sit inside a longer key: for "name", the line
    // "xname:a|name:b" yields "a".
    const size_t at = text.find(key + ":");
    if (at == std::string::npos) return std::nullopt;
    // The value starts just past the colon: for key "x" in "name:a|x: 12", at is 7 and start is 9.
    const size_t start = at + key.size() + 1;
    const size_t bar = text.find('|', start);
    const std::string raw = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    // The length is checked before trimming, so padding spaces count toward the limit.
    if (raw.size() >= 256) return std::nullopt;
    return trimSpaces(raw);
}

bool SceneLine::keyStartsAPair(const std::string& key) const {
    const size_t at = text.find(key + ":");
    // An absent key counts as true, so a missing key is left for value() to report; at > 0 keeps
    // text[at - 1] in range.
    return at == std::string::npos || at == 0 || text[at - 1] == '|';
}

std::vector<SceneLine> sceneLines(const std::string& file) {
    std::vector<SceneLine> lines;
    size_t i = 0;
    while (i < file.size()) {
        size_t end = i;
        while (end < file.size() && !isLineEnd(file[end])) ++end;
        lines.push_back({static_cast<int>(lines.size()) + 1, file.substr(i, end - i)});
        i = end;
        while (i < file.size() && isLineEnd(file[i])) ++i;
    }
    return lines;
}

std::string readDataFile(const std::string& name) {
    unsigned char* data = nullptr;
    uint32_t size = 0;
    // A failed load returns an empty string, which a caller cannot tell apart from an empty file.
    if (!KResourceRegistry::loadFile(KPlatform::makeDataPath(name.c_str()), data, size)) return {};
    std::string bytes(reinterpret_cast<char*>(data), size);
    // The buffer that loadFile filled is released here, once its bytes have been copied.
    delete[] data;
    return bytes;
}

}  // namespace datacheck
