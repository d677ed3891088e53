/*
 * Injected key presses and text become window messages: the fixture's key, tap and injectText
 * helpers change the shared key state at once, but their messages reach records_ only when pump
 * runs. The tests pin each key's virtual key, scan code and lParam bits, which Alt combinations
 * are swallowed, how control keys type their characters and how UTF-8 text becomes UTF-16 units.
 * They also check the UTF-8 helpers on malformed input.
 */
#include <string>

#include "platform/window/Utf8.h"
#include "platform/window/VirtualKeys.h"
#include "tests/platform_window/WindowFixture.h"

namespace windowtest {
namespace {

namespace usage = hooks::usage;
namespace vk = pw::vk;

using KeyboardTest = WindowFixture;

// isKeyDown follows each injection before any pump, while both messages wait in the queue.
TEST_F(KeyboardTest, KeyPressGivesKeyDownAndUpWithScanCode) {
    key(usage::kA, true);
    EXPECT_TRUE(pw::isKeyDown(vk::kA));
    key(usage::kA, false);
    EXPECT_FALSE(pw::isKeyDown(vk::kA));
    pump();
    ASSERT_EQ(records_.size(), 2u);
    EXPECT_EQ(records_[0].window, window_);
    EXPECT_EQ(records_[0].message, pw::kMsgKeyDown);
    EXPECT_EQ(records_[0].wParam, uintptr_t(vk::kA));
    // The low word holds the repeat count and bits 16 to 23 the scan code; the key-up adds the top
    // two bits, 0xC0000000.
    EXPECT_EQ(records_[0].lParam, intptr_t(0x001E0001));  // repeat 1, scan code 0x1E
    EXPECT_EQ(records_[1].message, pw::kMsgKeyUp);
    EXPECT_EQ(records_[1].wParam, uintptr_t(vk::kA));
    EXPECT_EQ(records_[1].lParam, intptr_t(0xC01E0001));  // was down, released
}

TEST_F(KeyboardTest, TypedLetterGivesKeyDownCharacterKeyUp) {
    key(usage::kA, true);
    // The text lands between the two key events, so the character message sits between key-down
    // and key-up, and its wParam is the typed unit.
    hooks::injectText(window_, "a");
    key(usage::kA, false);
    pump();
    ASSERT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgKeyDown, pw::kMsgChar, pw::kMsgKeyUp}));
    EXPECT_EQ(records_[1].wParam, uintptr_t('a'));
}

// One key's expected translation: the fixture's usage code, the virtual key it should give, its
// scan code and whether the extended flag is set.
struct KeyCase {
    int usage;
    int virtualKey;
    int scanCode;
    bool extended;
};

TEST_F(KeyboardTest, KeysGiveTheirVirtualKeyAndScanCode) {
    // Pairs that share a virtual key are told apart by scan code or the extended flag. Numpad
    // Enter gives Return's key and scan code with the extended flag, and so does right Control
    // against left. The two Shifts differ only by scan code. F12 and Numpad1 are reached by
    // offsets from kF1 and kNumpad0, so those ranges are contiguous.
    const KeyCase cases[] = {
        {usage::kA, vk::kA, 0x1E, false},          {usage::kQ, 'Q', 0x10, false},
        {usage::kDigit1, '1', 0x02, false},        {usage::kReturn, vk::kReturn, 0x1C, false},
        {usage::kNumpadEnter, vk::kReturn, 0x1C, true}, {usage::kEscape, vk::kEscape, 0x01, false},
        {usage::kSpace, vk::kSpace, 0x39, false},  {usage::kLeft, vk::kLeft, 0x4B, true},
        {usage::kRight, vk::kRight, 0x4D, true},   {usage::kDelete, vk::kDelete, 0x53, true},
        {usage::kF1, vk::kF1, 0x3B, false},        {usage::kF12, vk::kF1 + 11, 0x58, false},
        {usage::kNumpad1, vk::kNumpad0 + 1, 0x4F, false},
        {usage::kLeftShift, vk::kShift, 0x2A, false}, {usage::kRightShift, vk::kShift, 0x36, false},
        {usage::kLeftControl, vk::kControl, 0x1D, false},
        {usage::kRightControl, vk::kControl, 0x1D, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.usage);
        records_.clear();
        key(c.usage, true);
        pump();
        // The release comes after the pump, so records_ holds the key-down first. The pump at the
        // end of the loop body flushes the key-up before the next case clears records_.
        key(c.usage, false);
        ASSERT_FALSE(records_.empty());
        EXPECT_EQ(records_[0].message, pw::kMsgKeyDown);
        EXPECT_EQ(records_[0].wParam, uintptr_t(c.virtualKey));
        EXPECT_EQ(pw::keyScanCode(records_[0].lParam), c.scanCode);
        EXPECT_EQ(pw::keyExtended(records_[0].lParam), c.extended);
        pump();
    }
}

