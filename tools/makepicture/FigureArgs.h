// The parts of a figure's entry in a picture list ("NAME:A,B,C..."), shared by the figure
// drawers.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace makepicture {

inline std::string figureName(const std::string& spec) { return spec.substr(0, spec.find(':')); }
inline std::string figureArgs(const std::string& spec) {
    const size_t colon = spec.find(':');
    return colon == std::string::npos ? std::string() : spec.substr(colon + 1);
}

// "A,B,C..." (or "A:B,C:..."): the numbers in order, each 0 to 4096; false on anything else.
inline bool figureNumbers(const std::string& text, std::vector<int>& out) {
    out.clear();
    size_t at = 0;
    while (at < text.size()) {
        char* end = nullptr;
        const long n = std::strtol(text.c_str() + at, &end, 10);
        if (end == text.c_str() + at || n < 0 || n > 4096) return false;
        out.push_back(int(n));
        at = size_t(end - text.c_str());
        if (at < text.size()) {
            if (text[at] != ',' && text[at] != ':') return false;
            ++at;
        }
    }
    return !out.empty();
}

}  // namespace makepicture
