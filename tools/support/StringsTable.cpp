/*
 * Turns strings table text into an id-to-text map. An id ends at the first tab or space, and its
 * text is either a quoted run, which may cross lines and uses "" for a quote, or the rest of the
 * line. readStringsTable loads the whole file and passes it to the same parser.
 */
#include "tools/support/StringsTable.h"

#include <fstream>
#include <iterator>

namespace toolsupport {

std::map<std::string, std::string> parseStringsTable(const std::string& s) {
    std::map<std::string, std::string> table;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        std::string id;
        while (i < n && s[i] != '\t' && s[i] != ' ') id += s[i++];
        if (i < n) ++i;  // the separator
        while (i < n && (s[i] == '\t' || s[i] == ' ')) ++i;
        std::string text;
        // For example, `A "say ""hi"""` gives id A and the text say "hi".
        if (i < n && s[i] == '"') {
            for (++i; i < n; ++i) {
                if (s[i] == '"') {
                    if (i + 1 < n && s[i + 1] == '"') {
                        text += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                // Carriage returns inside quotes are dropped and line feeds are kept, so a quoted
                // text keeps its line breaks as bare newlines.
                if (s[i] != '\r') text += s[i];
            }
        } else {
            while (i < n && s[i] != '\r' && s[i] != '\n') text += s[i++];
        }
        while (i < n && (s[i] == '\r' || s[i] == '\n')) ++i;
        // emplace leaves an id that is already present untouched, so the first entry wins.
        table.emplace(id, text);
    }
    return table;
}

bool readStringsTable(const std::string& path, std::map<std::string, std::string>& table, std::string& error) {
    // Binary mode hands carriage returns to the parser unchanged; on failure `table` is left as it
    // was.
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = "cannot read the strings table '" + path + "'", false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    table = parseStringsTable(text);
    return true;
}

}  // namespace toolsupport
