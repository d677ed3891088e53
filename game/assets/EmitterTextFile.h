#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The text of an emitter preset or path file and the two ways the readers walk it: by
// lines (presets) and by tokens (paths). The rules are the scene parser's: a line ends at a
// carriage return, a line feed or a zero byte, and every such byte after it is skipped, so
// empty lines vanish; a token is a run of bytes other than carriage return, line feed,
// blank, tab and zero. Nothing is read past the end of the text.
class EmitterTextFile {
public:
    explicit EmitterTextFile(std::string_view text) : _text(text) {}

    // Largest files read: a preset is a few dozen settings, a path a few thousand points.
    static constexpr uint32_t kMaxPresetBytes = 64 * 1024;
    static constexpr uint32_t kMaxPathBytes = 1024 * 1024;

    // Reads a whole data file (a full path) of at most nMaxBytes under the loader's file
    // lock; a larger one is refused before it is read. On failure logs "ESceneParser --
    // Unable to parse scene: %s" and gives false with an empty text.
    static bool ReadWholeFile(const char* szPath, std::string& text, uint32_t nMaxBytes);

    // The next line, without its end; false at the end of the text.
    bool GetLine(std::string_view& line);
    // The next token; empty at the end of the text. The separator after a token is left
    // for the next call.
    std::string_view GetToken();
    // True once the cursor has reached the end of the text.
    bool AtEnd() const { return _nCursor >= _text.size(); }

    // Reads the start of a word as a decimal number, whatever the program's locale:
    // an optional sign, digits with an optional fraction, an optional exponent ("1", "1.0"
    // and "1e0" are the same; "20px" reads 20). Anything else (a word, "inf", "nan", a
    // number beyond the range of a float) is no number. False leaves fValue unchanged.
    static bool ScanNumber(std::string_view word, float& fValue);

private:
    std::string_view _text;
    size_t _nCursor = 0;
};

// Float to 32-bit integer, truncated toward zero; saturates at the integer's bounds and
// gives 0 for a value that is not a number (a plain cast of such values is undefined).
int TruncToInt(float fValue);
