/*
 * Turns makefont's text inputs into values. Hexadecimal ranges become a sorted list of code points
 * without duplicates, and size words become pixel sizes from 1 to kMaxSize. List-file lines become
 * FontJob entries, one per size, with paths joined to the given folders. Every parser returns
 * false on bad input; parseCodeRanges and readFontList also set a message. parseCodeRanges leaves
 * codes untouched on failure, while readFontList keeps the jobs of the lines before the bad one.
 */
#include "tools/makefont/FontList.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace makefont {

namespace {

constexpr int kMaxSize = 512;

bool parseHex(const std::string& text, uint32_t& value) {
    // At most six hex digits, so the value cannot overflow before the check against 10FFFF; 110000
    // is refused.
    if (text.empty() || text.size() > 6) return false;
    value = 0;
    for (char c : text) {
        if (!isxdigit(static_cast<unsigned char>(c))) return false;
        value = value * 16 + static_cast<uint32_t>(isdigit(static_cast<unsigned char>(c))
                                                        ? c - '0'
                                                        : tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    return value <= 0x10FFFF;
}

// Output names become file names: plain letters, digits, "-", "_" and "{size}" only.
bool isPlainName(const std::string& name) {
    // Only the first "{size}" is removed, so a second one fails on its braces; withSize likewise
    // replaces only the first.
    std::string rest = name;
    size_t at = rest.find("{size}");
    if (at != std::string::npos) rest.erase(at, 6);
    return !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) {
        return isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

bool isPlainFileName(const std::string& name) {
    // A font name must be a single path component: no "/", and neither "." nor "..".
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// "12" or "8-20".
bool parseSizes(const std::string& word, std::vector<int>& sizes) {
    // "8-20" appends every size from 8 to 20 and "20-8" fails. Sizes are added to whatever the
    // vector already holds.
    size_t dash = word.find('-');
    int a, b;
    if (dash == std::string::npos) {
        if (!parseSize(word, a)) return false;
        b = a;
    } else if (!parseSize(word.substr(0, dash), a) || !parseSize(word.substr(dash + 1), b) || b < a) {
        return false;
    }
    for (int s = a; s <= b; s++) sizes.push_back(s);
    return true;
}

std::string withSize(std::string name, int size) {
    size_t at = name.find("{size}");
    if (at != std::string::npos) name.replace(at, 6, std::to_string(size));
    return name;
}

}  // namespace

std::vector<uint32_t> defaultCharacters() {
    std::vector<uint32_t> codes;
    for (uint32_t c = 0x20; c <= 0x7E; c++) codes.push_back(c);
    for (uint32_t c = 0xA0; c <= 0xFF; c++) codes.push_back(c);
    // These follow 20-7E and A0-FF in ascending order, so the whole list is ascending without
    // duplicates.
    const uint32_t extra[] = {0x152, 0x153, 0x160, 0x161, 0x178, 0x17D, 0x17E, 0x192, 0x2C6, 0x2DC,
                              0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2020,
                              0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122};
    codes.insert(codes.end(), std::begin(extra), std::end(extra));
    return codes;
}

bool parseCodeRanges(const std::string& text, std::vector<uint32_t>& codes, std::string& error) {
    std::vector<uint32_t> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        size_t dash = part.find('-');
        uint32_t a, b;
        // A part without a dash is parsed twice, giving the one-code range a..a.
        bool ok = dash == std::string::npos ? parseHex(part, a) && parseHex(part, b)
                                            : parseHex(part.substr(0, dash), a) && parseHex(part.substr(dash + 1), b);
        // Code 0 and reversed ranges are refused. Empty parts such as the middle of "20,,30" fail
        // in parseHex.
        if (!ok || b < a || a == 0) {
            error = "bad character range '" + part + "'";
            return false;
        }
        for (uint32_t c = a; c <= b; c++) out.push_back(c);
    }
    if (out.empty()) {
        error = "no characters given";
        return false;
    }
    // Overlaps are merged here: "41-43,42" gives 41, 42, 43.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    codes = std::move(out);
    return true;
}

bool parseSize(const std::string& text, int& size) {
    // Three digits at most keep stoi within range; "007" reads as 7, while 0 and sizes above 512
    // fail.
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return isdigit(static_cast<unsigned char>(c)); }))
        return false;
    size = std::stoi(text);
    return size >= 1 && size <= kMaxSize;
}

bool readFontList(const std::string& listPath, const std::string& fontFolder,
                  const std::string& outFolder, std::vector<FontJob>& jobs, std::string& error) {
    std::ifstream in(listPath);
    if (!in) {
        error = "cannot read " + listPath;
        return false;
    }
    std::string line;
    for (int lineNo = 1; std::getline(in, line); lineNo++) {
        // Everything from "#" on is dropped, and lines left without words are skipped.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string name, font, word;
        if (!(words >> name)) continue;
        std::vector<int> sizes;
        bool ok = static_cast<bool>(words >> font) && isPlainName(name) && isPlainFileName(font);
        while (ok && words >> word) ok = parseSizes(word, sizes);
        if (!ok || sizes.empty()) {
            error = listPath + ":" + std::to_string(lineNo) + ": expected NAME FONT.ttf SIZE...";
            return false;
        }
        // Each size gives its own job: "title{size} serif.ttf 8-9" gives the outputs title8 and
        // title9 in outFolder.
        for (int size : sizes) jobs.push_back({fontFolder + "/" + font, size, outFolder + "/" + withSize(name, size)});
    }
    return true;
}

}  // namespace makefont
