/*
 * Maps a USB keyboard usage number to the engine's virtual key, sided modifier code and PC scan
 * code. A constexpr table indexed by usage is filled from the list of known keys. keyInfo reads
 * that table and, for the letter keys of the main block, asks SDL's current layout which letter
 * the key types. Usages outside 0 to 255, or not in the list, give an all-zero KeyInfo, whose
 * virtualKey 0 marks an unknown key.
 */
#include "platform/window/KeyTable.h"

#include <SDL.h>

#include <array>

#include "platform/window/VirtualKeys.h"

namespace platform::window {
namespace {

// One known key. buildTable copies each entry into the slot of its usage, so a usage listed twice
// would keep its last entry.
struct Entry {
    int usage;
    int virtualKey;
    int scanCode;
    // Only the extended flag tells apart keys that share a scan code, such as main Return (usage
    // 40) and keypad Enter (usage 88), which both use 0x1C.
    bool extended;
    // Nonzero only for shift, control and alt, where both keys of a pair share one virtualKey:
    // usages 224 and 228 both give kControl, and only this field says kLeftControl or
    // kRightControl.
    int sidedKey;
};

// Keys of a standard PC keyboard. Letters follow the keyboard layout (see keyInfo);
// every other key is placed by its position, as on a US keyboard.
constexpr Entry kEntries[] = {
    {4, 'A', 0x1E, false, 0},  {5, 'B', 0x30, false, 0},  {6, 'C', 0x2E, false, 0},
    {7, 'D', 0x20, false, 0},  {8, 'E', 0x12, false, 0},  {9, 'F', 0x21, false, 0},
    {10, 'G', 0x22, false, 0}, {11, 'H', 0x23, false, 0}, {12, 'I', 0x17, false, 0},
    {13, 'J', 0x24, false, 0}, {14, 'K', 0x25, false, 0}, {15, 'L', 0x26, false, 0},
    {16, 'M', 0x32, false, 0}, {17, 'N', 0x31, false, 0}, {18, 'O', 0x18, false, 0},
    {19, 'P', 0x19, false, 0}, {20, 'Q', 0x10, false, 0}, {21, 'R', 0x13, false, 0},
    {22, 'S', 0x1F, false, 0}, {23, 'T', 0x14, false, 0}, {24, 'U', 0x16, false, 0},
    {25, 'V', 0x2F, false, 0}, {26, 'W', 0x11, false, 0}, {27, 'X', 0x2D, false, 0},
    {28, 'Y', 0x15, false, 0}, {29, 'Z', 0x2C, false, 0},
    {30, '1', 0x02, false, 0}, {31, '2', 0x03, false, 0}, {32, '3', 0x04, false, 0},
    {33, '4', 0x05, false, 0}, {34, '5', 0x06, false, 0}, {35, '6', 0x07, false, 0},
    {36, '7', 0x08, false, 0}, {37, '8', 0x09, false, 0}, {38, '9', 0x0A, false, 0},
    {39, '0', 0x0B, false, 0},
    {40, vk::kReturn, 0x1C, false, 0},
    {41, vk::kEscape, 0x01, false, 0},
    {42, vk::kBackspace, 0x0E, false, 0},
    {43, vk::kTab, 0x0F, false, 0},
    {44, vk::kSpace, 0x39, false, 0},
    {45, vk::kMinus, 0x0C, false, 0},
    {46, vk::kEquals, 0x0D, false, 0},
    {47, vk::kLeftBracket, 0x1A, false, 0},
    {48, vk::kRightBracket, 0x1B, false, 0},
    {49, vk::kBackslash, 0x2B, false, 0},
    {50, vk::kBackslash, 0x2B, false, 0},  // the ISO key left of return
    {51, vk::kSemicolon, 0x27, false, 0},
    {52, vk::kQuote, 0x28, false, 0},
    {53, vk::kBackQuote, 0x29, false, 0},
    {54, vk::kComma, 0x33, false, 0},
    {55, vk::kPeriod, 0x34, false, 0},
    {56, vk::kSlash, 0x35, false, 0},
    {57, vk::kCapsLock, 0x3A, false, 0},
    {58, vk::kF1, 0x3B, false, 0},      {59, vk::kF1 + 1, 0x3C, false, 0},
    {60, vk::kF1 + 2, 0x3D, false, 0},  {61, vk::kF1 + 3, 0x3E, false, 0},
    {62, vk::kF1 + 4, 0x3F, false, 0},  {63, vk::kF1 + 5, 0x40, false, 0},
    {64, vk::kF1 + 6, 0x41, false, 0},  {65, vk::kF1 + 7, 0x42, false, 0},
    {66, vk::kF1 + 8, 0x43, false, 0},  {67, vk::kF10, 0x44, false, 0},
    {68, vk::kF1 + 10, 0x57, false, 0}, {69, vk::kF1 + 11, 0x58, false, 0},
    {70, vk::kPrintScreen, 0x37, true, 0},
    {71, vk::kScrollLock, 0x46, false, 0},
    {72, vk::kPause, 0x45, false, 0},
    {73, vk::kInsert, 0x52, true, 0},
    {74, vk::kHome, 0x47, true, 0},
    {75, vk::kPageUp, 0x49, true, 0},
    {76, vk::kDelete, 0x53, true, 0},
    {77, vk::kEnd, 0x4F, true, 0},
    {78, vk::kPageDown, 0x51, true, 0},
    {79, vk::kRight, 0x4D, true, 0},
    {80, vk::kLeft, 0x4B, true, 0},
    {81, vk::kDown, 0x50, true, 0},
    {82, vk::kUp, 0x48, true, 0},
    {83, vk::kNumLock, 0x45, true, 0},
    {84, vk::kDivide, 0x35, true, 0},
    {85, vk::kMultiply, 0x37, false, 0},
    {86, vk::kSubtract, 0x4A, false, 0},
    {87, vk::kAdd, 0x4E, false, 0},
    {88, vk::kReturn, 0x1C, true, 0},
    {89, vk::kNumpad0 + 1, 0x4F, false, 0}, {90, vk::kNumpad0 + 2, 0x50, false, 0},
    {91, vk::kNumpad0 + 3, 0x51, false, 0}, {92, vk::kNumpad0 + 4, 0x4B, false, 0},
    {93, vk::kNumpad0 + 5, 0x4C, false, 0}, {94, vk::kNumpad0 + 6, 0x4D, false, 0},
    {95, vk::kNumpad0 + 7, 0x47, false, 0}, {96, vk::kNumpad0 + 8, 0x48, false, 0},
    {97, vk::kNumpad0 + 9, 0x49, false, 0}, {98, vk::kNumpad0, 0x52, false, 0},
    {99, vk::kDecimal, 0x53, false, 0},
    {100, vk::kExtraBackslash, 0x56, false, 0},
    {101, vk::kApplications, 0x5D, true, 0},
    {104, vk::kF1 + 12, 0x64, false, 0}, {105, vk::kF1 + 13, 0x65, false, 0},
    {106, vk::kF1 + 14, 0x66, false, 0}, {107, vk::kF1 + 15, 0x67, false, 0},
    {108, vk::kF1 + 16, 0x68, false, 0}, {109, vk::kF1 + 17, 0x69, false, 0},
    {110, vk::kF1 + 18, 0x6A, false, 0}, {111, vk::kF1 + 19, 0x6B, false, 0},
    {112, vk::kF1 + 20, 0x6C, false, 0}, {113, vk::kF1 + 21, 0x6D, false, 0},
    {114, vk::kF1 + 22, 0x6E, false, 0}, {115, vk::kF1 + 23, 0x76, false, 0},
    {156, vk::kClear, 0x4C, false, 0},
    {224, vk::kControl, 0x1D, false, vk::kLeftControl},
    {225, vk::kShift, 0x2A, false, vk::kLeftShift},
    {226, vk::kAlt, 0x38, false, vk::kLeftAlt},
    {227, vk::kLeftWindows, 0x5B, true, 0},
    {228, vk::kControl, 0x1D, true, vk::kRightControl},
    {229, vk::kShift, 0x36, false, vk::kRightShift},
    {230, vk::kAlt, 0x38, true, vk::kRightAlt},
    {231, vk::kRightWindows, 0x5C, true, 0},
};

// Covers every usage an 8-bit index can name; every listed usage is below 232, so each one fits.
constexpr int kUsageCount = 256;

// Evaluated at compile time. Slots of unlisted usages keep KeyInfo's defaults, which are all zero.
constexpr std::array<KeyInfo, kUsageCount> buildTable() {
    std::array<KeyInfo, kUsageCount> table{};
    for (const Entry& e : kEntries)
        table[e.usage] = KeyInfo{e.virtualKey, e.sidedKey, e.scanCode, e.extended};
    return table;
}

constexpr std::array<KeyInfo, kUsageCount> kTable = buildTable();

}  // namespace

KeyInfo keyInfo(int usage) {
    // A negative or too large usage answers as an unknown key instead of indexing past the table.
    if (usage < 0 || usage >= kUsageCount) return {};
    KeyInfo info = kTable[usage];
    // A key of the main block that types a letter is named by that letter, as a French
    // or German user expects.
    constexpr int kFirstMainBlock = 4, kLastMainBlock = 56;
    // Usages 4 to 56 run from the letter keys through the slash key. Only the keys the current
    // layout makes type a letter change here; digits and punctuation keep the code of their US
    // position.
    if (usage >= kFirstMainBlock && usage <= kLastMainBlock) {
        // SDL scancodes share the USB usage numbers, so the usage casts straight to one. The
        // keycode follows the layout active at this call, so the result can differ after the user
        // switches layouts.
        SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(usage));
        // Letter keycodes are lowercase and the virtual key is the uppercase letter: a layout that
        // types 'a' on usage 20 (listed as 'Q') yields 'A'. The scan code, extended flag and
        // sidedKey stay as the table has them.
        if (key >= 'a' && key <= 'z') info.virtualKey = static_cast<int>(key - 'a' + 'A');
    }
    return info;
}

}  // namespace platform::window
