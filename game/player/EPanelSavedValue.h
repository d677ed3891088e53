#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reading helpers shared by the panels' saved values ("__inventory__", "__diary__",
// "__map__"). A saved value comes from the player's profile file, which anyone can edit:
// every reader here stays inside the text it is given and never trusts a number or a name.
namespace panelvalue {

// The pieces of szText between the separators, empty pieces left out; the rest after the
// last separator is a piece too.
std::vector<std::string_view> SplitSkippingEmpty(std::string_view szText, char cSeparator);

// The pieces of szText that end with the separator, in order; a rest without it is dropped.
std::vector<std::string_view> SplitTerminated(std::string_view szText, char cSeparator);

// A whole decimal number: an optional "-", then one to nine digits and nothing else.
bool ParseInt(std::string_view szText, int32_t& nValue);

// A name the panels may turn into a data path ("pictures/" + name): not empty, no longer than
// nMaxLength, no control character, no "\", no leading "/" and no ".." anywhere, so that it
// cannot leave the data folder.
bool IsSafeName(std::string_view szName, size_t nMaxLength);

// A saved piece as a log line may show it: at most 64 characters, control characters as "?".
std::string Shown(std::string_view szText);

}  // namespace panelvalue