TEST_F(KeyboardTest, UnknownKeysAreIgnored) {
    // Codes outside the translation table, including 0, negative and huge values, give no message
    // at all.
    key(0, true);
    key(255, true);
    key(-1, true);
    key(100000, true);
    pump();
    EXPECT_TRUE(records_.empty());
}

TEST_F(KeyboardTest, KeyStateAnswersSharedAndSidedCodes) {
    key(usage::kLeftShift, true);
    key(usage::kRightShift, true);
    // A shared code such as kShift reads down while either sided key is held, and up only when
    // both are released.
    EXPECT_TRUE(pw::isKeyDown(vk::kShift));
    EXPECT_TRUE(pw::isKeyDown(vk::kLeftShift));
    key(usage::kLeftShift, false);
    EXPECT_FALSE(pw::isKeyDown(vk::kLeftShift));
    EXPECT_TRUE(pw::isKeyDown(vk::kRightShift));
    EXPECT_TRUE(pw::isKeyDown(vk::kShift));  // the right one still holds it
    key(usage::kRightShift, false);
    EXPECT_FALSE(pw::isKeyDown(vk::kShift));
    // Queries outside 0 to 255 answer false.
    EXPECT_FALSE(pw::isKeyDown(-1));
    EXPECT_FALSE(pw::isKeyDown(256));
}

TEST_F(KeyboardTest, HeldKeyRepeatsWithPreviousStateBit) {
    // A second press without a release is a repeat. Backspace also types its control character
    // each time, giving five messages, and only the repeat's lParam carries the was-down bit.
    key(usage::kBackspace, true);
    key(usage::kBackspace, true);
    key(usage::kBackspace, false);
    pump();
    ASSERT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgKeyDown, pw::kMsgChar, pw::kMsgKeyDown,
                                                   pw::kMsgChar, pw::kMsgKeyUp}));
    EXPECT_FALSE(pw::keyWasDown(records_[0].lParam));
    EXPECT_TRUE(pw::keyWasDown(records_[2].lParam));
}

TEST_F(KeyboardTest, AltCombinationsAndF10GiveNoKeyMessages) {
    // Alt+Return (the full-screen accelerator), F10, Alt+A typing "a": all swallowed.
    key(usage::kLeftAlt, true);
    // Alt still counts as held in the key state even though its messages are swallowed.
    EXPECT_TRUE(pw::isKeyDown(vk::kAlt));
    EXPECT_TRUE(pw::isKeyDown(vk::kLeftAlt));
    tap(usage::kReturn);
    key(usage::kA, true);
    hooks::injectText(window_, "a");
    key(usage::kA, false);
    key(usage::kLeftAlt, false);
    // F10 is swallowed even with no Alt held.
    tap(usage::kF10);
    key(usage::kRightAlt, true);
    tap(usage::kReturn);
    key(usage::kRightAlt, false);
    pump();
    EXPECT_TRUE(records_.empty()) << records_.size() << " messages, first " << records_[0].message;
    EXPECT_FALSE(pw::isKeyDown(vk::kAlt));
}

