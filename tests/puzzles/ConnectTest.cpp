// The wire puzzle: the wire trace, the win on both colours, clicks, hints on turning tiles, the skip.
#include <gtest/gtest.h>

#include <memory>

#include "game/minigames/EMiniJeuConnect.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace connect_test {

class Connect : public boardstest::BoardsTest {
protected:
    void SetUp() override {
        BoardsTest::SetUp();
        g = std::make_unique<EMiniJeuConnect>(hooks);
    }
    void TearDown() override {
        g.reset();
        BoardsTest::TearDown();
    }
    template <class F>
    void eachTile(F f) {
        for (int r = 0; r < 5; r++)
            for (int c = 0; c < 9; c++)
                if (g->_board[r][c]) f(*g->_board[r][c], r, c);
    }
    // Every running turn ends at once.
    void settle() {
        eachTile([](EConnectPart& t, int, int) { animate(t, 6000); });
    }
    // Turns a tile (without animation) to a state 0..3.
    static void turnTo(EConnectPart& t, int nState) {
        while (t.NormalState() != nState) t.StepLeft(false);
    }
    void solveAll() {
        settle();
        eachTile([](EConnectPart& t, int, int) { turnTo(t, (t._nSolution + 4) % 4); });
    }
    // Frames of the game: every tile's counters advance, then the game draws (and tests the win).
    void frames(double ms) {
        for (double t = 0; t < ms; t += 10) {
            eachTile([](EConnectPart& p, int, int) { p._fPendingElapsed = 10; });
            g->Logic();
            g->Draw();
        }
    }
    EPoint centre(int r, int c) { return g->_board[r][c]->GetCenter(); }
    std::unique_ptr<EMiniJeuConnect> g;
};

TEST_F(Connect, TheBoardHasItsThirtySevenTilesCentredInTheirCells) {
    int n = 0;
    eachTile([&](EConnectPart& t, int r, int c) {
        n++;
        EXPECT_EQ(g->_lpGrid->PixelToCell(t.GetCenter()), EPoint(float(c), float(r)));
        EXPECT_EQ(t._fBaseAngle, 45);
    });
    EXPECT_EQ(n, 37);
    EXPECT_FLOAT_EQ(g->_lpGrid->_fX, 259.5f);
    EXPECT_FLOAT_EQ(g->_lpGrid->_fY, 101.5f - EMiniJeuConnect::kBoardLift);
}

TEST_F(Connect, TheStoredSolutionJoinsBothColours) {
    solveAll();
    EXPECT_TRUE(g->_lpRed1->Trace());
    EXPECT_TRUE(g->_lpBlue2->Trace());
    EXPECT_TRUE(g->IsResolved());
    EXPECT_EQ(count("mg_good"), 2u);
    EXPECT_EQ(g->GetBackground(), g->_lpWinBackground);
}

TEST_F(Connect, OneColourAloneDoesNotWin) {
    solveAll();
    ASSERT_TRUE(g->_lpRed1->Trace() && g->_lpBlue1->Trace());
    // Find tiles whose quarter turn breaks exactly one of the two wires.
    int nRedOnly = 0, nBlueOnly = 0;
    eachTile([&](EConnectPart& t, int, int) {
        t.StepLeft(false);
        bool bRed = g->_lpRed1->Trace(), bBlue = g->_lpBlue1->Trace();
        t.StepRight(false);
        if (bRed && !bBlue) nBlueOnly++;
        if (!bRed && bBlue) nRedOnly++;
    });
    ASSERT_GT(nRedOnly, 0);
    ASSERT_GT(nBlueOnly, 0);
    EXPECT_TRUE(g->IsResolved());
    sounds.clear();
    g->_lpWinFade.reset();
    // Break blue on a tile that only carries blue's path: red stays, no win, one break sound.
    eachTile([&](EConnectPart& t, int, int) {
        if (!sounds.empty()) return;
        t.StepLeft(false);
        if (g->_lpRed1->Trace() && !g->_lpBlue1->Trace()) {
            EXPECT_FALSE(g->IsResolved());
            EXPECT_FALSE(g->IsResolved());
        } else {
            t.StepRight(false);
        }
    });
    EXPECT_EQ(sounds, std::vector<std::string>{"mg_disparition"});
    EXPECT_TRUE(g->_bRedConnected);
    EXPECT_FALSE(g->_bBlueConnected);
}

