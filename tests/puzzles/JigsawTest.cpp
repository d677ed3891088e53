// The picture-swap jigsaw: deals, swaps, the forbidden move, hints and the skip.
#include <set>

#include "engine/core/KMersenneTwister.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/minigames/EMiniJeuJigsawBook.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace jigsaw_test {

class Jigsaw : public puzzles_jigsaw_code_match3::PuzzleTest {
protected:
    // Fixture shared by the jigsaw tests: each test builds its variant through build(), clicks
    // pieces at their centres, and can solve the board by swaps with solveBySwaps().
    void SetUp() override {
        // The base setup runs first, then the two pictures get their sizes, since the cut derives
        // piece sizes from them: 600 / 6 = 100 and 360 / 4 = 90 for the box, 420 / 5 = 84 for the
        // book.
        PuzzleTest::SetUp();
        size("mg_jigsaw_box_motif.jpg", 600, 360);
        size("ejigsaw_book.png", 420, 420);
        // A fixed seed gives each test the same deal on every run.
        KMersenneTwister::seed(7);
    }
    void TearDown() override {
        // The game is released before the base fixture's teardown, while the hooks it was built
        // with are still in place.
        g.reset();
        PuzzleTest::TearDown();
    }
    void build(int nVariant) { g = std::make_unique<EMiniJeuJigsawBook>(nVariant, hooks); }
    // Uses the piece size rather than the grid's cell size, so the point lands in the middle of a
    // piece for whichever cut is current.
    EPoint centre(int c, int r) const {
        EPoint p = g->_lpGrid->CellToPixel(c, r);
        return EPoint(p.x + g->_fPieceWidth / 2, p.y + g->_fPieceHeight / 2);
    }
    void clickCell(int c, int r) { click(*g, centre(c, r).x, centre(c, r).y); }
    // The deal is a derangement: every home once, none in its own cell.
    void expectDerangement(const std::string& what) {
        // Each piece holds its home cell as (x, y), so a repeated home would leave the set smaller
        // than columns times rows.
        std::set<std::pair<int, int>> homes;
        for (int r = 0; r < g->_nRows; r++)
            for (int c = 0; c < g->_nColumns; c++) {
                // An ASSERT here returns only from this helper, not from the test, which is why
                // the caller checks HasFailure.
                ASSERT_TRUE(g->_vPieces[r][c]) << what;
                EXPECT_FALSE(g->IsHome(c, r)) << what << " cell " << c << "," << r;
                homes.insert({int(g->_vPieces[r][c]->x), int(g->_vPieces[r][c]->y)});
            }
        EXPECT_EQ(int(homes.size()), g->_nColumns * g->_nRows) << what;
    }
    // Swaps the piece of each cell's own home into it, as a player reading the board would.
    int solveBySwaps() {
        // For each cell not yet home, it finds the piece whose home is that cell, then clicks the
        // cell and the piece's cell to swap them. Each swap puts at least that piece home, so
        // there is at most one swap per cell.
        int nSwaps = 0;
        for (int r = 0; r < g->_nRows; r++)
            for (int c = 0; c < g->_nColumns; c++) {
                if (g->IsHome(c, r)) continue;
                for (int r2 = 0; r2 < g->_nRows; r2++)
                    for (int c2 = 0; c2 < g->_nColumns; c2++)
                        if (g->_vPieces[r2][c2] && *g->_vPieces[r2][c2] == EPoint(float(c), float(r))) {
                            clickCell(c, r);
                            clickCell(c2, r2);
                            nSwaps++;
                            // Pushing both counters to their limits ends the two inner loops after
                            // the first swap, because the board has just changed.
                            r2 = g->_nRows, c2 = g->_nColumns;
                        }
            }
        return nSwaps;
    }
    std::unique_ptr<EMiniJeuJigsawBook> g;
};

TEST_F(Jigsaw, EveryDealIsADerangementForEveryCut) {
    build(0);
    const struct {
        const char* picture;
        int columns, rows;
    } cuts[] = {{"mg_jigsaw_box_motif.jpg", 6, 4}, {"mg_jigsaw_box_motif.jpg", 5, 3}, {"mg_jigsaw_box_motif.jpg", 4, 2},
                {"ejigsaw_book.png", 5, 5},        {"ejigsaw_book.png", 4, 4},        {"ejigsaw_book.png", 3, 3},
                {"ejigsaw_book.png", 2, 1}};
    // Every cut of both pictures is dealt with 300 seeds. The 2x1 cut has only two cells, so its
    // only possible derangement is the exchange of the two pieces.
    for (const auto& cut : cuts)
        for (uint32_t seed = 1; seed <= 300; seed++) {
            KMersenneTwister::seed(seed);
            // The same game is cut again with each picture and size, so no new game has to be
            // built.
            g->CutPieces(cut.picture, cut.columns, cut.rows);
            expectDerangement(std::to_string(cut.columns) + "x" + std::to_string(cut.rows) + " seed " +
                              std::to_string(seed));
            // Stops at the first failing cut and seed, rather than repeating the same failure
            // thousands of times.
            if (HasFailure()) return;
        }
}

