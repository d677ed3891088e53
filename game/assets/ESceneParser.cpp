/*
 * Loads a whole file into a heap buffer under the loader's file lock and walks it with a single
 * cursor, handing out lines or blank-separated tokens. GetLine and GetToken share that cursor, so
 * mixing them goes on where the other stopped. Parse builds a parser, feeds each line to ParseLine
 * and keeps the records that have pairs. A failed read leaves the buffer null, so every reader
 * reports the end at once and the destructor deletes nothing.
 */
#include "game/assets/ESceneParser.h"

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/core/KTextChars.h"
#include "game/assets/ThreadLoaderGlobals.h"

namespace {

// A zero byte counts as a line end, so a NUL inside the file splits lines instead of ending the
// text.
bool isLineEnd(unsigned char c) { return c == '\r' || c == '\n' || c == 0; }
// What ends a word: a blank, or the end of its line (a zero byte included).
bool isSeparator(unsigned char c) { return isLineEnd(c) || ktext::isBlank(c); }

// Without leading and trailing spaces (tabs stay).
std::string trimSpaces(const std::string& text, size_t nFrom, size_t nTo) {
    while (nFrom < nTo && text[nFrom] == ' ') ++nFrom;
    while (nTo > nFrom && text[nTo - 1] == ' ') --nTo;
    return text.substr(nFrom, nTo - nFrom);
}

}  // namespace

ESceneParser::ESceneParser(const char* szPath) {
    bool bRead;
    {
        // The lock is held only for the load; the failure log below is written after it is
        // released.
        KScopedLock lock(Loader::_csFile);
        bRead = szPath && KResourceRegistry::loadFile(szPath, _lpBuffer, _nSize, kMaxFileBytes, &_bTooLarge);
    }
    _bRead = bRead;
    // On failure the buffer and size are reset so that atEnd is true from the start.
    if (!bRead) {
        _lpBuffer = nullptr;
        _nSize = 0;
        KPlatform::writeLog("ESceneParser -- Unable to parse scene: %s", szPath ? szPath : "");
    }
}

ESceneParser::~ESceneParser() { delete[] _lpBuffer; }

bool ESceneParser::GetLine(std::string& out) {
    // Line ends are skipped after each line; those at the very start of the file too, so
    // that no empty line is ever handed out.
    while (!atEnd() && isLineEnd(_lpBuffer[_nCursor])) ++_nCursor;
    if (atEnd()) return false;
    // Worked case: on "a\r\nb" the first call hands out "a" and leaves the cursor on 'b'.
    uint32_t nEnd = _nCursor;
    while (nEnd < _nSize && !isLineEnd(_lpBuffer[nEnd])) ++nEnd;
    out.assign(reinterpret_cast<const char*>(_lpBuffer + _nCursor), nEnd - _nCursor);
    _nCursor = nEnd;
    while (_nCursor < _nSize && isLineEnd(_lpBuffer[_nCursor])) ++_nCursor;
    return true;
}

const char* ESceneParser::GetToken(std::string& out) {
    out.clear();
    while (!atEnd() && isSeparator(_lpBuffer[_nCursor])) ++_nCursor;
    // At the end, out stays cleared and the returned pointer is out's empty text.
    if (!atEnd()) {
        uint32_t nEnd = _nCursor;
        while (nEnd < _nSize && !isSeparator(_lpBuffer[nEnd])) ++nEnd;
        out.assign(reinterpret_cast<const char*>(_lpBuffer + _nCursor), nEnd - _nCursor);
        _nCursor = nEnd;
    }
    // The pointer belongs to out and is good only until out is next changed.
    return out.c_str();
}

void ESceneParser::ParseLine(const std::string& line, ESceneRecord& out) {
    out.clear();
    // Only a '#' in the very first column marks a comment; " #x" is parsed as pairs.
    if (!line.empty() && line[0] == '#') return;
    size_t nPos = 0;
    // Each key runs from the last bar to the next colon, its value to the next bar, so a colon
    // inside a value stays in it: "name: door | x:10" gives name=door and x=10. Text after the
    // last pair without a colon is dropped, and a repeated key keeps its later value.
    while (nPos < line.size()) {
        const size_t nColon = line.find(':', nPos);
        if (nColon == std::string::npos) break;
        size_t nBar = line.find('|', nColon + 1);
        if (nBar == std::string::npos) nBar = line.size();
        out[trimSpaces(line, nPos, nColon)] = trimSpaces(line, nColon + 1, nBar);
        // When no bar was found nPos passes the line's size, which ends the loop.
        nPos = nBar + 1;
    }
}

bool ESceneParser::Parse(const char* szPath, ESceneRecordList& out) {
    out.clear();
    // The parser is made before the start log, so a failed read logs its error first; the loop
    // then yields no records.
    ESceneParser parser(szPath);
    KPlatform::writeLog("ESceneParser -- Start parsing: %s", szPath ? szPath : "");
    std::string line;
    ESceneRecord record;
    while (parser.GetLine(line)) {
        ParseLine(line, record);
        // Comments and lines without a colon give empty records and are skipped; ParseLine clears
        // the moved-from record before reuse.
        if (!record.empty()) out.push_back(std::move(record));
    }
    KPlatform::writeLog("ESceneParser -- End parsing: %s", szPath ? szPath : "");
    return parser.IsRead();
}

const std::string* ESceneParser::GetValue(const ESceneRecord& record, const char* szKey) {
    // A null key is looked up as the empty key.
    auto it = record.find(szKey ? szKey : "");
    return it == record.end() ? nullptr : &it->second;
}

const char* ESceneParser::GetValueText(const ESceneRecord& record, const char* szKey) {
    const std::string* lpValue = GetValue(record, szKey);
    return lpValue ? lpValue->c_str() : nullptr;
}

const std::string* ESceneParser::GetValue(const ESceneRecordList& records, size_t nIndex, const char* szKey) {
    K_ASSERT(nIndex < records.size());
    return GetValue(records[nIndex], szKey);
}

const char* ESceneParser::GetValueText(const ESceneRecordList& records, size_t nIndex, const char* szKey) {
    K_ASSERT(nIndex < records.size());
    return GetValueText(records[nIndex], szKey);
}
