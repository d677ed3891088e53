// The dig grid: the clues around the pearl, digs, the last dig, hints and the skip.
#include <algorithm>
#include <cstdlib>

#include "game/minigames/EMiniJeuSearchgrid.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace searchgrid_test {

// Sizes the dug-cell picture to 48 by 48 before building the game for entry 3. The first test
// expects the grid's cell width to match that size.
class Searchgrid : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        size("ESearchgrid_digged1", 48, 48);
        s = build<EMiniJeuSearchgrid>(3);
        ASSERT_TRUE(s);
    }
    // The centre of a cell (column, row).
    void dig(int c, int r, float dx = 24, float dy = 24) {
        // The offsets are measured from the cell's top-left pixel. The defaults of 24 land in the
        // middle of a 48-pixel cell, and 49 lands in the gap that follows it.
        EPoint tl = s->_lpGrid->CellToPixel(c, r);
        press(tl.x + dx, tl.y + dy);
    }
    // The pearl's cell is held as a float point, so its column and row are truncated to ints here.
    int pc() const { return int(s->_ptPearl.x); }
    int pr() const { return int(s->_ptPearl.y); }
    // A cell that is not the pearl's, the n-th in reading order.
    std::pair<int, int> other(int n) const {
        // Walks the 9 by 9 board row by row. It decrements n only on cells other than the pearl's.
        // For example, with the pearl at (0,0), other(0) is (1,0) and other(1) is (2,0).
        for (int r = 0; r < 9; r++)
            for (int c = 0; c < 9; c++)
                if ((c != pc() || r != pr()) && n-- == 0) return {c, r};
        // Returned only when n is past the 80 non-pearl cells.
        return {-1, -1};
    }
    EMiniJeuSearchgrid* s = nullptr;
};

TEST_F(Searchgrid, TheBoardSitsWhereItsPicturesSayAndCluesAreRingsAroundThePearl) {
    EXPECT_FLOAT_EQ(s->_lpGrid->_fCellWidth, 48);
    // Column 1 starts at 250 plus a 4-pixel margin plus one 50-pixel stride, which is the 48-pixel
    // cell and its 2-pixel gap.
    EXPECT_FLOAT_EQ(s->_lpGrid->CellToPixel(1, 1).x, 250 + 4 + 50);
    // Each seed re-places the pearl through GameReset. Every other cell's clue is its ring
    // distance, the larger of the column and row offsets. For example, with the pearl at (4,4),
    // cell (0,7) holds max(4,3) = 4, so clues range from 1 to 8.
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        KMersenneTwister::seed(seed);
        s->GameReset();
        ASSERT_EQ(s->_vBoard[pr()][pc()], 0);
        for (int r = 0; r < 9; r++)
            for (int c = 0; c < 9; c++) {
                if (c == pc() && r == pr()) continue;
                int d = std::max(std::abs(c - pc()), std::abs(r - pr()));
                EXPECT_EQ(s->_vBoard[r][c], d) << c << "," << r;
                EXPECT_GE(d, 1);
                EXPECT_LE(d, 8);
            }
    }
}

// A dig stores the clue negated and takes the count from 6 to 5. It is also mirrored in the text
// _szDigsLeft.
TEST_F(Searchgrid, ADigShowsMinusItsClueAndCostsOneDigOnce) {
    auto [c, r] = other(0);
    int clue = s->_vBoard[r][c];
    dig(c, r, 49, 49);  // the 2-pixel gap right of and below a cell counts for that cell
    EXPECT_EQ(s->_vBoard[r][c], -clue);
    EXPECT_EQ(s->_nDigsLeft, 5);
    EXPECT_EQ(s->_szDigsLeft, "5");
    EXPECT_EQ(sounds, (std::vector<std::string>{"mg_dig"}));
    dig(c, r);  // dug already: nothing, no sound
    EXPECT_EQ(s->_nDigsLeft, 5);
    EXPECT_EQ(sounds.size(), 1u);
    press(100, 100);  // off the board
    EXPECT_EQ(s->_nDigsLeft, 5);
}

TEST_F(Searchgrid, TheLastDigWinsOnThePearlAndFailsElsewhere) {
    // Five misses leave one dig of the six.
    for (int i = 0; i < 5; i++) dig(other(i).first, other(i).second);
    ASSERT_EQ(s->_nDigsLeft, 1);
    dig(pc(), pr());
    EXPECT_EQ(s->GetState(), MINIJEU_STATE_RESOLVED);
    // After the win, the pearl's cell reads 1 and the won flag for game 3 is set.
    EXPECT_EQ(s->_vBoard[pr()][pc()], 1);
    EXPECT_EQ(std::vector<std::string>(sounds.end() - 2, sounds.end()),
              (std::vector<std::string>{"mg_dig", "mg_good"}));
    ASSERT_TRUE(s->_lpPearlFade);
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_3", 0), 1);
}

// The sixth miss fails the game and shows the pearl without setting the won flag. The fixture's
// end screen then restores six digs, clears every dug cell, drops the pearl fade and puts
// _fWrongTime back to -1.
TEST_F(Searchgrid, RunningOutOfDigsRevealsThePearlThenANewAttemptStarts) {
    for (int i = 0; i < 6; i++) dig(other(i).first, other(i).second);
    EXPECT_EQ(s->GetState(), MINIJEU_STATE_FAILED);
    EXPECT_EQ(s->_vBoard[pr()][pc()], 1);
    EXPECT_EQ(s->_fWrongTime, 0);
    ASSERT_TRUE(s->_lpPearlFade);
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_3", 0), 0);
    endScreen();
    EXPECT_EQ(s->GetState(), MINIJEU_STATE_PLAYING);
    EXPECT_EQ(s->_nDigsLeft, 6);
    EXPECT_FALSE(s->_lpPearlFade);
    EXPECT_EQ(s->_fWrongTime, -1);
    int nDug = 0;
    for (auto& row : s->_vBoard)
        for (int v : row) nDug += v < 0;
    EXPECT_EQ(nDug, 0);
}

// After one dig, hint 1 raises the allowed digs from 6 to 8. It sets the digs left to 8 as well,
// not 5 + 2. Hint 4 is the skip, which wins, and a hint level of 0 aborts.
TEST_F(Searchgrid, EachHintAddsTwoDigsAndANewPearlTheSkipFindsIt) {
    dig(other(0).first, other(0).second);
    hint(1);
    EXPECT_EQ(messages.back(), "Dig hint one");
    EXPECT_EQ(s->_nDigsAllowed, 8);
    EXPECT_EQ(s->_nDigsLeft, 8);
    hint(2);
    EXPECT_EQ(s->_nDigsAllowed, 10);
    EXPECT_EQ(s->_szDigsLeft, "10");
    hint(4);
    EXPECT_EQ(s->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(s->_vBoard[pr()][pc()], 1);
    EXPECT_DEATH(s->GiveHint(0), "");
}

}  // namespace searchgrid_test
