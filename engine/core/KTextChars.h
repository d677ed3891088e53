#pragma once
#include <cstdint>

// Character classes the text readers share. They are the same in every locale: a stored file
// reads the same wherever the game runs. A char argument converts to a value above 127 when
// it is negative, so bytes of a multi-byte character are never taken for a blank.
namespace ktext {

// A space or a tab: what separates the words of a line.
constexpr bool isBlank(uint32_t c) { return c == ' ' || c == '\t'; }

// A blank, a line end, a vertical tab or a form feed: white space as the C locale has it.
constexpr bool isWhiteSpace(uint32_t c) { return isBlank(c) || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace ktext
