#pragma once
#include <cstdint>

// The program's 15-bit pseudo-random generator (0 to 32767): every "runtime rand" of the
// engine and the game draws from it, never from the C library, whose range differs between
// systems. One state for the whole program; any thread may draw.
class KRandom15 {
public:
    static constexpr int32_t kMax = 32767;

    // Starts the sequence again from a seed; the program starts as if seeded with 1.
    static void seed(uint32_t nSeed);
    // The next value, 0 to kMax.
    static int32_t next();
};
