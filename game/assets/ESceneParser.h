#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One parsed line of a scene file: keys to values, ordered by key.
using ESceneRecord = std::map<std::string, std::string>;
using ESceneRecordList = std::vector<ESceneRecord>;

// Reads a whole text file into memory (under the loader's file lock) and hands it out line
// by line or token by token; also splits a scene file into records of "key:value|" pairs.
// One parser object belongs to one thread; Parse may run on any thread.
class ESceneParser {
public:
    // Largest scene file read: the demo's largest is 7 KB, a scene a few hundred lines. A
    // larger one is refused before it is read (or inflated from the pak).
    static constexpr uint32_t kMaxFileBytes = 1024 * 1024;

    // Reads the file at this full path; a file that cannot be read, or that is larger than
    // kMaxFileBytes, is logged and leaves the parser empty.
    explicit ESceneParser(const char* szPath);
    ~ESceneParser();
    ESceneParser(const ESceneParser&) = delete;
    ESceneParser& operator=(const ESceneParser&) = delete;

    // Whether the file was read (an empty file was).
    bool IsRead() const { return _bRead; }
    // The file was refused for its size.
    bool IsTooLarge() const { return _bTooLarge; }

    // The next non-empty line without its end (CR, LF or NUL); false at the end.
    bool GetLine(std::string& out);
    // The next token between blanks (CR, LF, space, tab, NUL); empty at the end.
    const char* GetToken(std::string& out);

    // One line into a record; a line starting with "#" is a comment (empty record).
    static void ParseLine(const std::string& line, ESceneRecord& out);
    // A whole file into records, in file order; lines without a pair give none. False when
    // the file could not be read (no records).
    static bool Parse(const char* szPath, ESceneRecordList& out);

    // The value of a key, or null.
    static const std::string* GetValue(const ESceneRecord& record, const char* szKey);
    static const char* GetValueText(const ESceneRecord& record, const char* szKey);
    // The same for the record at a position of the list (a position outside it is a
    // programming error).
    static const std::string* GetValue(const ESceneRecordList& records, size_t nIndex, const char* szKey);
    static const char* GetValueText(const ESceneRecordList& records, size_t nIndex, const char* szKey);

private:
    bool atEnd() const { return !_lpBuffer || _nCursor >= _nSize; }

    unsigned char* _lpBuffer = nullptr;  // the whole file, no terminator added
    uint32_t _nCursor = 0;
    uint32_t _nSize = 0;
    bool _bRead = false;
    bool _bTooLarge = false;
};