TEST_F(Jigsaw, VariantsTheirBoardsAndNumbers) {
    build(0);
    EXPECT_EQ(g->GetGameNumber(), 1);
    EXPECT_EQ(g->_nColumns, 6);
    EXPECT_EQ(g->_nRows, 4);
    EXPECT_FLOAT_EQ(g->_fPieceWidth, 100);
    EXPECT_FLOAT_EQ(g->_fPieceHeight, 90);
    EXPECT_FLOAT_EQ(g->_lpGrid->_fX, 185);
    EXPECT_FLOAT_EQ(g->_lpGrid->_fY, 174);
    EXPECT_EQ(g->_lpScissors, nullptr);
    // The old game and its pictures are dropped, and the book is sized again, so the count below
    // sees only what variant 1 asks for.
    g.reset();
    pictures.clear();
    size("ejigsaw_book.png", 420, 420);
    build(1);
    EXPECT_EQ(g->GetGameNumber(), 11);
    EXPECT_EQ(g->_nColumns, 5);
    EXPECT_FLOAT_EQ(g->_fPieceWidth, 84);
    // Centred across, 100 pixels above the middle: outer size 3 * 2 + 86 * 4 + 84 = 434.
    EXPECT_FLOAT_EQ(g->_lpGrid->_fX, (1024 - 434) / 2.0f);
    // That places the grid at x (1024 - 434) / 2 = 295 and y (768 - 434 - 10) / 2 - 100 = 62; the
    // 10 is taken off the height only.
    EXPECT_FLOAT_EQ(g->_lpGrid->_fY, (768 - 434 - 10) / 2.0f - 100);
    EXPECT_NE(g->_lpScissors, nullptr);
    // The book is dealt once, as the book: the box's motif is never asked for.
    EXPECT_EQ(pictures.count("mg_jigsaw_box_motif.jpg"), 0u);
    expectDerangement("book");
}

TEST_F(Jigsaw, SolvedBySwapsAndEachSwapTestedAtOnce) {
    build(1);
    int nSwaps = solveBySwaps();
    EXPECT_LE(nSwaps, 24);  // each swap puts at least one piece home
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_TRUE(g->_bSolved);
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_11", 0), 1);
    // The winning swap makes no sound after the swap sound, and no click was refused along the
    // way.
    EXPECT_EQ(sounds.back(), "mg_swap");
    EXPECT_EQ(count("mg_forbid"), 0);
}

TEST_F(Jigsaw, APieceAtHomeIsRefusedAndTheSelectionStays) {
    build(0);
    // Bring the piece of cell (0, 0) home.
    for (int r = 0; r < g->_nRows; r++)
        for (int c = 0; c < g->_nColumns; c++)
            if (*g->_vPieces[r][c] == EPoint(0, 0)) {
                // Clicking cell (0, 0) and then the cell holding its piece swaps that piece home;
                // the deal is a derangement, so it was not already there.
                clickCell(0, 0);
                clickCell(c, r);
            }
    ASSERT_TRUE(g->IsHome(0, 0));
    int c = 5, r = 3;  // the last cell is never home after one swap unless it came from there
    if (g->IsHome(c, r)) c = 4;
    clickCell(c, r);
    EXPECT_EQ(g->_ptSelected, EPoint(float(c), float(r)));
    sounds.clear();
    // With a selection pending, a click on a piece at home plays only the forbidden sound. It
    // swaps nothing and keeps the selection.
    clickCell(0, 0);
    EXPECT_EQ(sounds, std::vector<std::string>{"mg_forbid"});
    EXPECT_EQ(g->_ptSelected, EPoint(float(c), float(r)));
    EXPECT_TRUE(g->IsHome(0, 0));
    clickCell(c, r);  // the same piece again: unselected
    EXPECT_EQ(g->_ptSelected, EPoint(-1, -1));
    EXPECT_EQ(sounds.back(), "mg_select_deselect");
}

