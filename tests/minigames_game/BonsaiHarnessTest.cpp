// The bonsai hosted by the director over a player scene, played through the window
// stand-in's mouse and the host's panel zones.
#include <gtest/gtest.h>

#include "game/minigames/EBonzaiPart.h"
#include "game/minigames/EMiniJeuBonzai.h"
#include "game/minigames/SceneMiniJeu.h"
#include "tests/support/MiniGameHarness.h"

namespace {

using minigameharness::MiniGameHarness;

void cutBranch(MiniGameHarness& h, int i) {
    const EBonzaiPart& b = *h.as<EMinijeuBonzai>()->_branches[i];
    h.click(b._fX + b._fWidth / 2, b._fY + b._fHeight / 2);
}

TEST(BonsaiHarness, WonByItsCutsAndTheResultReachesTheScene) {
    MiniGameHarness h;
    ASSERT_NE(h.game(), nullptr);
    EXPECT_EQ(h.host()->GetName(), "minijeu");
    for (int i = 0; i < EMinijeuBonzai::kBranches; i++) cutBranch(h, i);
    EXPECT_EQ(h.state(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(h.driver().global("mg_gameresolved_6"), "1");
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
    EXPECT_EQ(h.doneGame(), "EMinijeuBonzai");
    EXPECT_EQ(h.game(), nullptr);
}

}  // namespace
