#pragma once
#include <cstdint>

// The standard MT19937 generator, one state for the whole program. Seeds itself from the
// millisecond clock on first use unless seeded. Draws are serialised, so any thread may
// draw.
class KMersenneTwister {
public:
    static void seed(uint32_t nSeed);
    static uint32_t next();
    // next() x 2^-32 rounded to the nearest float: 0 to 1, where 1.0 itself comes out for
    // the 128 largest draws (0xFFFFFF80 and up).
    static float nextFloat();
    static float toUnitFloat(uint32_t nDraw);
};
