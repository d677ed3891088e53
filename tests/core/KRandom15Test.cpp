/*
 * Checks a seeded 15-bit generator: a fixed seed gives a fixed sequence, and reseeding restarts
 * it. Draws stay within 0..kMax and reach both ends. Draws split across threads give the same
 * multiset of values as one thread drawing the same count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "engine/core/KRandom15.h"

TEST(KRandom15, SeededSequenceIsFixed) {
    KRandom15::seed(1);
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169};
    for (int32_t e : expected) EXPECT_EQ(KRandom15::next(), e);
    // Reseeding must restart the sequence, so the first draw after seed 1 is 41 again.
    KRandom15::seed(1);
    EXPECT_EQ(KRandom15::next(), 41);
}

TEST(KRandom15, StaysWithin15BitsAndReachesBothEnds) {
    KRandom15::seed(12345);
    int32_t lo = KRandom15::kMax, hi = 0;
    // Across 2^20 draws the test expects both 0 and 32767 to appear at least once.
    for (int i = 0; i < 1 << 20; ++i) {
        int32_t v = KRandom15::next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, KRandom15::kMax);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 32767);
}

TEST(KRandom15, ConcurrentDrawsNeverRepeatOrSkipAStep) {
    constexpr int kThreads = 4, kDraws = 20000;
    KRandom15::seed(777);
    std::vector<int32_t> single(kThreads * kDraws);
    for (auto& v : single) v = KRandom15::next();

    KRandom15::seed(777);
    std::vector<std::vector<int32_t>> parts(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&parts, t] {
            for (int i = 0; i < kDraws; ++i) parts[t].push_back(KRandom15::next());
        });
    for (auto& th : threads) th.join();
    std::vector<int32_t> together;
    for (auto& p : parts) together.insert(together.end(), p.begin(), p.end());

    // Sorting compares the two runs as multisets. Threads may interleave in any order, but a lost
    // or duplicated step under concurrency would change the contents.
    std::sort(single.begin(), single.end());
    std::sort(together.begin(), together.end());
    EXPECT_EQ(together, single);
}
