// The bonsai hosted by the director over a player scene, played through the window
// stand-in's mouse and the host's panel zones.
#include <gtest/gtest.h>

#include "game/minigames/EBonzaiPart.h"
#include "game/minigames/EMiniJeuBonzai.h"
#include "game/minigames/SceneMiniJeu.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/MiniGameSolvers.h"

namespace {

using minigameharness::MiniGameHarness;

TEST(BonsaiHarness, WonByItsCutsAndTheResultReachesTheScene) {
    MiniGameHarness h;
    ASSERT_NE(h.game(), nullptr);
    EXPECT_EQ(h.host()->GetName(), "minijeu");
    EXPECT_TRUE(minigamesolvers::solveBonsai(h));
    EXPECT_EQ(h.state(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(h.driver().global("mg_gameresolved_6"), "1");
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
    EXPECT_EQ(h.doneGame(), "EMinijeuBonzai");
    EXPECT_EQ(h.game(), nullptr);
}

}  // namespace
