#pragma once
// Internal: the few text conversions the window stand-in needs.
#include <string>
#include <string_view>

namespace platform::window::utf8 {

// UTF-16 units of the text; malformed sequences are skipped.
std::u16string toUtf16(std::string_view text);
bool isValid(std::string_view text);
// Every byte one character (ISO 8859-1).
std::string fromLatin1(std::string_view bytes);

}  // namespace platform::window::utf8
