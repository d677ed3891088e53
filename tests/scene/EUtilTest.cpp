/*
 * Checks the small helpers against exact results. MakeDataPath joins a relative name to the
 * platform data directory and turns backslashes into slashes, but keeps drive paths whole. Its
 * buffer form stops at kMakeDataPathBuffer and gives each thread its own result. ParseIndex reads
 * the number between the first "[" and the next "]". RandomFloat maps a 15-bit draw r to a + r *
 * (b - a) / 32768, and seedGiving fixes that first draw.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "game/assets/EUtil.h"

namespace {

// A seed whose first draw of the 15-bit generator is `value`.
uint32_t seedGiving(int32_t value) {
    // Seeds are tried from 0 upward, reseeding before each draw, until the first draw matches; the
    // callers here ask only for 0, 16384 and 32767.
    for (uint32_t s = 0;; ++s) {
        KRandom15::seed(s);
        if (KRandom15::next() == value) {
            return s;
        }
    }
}

}  // namespace

TEST(MakeDataPath, FollowsThePlatformRules) {
    const std::string d = KPlatform::getDataPath();
    struct Case {
        const char* in;
        std::string out;
    };
    const Case cases[] = {
        {"pictures/house/hall.png", d + "/pictures/house/hall.png"},
        {"/pictures/house/hall.png", d + "/pictures/house/hall.png"},
        {"\\pictures\\house\\hall.png", d + "/pictures/house/hall.png"},
        {"D:/data/hall.png", "D:/data/hall.png"},
        {"D:\\data\\hall.png", "D:/data/hall.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeDataPath(c.in), c.out) << c.in;
        char buffer[kMakeDataPathBuffer];
        EXPECT_EQ(MakeDataPath(c.in, buffer), buffer);
        EXPECT_EQ(std::string(buffer), c.out) << c.in;
    }
}

TEST(MakeDataPath, BufferIsBoundedAndTerminated) {
    char buffer[kMakeDataPathBuffer + 8];
    memset(buffer, '#', sizeof(buffer));
    // The same storage viewed as an array of exactly kMakeDataPathBuffer, so the call sees that
    // size while the 8 '#' bytes after it stay as a guard.
    char(&bounded)[kMakeDataPathBuffer] = *reinterpret_cast<char(*)[kMakeDataPathBuffer]>(buffer);
    // Longer than any path by 600 characters, so the result must be cut; a strlen of
    // kMakeDataPathBuffer - 1 shows every slot but the last holds text and the last ends it.
    std::string longName(KPlatform::kMaxPath + 600, 'z');
    MakeDataPath(longName.c_str(), bounded);
    EXPECT_EQ(strlen(buffer), kMakeDataPathBuffer - 1);
    EXPECT_EQ(buffer[kMakeDataPathBuffer], '#');  // nothing written past the buffer
}

TEST(MakeDataPath, ThreadsKeepTheirOwnResults) {
    char a[kMakeDataPathBuffer], b[kMakeDataPathBuffer];
    std::thread t1([&] {
        for (int i = 0; i < 2000; ++i) MakeDataPath("sounds/one.ogg", a);
    });
    std::thread t2([&] {
        for (int i = 0; i < 2000; ++i) MakeDataPath("pictures/two.png", b);
    });
    t1.join();
    t2.join();
    EXPECT_EQ(std::string(a), std::string(KPlatform::getDataPath()) + "/sounds/one.ogg");
    EXPECT_EQ(std::string(b), std::string(KPlatform::getDataPath()) + "/pictures/two.png");
}

TEST(IntToString, DecimalText) {
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(42), "42");
    EXPECT_EQ(IntToString(-7), "-7");
    EXPECT_EQ(IntToString(INT_MAX), "2147483647");
    EXPECT_EQ(IntToString(INT_MIN), "-2147483648");
}

TEST(ParseIndex, ReadsTheBracketedNumber) {
    struct Case {
        const char* in;
        int out;
    };
    const Case cases[] = {
        {"candle[12]", 12},
        {"candle[7]_lit", 7},
        {"a[3]b[4]", 3},        // the first bracket
        {"a]b[5]", 5},          // a "]" before the "[" does not count
        {"candle[-2]", -2},
        {"candle[]", 0},
        {"candle[x]", 0},       // no number reads 0
        {"candle", -1},         // no "["
        {"[12]", -1},           // "[" first
        {"candle[", -1},        // no "]"
        {"candle[12", -1},
        {"", -1},
        {nullptr, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseIndex(c.in), c.out) << (c.in ? c.in : "(null)");
}

TEST(ParseIndex, LongContentsAreReadBoundedAndClamped) {
    std::string name = "a[" + std::string(300, '9') + "]";
    // 300 nines overflow an int; the value is clamped to INT_MAX, not wrapped.
    EXPECT_EQ(ParseIndex(name.c_str()), INT_MAX);
    // Only 255 characters are read: digits past them do not count.
    name = "a[" + std::string(254, ' ') + "12345]";
    // The 254 spaces and the '1' make up the 255 characters read, so "2345" is dropped and the
    // result is 1.
    EXPECT_EQ(ParseIndex(name.c_str()), 1);
}

TEST(RandomFloat, FormulaAtTheEndsOfTheGenerator) {
    KRandom15::seed(seedGiving(0));
    EXPECT_EQ(RandomFloat(0.5f, 1.0f), 0.5f);
    KRandom15::seed(seedGiving(32767));
    float top = RandomFloat(0.5f, 1.0f);
    EXPECT_LT(top, 1.0f);
    // Worked: 0.5 + 32767 * 0.5 / 32768 is about 0.99998, the largest possible value and still
    // below b.
    EXPECT_EQ(top, 0.5f + 32767.0f * 0.5f / 32768.0f);
    KRandom15::seed(seedGiving(16384));
    // 16384 is half of the 32768 steps: -10 + 16384 * 20 / 32768 = 0.
    EXPECT_EQ(RandomFloat(-10.0f, 10.0f), 0.0f);
}

TEST(RandomFloat, NeverReachesTheUpperEnd) {
    KRandom15::seed(99);
    for (int i = 0; i < 200000; ++i) {
        float v = RandomFloat(0.5f, 1.0f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LT(v, 1.0f);
    }
    // Where rounding of the sum would reach b, the result stays below it.
    KRandom15::seed(seedGiving(32767));
    // Floats near 1e7 are 1 apart, so 1e7 + 32767/32768 would round up to b itself.
    EXPECT_LT(RandomFloat(1.0e7f, 1.0e7f + 1.0f), 1.0e7f + 1.0f);
    // An empty range gives a.
    EXPECT_EQ(RandomFloat(3.0f, 3.0f), 3.0f);
}
