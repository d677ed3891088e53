// The colour code game: scoring, a win in one row, the eighth wrong row, carrying tokens,
// the colour-blind switch, hints and the skip.
#include <set>

#include "engine/core/KMersenneTwister.h"
#include "game/minigames/EMiniJeuMasterMind.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace master_mind_test {

class MasterMind : public puzzles_jigsaw_code_match3::PuzzleTest {
protected:
    // The game is built after seeding with 3, so every test starts on the same code; the hint
    // background is sized before that.
    void SetUp() override {
        PuzzleTest::SetUp();
        size("emastermind_hintbg", 20, 20);
        KMersenneTwister::seed(3);
        g = std::make_unique<EMiniJeuMasterMind>(hooks);
    }
    void TearDown() override {
        g.reset();
        PuzzleTest::TearDown();
    }
    // Centre of a cell of any of the game's grids, from the cell's corner and the grid's cell
    // size.
    static EPoint middle(const EMiniJeuGrid& grid, int c, int r) {
        EPoint p = grid.CellToPixel(c, r);
        return EPoint(p.x + grid._fCellWidth / 2, p.y + grid._fCellHeight / 2);
    }
    // The palette index showing a colour.
    int paletteIndexOf(const EMiniJeuPart* lpColour) const {
        for (int i = 0; i < int(g->_vPalette.size()); i++)
            if (g->_vPalette[i] && g->_vPalette[i]->Equals(lpColour)) return i;
        return -1;
    }
    // PaletteCell turns a palette index into the column and row of the palette grid.
    void takeColour(int i) {
        EPoint cell = g->PaletteCell(i);
        EPoint p = middle(*g->_lpPaletteGrid, int(cell.x), int(cell.y));
        click(*g, p.x, p.y);
    }
    // Always drops into the current row; other rows are reached by clicking their cells directly.
    void dropInto(int c) {
        EPoint p = middle(*g->_lpGuessGrid, c, g->_nCurrentRow);
        click(*g, p.x, p.y);
    }
    // Fills the current row with palette colours by index.
    void playRow(const std::vector<int>& colours) {
        // Takes and drops one colour per column in turn. A list shorter than four leaves the row
        // partly filled, as the skip test does with one colour.
        for (int c = 0; c < int(colours.size()); c++) {
            takeColour(colours[c]);
            dropInto(c);
        }
    }
    // Gives -1 for a code colour no palette token shows; the colour-blind test checks that this
    // does not happen.
    std::vector<int> codeIndices() const {
        std::vector<int> v;
        for (auto& lpPart : g->_vCode) v.push_back(paletteIndexOf(lpPart.get()));
        return v;
    }
    std::unique_ptr<EMiniJeuMasterMind> g;
};

// A score holds four pegs: 1s for exact places first, then 2s for right colours in the wrong
// place, then 0s. For the code ABCD and the guess EACB, C is exact, A and B sit elsewhere and E is
// absent, so the score is {1, 2, 2, 0}.
TEST_F(MasterMind, ScoresExactPegsFirstThenColoursEachUsedOnce) {
    testsupport::RecordingGraphic a, b, c, d, e;
    std::vector<std::unique_ptr<EMiniJeuPart>> parts;
    // Each token gets its own recording picture, and parts owns the tokens for the whole test
    // while the cases hold raw pointers.
    auto token = [&parts](KGraphic* lpPicture) {
        parts.push_back(std::make_unique<EMiniJeuPart>(lpPicture, 1, 0, 0, 0, 1, 40, 40));
        return parts.back().get();
    };
    auto* A = token(&a);
    auto* B = token(&b);
    auto* C = token(&c);
    auto* D = token(&d);
    auto* E = token(&e);
    const struct {
        std::vector<const EMiniJeuPart*> code, guess;
        std::vector<int> pegs;
    } cases[] = {
        {{A, B, C, D}, {A, B, C, D}, {1, 1, 1, 1}},
        {{A, B, C, D}, {B, C, D, A}, {2, 2, 2, 2}},  // rotated
        {{A, B, C, D}, {A, E, C, E}, {1, 1, 0, 0}},  // two right places, nothing else
        {{A, B, C, D}, {E, A, C, B}, {1, 2, 2, 0}},  // exact pegs come first
        {{A, B, C, D}, {A, A, A, A}, {1, 0, 0, 0}},  // a repeated guess colour counts once
        {{A, A, B, B}, {A, B, A, B}, {1, 1, 2, 2}},  // repeated colours on both sides
        {{A, B, C, D}, {B, A, A, A}, {2, 2, 0, 0}},
        {{A, B, C, D}, {E, E, E, E}, {0, 0, 0, 0}},
    };
    for (size_t i = 0; i < std::size(cases); i++)
        EXPECT_EQ(EMiniJeuMasterMind::Score(cases[i].code, cases[i].guess), cases[i].pegs) << "case " << i;
}

