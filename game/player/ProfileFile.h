#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/player/EGlobalBank.h"

// The text of a profile file (".pro", and its ".new" and ".bak"), 8-bit, one entry a line:
//   "__player_name__" <blank> <name> <line end>
//   <key> <blank> <value, "*" when empty> <blank> <"1" flagged, else "0"> <line end>   (one a variable, in bank order)
//   "__end_save__"                                                                      (no line end after it)
// The writer ends lines with "\n"; the reader also takes "\r\n", blank lines and runs of
// blanks between the fields. A file without its closing line, over the size limit, or
// holding a line or a key the bank could not hold is refused whole.
namespace profilefile {

// Largest profile read or written: far above a finished game's few hundred short lines.
constexpr size_t kMaxBytes = 4 * 1024 * 1024;

struct Variable {
    std::string key;
    std::string value;
    bool bTask = false;

    bool operator==(const Variable&) const = default;
};

struct Contents {
    std::string name;  // the stored name, as written after "__player_name__ "
    std::vector<Variable> variables;  // in file order; a key may repeat in a hand-made file
};

std::string write(const std::string& name, const std::vector<Variable>& variables);
// The whole global bank, in list order, under that name.
std::string writeBank(const std::string& name);

// Reads a profile's bytes. False with a short reason when the file is refused.
bool read(const std::string& bytes, Contents& contents, std::string& reason);

// The same reading without a copy of any field: the views point into the bytes read, which
// must outlive them. Keys are checked as read does; "*" reads as an empty value.
using VariableView = EGlobalBankValue;
struct ContentsView {
    std::string_view name;
    std::vector<VariableView> variables;
};
bool read(const std::string& bytes, ContentsView& contents, std::string& reason);

// The same reading, handing the variables over in file order, a few hundred at a time, as
// they are read: nothing is kept. When the file is refused part of it may have been handed
// over already; the receiver drops it.
class VariableSink {
public:
    virtual ~VariableSink() = default;
    virtual void take(const VariableView* lpVariables, size_t nCount) = 0;
};
bool read(const std::string& bytes, std::string_view& name, VariableSink& sink, std::string& reason);

}  // namespace profilefile
