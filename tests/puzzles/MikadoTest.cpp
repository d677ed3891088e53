// The pick-up sticks: stick geometry, hit tests and crossings, taking from the top, the lost
// take of a covered stick, the extra stick of a right press, hints and the skip.
#include <cmath>
#include <string>

#include "engine/app/KGameStrings.h"

#include "game/minigames/EGeometry.h"
#include "game/minigames/EMiniJeuMikado.h"
#include "tests/puzzles/RunningPuzzleFixture.h"

namespace mikado_test {

// Fixture for the pick-up sticks on entry 4; the helpers find presses that hit a chosen stick and
// nothing above it.
class Mikado : public puzzles_frescoes_sticks_mirrors::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        g = build<EMiniJeuMikado>(4);
        ASSERT_NE(g, nullptr);
    }
    // Sticks later in _vSticks lie above earlier ones, so the last stick not yet removed is the
    // top one; returns nullptr once all are taken.
    EMikadoPart* topStanding() const {
        for (auto it = g->_vSticks.rbegin(); it != g->_vSticks.rend(); ++it)
            if (!(*it)->_bRemoved) return it->get();
        return nullptr;
    }
    // A point on stick i's centre line that no standing stick above it covers, or false.
    bool uncoveredPoint(size_t i, EPoint& out) const {
        // Samples 39 points along the centre line at t = k / 40, skipping both ends; k = 20 gives
        // the midpoint.
        const EMikadoPart& s = *g->_vSticks[i];
        for (int k = 1; k < 40; k++) {
            float t = k / 40.0f;
            EPoint p(s._fEnd1X + (s._fEnd2X - s._fEnd1X) * t, s._fEnd1Y + (s._fEnd2Y - s._fEnd1Y) * t);
            // The point must hit stick i itself and no standing stick with a higher index, since
            // those lie above it.
            bool bFree = s.IsUnder(p.x, p.y);
            for (size_t j = i + 1; j < g->_vSticks.size() && bFree; j++)
                bFree = g->_vSticks[j]->_bRemoved || !g->_vSticks[j]->IsUnder(p.x, p.y);
            // The first free sample wins; a stick covered along its whole length gives false.
            if (bFree) return out = p, true;
        }
        return false;
    }
    // The index of a standing stick crossed by a standing stick above it, with a free point.
    int coveredStick(EPoint& p) const {
        // i + 1 < size skips the last stick, which has nothing above it and so can never be
        // covered.
        for (size_t i = 0; i + 1 < g->_vSticks.size(); i++) {
            if (g->_vSticks[i]->_bRemoved) continue;
            bool bCovered = false;
            for (size_t j = i + 1; j < g->_vSticks.size(); j++)
                bCovered |= !g->_vSticks[j]->_bRemoved && g->_vSticks[i]->Crosses(*g->_vSticks[j]);
            // A covered stick is only useful with a free point, else no press could reach it.
            if (bCovered && uncoveredPoint(i, p)) return int(i);
        }
        return -1;
    }
    EMiniJeuMikado* g = nullptr;
};

TEST_F(Mikado, AStickLiesAlongItsAngleAroundItsCentre) {
    EMikadoPart s(500, 300, 0);
    double L = s._dLength, h = s._dHalfThickness;
    ASSERT_GT(L, 0);
    struct Case {
        double dAngle;
        float e1x, e1y, e2x, e2y;
    } cases[] = {{0, float(500 - L / 2), 300, float(500 + L / 2), 300},
                 {90, 500, float(300 + L / 2), 500, float(300 - L / 2)},
                 {180, float(500 + L / 2), 300, float(500 - L / 2), 300}};
    for (const Case& k : cases) {
        s.SetAngle(k.dAngle);
        EXPECT_NEAR(s._fEnd1X, k.e1x, 1e-3) << k.dAngle;
        EXPECT_NEAR(s._fEnd1Y, k.e1y, 1e-3) << k.dAngle;
        EXPECT_NEAR(s._fEnd2X, k.e2x, 1e-3) << k.dAngle;
        EXPECT_NEAR(s._fEnd2Y, k.e2y, 1e-3) << k.dAngle;
    }
    s.SetAngle(0);
    EXPECT_NEAR(s._vCorners[0].y, 300 - h, 1e-3);  // the corners above the line first
    EXPECT_NEAR(s._vCorners[2].y, 300 + h, 1e-3);
    // Corner 1 sits at the right end's x, at half the thickness off the centre line.
    EXPECT_NEAR(s._vCorners[1].x, 500 + L / 2, 1e-3);
}

TEST_F(Mikado, APressHitsAStickWithinItsThicknessAndBetweenItsEnds) {
    EMikadoPart s(500, 300, 30);
    double h = s._dHalfThickness, L = s._dLength;
    // along is the stick's direction at 30 degrees; across, at 120, is perpendicular to it, so
    // each case is a distance along the stick plus an offset across it.
    EPoint along = EGeometry::PolarToVector(1, 30), across = EGeometry::PolarToVector(1, 120);
    struct Case {
        double dAlong, dAcross;
        bool bHit;
    } cases[] = {{0, 0, true},           {L / 2 - 1, 0, true}, {-L / 2 + 1, 0, true}, {L / 2 + 3, 0, false},
                 {0, h - 0.5, true},     {0, -(h - 0.5), true}, {0, h + 0.5, false},  {-L / 2 - 3, 0, false}};
    for (const Case& k : cases) {
        float x = float(500 + along.x * k.dAlong + across.x * k.dAcross);
        float y = float(300 + along.y * k.dAlong + across.y * k.dAcross);
        EXPECT_EQ(s.IsUnder(x, y), k.bHit) << k.dAlong << "," << k.dAcross;
    }
}

