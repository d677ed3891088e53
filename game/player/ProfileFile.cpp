/*
 * Writes and reads the profile text. write and writeBank build the name line, one key-value-flag
 * line per variable, and the end key. The three readers share the last one, which splits lines
 * with LineReader and splitWords, checks each line with readName or readVariable, and hands
 * variables to a VariableSink in batches. The Contents and ContentsView readers put a list sink
 * behind it and empty their result when the file is refused.
 */
#include "game/player/ProfileFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/core/KTextChars.h"
#include "game/player/EGlobalBank.h"

namespace profilefile {

namespace {

constexpr const char* kNameKey = "__player_name__";
constexpr const char* kEmptyValue = "*";

void appendLine(std::string& out, const Variable& v) {
    out += v.key;
    out += ' ';
    // An empty value is written as "*" so every line keeps three words; a value that is itself "*"
    // reads back empty.
    out += v.value.empty() ? kEmptyValue : v.value;
    out += ' ';
    out += v.bTask ? '1' : '0';
    out += '\n';
}

// The blank-separated words of a line: the first kMaxWords, and their count (which may be
// larger). Views into the line; nothing is copied.
constexpr size_t kMaxWords = 4;
struct Words {
    std::string_view word[kMaxWords];
    size_t nCount = 0;
};

using ktext::isBlank;

// One walk over the line's characters (a profile has hundreds of thousands of lines).
Words splitWords(std::string_view line) {
    Words words;
    const char* p = line.data();
    const char* const pEnd = p + line.size();
    for (;;) {
        while (p < pEnd && isBlank(*p)) ++p;
        if (p == pEnd) break;
        const char* pWord = p;
        while (p < pEnd && !isBlank(*p)) ++p;
        // Words past kMaxWords are counted but not kept, so a line of five words still fails the
        // count check in readVariable.
        if (words.nCount < kMaxWords) words.word[words.nCount] = std::string_view(pWord, static_cast<size_t>(p - pWord));
        ++words.nCount;
    }
    return words;
}

// Walks the text line by line, each without its line end ("\n", and a "\r" before it).
class LineReader {
public:
    explicit LineReader(const std::string& bytes) : _bytes(bytes) {}
    bool next(std::string_view& line) {
        if (_nPos >= _bytes.size()) return false;
        size_t nEnd = _bytes.find('\n', _nPos);
        if (nEnd == std::string::npos) nEnd = _bytes.size();
        line = std::string_view(_bytes).substr(_nPos, nEnd - _nPos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Steps past the '\n'. A text ending in '\n' gives no extra empty line, since the next
        // call finds the position at the end.
        _nPos = nEnd + 1;
        return true;
    }

private:
    const std::string& _bytes;
    size_t _nPos = 0;
};

bool readName(std::string_view line, std::string_view& name) {
    size_t nKey = strlen(kNameKey);
    // A line shorter than the key compares unequal and is refused.
    if (line.compare(0, nKey, kNameKey) != 0) return false;
    if (line.size() == nKey) {
        name = std::string_view();
        return true;
    }
    // The key must be followed by a space; the rest of the line, blanks included, is the name.
    if (line[nKey] != ' ') return false;
    name = line.substr(nKey + 1);
    return true;
}

// One variable line; false when it is not one.
bool readVariable(const Words& words, VariableView& v) {
    if (words.nCount != 3 || words.word[2].size() != 1) return false;
    v.key = words.word[0];
    v.value = words.word[1];
    // The raw "*" is checked before it is turned into an empty value.
    if (!EGlobalBank::isValidKey(v.key) || !EGlobalBank::isValidValue(v.value)) return false;
    if (v.value == kEmptyValue) v.value = std::string_view();
    // Any one-character flag other than "0" marks the variable as flagged.
    v.bTask = words.word[2] != "0";
    return true;
}

}  // namespace

std::string write(const std::string& name, const std::vector<Variable>& variables) {
    std::string out = kNameKey;
    out += ' ';
    out += name;
    out += '\n';
    for (const Variable& v : variables) appendLine(out, v);
    out += EGlobalBank::kEndKey;
    return out;
}

std::string writeBank(const std::string& name) {
    std::vector<Variable> variables;
    variables.reserve(static_cast<size_t>(g_GlobalBankList.getCount()));
    EGlobalBankEntry* lpEntry = nullptr;
    for (bool bMore = g_GlobalBankList.getFirst(lpEntry); bMore; bMore = g_GlobalBankList.getNext(lpEntry))
        variables.push_back(Variable{lpEntry->_szKey, lpEntry->_szValue, lpEntry->_bTask});
    return write(name, variables);
}

bool read(const std::string& bytes, Contents& contents, std::string& reason) {
    // Emptied first, so a refused file leaves contents empty.
    contents = Contents();
    ContentsView views;
    if (!read(bytes, views, reason)) return false;
    contents.name = views.name;
    contents.variables.reserve(views.variables.size());
    for (const VariableView& v : views.variables)
        contents.variables.push_back(Variable{std::string(v.key), std::string(v.value), v.bTask});
    return true;
}

namespace {

// Gathers the variables into a list.
class ListSink : public VariableSink {
public:
    explicit ListSink(std::vector<VariableView>& variables) : _variables(variables) {}
    void take(const VariableView* lpVariables, size_t nCount) override {
        _variables.insert(_variables.end(), lpVariables, lpVariables + nCount);
    }

private:
    std::vector<VariableView>& _variables;
};

}  // namespace

bool read(const std::string& bytes, ContentsView& contents, std::string& reason) {
    contents = ContentsView();
    // At most one variable a line, and a variable line takes at least 6 bytes ("k v 0" and
    // its end): the list grows once, and a file of empty lines reserves little.
    const size_t nLines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    // For example, 1000 lines in 3000 bytes reserve min(1000, 500) + 1 = 501 views.
    contents.variables.reserve(std::min(nLines, bytes.size() / 6) + 1);
    ListSink sink(contents.variables);
    if (read(bytes, contents.name, sink, reason)) return true;
    // Drops the views already gathered before the refusal.
    contents = ContentsView();
    return false;
}

bool read(const std::string& bytes, std::string_view& name, VariableSink& sink, std::string& reason) {
    name = std::string_view();
    if (bytes.size() > kMaxBytes) {
        reason = "larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    if (bytes.find('\0') != std::string::npos) {
        reason = "holds a zero byte";
        return false;
    }
    LineReader lines(bytes);
    std::string_view line;
    if (!lines.next(line) || !readName(line, name)) {
        reason = "does not begin with the player's name line";
        name = std::string_view();
        return false;
    }
    constexpr size_t kBatch = 256;
    VariableView batch[kBatch];
    size_t nBatch = 0;
    for (size_t nLine = 2; lines.next(line); ++nLine) {
        const Words words = splitWords(line);
        if (words.nCount == 0) continue;
        // Lines after the end key are never read, and the batch still held is handed over before
        // success.
        if (words.word[0] == EGlobalBank::kEndKey) {
            sink.take(batch, nBatch);
            return true;
        }
        if (!readVariable(words, batch[nBatch])) {
            reason = "line " + std::to_string(nLine) + " is no variable";
            name = std::string_view();
            return false;
        }
        // A full batch of 256 is handed over and reused, so only the last partial batch waits for
        // the end key.
        if (++nBatch == kBatch) {
            sink.take(batch, nBatch);
            nBatch = 0;
        }
    }
    // Reaching the end of the text without the end key refuses the file, after some batches may
    // already have gone to the sink.
    reason = "has no closing \"__end_save__\" line (cut short)";
    name = std::string_view();
    return false;
}

}  // namespace profilefile
