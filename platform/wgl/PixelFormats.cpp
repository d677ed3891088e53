/*
 * Holds a fixed table of seven formats, numbered from 1 as their index plus one, and matches
 * requests against it. chooseWindowFormat picks the window format with the fewest depth bits that
 * still meets a descriptor. chooseFormats keeps the formats that pass has for every attribute
 * pair, then orders them by the alpha and depth bits they have beyond what asked found in the
 * request.
 */
#include "platform/wgl/PixelFormats.h"

#include <algorithm>

namespace platform::wgl {
namespace {

constexpr PixelFormat kFormats[] = {
    {true, 0, 0},  {true, 0, 16},  {true, 0, 24},  // windows: 24-bit colour, as the desktop's
    {false, 8, 0}, {false, 8, 16}, {false, 0, 0}, {false, 0, 16},  // pbuffers
};
// Derived from the table, so adding a row also changes pixelFormatCount and the range pixelFormat
// accepts.
constexpr int kCount = static_cast<int>(sizeof kFormats / sizeof kFormats[0]);
constexpr int kChannelBits = 8;

// Whether the format has the attribute's value (bit counts are minimums).
bool has(const PixelFormat& f, int attribute, int value) {
    // Double buffering splits the table: value 1 matches only window formats and value 0 only
    // pbuffers. Bit counts are minimums: asking 24 colour bits passes every format (24 <= 24 +
    // alpha), while 32 passes only formats with 8 alpha bits.
    switch (attribute) {
        case attr::kSupportOpenGL: return value == 0 || value == 1;
        case attr::kDrawToWindow: return !value || f.window;
        case attr::kDrawToPbuffer:
        case attr::kBindToTextureRgb:
        case attr::kBindToTextureRgba: return !value || !f.window;
        case attr::kDoubleBuffer: return (value != 0) == f.window;
        case attr::kPixelType: return value == attr::kTypeRgba;
        case attr::kRedBits:
        case attr::kGreenBits:
        case attr::kBlueBits: return value <= kChannelBits;
        case attr::kColorBits: return value <= 3 * kChannelBits + f.alphaBits;
        case attr::kAlphaBits: return value <= f.alphaBits;
        case attr::kDepthBits: return value <= f.depthBits;
        // An attribute not listed here accepts every format.
        default: return true;
    }
}

// Walks the pairs up to the zero attribute; a null list or an absent attribute gives 0, so the
// ordering then measures surplus from zero.
int asked(const int* attributes, int attribute) {
    for (const int* a = attributes; a && a[0]; a += 2)
        if (a[0] == attribute) return a[1];
    return 0;
}

}  // namespace

// Format 0, a negative number or one above the count gives null.
const PixelFormat* pixelFormat(int format) { return format >= 1 && format <= kCount ? &kFormats[format - 1] : nullptr; }

int pixelFormatCount() { return kCount; }

int chooseWindowFormat(const PixelFormatDescriptor& descriptor) {
    // Only the pixel type and the OpenGL flag are checked; other flags such as double buffering do
    // not affect the choice.
    if (descriptor.pixelType != kPfdTypeRgba || !(descriptor.flags & kPfdSupportOpenGL)) return 0;
    int best = 0;
    for (int i = 0; i < kCount; ++i) {
        const PixelFormat& f = kFormats[i];
        if (!f.window || f.depthBits < descriptor.depthBits) continue;
        // Strict less-than keeps the earliest of equal depth. Asking 16 depth bits qualifies
        // formats 2 (16) and 3 (24), and 2 wins; asking 0 gives 1; asking 32 leaves best at 0.
        if (!best || f.depthBits < kFormats[best - 1].depthBits) best = i + 1;
    }
    return best;
}

std::vector<int> chooseFormats(const int* intAttributes) {
    std::vector<int> found;
    for (int i = 0; i < kCount; ++i) {
        bool ok = true;
        // A null attribute list passes every format, so all seven come back.
        for (const int* a = intAttributes; ok && a && a[0]; a += 2) ok = has(kFormats[i], a[0], a[1]);
        if (ok) found.push_back(i + 1);
    }
    // Closest first: the fewest alpha and depth bits beyond those asked for.
    const int alpha = asked(intAttributes, attr::kAlphaBits), depth = asked(intAttributes, attr::kDepthBits);
    // Subtracting the same alpha and depth on both sides cancels, so this orders by alpha plus
    // depth bits, ties kept in table order. Asking for a pbuffer with 16 depth bits matches
    // formats 5 (8, 16) and 7 (0, 16), giving [7, 5].
    std::stable_sort(found.begin(), found.end(), [&](int a, int b) {
        const PixelFormat &fa = kFormats[a - 1], &fb = kFormats[b - 1];
        return fa.alphaBits - alpha + fa.depthBits - depth < fb.alphaBits - alpha + fb.depthBits - depth;
    });
    return found;
}

}  // namespace platform::wgl