TEST_F(Mikado, SticksCrossWhenTheirLinesMeetEvenAtAnEnd) {
    EMikadoPart a(500, 300, 0);
    float half = float(a._dLength / 2);
    // parallel runs 10 px below a without meeting it; apart is centred 1.5 stick lengths to the
    // right, so it misses a's end by a full half length.
    EMikadoPart crossing(500, 300, 90), parallel(500, 310, 0), apart(500 + 3 * half, 300, 90);
    EMikadoPart touching(500 + half, 300 - half, 90);  // its lower end on a's right end
    EXPECT_TRUE(a.Crosses(crossing));
    EXPECT_FALSE(a.Crosses(parallel));
    EXPECT_FALSE(a.Crosses(apart));
    EXPECT_TRUE(a.Crosses(touching));
}

TEST_F(Mikado, TheHeapHoldsTenSticksAroundItsCentre) {
    ASSERT_EQ(g->_vSticks.size(), 10u);
    EXPECT_EQ(g->_fHeapX, 642);
    EXPECT_EQ(g->_fHeapY, 384);
    // The 0.001 allows float rounding on a centre placed exactly 100 px away.
    for (auto& s : g->_vSticks) EXPECT_LE(std::hypot(s->_fX - 642, s->_fY - 384), 100.001) << s->_fX;
}

TEST_F(Mikado, WonByTakingTheTopStickEachTime) {
    for (int i = 0; i < 10; i++) {
        EMikadoPart* s = topStanding();
        ASSERT_NE(s, nullptr);
        // The top stick is never covered, so a press on its centre takes it.
        press(s->_fX, s->_fY);
        EXPECT_TRUE(s->_bRemoved) << i;
        EXPECT_EQ(sounds.back(), "mg_select_deselect");
    }
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    // The won flag of entry 4 goes to "1".
    EXPECT_EQ(driver_->global("mg_gameresolved_4"), "1");
}

TEST_F(Mikado, TakingACoveredStickLosesAndDealsAFreshHeap) {
    EPoint p;
    int i = coveredStick(p);
    ASSERT_GE(i, 0) << "the seeded heap has a covered stick";
    EMikadoPart* lpFirst = g->_vSticks[0].get();
    // p lies on stick i and under no standing stick above it, so the press selects i and not a
    // stick that covers it.
    press(p.x, p.y);
    EXPECT_TRUE(g->_vSticks[size_t(i)]->_bSelected);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_FAILED);
    finishEndSequence();
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    EXPECT_EQ(g->_vSticks.size(), 10u);
    // Taken sticks stay in _vSticks, so the same size of 10 shows nothing; a different first
    // pointer shows the heap was dealt anew.
    EXPECT_NE(g->_vSticks[0].get(), lpFirst);
    EXPECT_EQ(g->StandingCount(), 10);
    // The rules say so: the take is not refused, it loses, and a new heap is dealt.
    const std::string rules = lookUpString("RULES_MIKADOMG", "");
    EXPECT_EQ(rules.find("cannot be taken"), std::string::npos) << rules;
    EXPECT_NE(rules.find("loses"), std::string::npos) << rules;
    EXPECT_NE(rules.find("new heap"), std::string::npos) << rules;
}

TEST_F(Mikado, AStickCoveredOnlyByTakenSticksCanBeTaken) {
    EPoint p;
    int i = coveredStick(p);
    ASSERT_GE(i, 0);
    // Take every stick above it from the top, then it.
    while (topStanding() != g->_vSticks[size_t(i)].get()) press(topStanding()->_fX, topStanding()->_fY);
    press(p.x, p.y);
    EXPECT_TRUE(g->_vSticks[size_t(i)]->_bRemoved);
    EXPECT_NE(g->GetState(), MINIJEU_STATE_FAILED);
}

TEST_F(Mikado, APressBesideEveryStickDoesNothing) {
    press(5, 5);
    EXPECT_TRUE(sounds.empty());
    for (auto& s : g->_vSticks) EXPECT_FALSE(s->_bSelected);
}

TEST_F(Mikado, ARightPressAddsAStickUntilTheSecondIsTaken) {
    // The third argument makes this a right press; (0, 0) is away from every stick.
    press(0, 0, 1);
    EXPECT_EQ(g->_vSticks.size(), 11u);
    EXPECT_EQ(g->_nStickCount, 11);
    // Taken sticks stay in _vSticks, so the second right press leaving the size at 11 shows no
    // stick was added.
    for (int i = 0; i < 2; i++) press(topStanding()->_fX, topStanding()->_fY);
    press(0, 0, 1);
    EXPECT_EQ(g->_vSticks.size(), 11u);
}

TEST_F(Mikado, HintsShrinkTheHeapButNeverEmptyIt) {
    hint(1);
    EXPECT_EQ(g->_vSticks.size(), 8u);
    hint(2);
    EXPECT_EQ(g->_vSticks.size(), 6u);
    EXPECT_EQ(messages.back(), "The heap has two more sticks fewer.");
    // Each hint takes two sticks while more than two remain: 6 → 4 → 2, then down to 1, which the
    // remaining calls leave in place.
    for (int i = 0; i < 5; i++) g->GiveHint(2);
    EXPECT_EQ(g->_vSticks.size(), 1u);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
}

TEST_F(Mikado, SkipFromMidGameTakesEveryStickAndWins) {
    // One take first, so the skip is shown to finish a heap already begun.
    press(topStanding()->_fX, topStanding()->_fY);
    hint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(g->StandingCount(), 0);
}

}  // namespace mikado_test
