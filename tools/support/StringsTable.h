#pragma once
// Reads the game's strings table (the 8-bit form without a byte-order mark, as the demo data
// writes it) by the engine's rules: an id up to the first blank, then a quoted text (which
// may span lines, "" standing for one quote) or the rest of the line.
#include <map>
#include <string>

namespace toolsupport {

// Id to text; a later entry of the same id does not replace the first (the engine answers
// the first match). False with a message when the file cannot be read.
bool readStringsTable(const std::string& path, std::map<std::string, std::string>& table, std::string& error);
// The same rules over text in memory.
std::map<std::string, std::string> parseStringsTable(const std::string& text);

}  // namespace toolsupport