TEST_F(Jigsaw, PressesWhereTheGridHasNoCellAreLeftAlone) {
    build(0);
    // Each point lies off every cell of the box grid; each press is released before the next one.
    for (EPoint p : {EPoint(100, 100), EPoint(186, 300), EPoint(300, 175), EPoint(900, 700)}) {
        press(*g, p.x, p.y);
        EXPECT_FALSE(EPointer::wasDown(0)) << p.x << "," << p.y;  // not consumed
        release(*g, p.x, p.y);
    }
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(g->_ptSelected, EPoint(-1, -1));
}

TEST_F(Jigsaw, PiecesArrivingHomeAreGreetedOnceAndTheWinningSwapIsNot) {
    build(0);
    g->Draw();
    EXPECT_EQ(count("mg_good"), 0);
    solveBySwaps();
    // Nothing drawn between swaps here: the pieces home before the win are greeted at the
    // next drawing, the last ones never (the pieces are no longer drawn once won).
    g->Draw();
    EXPECT_EQ(count("mg_good"), 0);
    ASSERT_TRUE(g->_lpSolvedCounter);
    g.reset();
    sounds.clear();
    build(0);
    // A fresh deal: find where the piece of cell (0, 0) lies, then swap it home.
    int c = 0, r = 0;
    for (int r2 = 0; r2 < g->_nRows; r2++)
        for (int c2 = 0; c2 < g->_nColumns; c2++)
            if (*g->_vPieces[r2][c2] == EPoint(0, 0)) c = c2, r = r2;
    clickCell(0, 0);
    clickCell(c, r);
    // The swap can put one or two pieces home, because the piece moved out of (0, 0) may belong
    // where it lands.
    int nHome = 0;
    for (int r2 = 0; r2 < g->_nRows; r2++)
        for (int c2 = 0; c2 < g->_nColumns; c2++) nHome += g->IsHome(c2, r2) ? 1 : 0;
    // Two drawings: the first greets the pieces now home and the second must not greet them again.
    g->Draw();
    g->Draw();
    EXPECT_EQ(count("mg_good"), nHome);
    EXPECT_TRUE(g->_vPieceCounters[0][0]);
}

TEST_F(Jigsaw, HintsCutLargerPiecesAndDealAgain) {
    for (int nVariant : {0, 1}) {
        build(nVariant);
        // Row 0 of each variant is the cut before any hint; only levels 1 and 2 are read here.
        const int expected[2][3][2] = {{{6, 4}, {5, 3}, {4, 2}}, {{5, 5}, {4, 4}, {3, 3}}};
        for (int level = 1; level <= 2; level++) {
            g->SetHintLevel(level);
            g->GiveHint(level);
            EXPECT_EQ(g->_nColumns, expected[nVariant][level][0]);
            EXPECT_EQ(g->_nRows, expected[nVariant][level][1]);
            expectDerangement("hint " + std::to_string(level));
        }
        EXPECT_EQ(messages.back(), "Largest");
        g.reset();
    }
    build(0);
    // Level 3 is no hint of this game and ends the process; EXPECT_DEATH runs the call in a child.
    EXPECT_DEATH(g->GiveHint(3), "");
}

TEST_F(Jigsaw, SkipPutsEveryPieceHomeAndWins) {
    build(1);
    // A piece is left selected before the skip, which must still put every piece home.
    clickCell(0, 0);
    g->GiveHint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    for (int r = 0; r < 5; r++)
        for (int c = 0; c < 5; c++) EXPECT_TRUE(g->IsHome(c, r));
    // A second skip on a won game leaves it won.
    g->GiveHint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
}

TEST_F(Jigsaw, TheFactoryBuildsBothVariants) {
    // Factory entries 1 and 11 give variants 0 and 1, and each game number equals its entry.
    for (auto [nEntry, nNumber] : {std::pair{1, 1}, std::pair{11, 11}}) {
        std::unique_ptr<EMiniJeuBase> lpGame(EMiniJeuFactory::Build(nEntry, hooks));
        auto* lpJigsaw = dynamic_cast<EMiniJeuJigsawBook*>(lpGame.get());
        ASSERT_NE(lpJigsaw, nullptr);
        EXPECT_EQ(lpJigsaw->GetGameNumber(), nNumber);
        EXPECT_EQ(lpJigsaw->_nVariant, nEntry == 1 ? 0 : 1);
    }
}

}  // namespace jigsaw_test
