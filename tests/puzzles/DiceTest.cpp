// The dice placement: clicks of the stock and the net, turns, submission, the six dice after
// every hint, skip and reset with a die in hand, and the hint's tint.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/minigames/EMiniJeuDice.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace dice_test {

class Dice : public boardstest::BoardsTest {
protected:
    void SetUp() override {
        BoardsTest::SetUp();
        g = std::make_unique<EMiniJeuDice>(hooks);
    }
    void TearDown() override {
        g.reset();
        BoardsTest::TearDown();
    }
    EPoint middle(const EMiniJeuGrid& grid, int c, int r) {
        EPoint tl = grid.CellToPixel(c, r);
        return EPoint(tl.x + grid._fCellWidth / 2, tl.y + grid._fCellHeight / 2);
    }
    EPoint slot(int i) { return middle(*g->_lpStockGrid, i, 0); }
    EPoint cell(int c, int r) { return middle(*g->_lpNetGrid, c, r); }
    EPoint faceCell(int f) { return cell(int(g->_vNetCells[f].x), int(g->_vNetCells[f].y)); }
    // The left button pressed at p (and the held die following the pointer there first).
    void leftAt(EPoint p) {
        moveTo(*g, p.x, p.y);
        click(*g, p.x, p.y, 0);
    }
    int slotOf(int nFace) {
        for (int i = 0; i < 5; i++)
            if (g->_vStockSlots[i] && g->_vStockSlots[i]->_lpGraphic == g->_vModelDice[nFace]->_lpGraphic) return i;
        return -1;
    }
    // Lays every free face, unturned, on its cell by the clicks of a player.
    void layAll() {
        for (int f : {0, 1, 3, 4, 5}) {
            int s = slotOf(f);
            ASSERT_GE(s, 0) << f;
            leftAt(slot(s));
            ASSERT_NE(g->_lpHeldDie, nullptr);
            leftAt(faceCell(f));
            ASSERT_EQ(g->_lpHeldDie, nullptr);
        }
    }
    void run(double ms) {
        for (EDicePart* d : g->AllDice()) animate(*d, ms);
    }
    // Six dice, one per picture, and no die in two places.
    void expectSixDice() {
        std::vector<EDicePart*> all = g->AllDice();
        std::set<EDicePart*> distinct(all.begin(), all.end());
        std::set<KGraphic*> pictures;
        for (EDicePart* d : all) pictures.insert(d->_lpGraphic);
        EXPECT_EQ(all.size(), 6u);
        EXPECT_EQ(distinct.size(), 6u);
        EXPECT_EQ(pictures.size(), 6u);
    }
    std::unique_ptr<EMiniJeuDice> g;
};

TEST_F(Dice, TheStartingBoard) {
    const char* expected[5] = {"edice2", "edice5", "edice4", "edice1", "edice6"};
    for (int i = 0; i < 5; i++) EXPECT_EQ(g->_vStockSlots[i]->_lpGraphic, pictures[expected[i]].get()) << i;
    EDicePart* lpFixed = g->_vNetBoard[2][1];
    ASSERT_NE(lpFixed, nullptr);
    EXPECT_FALSE(lpFixed->_bDraggable || lpFixed->_bRotatable);
    expectSixDice();
}

TEST_F(Dice, UnturnedFacesWinAndATurnedOneFails) {
    struct Case {
        int nFace, nTurns;
        bool bWins;
    } cases[] = {{0, 0, true}, {0, 1, false}, {3, 3, false}, {5, 4, true}, {1, 1, true}};
    for (const Case& c : cases) {
        EGlobalBank::CleanUp();
        g.reset();
        g = std::make_unique<EMiniJeuDice>(hooks);
        layAll();
        EPoint p = faceCell(c.nFace);
        for (int i = 0; i < c.nTurns; i++) {
            EPointer::setPosition(p.x, p.y);
            click(*g, p.x, p.y, 1);
            run(400);
        }
        EXPECT_EQ(g->TestResolved(), c.bWins) << c.nFace << " " << c.nTurns;
        EXPECT_EQ(g->GetState(), c.bWins ? MINIJEU_STATE_RESOLVED : MINIJEU_STATE_FAILED);
    }
}

