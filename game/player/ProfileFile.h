#pragma once
#include <cstddef>
#include <string>
#include <vector>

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

}  // namespace profilefile
