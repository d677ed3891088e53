// The match-three game: fresh boards, slides, falls, lines, the skip, hints, and a board
// cleared with what runs on it. Boards come from layouts; frames are 10 ms.
#include "engine/core/KMersenneTwister.h"
#include "game/minigames/EMiniJeuMatch3.h"
#include "tests/puzzles/PuzzleFixture.h"
#include "tests/support/solvers/Match3Planner.h"

namespace match3_test {

// Rows from the top; '1' to '5' a symbol, '.' an empty cell. The top row of these is above
// the line, so the game is not won.
const std::vector<std::string> kBottomThree = {".....", ".....", ".....", ".....", ".....", ".....",
                                               ".....", ".....", "34512", "12345", "23451"};

class Match3 : public puzzles_jigsaw_code_match3::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        KMersenneTwister::seed(11);
        g = std::make_unique<EMiniJeuMatch3>(hooks);
    }
    void TearDown() override {
        g.reset();
        PuzzleTest::TearDown();
    }
    EPoint centre(int c, int r) const {
        EPoint p = g->_lpGrid->CellToPixel(c, r);
        return EPoint(p.x + 20, p.y + 20);
    }
    // The symbol rank in a cell ('.' when empty).
    char at(int c, int r) const {
        EMatch3Part* p = g->_lpBoard->PartAt(float(c), float(r));
        if (!p) return '.';
        for (int i = 0; i < 5; i++)
            if (p->_lpGraphic == g->_vSymbolPictures[i]) return char('1' + i);
        return '?';
    }
    std::string row(int r) const {
        std::string s;
        for (int c = 0; c < 5; c++) s += at(c, r);
        return s;
    }
    // One frame of the game's drawing pass, the board and the win test.
    void frame() {
        g->_lpBoard->UpdateBoard(10);
        g->TestResolved();
        frames++;
    }
    void run(int nFrames) {
        for (int i = 0; i < nFrames; i++) frame();
    }
    // Picks the symbol of a cell up, moves the pointer by (dx, dy) over a frame, lets go.
    void slide(int c, int r, float dx, float dy) {
        EPoint p = centre(c, r);
        press(*g, p.x, p.y);
        EPointer::setPosition(p.x + dx, p.y + dy);
        frame();
        release(*g, p.x + dx, p.y + dy);
        run(30);
    }
    int parts() const {
        int n = 0;
        for (auto& line : g->_lpBoard->_board)
            for (auto& lpPart : line) n += lpPart ? 1 : 0;
        return n;
    }
    int frames = 0;
    std::unique_ptr<EMiniJeuMatch3> g;
};

TEST_F(Match3, FreshBoardsAreFullWithoutALine) {
    for (uint32_t seed = 1; seed <= 100; seed++) {
        KMersenneTwister::seed(seed);
        g->Reset();
        ASSERT_EQ(parts(), 55);
        for (int r = 0; r < 11; r++)
            for (int c = 0; c < 5; c++) {
                if (c >= 2) { EXPECT_FALSE(at(c, r) == at(c - 1, r) && at(c, r) == at(c - 2, r)) << seed; }
                if (r >= 2) { EXPECT_FALSE(at(c, r) == at(c, r - 1) && at(c, r) == at(c, r - 2)) << seed; }
            }
        if (HasFailure()) return;
    }
}

// Nothing refills the board, so a deal the slides cannot clear would leave the player only
// Reset: every deal, with the line where the game starts it and where each hint puts it, has
// a way to clear it (found on the rules' model of slides, falls and lines).
TEST_F(Match3, EveryDealCanBeCleared) {
    using namespace minigamesolvers::match3;
    for (int nAllowed : {2, 3, 4}) {
        g->_nAllowedRows = nAllowed;
        for (uint32_t seed = 1; seed <= (nAllowed == 2 ? 100u : 40u); seed++) {
            KMersenneTwister::seed(seed);
            g->Reset();
            Board b;
            b.nRows = 11, b.nColumns = 5;
            for (int r = 0; r < 11; r++)
                for (char ch : row(r)) b.cells.push_back(int8_t(ch == '.' ? -1 : ch - '1'));
            const std::vector<Move> moves = plan(b, nAllowed);
            for (const Move& m : moves) ASSERT_TRUE(apply(b, m)) << seed;
            EXPECT_TRUE(cleared(b, nAllowed)) << "seed " << seed << ", " << nAllowed << " rows allowed";
        }
    }
}

