#pragma once
#include <string_view>

class CreepingSmokeEmitter;

// The ".cse" emitter preset: one parameter per line, "key value", where the key is the
// line's first word and the value the first word after the line's first space character
// (words are runs of bytes other than blanks and tabs; anything after the value is
// ignored). There are no sections and no comments. Numbers are read whatever the locale.
class EmitterPresetFile {
public:
    // One line that sets something.
    struct Setting {
        std::string_view key;
        float fNumber = 0;
        bool bBoolean = false;    // the number is exactly 1
        std::string_view word;    // the value word as written
        bool bText = false;       // "_lpSpriteGraphic": the word is the value
    };

    // Reads one line; false when it sets nothing (no space character, or a value that is
    // no number for a numeric key).
    static bool ReadLine(std::string_view line, Setting& setting);
    // Every line of the text through CreepingSmokeEmitter::SetParameter, in file order.
    static void Apply(std::string_view text, CreepingSmokeEmitter& emitter);
};