TEST_F(Connect, ARouteOnlyFollowsItsColour) {
    // A red turn tile in state 0: side 0 (45 degrees) links to side 1 (135 degrees).
    EConnectPart t(pictures["EConnectRRT"].get(), "RRRR", true);
    t._fBaseAngle = 45;
    int d = 0;
    EPoint out;
    EXPECT_TRUE(t.Route(225, 0, d, out));  // travelling down-left enters by side 0
    EXPECT_EQ(d, 135);
    EXPECT_FALSE(t.Route(225, 1, d, out));  // no blue on this tile
    EConnectPart s(pictures["EConnectBRS"].get(), "RBRB", false);
    s._fBaseAngle = 45;
    EXPECT_TRUE(s.Route(225, 0, d, out));
    EXPECT_EQ(d, 225);  // straight on
    EXPECT_FALSE(s.Route(315, 0, d, out));  // side 1 is blue
    s.StepLeft(false);                      // a quarter back: blue now faces 45 and 225
    EXPECT_TRUE(s.Route(315, 0, d, out));
}

TEST_F(Connect, AClickTurnsATileAQuarterBackAndFourBringItHome) {
    settle();
    EConnectPart& t = *g->_board[2][4];
    int n0 = t.NormalState();
    EPoint c = centre(2, 4);
    for (int i = 1; i <= 4; i++) {
        click(*g, c.x, c.y);
        EXPECT_EQ(t.NormalState(), (n0 - i + 8) % 4);
        animate(t, 400);
    }
    EXPECT_EQ(count("mg_rotate"), 4u);
    // Outside the board, and on the board's empty corner cell: nothing.
    click(*g, 50, 50);
    click(*g, centre(0, 1).x - 50.5f, centre(0, 1).y);
    EXPECT_EQ(count("mg_rotate"), 4u);
}

TEST_F(Connect, AHintSolvesTurningTilesAndLocksThem) {
    // Right after the build most tiles are still turning with steps to go.
    int nTurning = 0;
    eachTile([&](EConnectPart& t, int r, int) { nTurning += r == 0 && (t._bRotating || t._nPendingSteps) ? 1 : 0; });
    ASSERT_GT(nTurning, 0);
    EPoint c = centre(0, 3);
    click(*g, c.x, c.y);  // and one more turn asked by the player
    g->GiveHint(1);
    settle();
    eachTile([&](EConnectPart& t, int r, int c) {
        if (r == 0) {
            EXPECT_TRUE(t._bLocked);
            EXPECT_EQ(t.NormalState(), (t._nSolution + 4) % 4) << c;
        } else {
            EXPECT_FALSE(t._bLocked);
        }
    });
    // A locked tile ignores clicks.
    int n = g->_board[0][3]->NormalState();
    click(*g, c.x, c.y);
    EXPECT_EQ(g->_board[0][3]->NormalState(), n);
    g->GiveHint(2);
    settle();
    eachTile([&](EConnectPart& t, int r, int) { EXPECT_EQ(t._bLocked, r <= 2); });
}

TEST_F(Connect, TheSkipRightAfterAHintLetsTheHintsTurnsFinish) {
    g->GiveHint(1);
    frames(20);  // row 0 turns to its solution, 1500 ms a step
    g->GiveHint(4);
    frames(5000);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    eachTile([](EConnectPart& t, int r, int c) { EXPECT_EQ(t.NormalState(), (t._nSolution + 4) % 4) << r << c; });
}

TEST_F(Connect, TheSkipFromMidGameWinsWithinTheLastStep) {
    frames(500);
    for (int i = 0; i < 3; i++) click(*g, centre(2, 2).x, centre(2, 2).y);  // mid-turn
    g->GiveHint(4);
    eachTile([](EConnectPart& t, int, int) { EXPECT_TRUE(t._bLocked); });
    frames(5000);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_18", 0), 1);
    eachTile([](EConnectPart& t, int, int) { EXPECT_EQ(t.NormalState(), (t._nSolution + 4) % 4); });
}

}  // namespace connect_test
