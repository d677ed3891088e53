// Fuzzes the scene-file reader: whole-file records, then the same bytes as lines and tokens,
// and value lookups of the keys the input itself holds.
#include <cstdint>
#include <string>

#include "engine/core/KPlatform.h"
#include "fuzz/FuzzFile.h"
#include "game/assets/ESceneParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzFile input(data, size);
    if (!input.ok()) return 0;
    ESceneRecordList records;
    ESceneParser::Parse(input.path(), records);
    size_t nIndex = 0;
    for (const ESceneRecord& record : records) {
        for (const auto& [key, value] : record) {
            const char* szValue = ESceneParser::GetValueText(records, nIndex, key.c_str());
            if (!szValue || value != szValue) __builtin_trap();
        }
        ESceneParser::GetValue(record, "object");
        ++nIndex;
    }
    ESceneParser lines(input.path());
    std::string text;
    while (lines.GetLine(text))
        if (text.empty()) __builtin_trap();  // empty lines are never handed out
    ESceneParser tokens(input.path());
    while (*tokens.GetToken(text)) {
    }
    KPlatform::clearLog();
    return 0;
}
