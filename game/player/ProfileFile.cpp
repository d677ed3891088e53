#include "game/player/ProfileFile.h"

#include <cstring>

#include "game/player/EGlobalBank.h"

namespace profilefile {

namespace {

constexpr const char* kNameKey = "__player_name__";
constexpr const char* kEmptyValue = "*";

void appendLine(std::string& out, const Variable& v) {
    out += v.key;
    out += ' ';
    out += v.value.empty() ? kEmptyValue : v.value;
    out += ' ';
    out += v.bTask ? '1' : '0';
    out += '\n';
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t nPos = 0;
    while (nPos < line.size()) {
        size_t nStart = line.find_first_not_of(" \t", nPos);
        if (nStart == std::string::npos) break;
        size_t nEnd = line.find_first_of(" \t", nStart);
        if (nEnd == std::string::npos) nEnd = line.size();
        words.push_back(line.substr(nStart, nEnd - nStart));
        nPos = nEnd;
    }
    return words;
}

// Walks the text line by line, each without its line end ("\n", and a "\r" before it).
class LineReader {
public:
    explicit LineReader(const std::string& bytes) : _bytes(bytes) {}
    bool next(std::string& line) {
        if (_nPos >= _bytes.size()) return false;
        size_t nEnd = _bytes.find('\n', _nPos);
        if (nEnd == std::string::npos) nEnd = _bytes.size();
        line.assign(_bytes, _nPos, nEnd - _nPos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        _nPos = nEnd + 1;
        return true;
    }

private:
    const std::string& _bytes;
    size_t _nPos = 0;
};

bool readName(const std::string& line, std::string& name) {
    size_t nKey = strlen(kNameKey);
    if (line.compare(0, nKey, kNameKey) != 0) return false;
    if (line.size() == nKey) {
        name.clear();
        return true;
    }
    if (line[nKey] != ' ') return false;
    name = line.substr(nKey + 1);
    return true;
}

// One variable line; false when it is not one.
bool readVariable(const std::vector<std::string>& words, Variable& v) {
    if (words.size() != 3 || words[2].size() != 1) return false;
    if (!EGlobalBank::isValidKey(words[0].c_str()) || !EGlobalBank::isValidValue(words[1].c_str())) return false;
    v.key = words[0];
    v.value = words[1] == kEmptyValue ? std::string() : words[1];
    v.bTask = words[2] != "0";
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
    contents = Contents();
    if (bytes.size() > kMaxBytes) {
        reason = "larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    if (bytes.find('\0') != std::string::npos) {
        reason = "holds a zero byte";
        return false;
    }
    LineReader lines(bytes);
    std::string line;
    if (!lines.next(line) || !readName(line, contents.name)) {
        reason = "does not begin with the player's name line";
        return false;
    }
    for (size_t nLine = 2; lines.next(line); ++nLine) {
        std::vector<std::string> words = splitWords(line);
        if (words.empty()) continue;
        if (words[0] == EGlobalBank::kEndKey) return true;
        Variable v;
        if (!readVariable(words, v)) {
            reason = "line " + std::to_string(nLine) + " is no variable";
            contents = Contents();
            return false;
        }
        contents.variables.push_back(std::move(v));
    }
    reason = "has no closing \"__end_save__\" line (cut short)";
    contents = Contents();
    return false;
}

}  // namespace profilefile
