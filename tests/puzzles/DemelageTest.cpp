// The untangling puzzle: the win test on figures, the snap, swaps, the drag circle, the
// bounded scatter, hints and the skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/minigames/EGeometry.h"
#include "game/minigames/EMiniJeuDemelage.h"
#include "tests/puzzles/PuzzleFixture.h"
#include "tests/support/TestSupport.h"

namespace demelage_test {

class Demelage : public boardstest::BoardsTest {
protected:
    void SetUp() override { BoardsTest::SetUp(); }
    void TearDown() override {
        g.reset();
        BoardsTest::TearDown();
    }
    void build() {
        g = std::make_unique<EMiniJeuDemelage>(hooks);
        run(2000);
    }
    void run(double ms) {
        for (auto& n : g->_vNodes) animate(*n, ms);
        animate(*g->_lpPentagram, ms);
    }
    void centreOn(int i, EPoint p) {
        EMiniJeuPart& n = *g->_vNodes[i];
        n._fX = p.x - n._fWidth / 2, n._fY = p.y - n._fHeight / 2;
    }
    // Node i on anchor order[i].
    void arrange(const std::vector<int>& order) {
        for (int i = 0; i < 10; i++) centreOn(i, g->_vAnchors[order[i]]);
    }
    EPoint centre(int i) { return g->_vNodes[i]->GetCenter(); }
    // Picks node i up and lays it with its centre at p.
    void carry(int i, EPoint p) {
        EPoint c = centre(i);
        click(*g, c.x, c.y);
        ASSERT_EQ(g->_lpHeldNode, g->_vNodes[i].get());
        moveTo(*g, p.x, p.y);
        click(*g, p.x, p.y);
    }
    std::unique_ptr<EMiniJeuDemelage> g;
};

TEST_F(Demelage, TheWinTestOnATableOfFigures) {
    build();
    const std::vector<int> own = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<int> mirror = {1, 0, 2, 4, 3, 8, 7, 6, 5, 9};
    struct Case {
        const char* szName;
        std::vector<int> order;
        EPoint nudge;  // added to node 4's centre
        bool bFull, bStar;
    } cases[] = {
        {"own anchors", own, {0, 0}, true, true},
        {"mirror", mirror, {0, 0}, true, true},
        {"node 4 a little off its anchor", own, {6, -5}, true, true},
        {"node 4 off its anchor", own, {21, 0}, false, false},
        {"nodes 6 and 7 exchanged: links cross", {0, 1, 2, 3, 4, 5, 7, 6, 8, 9}, {0, 0}, false, false},
        {"nodes 2 and 3 exchanged: links on top of each other", {0, 1, 3, 2, 4, 5, 6, 7, 8, 9}, {0, 0}, false, false},
    };
    for (const Case& c : cases) {
        arrange(c.order);
        EPoint p = centre(4);
        centreOn(4, EPoint(p.x + c.nudge.x, p.y + c.nudge.y));
        g->BuildLinks(0);
        EXPECT_EQ(g->IsResolved(), c.bFull) << c.szName;
        g->BuildLinks(1);
        EXPECT_EQ(g->IsResolved(), c.bStar) << c.szName;
    }
}

TEST_F(Demelage, LinksMeetingAtANodeDoNotCrossButLyingOnEachOtherFails) {
    build();
    arrange({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    g->_vLinks.clear();
    EMiniJeuPart *a = g->_vNodes[0].get(), *b = g->_vNodes[1].get(), *c = g->_vNodes[2].get();
    g->_vLinks = {{a, b}, {a, c}};
    EXPECT_TRUE(g->IsResolved());
    // c laid on the line a-b, beyond b: the two links leave a in the same direction.
    EPoint pa = centre(0), pb = centre(1);
    g->_vNodes[2]->_fX = pb.x + (pb.x - pa.x) / 2 - 20, g->_vNodes[2]->_fY = pb.y - 20;
    centreOn(3, g->_vAnchors[2]);  // keep anchor 2 covered
    EXPECT_FALSE(g->IsResolved());
}

TEST_F(Demelage, ADropSnapsOntoAnAnchorOnlyWithinTheSnapRadius) {
    build();
    ASSERT_EQ(g->_fSnapRadius, 20);
    EPoint a = g->_vAnchors[9];
    struct Case {
        float dx;
        bool bSnaps;
    } cases[] = {{0, true}, {12, true}, {19.5f, true}, {20.5f, false}, {30, false}};
    for (const Case& c : cases) {
        // Out of the way of every other node.
        for (int i = 0; i < 9; i++) centreOn(i, EPoint(120.0f + 60 * i, 650));
        centreOn(9, EPoint(900, 300));
        EPoint p(a.x + c.dx, a.y);
        carry(9, p);
        EXPECT_EQ(g->_lpHeldNode, nullptr);
        EXPECT_EQ(centre(9), c.bSnaps ? a : p) << c.dx;
    }
}

TEST_F(Demelage, ADropOnAnotherNodeSwapsWithoutAWinTest) {
    build();
    arrange({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    centreOn(9, EPoint(850, 350));
    EPoint target = centre(3);
    sounds.clear();
    carry(9, target);
    EXPECT_EQ(g->_lpHeldNode, g->_vNodes[3].get());
    EXPECT_EQ(centre(9), target);
    EXPECT_EQ(sounds.back(), "mg_swap");
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    // Node 3 laid on the free anchor 9: a plain drop tests the win (3 and 9 exchanged: no).
    EPoint a9 = g->_vAnchors[9];
    moveTo(*g, a9.x + 5, a9.y);
    click(*g, a9.x + 5, a9.y);
    EXPECT_EQ(g->_lpHeldNode, nullptr);
    EXPECT_EQ(centre(3), a9);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    // Exchanged back by the player: node 9 onto node 3, then node 3 onto its anchor wins.
    carry(9, a9);
    EXPECT_EQ(g->_lpHeldNode, g->_vNodes[3].get());
    EPoint a3 = g->_vAnchors[3];
    moveTo(*g, a3.x - 4, a3.y + 4);
    click(*g, a3.x - 4, a3.y + 4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_24", 0), 1);
}

TEST_F(Demelage, AHeldNodeStaysOnTheDragCircle) {
    build();
    EPoint c = centre(0);
    click(*g, c.x, c.y);
    EPoint z = g->PentagramCentre();
    EPointer::setPosition(z.x + 1000, z.y);
    g->Draw();
    EXPECT_FALSE(g->_vNodes[0]->_bDragging);
    EXPECT_NEAR(EGeometry::Distance(z.x, z.y, centre(0).x, centre(0).y), g->_fDragRadius, 0.01);
    EXPECT_NEAR(centre(0).y, z.y, 0.01);
    EPointer::setPosition(z.x + 10, z.y + 10);
    g->Draw();
    g->Logic();
    EXPECT_TRUE(g->_vNodes[0]->_bDragging);
    EXPECT_EQ(centre(0), EPoint(z.x + 10, z.y + 10));
}

// The drag circle reaches below the panel's top edge (y 561): a node scattered or let go
// there could be neither seen nor picked up, and the figure could never be completed.
TEST_F(Demelage, EveryScatteredNodeLiesWhollyAboveThePanel) {
    auto lowest = [this] {
        float fBottom = 0;
        for (auto& n : g->_vNodes) fBottom = std::max(fBottom, n->_fY + n->_fHeight * n->_fScale);
        return fBottom;
    };
    for (uint32_t nSeed = 1; nSeed <= 150; nSeed++) {
        KRandom15::seed(nSeed);
        g.reset();
        build();
        EXPECT_LE(lowest(), EMiniJeuDemelage::kPanelTop) << "seed " << nSeed;
        g->Reset();
        run(2000);
        EXPECT_LE(lowest(), EMiniJeuDemelage::kPanelTop) << "seed " << nSeed << ", after a reset";
        if (nSeed % 10 == 0) {
            g->GiveHint(2);
            run(2000);
            EXPECT_LE(lowest(), EMiniJeuDemelage::kPanelTop) << "seed " << nSeed << ", after the second hint";
        }
    }
}

TEST_F(Demelage, ANodeLetGoOverThePanelStaysInView) {
    build();
    for (int i = 1; i < 10; i++) centreOn(i, EPoint(100.0f + 60 * i, 150));
    EPoint z = g->PentagramCentre();
    EPoint c = centre(0);
    click(*g, c.x, c.y);
    // Inside the drag circle, below the panel's top edge.
    EPoint p(z.x + 30, z.y + g->_fDragRadius - 10);
    ASSERT_GT(p.y, EMiniJeuDemelage::kPanelTop);
    moveTo(*g, p.x, p.y);
    g->Draw();
    click(*g, p.x, p.y);
    ASSERT_EQ(g->_lpHeldNode, nullptr);
    const EMiniJeuPart& n = *g->_vNodes[0];
    EXPECT_FLOAT_EQ(n._fY + n._fHeight, EMiniJeuDemelage::kPanelTop);
    EXPECT_FLOAT_EQ(centre(0).x, p.x);
    // And it can be picked up there again.
    click(*g, centre(0).x, centre(0).y);
    EXPECT_EQ(g->_lpHeldNode, g->_vNodes[0].get());
}

TEST_F(Demelage, LargeNodesStillScatterAndFinish) {
    size("mg_demelage_part1", 200, 200);
    testsupport::clearLog();
    build();
    EXPECT_TRUE(testsupport::logContains("after 500 draws; the best one is taken"));
    int nInside = 0;
    EPoint z = g->PentagramCentre();
    for (auto& n : g->_vNodes) {
        EPoint c = n->GetCenter();
        nInside += EGeometry::Distance(z.x, z.y, c.x, c.y) <= g->_fDragRadius + 0.5f ? 1 : 0;
    }
    EXPECT_EQ(nInside, 10);
}

TEST_F(Demelage, NormalNodesScatterApart) {
    build();
    for (int i = 0; i < 10; i++)
        for (int j = 0; j < i; j++)
            EXPECT_GE(EGeometry::Distance(centre(i).x, centre(i).y, centre(j).x, centre(j).y), 60 - 0.01f);
}

TEST_F(Demelage, HintsThinTheLinksThenFixTheOuterNodes) {
    build();
    EXPECT_EQ(g->_vLinks.size(), 20u);
    g->GiveHint(1);
    EXPECT_EQ(g->_vLinks.size(), 15u);
    g->GiveHint(2);
    run(2000);
    // The free nodes out of the way, so that each click finds the fixed node.
    for (int i : {2, 3, 4, 6, 7}) centreOn(i, EPoint(100.0f + 50 * i, 650));
    for (int i : {0, 1, 5, 8, 9}) {
        EXPECT_EQ(centre(i), g->_vAnchors[i]);
        sounds.clear();
        click(*g, centre(i).x, centre(i).y);
        EXPECT_EQ(sounds, std::vector<std::string>{"mg_forbid"});
        EXPECT_EQ(g->_lpHeldNode, nullptr);
    }
    EXPECT_EQ(g->_vLinks.size(), 15u);
}

TEST_F(Demelage, TheSkipWithANodeHeldLetsItGoAndWins) {
    build();
    EPoint c = centre(4);
    click(*g, c.x, c.y);
    moveTo(*g, 500, 400);
    g->GiveHint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(g->_lpHeldNode, nullptr);
    run(700);
    moveTo(*g, 100, 100);
    g->Draw();
    for (int i = 0; i < 10; i++) EXPECT_EQ(centre(i), g->_vAnchors[i]) << i;
    EXPECT_EQ(g->_lpPentagram->_fAlpha, 1);
}

}  // namespace demelage_test
