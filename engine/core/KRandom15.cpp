#include "engine/core/KRandom15.h"

#include <atomic>

namespace {
std::atomic<uint32_t> g_nState{1};

// Linear congruential step; the value is bits 16 to 30 of the new state.
constexpr uint32_t step(uint32_t s) { return s * 214013u + 2531011u; }
}  // namespace

void KRandom15::seed(uint32_t nSeed) { g_nState.store(nSeed, std::memory_order_relaxed); }

int32_t KRandom15::next() {
    uint32_t s = g_nState.load(std::memory_order_relaxed);
    while (!g_nState.compare_exchange_weak(s, step(s), std::memory_order_relaxed)) {
    }
    return static_cast<int32_t>((step(s) >> 16) & 0x7FFFu);
}
