#include "game/assets/EmitterPresetFile.h"

#include <string>

#include "engine/core/KTextChars.h"
#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EmitterTextFile.h"

namespace {

using ktext::isBlank;

// The first word at or after nFrom.
std::string_view wordAt(std::string_view line, size_t nFrom) {
    while (nFrom < line.size() && isBlank(line[nFrom])) ++nFrom;
    size_t nEnd = nFrom;
    while (nEnd < line.size() && !isBlank(line[nEnd])) ++nEnd;
    return line.substr(nFrom, nEnd - nFrom);
}

}  // namespace

bool EmitterPresetFile::ReadLine(std::string_view line, Setting& setting) {
    setting = Setting();
    size_t nSpace = line.find(' ');
    if (nSpace == std::string_view::npos) return false;
    setting.key = wordAt(line, 0);
    // An indented line finds its own key here, so it sets nothing but a sprite name.
    setting.word = wordAt(line, nSpace + 1);
    if (setting.key == "_lpSpriteGraphic") {
        setting.bText = true;
        return true;
    }
    if (!EmitterTextFile::ScanNumber(setting.word, setting.fNumber)) return false;
    setting.bBoolean = setting.fNumber == 1.0f;
    return true;
}

void EmitterPresetFile::Apply(std::string_view text, CreepingSmokeEmitter& emitter) {
    EmitterTextFile file(text);
    std::string_view line;
    Setting setting;
    while (file.GetLine(line)) {
        if (!ReadLine(line, setting)) continue;
        // Keys longer than any parameter name match nothing; the bound keeps the copy small.
        if (setting.key.size() > 64) continue;
        std::string key(setting.key), word(setting.word);
        emitter.SetParameter(key.c_str(), setting.fNumber, setting.bBoolean, word.c_str());
    }
}
