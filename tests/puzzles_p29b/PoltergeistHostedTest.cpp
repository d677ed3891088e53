// The poltergeist shooting hosted on the running game, shot with the mouse.
#include "game/minigames/EMiniJeuFactory.h"
#include "game/minigames/EMiniJeuPoltergeist.h"
#include "game/minigames/EPoltergeist.h"
#include "tests/puzzles_p29b/HostedSupport.h"

namespace {

class PoltergeistHosted : public puzzletest::HostedPuzzle {
protected:
    EMiniJeuBase* build() override { return EMiniJeuFactory::Build(37); }
    EMiniJeuPoltergeist& g() { return as<EMiniJeuPoltergeist>(); }
    EPoltergeist& ghost() { return *g()._lpGhost; }
    // Waits for the gauge to settle, then shoots the ghost where it stands.
    void shoot() {
        // Waits until the displayed gauge has come down to the real health or below and the
        // ghost's alpha is above 0.4, then clicks its centre rounded to whole pixels. A failed
        // ASSERT here only leaves shoot(), so the calling test goes on.
        ASSERT_TRUE(runUntil([this] { return ghost().DisplayedHealth() <= float(ghost()._nHealth) && ghost()._fAlpha > 0.4f; }));
        EPoint c = ghost().GetCenter();
        click(int(c.x), int(c.y));
    }
};

TEST_F(PoltergeistHosted, FourHitsEmptyTheGaugeAndWin) {
    int nShots = 0;
    // The post-increment caps the loop at 12 shots, so shots that never lower the health still end
    // the test.
    while (ghost()._nHealth > 0 && nShots++ < 12) {
        int before = ghost()._nHealth;
        shoot();
        // A hit that lowers the health but leaves it above zero must leave _nQuarter different
        // from _nPrevQuarter.
        if (ghost()._nHealth > 0 && ghost()._nHealth < before) EXPECT_NE(ghost()._nQuarter, ghost()._nPrevQuarter);
    }
    EXPECT_LE(ghost()._nHealth, 0);
    // Resolution, the saved global and the host's close are each awaited over frames, in that
    // order.
    EXPECT_TRUE(runUntil([this] { return host_->IsGameResolved(); }));
    EXPECT_EQ(game_->global("mg_gameresolved_50"), "1");
    EXPECT_TRUE(runUntil([this] { return closes_ > 0; }));
}

TEST_F(PoltergeistHosted, AShotDuringTheGaugesFallDoesNotCountAndTheGhostHeals) {
    shoot();
    ASSERT_EQ(ghost()._nHealth, 35);
    EPoint c = ghost().GetCenter();
    // This click comes straight after the first hit, before shoot() could wait for the gauge, so
    // the health stays at 35.
    click(int(c.x), int(c.y));  // the gauge still falls
    EXPECT_EQ(ghost()._nHealth, 35);
    // The health then climbs back in steps of two, 37 and then 39, each within 200 frames.
    ASSERT_TRUE(runUntil([this] { return ghost()._nHealth == 37; }, 200));
    EXPECT_TRUE(runUntil([this] { return ghost()._nHealth == 39; }, 200));
}

TEST_F(PoltergeistHosted, SkippedWhileTheGaugeFalls) {
    shoot();
    // Checks that the displayed gauge is still above 35, so the skip below really lands mid-fall.
    ASSERT_GT(ghost().DisplayedHealth(), 35);
    zone("skipzone");
    // Right after the skip the real health is at or below zero; resolution follows over frames.
    EXPECT_LE(ghost()._nHealth, 0);
    EXPECT_TRUE(runUntil([this] { return host_->IsGameResolved(); }, 200));
    EXPECT_TRUE(runUntil([this] { return closes_ > 0; }));
}

}  // namespace
