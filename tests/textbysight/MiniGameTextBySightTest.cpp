// Text by sight in the mini-games, hosted as the story hosts them: each game's question,
// rules and panel captions at its start, the help zone's dialog, and the cube count's
// question beside its counter, and the dig grid's clue on a dug cell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/KGameStrings.h"
#include "game/director/ESceneDirector.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"
#include "game/minigames/EMiniJeuHintDlg.h"
#include "game/minigames/EMiniJeuSearchgrid.h"
#include "game/minigames/SceneMiniJeu.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/TextSight.h"

namespace minigame_text_by_sight_test {

using minigameharness::HarnessOptions;
using minigameharness::MiniGameHarness;

using textsight::expectReadable;

using textsight::Known;

struct Game {
    int nEntry;
    const char* szName;
    const char* szText;  // the text id of a text the game's screen shows at its start ("" none)
    // Findings at its start that wait on a mend (printed, not failed; see Known).
    std::vector<Known> known;
};

// The cube count (its question and counter), and games whose screens carry texts of their own.
const Game kGames[] = {
    {14, "Cubes", "QUERY_CUBES", {}},
    {10, "MasterMind", "RULES1_MASTERMINDMG", {}},
    {17, "Dice", "", {}},
    {3, "Searchgrid", "", {}},
};

void PrintTo(const Game& g, std::ostream* os) { *os << g.szName; }

class MiniGameTextBySight : public ::testing::TestWithParam<Game> {};

TEST_P(MiniGameTextBySight, TheStartScreenTheHelpDialogAndAHint) {
    const Game& g = GetParam();
    MiniGameHarness h({.nEntry = g.nEntry, .nSeed = 3, .fFrameMs = 50});
    ASSERT_NE(h.game(), nullptr);
    h.runFor(1500);  // the game's screen faded in
    const std::string text = g.szText[0] ? lookUpString(g.szText, g.szText) : "";
    expectReadable(h.driver(), std::string("minigame-") + g.szName, text.substr(0, text.find(' ')), {}, g.known);

    // The help zone opens the dialog that offers a hint or the skip: a modal box, its texts are
    // those read while it is open.
    ASSERT_TRUE(h.clickZone("helpzone"));
    ASSERT_TRUE(h.runUntil([&] { return h.host() && h.host()->GetHintDialog()->GetBlend() >= 1; }, 120));
    const EMiniJeuHintDlg::Rect box = h.host()->GetHintDialog()->DialogRect();
    const textsight::Region dialog{int(box.x1), int(box.y1), int(box.x2), int(box.y2)};
    expectReadable(h.driver(), std::string("minigame-") + g.szName + "-help", "", dialog);

    // Its hint button: the hint's message, in the director's message box where the dialog was.
    const EMiniJeuHintDlg::Rect r = h.host()->GetHintDialog()->HintButtonRect();
    h.click((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    ESceneDirector* lpDirector = h.driver().director();
    ASSERT_TRUE(h.runUntil([&] { return lpDirector->isMessageBoxShown(); }, 120)) << "no hint's message";
    h.runFor(600);  // faded in
    expectReadable(h.driver(), std::string("minigame-") + g.szName + "-hint", "", dialog);
}

// The dig grid's clue, written in a dug hole: large enough to read, on the hole.
TEST(DigGridBySight, AClueReadsInItsHole) {
    MiniGameHarness h({.nEntry = 3, .nSeed = 3, .fFrameMs = 50});
    auto* lpGame = h.as<EMiniJeuSearchgrid>();
    ASSERT_NE(lpGame, nullptr);
    h.runFor(1500);
    // A cell two rings away from the pearl, inside the grid.
    const int c = int(lpGame->_ptPearl.x) >= 4 ? int(lpGame->_ptPearl.x) - 2 : int(lpGame->_ptPearl.x) + 2;
    const int r = int(lpGame->_ptPearl.y);
    const EPoint p = lpGame->_lpGrid->CellToPixel(c, r);
    h.click(int(p.x) + 24, int(p.y) + 24);
    h.runFor(500);
    expectReadable(h.driver(), "minigame-Searchgrid-clue", "2");
}

INSTANTIATE_TEST_SUITE_P(Games, MiniGameTextBySight, ::testing::ValuesIn(kGames),
                         [](const auto& info) { return std::string(info.param.szName); });

// A dug cell tells how many rings away the pearl lies: its digit reads on the cell's marker,
// on both markers (the cells' two colours).
TEST(MiniGameTextBySight, TheDigGridsClueReadsOnItsDugCell) {
    MiniGameHarness h({.nEntry = 3, .nSeed = 3, .fFrameMs = 50});
    auto* g = h.as<EMiniJeuSearchgrid>();
    ASSERT_NE(g, nullptr);
    h.settleForCapture();
    // The corner cell farthest from the pearl and its neighbour in the row: clues of several rings.
    const int r = g->_ptPearl.y < 4 ? 8 : 0, c0 = g->_ptPearl.x < 4 ? 8 : 0;
    for (const int c : {c0, c0 == 0 ? 1 : 7}) {
        const int nClue = g->_vBoard[size_t(r)][size_t(c)];
        ASSERT_GT(nClue, 0);
        const EPoint tl = g->_lpGrid->CellToPixel(c, r);
        h.click(int(tl.x + g->_lpGrid->_fCellWidth / 2), int(tl.y + g->_lpGrid->_fCellHeight / 2));
        h.runFor(500);
        ASSERT_LT(g->_vBoard[size_t(r)][size_t(c)], 0) << "the cell was not dug";
        const textsight::Region cell{int(tl.x) - 4, int(tl.y) - 4, int(tl.x + g->_lpGrid->_fCellWidth) + 4,
                                     int(tl.y + g->_lpGrid->_fCellHeight) + 4};
        expectReadable(h.driver(), "minigame-Searchgrid-clue" + std::to_string(c), std::to_string(nClue), cell);
    }
}

}  // namespace minigame_text_by_sight_test
