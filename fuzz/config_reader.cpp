// Fuzzes the settings reader: loading, then lookups of the section names and keys that the
// input itself holds, into destinations of several sizes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KConfigFile.h"
#include "engine/core/KPlatform.h"
#include "fuzz/FuzzFile.h"

namespace {

// Section names ("[name]") and keys ("key=") found at line starts, a few of each.
void candidates(const uint8_t* data, size_t size, std::vector<std::string>& sections, std::vector<std::string>& keys) {
    std::string text(reinterpret_cast<const char*>(data), size);
    sections = {"settings", ""};
    keys = {"windowed", ""};
    for (size_t start = 0; start < text.size() && keys.size() < 16;) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line[0] == '[' && sections.size() < 8)
            sections.push_back(line.substr(1, line.find(']') == std::string::npos ? 0 : line.find(']') - 1));
        else if (line.find('=') != std::string::npos)
            keys.push_back(line.substr(0, line.find('=')));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzFile input(data, size);
    if (!input.ok()) return 0;
    KConfigFile config;
    if (config.load(input.path())) {
        std::vector<std::string> sections, keys;
        candidates(data, size, sections, keys);
        char value[256];
        for (const std::string& section : sections) {
            for (const std::string& key : keys) {
                for (size_t destSize : {size_t{0}, size_t{1}, size_t{4}, sizeof(value)})
                    config.getString(section.c_str(), key.c_str(), value, destSize);
                config.getInt(section.c_str(), key.c_str(), 1);
                config.getFloat(section.c_str(), key.c_str(), 0.5f);
            }
        }
    }
    KPlatform::clearLog();
    return 0;
}
