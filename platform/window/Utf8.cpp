/*
 * Decodes UTF-8 one code point at a time. toUtf16 and isValid both walk the text with that
 * decoder: toUtf16 skips bad bytes, while isValid stops at the first one. fromLatin1 goes the
 * other way and encodes each byte as one or two UTF-8 bytes.
 */
#include "platform/window/Utf8.h"

#include <cstdint>

namespace platform::window::utf8 {
namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes the code point at text[pos] and moves pos past it; a malformed sequence
// gives kInvalid and moves pos past its first byte only.
char32_t decodeOne(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(pos);
    // The lead byte sets the length: 110xxxxx gives 2, 1110xxxx gives 3 and 11110xxx gives 4. A
    // continuation byte or a byte from 0xF8 up gives 0.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return kInvalid;
    }
    // This keeps only the payload bits of the lead byte. For length 3, 0x7F >> 3 is 0x0F, which
    // keeps four bits.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        uint8_t next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kInvalid;
        }
        code = (code << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Overlong forms are rejected, for example C0 80 decodes to 0, which is below 0x80. Values
    // above U+10FFFF and surrogate values are rejected too.
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++pos;
        return kInvalid;
    }
    pos += length;
    return code;
}

}  // namespace

std::u16string toUtf16(std::string_view text) {
    std::u16string out;
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t code = decodeOne(text, pos);
        if (code == kInvalid) continue;
        if (code < 0x10000) {
            out.push_back(static_cast<char16_t>(code));
        } else {
            code -= 0x10000;
            // U+1F600 becomes 0xF600 after the subtraction, giving the pair 0xD83D and 0xDE00.
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
    }
    return out;
}

bool isValid(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size())
        if (decodeOne(text, pos) == kInvalid) return false;
    return true;
}

std::string fromLatin1(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        auto b = static_cast<uint8_t>(c);
        if (b < 0x80) {
            out.push_back(c);
        } else {
            // 0xE9 becomes 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return out;
}

}  // namespace platform::window::utf8
