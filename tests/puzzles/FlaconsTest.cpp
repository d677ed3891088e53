// The sliding bottles: slides and their stops, the shortest solutions, input while sliding,
// hints and the skip.
#include <gtest/gtest.h>

#include <memory>

#include "game/minigames/EMiniJeuFlacons.h"
#include "tests/puzzles/PuzzleFixture.h"
#include "tests/support/solvers/FlaconsSolver.h"

namespace flacons_test {

using flaconssolver::Cells;

class Flacons : public boardstest::BoardsTest {
protected:
    void SetUp() override {
        BoardsTest::SetUp();
        g = std::make_unique<EMiniJeuFlacons>(hooks);
        run(300);  // the bottles fade in
    }
    void TearDown() override {
        g.reset();
        BoardsTest::TearDown();
    }
    void run(double ms) {
        for (double t = 0; t < ms; t += 10) {
            g->Logic();
            for (auto& b : g->_vBottles) animate(*b, 10);
        }
    }
    // Press bottle b, pull 80 pixels in direction d, release.
    void pull(int b, int d) {
        static const float kDx[4] = {-80, 0, 80, 0}, kDy[4] = {0, 80, 0, -80};
        EPoint c = g->_vBottles[b]->Centre();
        EPointer::setPosition(c.x, c.y);
        EPointer::SetButton(0, true, false);
        g->Check();
        EPointer::setPosition(c.x + kDx[d], c.y + kDy[d]);
        EPointer::SetButton(0, false, true);
        g->Check();
        EPointer::SetButton(0, false, false);
    }
    void slide(int b, int d) {
        pull(b, d);
        run(2000);
    }
    Cells cells() {
        Cells s;
        for (int i = 0; i < 4; i++) {
            EPoint p = g->CellOf(*g->_vBottles[i]);
            s[i] = {int(p.x), int(p.y)};
        }
        return s;
    }
    Cells goal() {
        Cells s;
        for (int i = 0; i < 4; i++) {
            EPoint p = g->CellOf(*g->_vSlots[i]);
            s[i] = {int(p.x), int(p.y)};
        }
        return s;
    }
    // Plays the shortest solution; the game must not be won before its last stop.
    void playShortest() {
        auto moves = flaconssolver::shortest(cells(), goal());
        ASSERT_FALSE(moves.empty());
        for (size_t i = 0; i < moves.size(); i++) {
            EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING) << "before move " << i;
            slide(moves[i].nBottle, moves[i].nDirection);
        }
        EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
        EXPECT_EQ(cells(), goal());
    }
    std::unique_ptr<EMiniJeuFlacons> g;
};

TEST_F(Flacons, SlidesStopAtTheBorderOrBeforeABottleAndPassEmptySlots) {
    struct Case {
        int b, d;
        std::array<int, 2> to;
    } cases[] = {
        {0, 1, {0, 2}},  // down over slot 3 at (0, 1), stopped by bottle 3 at (0, 3)
        {1, 0, {1, 0}},  // left over slot 2 at (2, 0), stopped by bottle 0
        {2, 3, {3, 1}},  // up over slot 1 at (3, 2), stopped by bottle 1
        {3, 2, {2, 3}},  // right over slot 4 at (1, 3), stopped by bottle 2
        {0, 3, {0, 0}},  // against the border: no move
        {0, 0, {0, 0}},
        {0, 2, {2, 0}},
    };
    for (const Case& c : cases) {
        g->Reset();
        run(300);
        Cells before = cells();
        slide(c.b, c.d);
        Cells after = cells();
        EXPECT_EQ(after[c.b], c.to) << c.b << " " << c.d;
        for (int o = 0; o < 4; o++)
            if (o != c.b) { EXPECT_EQ(after[o], before[o]); }
        EXPECT_EQ(g->_vBottles[c.b]->_nDirection, -1);
        EXPECT_FALSE(g->IsSliding());
        EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    }
}

TEST_F(Flacons, AReleaseNearTheBottleMovesNothing) {
    EPoint c = g->_vBottles[0]->Centre();
    EPointer::setPosition(c.x, c.y);
    EPointer::SetButton(0, true, false);
    g->Check();
    EXPECT_TRUE(g->_vBottles[0]->_bSelected);
    EPointer::setPosition(c.x + 20, c.y + 20);  // under half a bottle away
    EPointer::SetButton(0, false, true);
    g->Check();
    EXPECT_FALSE(g->_vBottles[0]->_bSelected);
    EXPECT_EQ(g->_vBottles[0]->_nDirection, -1);
    EXPECT_EQ(count("mg_select_deselect"), 2u);
}

TEST_F(Flacons, InputIsIgnoredWhileABottleSlides) {
    pull(0, 1);
    g->Logic();  // the slide starts
    ASSERT_TRUE(g->IsSliding());
    EPoint c = g->_vBottles[1]->Centre();
    EPointer::setPosition(c.x, c.y);
    EPointer::SetButton(0, true, false);
    g->Check();
    EXPECT_FALSE(g->_vBottles[1]->_bSelected);
    EPointer::SetButton(0, false, true);
    g->Check();
    run(2000);
    EXPECT_EQ(cells()[1], (std::array<int, 2>{3, 0}));
    EXPECT_EQ(cells()[0], (std::array<int, 2>{0, 2}));
}

TEST_F(Flacons, TheShortestSolutionWinsOnItsLastStop) { playShortest(); }

TEST_F(Flacons, TheSecondHintMovesThreeBottlesAndTheirStarts) {
    slide(0, 1);
    g->GiveHint(2);
    run(300);
    Cells hinted = cells();
    EXPECT_EQ(hinted[0], (std::array<int, 2>{2, 3}));
    EXPECT_EQ(hinted[3], (std::array<int, 2>{1, 0}));
    EXPECT_EQ(hinted[2], (std::array<int, 2>{3, 1}));
    EXPECT_EQ(hinted[1], (std::array<int, 2>{3, 0}));
    slide(3, 1);
    g->Reset();  // the reset zone: back to the hinted starts
    run(300);
    EXPECT_EQ(cells(), hinted);
    playShortest();
}

TEST_F(Flacons, BottlesOnOtherSlotsDoNotWin) {
    Cells s = goal();
    std::swap(s[0], s[1]);
    for (int i = 0; i < 4; i++) {
        EPoint tl = g->_lpGrid->CellToPixel(s[i][0], s[i][1]);
        g->_vBottles[i]->_fX = tl.x, g->_vBottles[i]->_fY = tl.y;
    }
    EXPECT_FALSE(g->IsResolved());
}

TEST_F(Flacons, TheSkipFromMidSlideWinsAtOnce) {
    slide(0, 1);
    pull(1, 0);
    g->Logic();
    ASSERT_TRUE(g->IsSliding());
    g->GiveHint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    run(1000);  // no slide goes on after the skip
    EXPECT_EQ(cells(), goal());
    EXPECT_EQ(g->_vBottles[0]->_fAlpha, 1);
}

}  // namespace flacons_test
