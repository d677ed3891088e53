// The three games hosted by the director over a player scene and played by the clicks and
// drags a player would make, through the window stand-in and the host's panel zones: their
// rows of the puzzle table.
#include <gtest/gtest.h>

#include "game/minigames/EMiniJeuJigsawBook.h"
#include "game/minigames/EMiniJeuMasterMind.h"
#include "game/minigames/EMiniJeuMatch3.h"
#include "game/minigames/SceneMiniJeu.h"
#include "engine/ui/KUIButton.h"
#include "game/director/ESceneDirector.h"
#include "tests/puzzles/PuzzleTable.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/MiniGameSolvers.h"

namespace jigsaw_code_match3_harness_test {

using namespace puzzletable;  // the table (its rows, its test) and the harness

EPoint middle(const EMiniJeuGrid& grid, int c, int r) {
    EPoint p = grid.CellToPixel(c, r);
    return EPoint(p.x + grid._fCellWidth / 2, p.y + grid._fCellHeight / 2);
}

// ---------------------------------------------------------------- colour code

void playRow(MiniGameHarness& h, const std::vector<int>& colours) {
    auto* g = h.as<EMiniJeuMasterMind>();
    for (int c = 0; c < int(colours.size()); c++) {
        EPoint cell = g->PaletteCell(colours[c]);
        EPoint p = middle(*g->_lpPaletteGrid, int(cell.x), int(cell.y));
        h.click(p.x, p.y);
        EPoint q = middle(*g->_lpGuessGrid, c, g->_nCurrentRow);
        h.click(q.x, q.y);
    }
}

std::vector<int> codeOf(EMiniJeuMasterMind* g) {
    std::vector<int> v;
    for (auto& lpCode : g->_vCode)
        for (int i = 0; i < int(g->_vPalette.size()); i++)
            if (g->_vPalette[i] && g->_vPalette[i]->Equals(lpCode.get())) v.push_back(i);
    return v;
}

// Eight rows of the code's colours turned one place: every row wrong.
void eightWrongRows(MiniGameHarness& h) {
    std::vector<int> code = codeOf(h.as<EMiniJeuMasterMind>());
    for (int row = 0; row < 8; row++) {
        playRow(h, {code[1], code[2], code[3], code[0]});
        h.runFor(300);  // the colours glide back into the palette
    }
}

// A new code and empty rows; the colour-blind label switches the pictures.
void aFreshCodeAndTheColourBlindLabel(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuMasterMind>();
    EXPECT_EQ(g->_nCurrentRow, 7);
    EXPECT_EQ(h.driver().global("mg_gameresolved_10"), "0");
    KGraphic* lpColour = g->_vPalette[0]->_lpGraphic;
    h.click(100, 30);
    EXPECT_TRUE(g->_bColorBlind);
    EXPECT_NE(g->_vPalette[0]->_lpGraphic, lpColour);
}

// ---------------------------------------------------------------- match-three

// A fixed board with one move left: a drag of a little more than a pitch to the left.
bool dragTheWinningSymbol(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuMatch3>();
    g->LoadLayout({".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....", "11.1.", "23452",
                   "45234"});
    EPoint from = middle(*g->_lpGrid, 3, 8);
    float fPitch = g->_lpGrid->_fCellWidth + 1;
    h.drag(int(from.x), int(from.y), int(from.x - fPitch - 4), int(from.y));
    return true;
}

// ---------------------------------------------------------------- the rows

void expectWonFlag(MiniGameHarness& h, const char* szKey) { EXPECT_EQ(h.driver().global(szKey), "1"); }

void theBoxVariant(MiniGameHarness& h) { EXPECT_EQ(h.as<EMiniJeuJigsawBook>()->_nVariant, 0); }

void boxWonFlag(MiniGameHarness& h) { expectWonFlag(h, "mg_gameresolved_1"); }

// The hint cuts larger pieces; its text was shown in the director's box, and the harness
// closed it by its button.
void aHintCutsLargerPieces(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuJigsawBook>();
    EXPECT_EQ(g->_nColumns, 5);
    h.buyHint(1);
    EXPECT_EQ(g->_nColumns, 4);
    EXPECT_EQ(g->_nRows, 4);
    EXPECT_FALSE(h.driver().director()->isMessageBoxShown());
}

void bookWonFlag(MiniGameHarness& h) { expectWonFlag(h, "mg_gameresolved_11"); }

void everyPieceHome(MiniGameHarness& h) { EXPECT_TRUE(h.as<EMiniJeuJigsawBook>()->IsHome(4, 4)); }

void fourBlackPegsInTheLastRow(MiniGameHarness& h) {
    EXPECT_EQ(h.as<EMiniJeuMasterMind>()->_vScores[7], (std::vector<int>{1, 1, 1, 1}));
    expectWonFlag(h, "mg_gameresolved_10");
}

void match3WonFlag(MiniGameHarness& h) { expectWonFlag(h, "mg_gameresolved_25"); }

void aFullBoard(MiniGameHarness& h) { EXPECT_EQ(h.as<EMiniJeuMatch3>()->_lpBoard->_board.size(), 11u); }

// The symbols fade out before the game stands won.
void notWonAtOnce(MiniGameHarness& h) { EXPECT_FALSE(h.resolved()); }

const PuzzleRow kRows[] = {
    {.szName = "JigsawBoxWonBySwapsAndTheResultReachesTheScene", .nEntry = 1, .nSeed = 4, .play = theBoxVariant,
     .end = End::Win, .win = minigamesolvers::solveJigsaw, .check = boxWonFlag},
    {.szName = "JigsawBookWonAfterAHint", .nEntry = 11, .nSeed = 9, .play = aHintCutsLargerPieces, .end = End::Win,
     .win = minigamesolvers::solveJigsaw, .check = bookWonFlag},
    {.szName = "JigsawBookSkipped", .nEntry = 11, .nSeed = 10, .check = everyPieceHome},
    {.szName = "ColourCodeSolvedInOneRow", .nEntry = 10, .nSeed = 21, .end = End::Win,
     .win = minigamesolvers::solveMasterMind, .check = fourBlackPegsInTheLastRow},
    {.szName = "ColourCodeLostAfterEightRowsStartsAgain", .nEntry = 10, .nSeed = 22, .lose = eightWrongRows,
     .nRetryFrames = 2000, .retried = aFreshCodeAndTheColourBlindLabel, .end = End::None},
    {.szName = "MatchThreeSolvedFromAFixedBoardThroughADrag", .nEntry = 25, .nSeed = 5, .end = End::Win,
     .win = dragTheWinningSymbol, .nSettleFrames = 300, .check = match3WonFlag},
    {.szName = "MatchThreeSkippedOnARandomBoard", .nEntry = 25, .nSeed = 6, .play = aFullBoard,
     .skipped = notWonAtOnce, .nSettleFrames = 200},
};

INSTANTIATE_TEST_SUITE_P(JigsawCodeMatch3, HostedPuzzle, ::testing::ValuesIn(kRows), puzzletable::rowName);

}  // namespace jigsaw_code_match3_harness_test
