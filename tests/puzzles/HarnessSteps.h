#pragma once
// What this suite's harness tests share: one entry of the factory on a seed, and the end of a
// won game.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/minigames/EMiniJeuBase.h"
#include "tests/support/MiniGameHarness.h"

namespace harnesssteps {

inline minigameharness::HarnessOptions entry(int nEntry, uint32_t nSeed) {
    minigameharness::HarnessOptions options;
    options.nEntry = nEntry;
    options.nSeed = nSeed;
    return options;
}

// A won game ends its sequence and hands the director a win (under that game name, when one
// is given).
inline void expectWonAndClosed(minigameharness::MiniGameHarness& h, const char* szGameName = nullptr) {
    EXPECT_TRUE(h.resolved());
    EXPECT_EQ(h.state(), MINIJEU_STATE_RESOLVED);
    ASSERT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
    if (szGameName) {
        EXPECT_EQ(h.doneGame(), szGameName);
    }
}

}  // namespace harnesssteps