TEST_F(Dice, DropsOutsideTheNetOnTheFixedDieAndOnAFreeDie) {
    int s = slotOf(0);
    leftAt(slot(s));
    EDicePart* lpHeld = g->_lpHeldDie;
    ASSERT_NE(lpHeld, nullptr);
    leftAt(cell(0, 0));  // a grid cell outside the net: kept in hand
    EXPECT_EQ(g->_lpHeldDie, lpHeld);
    sounds.clear();
    leftAt(cell(1, 2));  // the fixed die
    EXPECT_EQ(g->_lpHeldDie, lpHeld);
    EXPECT_EQ(sounds, std::vector<std::string>{"mg_forbid"});
    leftAt(cell(1, 0));  // laid
    EXPECT_EQ(g->_vNetBoard[0][1], lpHeld);
    leftAt(slot(slotOf(4)));
    EDicePart* lpSecond = g->_lpHeldDie;
    sounds.clear();
    leftAt(cell(1, 0));  // on the free die: exchanged in one click
    EXPECT_EQ(g->_vNetBoard[0][1], lpSecond);
    EXPECT_EQ(g->_lpHeldDie, lpHeld);
    EXPECT_EQ(sounds, std::vector<std::string>{"mg_swap"});
    leftAt(EPoint(100, 400));  // from the net, dropped outside the grids: still in hand
    EXPECT_EQ(g->_lpHeldDie, lpHeld);
    expectSixDice();
}

TEST_F(Dice, ADieFromTheStockDroppedOutsideGoesBackToItsSlot) {
    leftAt(slot(2));
    EDicePart* lpHeld = g->_lpHeldDie;
    leftAt(EPoint(100, 400));
    EXPECT_EQ(g->_lpHeldDie, nullptr);
    EXPECT_EQ(g->_vStockSlots[2], lpHeld);
}

TEST_F(Dice, SixDiceAfterEveryHintSkipAndResetWithADieCarried) {
    struct Step {
        const char* szName;
        int nHint;  // 0 the reset zone
    } steps[] = {{"reset", 0}, {"hint 1", 1}, {"reset", 0}, {"hint 2", 2}, {"skip", 4}};
    for (const Step& st : steps) {
        // A die on the net and another in hand.
        int f = slotOf(0) >= 0 ? 0 : 5;
        if (slotOf(f) >= 0) {
            leftAt(slot(slotOf(f)));
            leftAt(faceCell(f));
        }
        for (int i = 0; i < 5 && !g->_lpHeldDie; i++)
            if (g->_vStockSlots[i]) leftAt(slot(i));
        if (st.nHint == 0)
            g->Reset();
        else
            g->GiveHint(st.nHint);
        EXPECT_EQ(g->_lpHeldDie, nullptr) << st.szName;
        expectSixDice();
        run(800);
        expectSixDice();
    }
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    for (int i = 0; i < 6; i++) {
        EDicePart* d = g->_vNetBoard[int(g->_vNetCells[i].y)][int(g->_vNetCells[i].x)];
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->_bDraggable);
        EXPECT_EQ(d->_fX, g->_lpNetGrid->CellToPixel(int(g->_vNetCells[i].x), int(g->_vNetCells[i].y)).x);
    }
}

TEST_F(Dice, AHintTintsOnlyItsOwnDie) {
    leftAt(slot(slotOf(3)));  // the hinted face in hand
    g->GiveHint(1);
    EDicePart* d = g->_vNetBoard[3][2];
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->_bDraggable);
    EXPECT_EQ(pictures["edice4"]->tint[0], 0.7f);
    for (const char* szOther : {"edice1", "edice2", "edice3", "edice5", "edice6"})
        EXPECT_EQ(pictures[szOther]->tint[0], 1.0f) << szOther;
    g.reset();
    EXPECT_EQ(pictures["edice4"]->tint[0], 1.0f);
}

}  // namespace dice_test
