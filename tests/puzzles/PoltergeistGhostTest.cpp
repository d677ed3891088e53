// The poltergeist itself: its health and gauge, fleeing, healing and wandering.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "game/minigames/EPoltergeist.h"
#include "game/assets/ESmartImage.h"
#include "tests/support/RecordingGraphic.h"

namespace poltergeist_ghost_test {

// Each test gets a fresh ghost over a 150 by 130 recording picture, with the static random source
// swapped for a queue of chosen draws.
class Ghost : public ::testing::Test {
protected:
    void SetUp() override {
        saved = EPoltergeist::_random;
        // Draws come off the queue in order, and once it is empty every draw is 0.3, so a test
        // only queues the draws whose values matter.
        EPoltergeist::_random = [this] {
            if (draws.empty()) return 0.3f;
            float f = draws.front();
            draws.pop_front();
            return f;
        };
        picture.width = 150, picture.height = 130;
        frames = std::make_unique<ESmartImage>(&picture, 0, 0, 1, true, false, 0);
        // Queued before the ghost is built, so this is the first value the new ghost reads.
        draws = {0.1f};  // quarter 0
        ghost = std::make_unique<EPoltergeist>(frames.get());
    }
    void TearDown() override {
        // The ghost goes first and the saved source is put back after it, because the replacement
        // lambda captures this fixture and would dangle in later tests.
        ghost.reset();
        EPoltergeist::_random = saved;
    }
    // The ghost's drawing run for ms milliseconds in 10 ms frames.
    void run(double ms) {
        // Each pass sets 10 ms pending and then draws; t runs 0, 10, ..., so run(220) makes 22
        // frames.
        for (double t = 0; t < ms; t += 10) ghost->_fPendingElapsed = 10, ghost->Draw();
    }
    testsupport::RecordingGraphic picture;
    std::unique_ptr<ESmartImage> frames;
    std::unique_ptr<EPoltergeist> ghost;
    std::deque<float> draws;
    std::function<float()> saved;
};

TEST_F(Ghost, QuartersOfTheScreen) {
    struct Case {
        float x, y;
        int quarter;
    } cases[] = {{10, 10, 0}, {511, 383, 0}, {512, 10, 1}, {1000, 383, 1}, {10, 384, 2}, {600, 700, 3}};
    for (const Case& c : cases) EXPECT_EQ(EPoltergeist::QuarterOf(c.x, c.y), c.quarter) << c.x << "," << c.y;
}

TEST_F(Ghost, EveryWanderStaysInsideItsQuarter) {
    for (int q = 0; q < 4; q++)
        for (float r : {0.0f, 0.5f, 0.999f}) {
            ghost->StopMove();
            ghost->_nQuarter = q;
            // Both queued draws use the same r, so 0, 0.5 and 0.999 test the low end, the middle
            // and the top of the random range.
            draws = {r, r};
            ghost->MoveInQuarter();
            const float x = ghost->_fTargetX, y = ghost->_fTargetY;
            EXPECT_EQ(EPoltergeist::QuarterOf(x, y), q) << q << " " << r;
            // The far corner of the 150 by 130 frame must fall in the same quarter, so a target
            // always leaves room for the whole picture.
            EXPECT_EQ(EPoltergeist::QuarterOf(x + 149, y + 129), q) << q << " " << r;
            EXPECT_EQ(ghost->_bUpperHalf, q < 2);
        }
}

TEST_F(Ghost, FourSettledHitsKillAndEachWoundSendsItToAnotherQuarter) {
    EXPECT_EQ(ghost->_nQuarter, 0);
    EXPECT_FLOAT_EQ(ghost->_fTilt, -80);
    // Health starts at 50, and each hit of 15 takes it to 35, 20, 5, then -10, so the fourth hit
    // kills.
    const int expected[] = {35, 20, 5, -10};
    for (int h : expected) {
        int from = ghost->_nQuarter;
        // For example, from quarter 0 the draws are 0.125 and then 0.375, so even when the first
        // draw lands on the current quarter the ghost must move.
        draws = {(float(from) + 0.5f) / 4, (float((from + 1) % 4) + 0.5f) / 4};  // the same quarter first
        ghost->Hit(15);
        EXPECT_EQ(ghost->_nHealth, h);
        if (h > 0) {
            EXPECT_NE(ghost->_nQuarter, from);
            EXPECT_TRUE(ghost->_bChangingQuarter);
        }
        // A second of frames lets the gauge settle before the next hit, because a hit while the
        // gauge is falling is ignored.
        run(1000);
    }
    EXPECT_LE(ghost->DisplayedHealth(), 0);
    EXPECT_FLOAT_EQ(ghost->_fAlpha, 0);  // faded out
}

TEST_F(Ghost, AHitWhileTheGaugeFallsIsIgnoredButAKillAlwaysTakes) {
    ghost->Hit(15);
    run(500);
    ghost->Hit(15);
    EXPECT_EQ(ghost->_nHealth, 35);
    ghost->Kill();
    EXPECT_LE(ghost->_nHealth, 0);
    run(1000);
    EXPECT_LE(ghost->DisplayedHealth(), 0);
    EXPECT_FLOAT_EQ(ghost->_fAlpha, 0);
}

TEST_F(Ghost, LeftAloneItHealsTwoPointsAfterEachPauseUpToItsMaximum) {
    ghost->Hit(15);
    run(1000);
    EXPECT_EQ(ghost->_nHealth, 35);
    run(220);  // the 200 ms pause, then a heal
    EXPECT_EQ(ghost->_nHealth, 37);
    run(1220);
    EXPECT_EQ(ghost->_nHealth, 39);
    EXPECT_EQ(ghost->_nPrevHealth, 37);
    run(12000);
    EXPECT_EQ(ghost->_nHealth, 50);
    EXPECT_FLOAT_EQ(ghost->_fFullAlpha, 1);
}

TEST_F(Ghost, ItGrowsPalerAsTheGaugeFalls) {
    ghost->Hit(15);
    run(1000);
    EXPECT_FLOAT_EQ(ghost->_fFullAlpha, 0.5f + 0.5f * 35 / 50);
    EXPECT_FLOAT_EQ(ghost->_fAlpha, ghost->_fFullAlpha);
}

}  // namespace poltergeist_ghost_test
