// The garden puzzle: its solver, counter and generator on fixtures and many seeds, then the
// moves of symbols, the submission, hints and the skip.
#include <gtest/gtest.h>

#include <memory>

#include "game/minigames/EMiniJeuGardening.h"
#include "tests/puzzles/PuzzleFixture.h"
#include "tests/support/TestSupport.h"

namespace gardening_test {

using Matrix = EMiniJeuGardening::Matrix;

// A 5 by 5 Latin square: each symbol 0 to 4 appears once in every row and column. The clueless
// search must produce it first, and whole rows of it serve as clues below.
const Matrix kFirstSquare = {{0, 1, 2, 3, 4}, {1, 0, 3, 4, 2}, {2, 3, 4, 0, 1}, {3, 4, 1, 2, 0}, {4, 2, 0, 1, 3}};

// -1 marks an empty cell, which the clue checks below skip through their >= 0 tests.
Matrix empty() { return Matrix(5, std::vector<int>(5, -1)); }

// Whether m is a Latin square agreeing with the clues.
bool completes(const Matrix& m, const Matrix& clues) {
    // Each cell must hold a symbol from 0 to 4, equal its clue if it has one, and match no other
    // cell in its row or column.
    for (int r = 0; r < 5; r++)
        for (int c = 0; c < 5; c++) {
            if (m[r][c] < 0 || m[r][c] > 4) return false;
            if (clues[r][c] >= 0 && clues[r][c] != m[r][c]) return false;
            for (int k = 0; k < 5; k++)
                if ((k != c && m[r][k] == m[r][c]) || (k != r && m[k][c] == m[r][c])) return false;
        }
    return true;
}

class Gardening : public boardstest::BoardsTest {
protected:
    void SetUp() override {
        BoardsTest::SetUp();
        g = std::make_unique<EMiniJeuGardening>(hooks);
    }
    void TearDown() override {
        g.reset();
        BoardsTest::TearDown();
    }
    EPoint bed(int c, int r) {
        EPoint tl = g->_lpGardenGrid->CellToPixel(c, r);
        return EPoint(tl.x + 40, tl.y + 40);
    }
    EPoint stock(int i) {
        EPoint tl = g->_lpStockGrid->CellToPixel(0, i);
        return EPoint(tl.x + 32, tl.y + 32);
    }
    // The pointer moves before the click, so the game sees the hover before the press, as it would
    // from a player.
    void at(EPoint p) {
        moveTo(*g, p.x, p.y);
        click(*g, p.x, p.y);
    }
    // A free bed (no clue) and one more, in row-major order.
    std::pair<int, int> freeBed(int nSkip = 0) {
        // nSkip-- == 0 returns the (nSkip + 1)th clue-free bed, so freeBed(1) gives the second. It
        // returns {-1, -1} when there are too few.
        for (int r = 0; r < 5; r++)
            for (int c = 0; c < 5; c++)
                if (g->_vGiven[r][c] < 0 && nSkip-- == 0) return {c, r};
        return {-1, -1};
    }
    // Copies of each symbol: stock, board (clues included) and hand make five.
    void expectFiveCopies() {
        // A symbol's five copies are spread over its stock count, the board cells holding it and
        // the hand.
        for (int s = 0; s < 5; s++) {
            int n = g->_vStockCount[s];
            for (const auto& row : g->_vBoard)
                for (int v : row) n += v == s ? 1 : 0;
            if (g->_lpHeldSymbol && g->GetSymbolIndex(g->_lpHeldSymbol) == s) n++;
            EXPECT_EQ(n, 5) << s;
        }
    }
    std::unique_ptr<EMiniJeuGardening> g;
};

TEST_F(Gardening, WithoutCluesTheSearchGivesTheFirstSquareAndTwoCompletions) {
    g->_vGiven = empty();
    // An empty grid has far more than two Latin completions, so a 2 here is read as "more than
    // one", not as an exact total.
    EXPECT_EQ(g->CountSolutions(), 2);
    g->Solve();
    EXPECT_EQ(g->_vSolution, kFirstSquare);
}

TEST_F(Gardening, SolutionCountsOnFixtures) {
    struct Case {
        const char* szName;
        int nRowsGiven;  // rows of the first square given whole
        std::vector<std::array<int, 3>> extra;  // (row, column, symbol) clues
        int nCount;
    } cases[] = {
        {"whole square", 5, {}, 1},
        {"four rows, the fifth without clues", 4, {}, 1},
        {"three rows, two without clues", 3, {}, 2},
        {"two clues of one symbol in a row", 0, {{0, 0, 3}, {0, 4, 3}}, 0},
        {"two clues of one symbol in a column", 0, {{1, 2, 0}, {3, 2, 0}}, 0},
        {"a row without clues under a full one that clashes", 1, {{2, 0, 0}}, 0},
    };
    for (const Case& c : cases) {
        Matrix m = empty();
        // For example, the last case copies row 0 as 0 1 2 3 4 and adds 0 at row 2, column 0. That
        // repeats column 0's 0, so no completion exists.
        for (int r = 0; r < c.nRowsGiven; r++) m[r] = kFirstSquare[r];
        for (const auto& e : c.extra) m[e[0]][e[1]] = e[2];
        g->_vGiven = m;
        EXPECT_EQ(g->CountSolutions(), c.nCount) << c.szName;
        // The board and the symbol sets hold the clues only, whatever the answer.
        EXPECT_EQ(g->_vBoard, m) << c.szName;
        for (int r = 0; r < 5; r++)
            for (int col = 0; col < 5; col++)
                for (int s = 0; s < 5; s++) {
                    // A symbol counts as used at (r, col) exactly when some clue in row r or
                    // column col holds it.
                    bool bInRowOrColumn = false;
                    for (int k = 0; k < 5; k++) bInRowOrColumn = bInRowOrColumn || m[r][k] == s || m[k][col] == s;
                    EXPECT_EQ(g->IsSymbolUsed(r, col, s), bInRowOrColumn);
                }
    }
}

TEST_F(Gardening, GeneratedPuzzlesHaveOneCompletionOverManySeeds) {
    struct Bounds {
        int nMin, nMax;
    } bounds[] = {{0, 7}, {9, 10}};
    // The second range, 9 to 10, is the one the hint test expects from GiveHint.
    for (const Bounds& b : bounds)
        for (uint32_t seed = 1; seed <= 150; seed++) {
            // Seeding before each Generate makes every run reproducible, and each failure prints
            // its seed.
            KMersenneTwister::seed(seed);
            g->_nMinClues = b.nMin, g->_nMaxClues = b.nMax;
            g->Generate();
            Matrix clues = g->_vGiven, solution = g->_vSolution;
            int k = g->ClueCount();
            EXPECT_GE(k, b.nMin) << seed;
            EXPECT_LE(k, b.nMax) << seed;
            EXPECT_TRUE(completes(solution, clues)) << seed;
            EXPECT_EQ(g->CountSolutions(), 1) << seed;
            // CountSolutions must leave the clues it searched unchanged.
            EXPECT_EQ(g->_vGiven, clues);
        }
}

TEST_F(Gardening, AnImpossibleBoundEndsWithTheBestPuzzleFound) {
    // No zero-clue grid has a single completion (see the clueless test), so the generator runs out
    // of attempts. It logs this and must still keep a puzzle with one completion.
    g->_nMinClues = 0, g->_nMaxClues = 0;
    testsupport::clearLog();
    g->Generate();
    EXPECT_TRUE(testsupport::logContains("EMiniJeuGardening: no puzzle of at most 0 clues after 2000 attempts;"));
    EXPECT_GT(g->ClueCount(), 0);
    EXPECT_EQ(g->CountSolutions(), 1);
    EXPECT_TRUE(completes(g->_vSolution, g->_vGiven));
}

TEST_F(Gardening, SymbolsMoveBetweenStockBedsAndHand) {
    auto [c, r] = freeBed();
    int s = 0;
    while (!g->IsSymbolFree(c, r, s) && s < 4) s++;
    // s is the first symbol IsSymbolFree allows on that bed, or 4 if none before it is.
    at(stock(s));
    ASSERT_EQ(g->_lpHeldSymbol, g->_vSymbolParts[s].get());
    expectFiveCopies();
    at(bed(c, r));
    EXPECT_EQ(g->_vBoard[r][c], s);
    EXPECT_EQ(g->_lpHeldSymbol, nullptr);
    expectFiveCopies();
    // The same symbol onto its own bed: nothing changes, it stays in hand.
    at(stock(s));
    // The sound list is cleared so the check below sees only what this drop plays.
    sounds.clear();
    at(bed(c, r));
    EXPECT_EQ(g->_lpHeldSymbol, g->_vSymbolParts[s].get());
    EXPECT_TRUE(sounds.empty());
    // Outside the garden: back to the stock, fading in.
    at(EPoint(900, 100));
    EXPECT_EQ(g->_lpHeldSymbol, nullptr);
    EXPECT_TRUE(g->_vSymbolParts[s]->_bFading);
    expectFiveCopies();
    // Another symbol onto the bed: exchanged, the old one in hand.
    int t = (s + 1) % 5;
    at(stock(t));
    at(bed(c, r));
    EXPECT_EQ(g->_vBoard[r][c], t);
    // The exchange leaves the displaced symbol s in hand, not back in the stock.
    EXPECT_EQ(g->_lpHeldSymbol, g->_vSymbolParts[s].get());
    EXPECT_EQ(sounds.back(), "mg_swap");
    expectFiveCopies();
}

TEST_F(Gardening, ClueBedsRefuseAndAnEmptiedStockIgnoresClicks) {
    // The inner loop runs on after a hit, so (cr, cc) ends as the last clue of the first row that
    // has one.
    int cr = -1, cc = -1;
    for (int r = 0; r < 5 && cr < 0; r++)
        for (int c = 0; c < 5; c++)
            if (g->_vGiven[r][c] >= 0) cr = r, cc = c;
    ASSERT_GE(cr, 0);
    sounds.clear();
    at(bed(cc, cr));
    EXPECT_EQ(sounds, std::vector<std::string>{"mg_forbid"});
    EXPECT_EQ(g->_lpHeldSymbol, nullptr);
    // Lay every stock copy of one symbol on free beds, wherever they go.
    int s = 0, n = 0;
    // freeBed(n++) moves to a new clue-free bed each time, since _vGiven keeps those beds free
    // even after they are filled.
    while (g->_vStockCount[s] > 0) {
        at(stock(s));
        auto [c, r] = freeBed(n++);
        at(bed(c, r));
    }
    EXPECT_EQ(g->_vSymbolParts[s]->_fAlpha, 0);
    // The emptied symbol is fully transparent, and clicking its stock cell picks nothing up.
    at(stock(s));
    EXPECT_EQ(g->_lpHeldSymbol, nullptr);
    expectFiveCopies();
}

TEST_F(Gardening, AWrongSubmissionEndsTheGameAsLost) {
    // Only the clues are on the board, so the submission fails, and FailEnds makes that failure
    // final.
    EXPECT_TRUE(g->FailEnds());
    EXPECT_FALSE(g->TestResolved());
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_FAILED);
    // The end screen gets at most three 3-second runs, stopping early once UpdateEndSequence
    // reports it has finished.
    for (int i = 0; i < 3 && !g->UpdateEndSequence(); i++) runEndScreen(*g, 3000);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_FAILED);  // not reset: the game is over
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_22", 0), 0);
}

