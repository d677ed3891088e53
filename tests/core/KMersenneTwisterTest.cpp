#include <gtest/gtest.h>

#include <random>

#include "engine/core/KMersenneTwister.h"

TEST(KMersenneTwister, ReferenceSeedGivesTheReferenceSequence) {
    KMersenneTwister::seed(5489);
    EXPECT_EQ(KMersenneTwister::next(), 3499211612u);
    // The standard library's MT19937 is the reference: compare well past several regenerations.
    std::mt19937 reference(5489);
    reference();
    for (int i = 1; i < 10000; ++i) ASSERT_EQ(KMersenneTwister::next(), reference()) << "draw " << i;
    // The standard's own check: the 10000th draw of the default seed.
    KMersenneTwister::seed(5489);
    uint32_t last = 0;
    for (int i = 0; i < 10000; ++i) last = KMersenneTwister::next();
    EXPECT_EQ(last, 4123659995u);
}

TEST(KMersenneTwister, ReseedingRestartsTheSequence) {
    for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu}) {
        KMersenneTwister::seed(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 700; ++i) ASSERT_EQ(KMersenneTwister::next(), reference()) << seed;
    }
}

TEST(KMersenneTwister, UnitFloatRoundsToNearest) {
    EXPECT_EQ(KMersenneTwister::toUnitFloat(0), 0.0f);
    EXPECT_EQ(KMersenneTwister::toUnitFloat(0x80000000u), 0.5f);
    EXPECT_EQ(KMersenneTwister::toUnitFloat(0xFFFFFF80u), 1.0f);  // the 128 largest draws give 1
    EXPECT_EQ(KMersenneTwister::toUnitFloat(0xFFFFFFFFu), 1.0f);
    EXPECT_LT(KMersenneTwister::toUnitFloat(0xFFFFFF7Fu), 1.0f);
    KMersenneTwister::seed(5489);
    EXPECT_EQ(KMersenneTwister::nextFloat(), KMersenneTwister::toUnitFloat(3499211612u));
}