TEST_F(Match3, ASlidePastHalfAPitchExchangesAndLessPutsBack) {
    // The pitch is 41 pixels (40-pixel symbols, spacing 1).
    const struct {
        float dx, dy;
        const char* bottom;
    } cases[] = {
        {15, 0, "23451"},   {19, 0, "23451"},  {25, 0, "24351"}, {-25, 0, "32451"},
        {50, 0, "24351"},   {90, 0, "24531"},  {0, 60, "23451"}, {15, -80, "23451"},
        {-90, 0, "32451"},  // the left edge stops it
    };
    for (const auto& k : cases) {
        g->LoadLayout(kBottomThree);
        slide(1, 10, k.dx, k.dy);
        EXPECT_EQ(row(10), k.bottom) << k.dx << "," << k.dy;
        EXPECT_EQ(g->_lpBoard->_lpSelected, nullptr);
        // Every symbol is back on its cell once the glides are over.
        for (int c = 0; c < 5; c++) {
            EMatch3Part* p = g->_lpBoard->PartAt(float(c), 10);
            EXPECT_EQ(EPoint(p->_fX, p->_fY), g->_lpGrid->CellToPixel(c, 10)) << k.dx;
        }
    }
}

TEST_F(Match3, AStackWobblesThenFallsTimedAndLandsWithOneSound) {
    const struct {
        std::vector<std::string> layout;
        int cells;
    } cases[] = {
        {{".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....", "1...3", "2...4", ".3451"}, 1},
        {{".....", ".....", ".....", ".....", ".....", ".....", ".....", "1....", "2...3", "....4", ".3451"}, 2},
    };
    for (const auto& k : cases) {
        g->LoadLayout(k.layout);
        sounds.clear();
        frames = 0;
        frame();
        EMatch3Part* lpTop = g->_lpBoard->PartAt(0, float(10 - k.cells - 1));
        EMatch3Part* lpBottom = g->_lpBoard->PartAt(0, float(10 - k.cells));
        ASSERT_TRUE(lpTop && lpBottom);
        EXPECT_EQ(lpBottom->GetState(), MATCH3_WOBBLING);
        EXPECT_EQ(lpTop->_lpWobbleCounter, lpBottom->_lpWobbleCounter);
        EPoint p = centre(0, 10 - k.cells);
        ASSERT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
        press(*g, p.x, p.y);  // a busy symbol cannot be taken
        ASSERT_FALSE(sounds.empty());
        release(*g, p.x, p.y);
        EXPECT_EQ(sounds.back(), "mg_forbid");
        int nStart = 0, nLanded = 0;
        while (frames < 200 && !nLanded) {
            frame();
            if (!nStart && count("mg_match3_startfall")) nStart = frames;
            if (count("mg_match3_fall")) nLanded = frames;
        }
        EXPECT_EQ(nStart - 1, 25) << "the wobble lasts 250 ms";
        EXPECT_EQ(nLanded - nStart, 30 + 10 * (k.cells - 1)) << "300 ms, then 100 ms a cell";
        EXPECT_EQ(count("mg_match3_startfall"), 1);
        EXPECT_EQ(count("mg_match3_fall"), 1);
        EXPECT_EQ(g->_lpBoard->PartAt(0, 10), lpBottom);
        EXPECT_EQ(g->_lpBoard->PartAt(0, 9), lpTop);
        EXPECT_EQ(lpTop->GetState(), MATCH3_IDLE);
        // The top symbol, nothing above it, bounces up to 3 pixels.
        ASSERT_TRUE(lpTop->_lpBounceCounter);
        float fHighest = 0;
        for (int i = 0; i < 15; i++) {
            frame();
            fHighest = std::min(fHighest, lpTop->_ptBounceOffset.y);
        }
        EXPECT_LT(fHighest, -2.5f);
        EXPECT_GE(fHighest, -3.0f);
        EXPECT_FALSE(lpTop->_lpBounceCounter);
        EXPECT_EQ(lpTop->_ptBounceOffset, EPoint(0, 0));
        EXPECT_FALSE(lpBottom->_lpBounceCounter);
        run(5);
        EXPECT_EQ(count("mg_match3_fall"), 1);
    }
}

TEST_F(Match3, SolvedFromAFixedBoardThroughADrag) {
    g->LoadLayout({".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....", "11.1.", "23452",
                   "45234"});
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    EPoint p = centre(3, 8);
    press(*g, p.x, p.y);
    EPointer::setPosition(p.x - 45, p.y);
    frame();
    // The line completes under the pointer: the symbol is put down by itself.
    EXPECT_EQ(g->_lpBoard->_lpSelected, nullptr);
    EXPECT_EQ(row(8), "111..");
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    release(*g, p.x - 45, p.y);
    for (int i = 0; i < 100 && g->GetState() == MINIJEU_STATE_PLAYING; i++) frame();
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(row(8), ".....");
    EXPECT_EQ(count("mg_match3_explode"), 3);
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_25", 0), 1);
}

