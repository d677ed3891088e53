/*
 * Tests the KTextCodec helpers that detect byte order marks, decode characters forward, backward
 * and within a bound, encode code points, count characters and units, map character indexes to
 * offsets, and insert or delete characters in place. Encodings are passed as numbers, and the
 * expected bytes show their meaning: 0 a single-byte set, 1 UTF-8, 2 native 16-bit units, 3 and 4
 * UTF-16 little- and big-endian, and 5 32-bit units. The helpers decodeAll and encode wrap the
 * calls that move a position through a buffer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/KTextCodec.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Decodes every character forward up to and including the terminator.
std::vector<unsigned> decodeAll(int enc, const void* s, int* endPos = nullptr) {
    std::vector<unsigned> out;
    int pos = 0;
    for (;;) {
        // decodeChar moves pos past each character it reads. The loop stops at the first zero, so
        // pos ends just past the terminator's units.
        unsigned c = KTextCodec::decodeChar(enc, s, &pos, true);
        if (c == 0) break;
        out.push_back(c);
    }
    if (endPos) *endPos = pos;
    return out;
}

Bytes encode(int enc, unsigned cp) {
    unsigned char buf[8] = {};
    int pos = 0;
    KTextCodec::encodeChar(enc, buf, &pos, cp);
    // pos counts units, not bytes, so it is scaled by unitBytes. An encoding that writes nothing,
    // such as 9 below, gives an empty vector.
    return Bytes(buf, buf + pos * KTextCodec::unitBytes(enc));
}

}  // namespace

TEST(KTextCodec, DetectsByteOrderMarksOnlyWithContentAfterThem) {
    struct Case { Bytes data; int encoding; };
    // A mark with nothing after it reports 0. So does plain text with no mark, and the call still
    // returns true.
    const Case cases[] = {
        {{0xFF, 0xFE}, 0},           {{0xFF, 0xFE, 0x41}, 3}, {{0xFE, 0xFF, 0x00}, 4},
        {{0xEF, 0xBB, 0xBF}, 0},     {{0xEF, 0xBB, 0xBF, 0x41}, 1},
        {{'a', 'b', 'c', 'd'}, 0},
    };
    for (const Case& c : cases) {
        int enc = -1;
        EXPECT_TRUE(KTextCodec::detectByteOrderMark(c.data.data(), int(c.data.size()), &enc));
        EXPECT_EQ(enc, c.encoding) << "first byte " << int(c.data[0]) << ", size " << c.data.size();
    }
    // A null buffer or a zero length returns false and leaves enc untouched, which the preset 7
    // shows.
    int enc = 7;
    EXPECT_FALSE(KTextCodec::detectByteOrderMark(nullptr, 4, &enc));
    EXPECT_FALSE(KTextCodec::detectByteOrderMark(cases[0].data.data(), 0, &enc));
    EXPECT_EQ(enc, 7);
}

TEST(KTextCodec, DecodesUtf8Forward) {
    const unsigned char e9[] = {0xC3, 0xA9, 0};
    const unsigned char smile[] = {0xF0, 0x9F, 0x98, 0x80, 0};
    const unsigned char stray[] = {0xA9, 0xFF, 'a', 0};
    EXPECT_EQ(decodeAll(1, e9), std::vector<unsigned>{0xE9});
    EXPECT_EQ(decodeAll(1, smile), std::vector<unsigned>{0x1F600});
    // Stray continuation and invalid lead bytes come back as their own values.
    EXPECT_EQ(decodeAll(1, stray), (std::vector<unsigned>{0xA9, 0xFF, 'a'}));
}

TEST(KTextCodec, Utf8LeadByteBeforeTerminatorStopsAtTheTerminator) {
    // Each string is followed by a guard byte that must never be read as a continuation.
    struct Case { Bytes bytes; int endPos; };
    // endPos is one past the terminator. For {0xF0, 0x00, ...} the lead byte at 0 meets the zero
    // at 1 and pos stops at 2, before the guard.
    const Case cases[] = {
        {{0xC3, 0x00, 0x80}, 2},
        {{0xE3, 0x81, 0x00, 0x80}, 3},
        {{0xF0, 0x00, 0x80, 0x80}, 2},
        {{0xF0, 0x9F, 0x98, 0x00, 0x80}, 4},
    };
    for (const Case& c : cases) {
        int pos = 0;
        EXPECT_EQ(KTextCodec::decodeChar(1, c.bytes.data(), &pos, true), 0u);
        EXPECT_EQ(pos, c.endPos);
    }
}

TEST(KTextCodec, BoundedDecodingStopsAtTheEndOfUnterminatedInput) {
    // Heap copies with no byte after them, so the address sanitizer sees any over-read.
    const Bytes lead = {'a', 0xE3, 0x81};
    std::vector<unsigned char> heap(lead);
    int pos = 1;
    // From the lead byte at 1, the two bytes left cannot finish its sequence, so the call returns
    // 0 with pos at the length, 3. A second call from there changes nothing.
    EXPECT_EQ(KTextCodec::decodeCharBounded(1, heap.data(), int(heap.size()), &pos), 0u);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(KTextCodec::decodeCharBounded(1, heap.data(), int(heap.size()), &pos), 0u);
    EXPECT_EQ(pos, 3);

    const Bytes highLast = {'a', 0, 0x3D, 0xD8};  // UTF-16LE "a" then a lone high surrogate
    std::vector<unsigned char> units(highLast);
    pos = 0;
    // The bound is 2 units, not 4 bytes. The high surrogate at unit 1 has no partner inside the
    // bound, so it comes back alone and pos stops at 2.
    EXPECT_EQ(KTextCodec::decodeCharBounded(3, units.data(), 2, &pos), unsigned('a'));
    EXPECT_EQ(KTextCodec::decodeCharBounded(3, units.data(), 2, &pos), 0xD83Du);
    EXPECT_EQ(pos, 2);
}

TEST(KTextCodec, DecodesBackward) {
    const unsigned char utf8[] = {0x61, 0xC3, 0xA9, 0};
    // Backward decoding starts just after a character and moves pos to its first unit. From 3 it
    // steps over the two bytes of 0xE9 to 1, then over 'a' to 0.
    int pos = 3;
    EXPECT_EQ(KTextCodec::decodeChar(1, utf8, &pos, false), 0xE9u);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(KTextCodec::decodeChar(1, utf8, &pos, false), 0x61u);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(KTextCodec::decodeChar(1, utf8, &pos, false), 0u);  // never before the start
    EXPECT_EQ(pos, 0);

    const char16_t pair[] = {0xD83D, 0xDE00, 0};
    pos = 2;
    EXPECT_EQ(KTextCodec::decodeChar(2, pair, &pos, false), 0x1F600u);
    EXPECT_EQ(pos, 0);
    const char16_t lowFirst[] = {0xDE00, 0};  // a low surrogate at the start has no partner
    pos = 1;
    EXPECT_EQ(KTextCodec::decodeChar(2, lowFirst, &pos, false), 0xDE00u);
    EXPECT_EQ(pos, 0);
    const unsigned char contOnly[] = {0x80, 0x80, 0};
    pos = 2;
    // Continuation bytes with no lead byte still leave pos at 0, never before the buffer.
    KTextCodec::decodeChar(1, contOnly, &pos, false);
    EXPECT_EQ(pos, 0);
}

TEST(KTextCodec, DecodesUtf16InEveryByteOrder) {
    // The same surrogate pair and 'A' appear in three unit layouts, and every layout must decode
    // to the same two code points.
    const unsigned char le[] = {0x3D, 0xD8, 0x00, 0xDE, 0x41, 0x00, 0x00, 0x00};
    const unsigned char be[] = {0xD8, 0x3D, 0xDE, 0x00, 0x00, 0x41, 0x00, 0x00};
    const char16_t wide[] = {0xD83D, 0xDE00, 0x41, 0};
    const std::vector<unsigned> expected = {0x1F600, 0x41};
    EXPECT_EQ(decodeAll(3, le), expected);
    EXPECT_EQ(decodeAll(4, be), expected);
    EXPECT_EQ(decodeAll(2, wide), expected);
    const char16_t lone[] = {0xD83D, 0x41, 0};
    EXPECT_EQ(decodeAll(2, lone), (std::vector<unsigned>{0xD83D, 0x41}));
    const char32_t ucs4[] = {0x1F600, 0x41, 0};
    EXPECT_EQ(decodeAll(5, ucs4), expected);
}

TEST(KTextCodec, EncodesEveryEncoding) {
    struct Case { int enc; unsigned cp; Bytes bytes; };
    // A code point the target cannot hold becomes '?': 0x100 in the single-byte set, 0x110000 in
    // UTF-8, and 0x110000 as the unit 0x003F in big-endian UTF-16.
    const Case cases[] = {
        {0, 0xE9, {0xE9}},
        {0, 0x100, {'?'}},
        {1, 0x41, {0x41}},
        {1, 0x7FF, {0xDF, 0xBF}},
        {1, 0x20AC, {0xE2, 0x82, 0xAC}},
        {1, 0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
        {1, 0x110000, {'?'}},
        {3, 0x1F600, {0x3D, 0xD8, 0x00, 0xDE}},
        {4, 0x1F600, {0xD8, 0x3D, 0xDE, 0x00}},
        {4, 0x110000, {0x00, 0x3F}},
        {3, 0xE9, {0xE9, 0x00}},
        {5, 0x1F600, {0x00, 0xF6, 0x01, 0x00}},
        {9, 0x41, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encode(c.enc, c.cp), c.bytes) << "encoding " << c.enc << " U+" << std::hex << c.cp;
}

TEST(KTextCodec, EncodeThenDecodeGivesTheCodePointBack) {
    const unsigned points[] = {0x1, 0x7F, 0x80, 0x7FF, 0x800, 0xFFFD, 0x10000, 0x1F600, 0x10FFFF};
    // Only encodings 1 to 5 are looped, because the single-byte set cannot hold most of these
    // points. Each encode must write encodedUnits units, and the decode must use exactly those
    // units.
    for (int enc = 1; enc <= 5; enc++) {
        for (unsigned cp : points) {
            unsigned char buf[12] = {};
            int pos = 0;
            KTextCodec::encodeChar(enc, buf, &pos, cp);
            EXPECT_EQ(pos, KTextCodec::encodedUnits(enc, cp));
            int back = 0;
            EXPECT_EQ(KTextCodec::decodeChar(enc, buf, &back, true), cp) << "encoding " << enc;
            EXPECT_EQ(back, pos);
        }
    }
}

TEST(KTextCodec, CountsCharsAndUnits) {
    const char16_t pair[] = {0xD83D, 0xDE00, 0x41, 0};
    // countChars counts a surrogate pair as one character, while getUnitLength counts units
    // without the terminator. Encoding 0 counts every byte, and the unknown encoding 8 gives 0.
    EXPECT_EQ(KTextCodec::countChars(2, pair), 2);
    EXPECT_EQ(KTextCodec::getUnitLength(2, pair), 3);
    const unsigned char utf8[] = {'a', 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80, 0};
    EXPECT_EQ(KTextCodec::countChars(1, utf8), 3);
    EXPECT_EQ(KTextCodec::getUnitLength(1, utf8), 7);
    EXPECT_EQ(KTextCodec::countChars(0, utf8), 7);
    EXPECT_EQ(KTextCodec::countChars(8, utf8), 0);
}

TEST(KTextCodec, CharIndexToOffset) {
    const unsigned char utf8[] = {'a', 0xC3, 0xA9, 'b', 0};
    // Index 2 ('b') is at offset 3, and index 3, the terminator, is at offset 4. Index 4 maps to
    // 5; any index past that, or below 0, gives -1.
    EXPECT_EQ(KTextCodec::charIndexToOffset(1, utf8, -1), -1);
    EXPECT_EQ(KTextCodec::charIndexToOffset(1, utf8, 0), 0);
    EXPECT_EQ(KTextCodec::charIndexToOffset(1, utf8, 2), 3);
    EXPECT_EQ(KTextCodec::charIndexToOffset(1, utf8, 3), 4);
    EXPECT_EQ(KTextCodec::charIndexToOffset(1, utf8, 4), 5);  // just past the terminator
    EXPECT_EQ(KTextCodec::charIndexToOffset(1, utf8, 5), -1);
}

TEST(KTextCodec, InsertsInPlaceOnlyWithRoom) {
    char five[5] = "ac";
    // As in the wide case below, a result that would exactly fill the buffer is not written. "abc"
    // with its terminator takes 4 bytes, which fits in five bytes but not in four.
    KTextCodec::insertChar(0, five, 1, sizeof five, 'b');
    EXPECT_STREQ(five, "abc");
    char four[4] = "ac";
    KTextCodec::insertChar(0, four, 1, sizeof four, 'b');
    EXPECT_STREQ(four, "ac");

    char end[8] = "ab";
    KTextCodec::insertChar(0, end, 2, sizeof end, 'c');
    EXPECT_STREQ(end, "abc");
    // Position 2 equals the length, so 'c' was appended. A position past the end, or a negative
    // one, leaves the string unchanged.
    KTextCodec::insertChar(0, end, 5, sizeof end, 'x');  // past the end: nothing
    KTextCodec::insertChar(0, end, -1, sizeof end, 'x');
    EXPECT_STREQ(end, "abc");

    char utf8[8] = "ab";
    KTextCodec::insertChar(1, utf8, 1, sizeof utf8, 0x20AC);
    EXPECT_STREQ(utf8, "a\xE2\x82\xAC" "b");

    char16_t wide[6] = {'a', 'b', 0};
    KTextCodec::insertChar(2, wide, 1, sizeof wide, 0x1F600);
    EXPECT_EQ(std::u16string(wide), (std::u16string{'a', 0xD83D, 0xDE00, 'b'}));
    KTextCodec::insertChar(2, wide, 0, sizeof wide, 'z');  // 10 + 2 bytes do not fit in 12
    EXPECT_EQ(KTextCodec::getUnitLength(2, wide), 4);
}

TEST(KTextCodec, DeletesInPlace) {
    char abc[4] = "abc";
    // Positions 5 and 3 (the terminator) leave the string as it is. Position 1 removes 'b', and
    // the rest shifts down with its terminator.
    KTextCodec::deleteChar(0, abc, 5);
    KTextCodec::deleteChar(0, abc, 3);
    EXPECT_STREQ(abc, "abc");
    KTextCodec::deleteChar(0, abc, 1);
    EXPECT_STREQ(abc, "ac");

    char utf8[] = "a\xE2\x82\xAC" "b";
    // The whole three-byte character at position 1 is removed, not just one byte.
    KTextCodec::deleteChar(1, utf8, 1);
    EXPECT_STREQ(utf8, "ab");

    unsigned char be[] = {0xD8, 0x3D, 0xDE, 0x00, 0x00, 'x', 0x00, 0x00};
    // The big-endian surrogate pair at position 0 is removed as one character, so 'x' moves to the
    // first unit and the terminator follows it.
    KTextCodec::deleteChar(4, be, 0);
    EXPECT_EQ(be[0], 0x00);
    EXPECT_EQ(be[1], 'x');
    EXPECT_EQ(be[2] | be[3], 0);
}