TEST_F(MasterMind, CodesHoldDifferentColoursFromThePaletteInPlay) {
    const struct {
        int hint, colours;
    } levels[] = {{0, 8}, {1, 7}, {2, 5}};
    for (const auto& level : levels) {
        // Level 0 is the palette before any hint; the hints are given in order, so the palette
        // shrinks from 8 to 7 and then to 5.
        if (level.hint) {
            g->SetHintLevel(level.hint);
            g->GiveHint(level.hint);
        }
        int nKept = 0;
        for (auto& lpPart : g->_vPalette) nKept += lpPart ? 1 : 0;
        EXPECT_EQ(nKept, level.colours);
        for (int seed = 1; seed <= 50; seed++) {
            KMersenneTwister::seed(seed);
            // Reset draws a new code with each seed and keeps the palette of the current hint.
            g->Reset();
            std::set<int> colours;
            for (int i : codeIndices()) {
                EXPECT_GE(i, 0);
                EXPECT_LT(i, level.colours);
                colours.insert(i);
            }
            // Four distinct indices means that no colour repeats in the code.
            EXPECT_EQ(colours.size(), 4u) << "hint " << level.hint << " seed " << seed;
        }
    }
    // After the second hint, the five kept colours sit in three palette columns.
    EXPECT_EQ(g->_nPaletteColumns, 3);
    EXPECT_EQ(messages, (std::vector<std::string>{"Seven", "Five"}));
}