TEST_F(Match3, ACrossOfFiveExplodesInStep) {
    g->LoadLayout({".....", ".....", ".....", ".....", ".....", ".....", ".....", "..1..", ".111.", "23145",
                   "45232"});
    frame();
    KEasedValue* lpCounter = g->_lpBoard->PartAt(2, 8)->_lpExplodeCounter;
    ASSERT_NE(lpCounter, nullptr);
    for (EPoint c : {EPoint(2, 7), EPoint(1, 8), EPoint(3, 8), EPoint(2, 9)})
        EXPECT_EQ(g->_lpBoard->PartAt(c.x, c.y)->_lpExplodeCounter, lpCounter) << c.x << "," << c.y;
    EXPECT_EQ(g->_lpBoard->_lExplodeCounters.size(), 1u);
    run(80);
    EXPECT_EQ(count("mg_match3_explode"), 5);
    EXPECT_EQ(at(2, 9), '.');
}

TEST_F(Match3, SkipExplodesEverythingAboveTheLineThenWins) {
    g->SetHintLevel(4);
    g->GiveHint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    for (int r = 0; r < 9; r++)
        for (int c = 0; c < 5; c++) EXPECT_EQ(g->_lpBoard->PartAt(float(c), float(r))->GetState(), MATCH3_EXPLODED);
    run(49);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);  // the shortest fade is 500 ms
    for (int i = 0; i < 200 && g->GetState() == MINIJEU_STATE_PLAYING; i++) frame();
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_LE(frames, 201);
    EXPECT_EQ(count("mg_match3_explode"), 45);
    EXPECT_EQ(parts(), 10);
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_25", 0), 1);
}

TEST_F(Match3, HintsRaiseTheLineOnANewBoard) {
    g->LoadLayout(kBottomThree);
    for (int level : {1, 2}) {
        g->SetHintLevel(level);
        g->GiveHint(level);
        EXPECT_EQ(g->_nAllowedRows, 2 + level);
        EXPECT_EQ(parts(), 55);
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"Higher", "Higher still"}));
    g->Reset();
    EXPECT_EQ(g->_nAllowedRows, 4);
    // With four rows allowed, a board whose top seven rows are empty is won.
    g->LoadLayout({".....", ".....", ".....", ".....", ".....", ".....", ".....", "12345", "23451", "34512",
                   "45123"});
    frame();
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_DEATH(g->GiveHint(3), "");
}

TEST_F(Match3, ANewBoardDropsTheHeldSymbolAndEveryRunningMove) {
    g->LoadLayout({".....", ".....", ".....", ".....", ".....", ".....", ".....", "1....", "2....", ".....", ".3451"});
    run(30);  // falling now
    EMatch3Board& board = *g->_lpBoard;
    EXPECT_FALSE(board._lFallCounters.empty());
    EPoint p = centre(2, 10);
    press(*g, p.x, p.y);
    EXPECT_NE(board._lpSelected, nullptr);
    board.ClearBoard();
    EXPECT_TRUE(board._board.empty());
    EXPECT_EQ(board._lpBoardGrid, nullptr);
    EXPECT_EQ(board._lpSelected, nullptr);
    EXPECT_TRUE(board._vSymbols.empty());
    EXPECT_TRUE(board._lFallCounters.empty() && board._lWobbleCounters.empty() && board._lExplodeCounters.empty());
    EXPECT_EQ(board.PartAt(0, 0), nullptr);
    // A restart deals a full board again.
    g->Reset();
    EXPECT_EQ(parts(), 55);
    EXPECT_EQ(board.PartAt(0, 0)->_lpBoard, &board);
}

TEST_F(Match3, AHeldSymbolInALineIsPutDownAndExplodes) {
    // The held '1' of the bottom row is under a column of 1s.
    g->LoadLayout({".....", ".....", ".....", ".....", ".....", ".....", ".....", "34512", "..1..", "..1..",
                   "23145"});
    EPoint p = centre(2, 10);
    press(*g, p.x, p.y);
    ASSERT_EQ(g->_lpBoard->_lpSelected, g->_lpBoard->PartAt(2, 10));
    frame();
    EXPECT_EQ(g->_lpBoard->_lpSelected, nullptr);
    EXPECT_NE(g->_lpBoard->PartAt(2, 10)->_lpExplodeCounter, nullptr);
    release(*g, p.x, p.y);
}

TEST_F(Match3, AHeldSymbolRemovedByTheSkipIsLetGoFirst) {
    EPoint p = centre(2, 4);
    press(*g, p.x, p.y);
    ASSERT_NE(g->_lpBoard->_lpSelected, nullptr);
    g->GiveHint(4);
    for (int i = 0; i < 250 && g->GetState() == MINIJEU_STATE_PLAYING; i++) frame();
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(g->_lpBoard->_lpSelected, nullptr);
}

}  // namespace match3_test