TEST_F(Gardening, TheSolutionFilledInByHandWins) {
    // Every clue-free bed gets its solution symbol from the stock; the game resolves on the last
    // drop.
    for (int r = 0; r < 5; r++)
        for (int c = 0; c < 5; c++) {
            if (g->_vGiven[r][c] >= 0) continue;
            at(stock(g->_vSolution[r][c]));
            at(bed(c, r));
        }
    EXPECT_TRUE(g->TestResolved());
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
}

TEST_F(Gardening, EachHintDealsAnEasierPuzzleAndAFreshBoard) {
    // A symbol is held before the hint, so the new deal must also empty the hand.
    at(stock(0));
    g->SetHintLevel(1);  // as the hint dialog sets it
    g->GiveHint(1);
    EXPECT_EQ(g->_lpHeldSymbol, nullptr);
    EXPECT_GE(g->ClueCount(), 9);
    EXPECT_LE(g->ClueCount(), 10);
    EXPECT_EQ(g->_vBoard, g->_vGiven);
    expectFiveCopies();
    g->SetHintLevel(2);
    g->GiveHint(2);
    EXPECT_GE(g->ClueCount(), 9);
    expectFiveCopies();
}

TEST_F(Gardening, TheSkipWithASymbolInHandShowsTheSolutionAndWins) {
    auto [c, r] = freeBed();
    // One bed filled with symbol 2 and symbol 3 in hand: the skip must overwrite the player's bed
    // and empty the hand.
    at(stock(2));
    at(bed(c, r));
    at(stock(3));
    g->GiveHint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(g->_lpHeldSymbol, nullptr);
    EXPECT_EQ(g->_vBoard, g->_vSolution);
    EXPECT_TRUE(completes(g->_vBoard, g->_vGiven));
    // After 600 ms of animation every symbol part has faded out, and moving the mouse starts no
    // drag.
    for (auto& p : g->_vSymbolParts) animate(*p, 600);
    moveTo(*g, 10, 10);
    for (auto& p : g->_vSymbolParts) {
        EXPECT_EQ(p->_fAlpha, 0);
        EXPECT_FALSE(p->_bDragging);
    }
}

}  // namespace gardening_test
