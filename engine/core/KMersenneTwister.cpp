/*
 * Keeps one MT19937 state for the whole program behind a mutex. seed fills the 624 words from the
 * seed. next refills all of them once every word has been used, then tempers the next word. If
 * nothing has seeded the state, the first draw seeds it from the millisecond tick.
 */
#include "engine/core/KMersenneTwister.h"

#include <mutex>

#include "engine/core/KPlatform.h"

namespace {

constexpr int kWords = 624;
constexpr int kShift = 397;

std::mutex g_mutex;
uint32_t g_words[kWords];
// Starting at kWords makes the first draw regenerate the words.
int g_nIndex = kWords;
bool g_bSeeded = false;

// The caller holds g_mutex. Resetting the index makes the next draw regenerate from the new seed.
void seedLocked(uint32_t nSeed) {
    g_words[0] = nSeed;
    for (int i = 1; i < kWords; ++i)
        g_words[i] = 1812433253u * (g_words[i - 1] ^ (g_words[i - 1] >> 30)) + static_cast<uint32_t>(i);
    g_nIndex = kWords;
    g_bSeeded = true;
}

void regenerate() {
    for (int i = 0; i < kWords; ++i) {
        uint32_t y = (g_words[i] & 0x80000000u) | (g_words[(i + 1) % kWords] & 0x7FFFFFFFu);
        uint32_t v = g_words[(i + kShift) % kWords] ^ (y >> 1);
        if (y & 1u) v ^= 0x9908B0DFu;
        g_words[i] = v;
    }
    g_nIndex = 0;
}

}  // namespace

void KMersenneTwister::seed(uint32_t nSeed) {
    std::lock_guard<std::mutex> lock(g_mutex);
    seedLocked(nSeed);
}

uint32_t KMersenneTwister::next() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_bSeeded) seedLocked(KPlatform::getTickMs());
    if (g_nIndex >= kWords) regenerate();
    uint32_t y = g_words[g_nIndex++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

float KMersenneTwister::nextFloat() { return toUnitFloat(next()); }

float KMersenneTwister::toUnitFloat(uint32_t nDraw) {
    return static_cast<float>(static_cast<double>(nDraw) * 0x1p-32);
}
