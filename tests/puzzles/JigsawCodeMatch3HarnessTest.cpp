// The three games hosted by the director over a player scene and played by the clicks and
// drags a player would make, through the window stand-in and the host's panel zones.
#include <gtest/gtest.h>

#include "game/minigames/EMiniJeuJigsawBook.h"
#include "game/minigames/EMiniJeuMasterMind.h"
#include "game/minigames/EMiniJeuMatch3.h"
#include "game/minigames/SceneMiniJeu.h"
#include "engine/ui/KUIButton.h"
#include "game/director/ESceneDirector.h"
#include "tests/puzzles/HarnessSteps.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/MiniGameSolvers.h"

namespace jigsaw_code_match3_harness_test {

using minigameharness::HarnessOptions;
using minigameharness::MiniGameHarness;
using harnesssteps::entry;

EPoint middle(const EMiniJeuGrid& grid, int c, int r) {
    EPoint p = grid.CellToPixel(c, r);
    return EPoint(p.x + grid._fCellWidth / 2, p.y + grid._fCellHeight / 2);
}

// ---------------------------------------------------------------- jigsaw

TEST(PuzzleHarness, JigsawBoxWonBySwapsAndTheResultReachesTheScene) {
    MiniGameHarness h(entry(1, 4));
    auto* g = h.as<EMiniJeuJigsawBook>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->_nVariant, 0);
    EXPECT_TRUE(minigamesolvers::solveJigsaw(h));
    EXPECT_EQ(h.state(), MINIJEU_STATE_RESOLVED);
    EXPECT_TRUE(h.resolved());
    EXPECT_EQ(h.driver().global("mg_gameresolved_1"), "1");
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
    EXPECT_EQ(h.doneGame(), "jigsaw book");
}

TEST(PuzzleHarness, JigsawBookWonAfterAHint) {
    MiniGameHarness h(entry(11, 9));
    auto* g = h.as<EMiniJeuJigsawBook>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->_nColumns, 5);
    h.buyHint(1);
    EXPECT_EQ(g->_nColumns, 4);
    EXPECT_EQ(g->_nRows, 4);
    // The hint's text was shown in the director's box, and the harness closed it by its button.
    EXPECT_FALSE(h.driver().director()->isMessageBoxShown());
    EXPECT_TRUE(minigamesolvers::solveJigsaw(h));
    ASSERT_EQ(h.state(), MINIJEU_STATE_RESOLVED);
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
    EXPECT_EQ(h.driver().global("mg_gameresolved_11"), "1");
}

TEST(PuzzleHarness, JigsawBookSkipped) {
    MiniGameHarness h(entry(11, 10));
    h.clickSkip();
    EXPECT_TRUE(h.resolved());
    EXPECT_TRUE(h.as<EMiniJeuJigsawBook>()->IsHome(4, 4));
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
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

TEST(PuzzleHarness, ColourCodeSolvedInOneRow) {
    MiniGameHarness h(entry(10, 21));
    auto* g = h.as<EMiniJeuMasterMind>();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(minigamesolvers::solveMasterMind(h));
    EXPECT_EQ(h.state(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(g->_vScores[7], (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
    EXPECT_EQ(h.driver().global("mg_gameresolved_10"), "1");
}

TEST(PuzzleHarness, ColourCodeLostAfterEightRowsStartsAgain) {
    MiniGameHarness h(entry(10, 22));
    auto* g = h.as<EMiniJeuMasterMind>();
    std::vector<int> code = codeOf(g);
    for (int row = 0; row < 8; row++) {
        playRow(h, {code[1], code[2], code[3], code[0]});
        h.runFor(300);  // the colours glide back into the palette
    }
    EXPECT_EQ(h.state(), MINIJEU_STATE_FAILED);
    EXPECT_TRUE(h.runUntil([&h] { return h.state() == MINIJEU_STATE_PLAYING; }));
    EXPECT_EQ(h.game(), g);  // still open: a new code, empty rows
    EXPECT_EQ(g->_nCurrentRow, 7);
    EXPECT_EQ(h.driver().global("mg_gameresolved_10"), "0");
    // The colour-blind label switches the pictures.
    KGraphic* lpColour = g->_vPalette[0]->_lpGraphic;
    h.click(100, 30);
    EXPECT_TRUE(g->_bColorBlind);
    EXPECT_NE(g->_vPalette[0]->_lpGraphic, lpColour);
}

// ---------------------------------------------------------------- match-three

TEST(PuzzleHarness, MatchThreeSolvedFromAFixedBoardThroughADrag) {
    MiniGameHarness h(entry(25, 5));
    auto* g = h.as<EMiniJeuMatch3>();
    ASSERT_NE(g, nullptr);
    g->LoadLayout({".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....", "11.1.", "23452",
                   "45234"});
    EPoint from = middle(*g->_lpGrid, 3, 8);
    float fPitch = g->_lpGrid->_fCellWidth + 1;
    h.drag(int(from.x), int(from.y), int(from.x - fPitch - 4), int(from.y));
    EXPECT_TRUE(h.runUntil([&h] { return h.resolved(); }, 300));
    EXPECT_EQ(h.driver().global("mg_gameresolved_25"), "1");
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

TEST(PuzzleHarness, MatchThreeSkippedOnARandomBoard) {
    MiniGameHarness h(entry(25, 6));
    ASSERT_NE(h.game(), nullptr);
    EXPECT_EQ(h.as<EMiniJeuMatch3>()->_lpBoard->_board.size(), 11u);
    h.clickSkip();
    EXPECT_FALSE(h.resolved());  // the symbols fade out first
    EXPECT_TRUE(h.runUntil([&h] { return h.resolved(); }, 200));
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

}  // namespace jigsaw_code_match3_harness_test