TEST_F(MasterMind, SolvedInOneRowFromASeed) {
    // Rows are played from index 7 down, so the first row is 7.
    EXPECT_EQ(g->_nCurrentRow, 7);
    playRow(codeIndices());
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(g->_vScores[7], (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_10", 0), 1);
    EXPECT_EQ(sounds.back(), "mg_apparition");
}

TEST_F(MasterMind, TheEighthWrongRowLosesAndTheGameStartsAgain) {
    std::vector<int> code = codeIndices();
    std::vector<int> rotated = {code[1], code[2], code[3], code[0]};
    // Each rotated row scores four 2s, which is never a win; after the eighth row, row 0, the game
    // fails.
    for (int row = 7; row >= 0; row--) {
        ASSERT_EQ(g->_nCurrentRow, row);
        playRow(rotated);
        EXPECT_EQ(g->_vScores[row], (std::vector<int>{2, 2, 2, 2}));
        // Every colour is back in the palette for the next row.
        for (auto& lpPart : g->_vPalette) EXPECT_FALSE(lpPart->_bHidden);
    }
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_FAILED);
    EXPECT_EQ(count("mg_apparition"), 7);  // the losing row has no sound of its own
    // The end sequence does not end, either before or after the end screen: a failed game starts
    // again instead of closing.
    EXPECT_FALSE(g->UpdateEndSequence());
    runEndScreen(*g, 3000);
    EXPECT_FALSE(g->UpdateEndSequence());
    // After the restart, the game is back at row 7 with every guess cell empty and every score
    // zeroed.
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    EXPECT_EQ(g->_nCurrentRow, 7);
    for (auto& row : g->_vGuesses)
        for (auto& lpPart : row) EXPECT_FALSE(lpPart);
    for (auto& row : g->_vScores) EXPECT_EQ(row, std::vector<int>(4, 0));
}

TEST_F(MasterMind, ACarriedColourIsHiddenInThePaletteAndGlidesBackWhenDroppedElsewhere) {
    takeColour(2);
    ASSERT_TRUE(g->_lpHeldPart);
    EXPECT_TRUE(g->_vPalette[2]->_bHidden);
    EXPECT_TRUE(g->_lpHeldPart->_bDragging);
    takeColour(2);  // its place is empty now: the carried token goes back instead
    EXPECT_FALSE(g->_lpHeldPart);
    EXPECT_FALSE(g->_vPalette[2]->_bHidden);
    EXPECT_TRUE(g->_vPalette[2]->_bMoving);
    // The glide aims at the corner of palette cell (2, 0), which is where index 2 sits.
    EPoint home = g->_lpPaletteGrid->CellToPixel(2, 0);
    EXPECT_EQ(EPoint(g->_vPalette[2]->_fTargetX, g->_vPalette[2]->_fTargetY), home);
    // Dropped on an earlier row: back as well.
    takeColour(1);
    EPoint p = middle(*g->_lpGuessGrid, 0, 3);
    click(*g, p.x, p.y);
    EXPECT_FALSE(g->_lpHeldPart);
    EXPECT_FALSE(g->_vGuesses[3][0]);
    EXPECT_FALSE(g->_vPalette[1]->_bHidden);
}

TEST_F(MasterMind, TakenAndGivenBackWithinTheFadeTheColourIsShownAndUsable) {
    takeColour(0);
    // The fade is driven by hand: 50 elapsed is a quarter of the fade-out.
    g->_vPalette[0]->_fPendingElapsed = 50;
    g->_vPalette[0]->Draw();  // a quarter into its fade-out
    click(*g, 900, 300);      // back at once
    // Three drawings of 100 each are enough to finish the fade back in; the alpha must end at 1
    // and not stay partway.
    for (int i = 0; i < 3; i++) g->_vPalette[0]->_fPendingElapsed = 100, g->_vPalette[0]->Draw();
    EXPECT_FLOAT_EQ(g->_vPalette[0]->_fAlpha, 1);
    takeColour(0);
    EXPECT_TRUE(g->_lpHeldPart);
    EXPECT_FLOAT_EQ(g->_lpHeldPart->_fAlpha, 1);
}

TEST_F(MasterMind, DroppingOnAFilledCellSwapsAndOnlyTheCurrentRowGivesTokensBack) {
    takeColour(0);
    dropInto(0);
    takeColour(1);
    sounds.clear();
    // Dropping the held colour 1 on the filled cell swaps them: colour 1 goes in the cell and
    // colour 0's token comes back to the hand.
    dropInto(0);
    ASSERT_TRUE(g->_lpHeldPart);
    EXPECT_TRUE(g->_lpHeldPart->Equals(g->_vPalette[0].get()));
    EXPECT_EQ(g->_vGuesses[7][0]->_lpGraphic, g->_vPalette[1]->_lpGraphic);
    EXPECT_EQ(sounds, std::vector<std::string>{"mg_swap"});
    dropInto(1);
    // A token of the current row can be taken again.
    EPoint p = middle(*g->_lpGuessGrid, 1, 7);
    click(*g, p.x, p.y);
    EXPECT_TRUE(g->_lpHeldPart);
    EXPECT_FALSE(g->_vGuesses[7][1]);
}

TEST_F(MasterMind, TheColourBlindSwitchSwapsEveryPictureAndStartsAgain) {
    KGraphic* lpColour = g->_vPalette[0]->_lpGraphic;
    playRow({0, 1, 2, 3});
    ASSERT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);  // seed 3's code is not 0 1 2 3
    // A click on the label at (150, 30) toggles the colour-blind pictures and starts a new game
    // with an empty current row.
    click(*g, 150, 30);
    EXPECT_TRUE(g->_bColorBlind);
    EXPECT_EQ(g->_vPalette[0]->_lpGraphic, pictures["emastermind_part1cb.png"].get());
    EXPECT_EQ(g->_nCurrentRow, 7);
    EXPECT_FALSE(g->_vGuesses[7][0]);
    for (int i : codeIndices()) EXPECT_GE(i, 0);  // the new code is drawn from the shown pictures
    click(*g, 150, 30);
    EXPECT_FALSE(g->_bColorBlind);
    EXPECT_EQ(g->_vPalette[0]->_lpGraphic, lpColour);
    click(*g, 150, 45);  // below the label
    EXPECT_FALSE(g->_bColorBlind);
}

TEST_F(MasterMind, SkipFillsTheRowWithTheCodeAndWins) {
    // Only one colour is placed before the skip, which fills the rest of the row with the code.
    playRow({codeIndices()[0]});
    g->GiveHint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(g->_vScores[7], (std::vector<int>{1, 1, 1, 1}));
    // Level 3 is no hint of this game and ends the process; EXPECT_DEATH runs the call in a child.
    EXPECT_DEATH(g->GiveHint(3), "");
}

TEST_F(MasterMind, LongTextsAreCutToTheirBuffers) {
    EXPECT_EQ(g->_szRules1, "Right place");
    // The second rules text is cut to 255 characters.
    EXPECT_EQ(g->_szRules2.size(), 255u);
}

}  // namespace master_mind_test
