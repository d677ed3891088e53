/*
 * Holds the per-format table and the helpers built on it: formatInfo scans kFormats linearly, and
 * every other function goes through it, so a format missing from the table is neither colour nor
 * depth, has pitch 0 and converts to 0. All depth formats with stencil share GL_DEPTH24_STENCIL8
 * storage.
 */
#include "platform/d3d9/Formats.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

namespace platform::d3d9 {
namespace {

// 16-bit layouts: GL's packed types read with GL_BGRA put blue in the low bits, exactly the
// Direct3D words; R5G6B5 is GL_RGB with 5_6_5 (red in the high bits).
constexpr FormatInfo kFormats[] = {
    {Format::R8G8B8, 3, false, false, false, GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE},
    {Format::A8R8G8B8, 4, true, false, false, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE},
    {Format::X8R8G8B8, 4, false, false, false, GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE},
    {Format::R5G6B5, 2, false, false, false, GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {Format::X1R5G5B5, 2, false, false, false, GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {Format::A1R5G5B5, 2, true, false, false, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {Format::A4R4G4B4, 2, true, false, false, GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
    {Format::D16, 0, false, true, false, GL_DEPTH_COMPONENT16, 0, 0},
    {Format::D15S1, 0, false, true, true, GL_DEPTH24_STENCIL8, 0, 0},
    {Format::D24X8, 0, false, true, false, GL_DEPTH_COMPONENT24, 0, 0},
    {Format::D32, 0, false, true, false, GL_DEPTH_COMPONENT32, 0, 0},
    {Format::D24S8, 0, false, true, true, GL_DEPTH24_STENCIL8, 0, 0},
    {Format::D24X4S4, 0, false, true, true, GL_DEPTH24_STENCIL8, 0, 0},
};

// Moves a bits-wide channel to the top of a byte and repeats it below; e.g. 5-bit 16 gives 128 |
// 128>>5 = 132, and 31 gives 248 | 7 = 255.
uint32_t widen(uint32_t value, int bits) {
    value <<= (8 - bits);
    uint32_t out = value;
    for (int shift = bits; shift < 8; shift += bits) out |= value >> shift;
    return out & 0xFF;
}

uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

}  // namespace

const FormatInfo* formatInfo(Format format) {
    for (const FormatInfo& info : kFormats)
        if (info.format == format) return &info;
    return nullptr;
}

bool isColorFormat(Format format) {
    const FormatInfo* info = formatInfo(format);
    return info && !info->depth;
}

bool isDepthFormat(Format format) {
    const FormatInfo* info = formatInfo(format);
    return info && info->depth;
}

// Rounds up to a multiple of four, e.g. R8G8B8 at width 5: 15 bytes becomes 16.
uint32_t pitchOf(Format format, uint32_t width) {
    const FormatInfo* info = formatInfo(format);
    uint32_t bytes = info ? info->bytesPerPixel * width : 0;
    return (bytes + 3u) & ~3u;
}

uint32_t texelToArgb(Format format, const uint8_t* texel) {
    uint32_t word = 0;
    const FormatInfo* info = formatInfo(format);
    if (!info || info->depth) return 0;
    // word starts at zero, so for 2- and 3-byte formats the high bytes not copied read as zero.
    std::memcpy(&word, texel, info->bytesPerPixel);  // little-endian words
    switch (format) {
        case Format::R8G8B8:
        // The top byte is ignored for X8R8G8B8 and absent for R8G8B8; both come out opaque.
        case Format::X8R8G8B8: return 0xFF000000u | (word & 0xFFFFFFu);
        case Format::A8R8G8B8: return word;
        case Format::R5G6B5:
            return argb(255, widen(word >> 11, 5), widen((word >> 5) & 63, 6), widen(word & 31, 5));
        case Format::X1R5G5B5:
        case Format::A1R5G5B5: {
            // X1R5G5B5 is always opaque; A1R5G5B5 takes bit 15 as all-or-nothing alpha.
            uint32_t a = format == Format::X1R5G5B5 || (word & 0x8000) ? 255 : 0;
            return argb(a, widen((word >> 10) & 31, 5), widen((word >> 5) & 31, 5), widen(word & 31, 5));
        }
        case Format::A4R4G4B4:
            // Each 4-bit channel widens by repeating its nibble, e.g. 10 becomes 170.
            return argb(widen(word >> 12, 4), widen((word >> 8) & 15, 4), widen((word >> 4) & 15, 4),
                        widen(word & 15, 4));
        default: return 0;
    }
}

}  // namespace platform::d3d9