TEST_F(KeyboardTest, ControlWithAltIsAltGrAndTypesNormally) {
    key(usage::kLeftControl, true);
    key(usage::kRightAlt, true);
    key(usage::kQ, true);
    pump();
    // With Control held, right Alt acts as AltGr. Its key-down passes as the shared kAlt, and Q
    // gives a normal key-down.
    ASSERT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgKeyDown, pw::kMsgKeyDown, pw::kMsgKeyDown}));
    EXPECT_EQ(records_[1].wParam, uintptr_t(vk::kAlt));
    EXPECT_EQ(records_[2].wParam, uintptr_t('Q'));
}

TEST_F(KeyboardTest, RightAltAloneStillLetsTypedCharactersThrough) {
    // Layouts with AltGr type with the right alt key alone.
    key(usage::kRightAlt, true);
    // Right Alt alone gives no key message of its own, yet the typed character still comes
    // through.
    hooks::injectText(window_, "@");
    pump();
    ASSERT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgChar}));
    EXPECT_EQ(records_[0].wParam, uintptr_t('@'));
}

TEST_F(KeyboardTest, ControlKeysTypeTheirControlCharacters) {
    // Each control key types its control character, e.g. Numpad Enter gives 13 like Return. The
    // character message reuses the key-down's lParam.
    const std::pair<int, int> cases[] = {{usage::kBackspace, 8}, {usage::kTab, 9}, {usage::kReturn, 13},
                                         {usage::kNumpadEnter, 13}, {usage::kEscape, 27}};
    for (auto [keyUsage, character] : cases) {
        SCOPED_TRACE(keyUsage);
        records_.clear();
        tap(keyUsage);
        pump();
        ASSERT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgKeyDown, pw::kMsgChar, pw::kMsgKeyUp}));
        EXPECT_EQ(records_[1].wParam, uintptr_t(character));
        EXPECT_EQ(records_[1].lParam, records_[0].lParam);
    }
    // With control held they type nothing; text input never doubles them.
    records_.clear();
    key(usage::kLeftControl, true);
    tap(usage::kReturn);
    key(usage::kLeftControl, false);
    // Control characters arriving as text input are dropped, because the key path already types
    // them.
    hooks::injectText(window_, "\r\t\x1b\x7f");
    pump();
    EXPECT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgKeyDown, pw::kMsgKeyDown, pw::kMsgKeyUp,
                                                   pw::kMsgKeyUp}));
}

TEST_F(KeyboardTest, TextArrivesAsUtf16Units) {
    // A code point beyond 0xFFFF arrives as two character messages, a high and a low surrogate.
    hooks::injectText(window_, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");  // é € 😀
    pump();
    std::vector<uintptr_t> units;
    for (const auto& r : records_) units.push_back(r.wParam);
    EXPECT_EQ(units, (std::vector<uintptr_t>{0xE9, 0x20AC, 0xD83D, 0xDE00}));
}

TEST(WindowUtf8, MalformedSequencesAreSkipped) {
    namespace utf8 = platform::window::utf8;
    // A byte that starts no valid sequence is dropped, and so is a lead byte cut off at the end of
    // the input.
    EXPECT_EQ(utf8::toUtf16("a\xFF" "b\xC3"), u"ab");
    EXPECT_EQ(utf8::toUtf16("\xC0\xAF" "c"), u"c");          // overlong
    EXPECT_EQ(utf8::toUtf16("\xED\xA0\x80" "d"), u"d");      // surrogate
    EXPECT_EQ(utf8::toUtf16("\xF4\x90\x80\x80" "e"), u"e");  // beyond U+10FFFF
    EXPECT_TRUE(utf8::isValid("plain \xC3\xA9"));
    EXPECT_FALSE(utf8::isValid("caf\xE9"));
    // Each Latin-1 byte from 0x80 up becomes a two-byte UTF-8 sequence.
    EXPECT_EQ(utf8::fromLatin1("caf\xE9"), "caf\xC3\xA9");
}

}  // namespace
}  // namespace windowtest
