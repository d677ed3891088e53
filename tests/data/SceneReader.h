#pragma once
// A small reader of scene files for the data checker, by the game's rules: lines cut at
// CR, LF and NUL (empty lines vanish), a value found by the first occurrence of "key:" in the
// line, running to the next "|", blanks trimmed, 255 characters at most. It stands in until
// the game's own scene reader exists.
#include <optional>
#include <string>
#include <vector>

namespace datacheck {

struct SceneLine {
    int number = 0;  // counted over the lines the reader sees
    std::string text;

    // The value of `key`, as the game reads it; nothing when absent or 256 characters long.
    std::optional<std::string> value(const std::string& key) const;
    // True when the first "key:" of the line stands at the start of a pair (the line's start or
    // right after a "|"): otherwise the game would read the key out of another pair's text.
    bool keyStartsAPair(const std::string& key) const;
};

std::vector<SceneLine> sceneLines(const std::string& file);

// A file of the data as the game reads it (the mounted archives, then the data folder); empty
// when it is missing.
std::string readDataFile(const std::string& name);

}  // namespace datacheck
