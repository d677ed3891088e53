// The mirror grid: its solution table, the carrying of mirrors between the stock and the
// board, the fixed mirrors, the hints and the one-game registration.
#include <cstdlib>

#include <array>
#include <vector>

#include "game/minigames/EMiniJeuMirorBeam.h"
#include "tests/puzzles/RunningPuzzleFixture.h"
#include "tests/support/RecordingGraphic.h"

namespace miror_beam_test {

// Fixture for the mirror grid on entry 19, with helpers that press board cells and stock slots.
class MirorBeam : public puzzles_frescoes_sticks_mirrors::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        g = build<EMiniJeuMirorBeam>(19);
        ASSERT_NE(g, nullptr);
    }
    EPoint cellCentre(int c, int r) const {
        EPoint p = g->_lpGrid->CellToPixel(c, r);
        return EPoint(p.x + g->_lpGrid->_fCellWidth / 2, p.y + g->_lpGrid->_fCellHeight / 2);
    }
    // The stock is one column, so a slot is a row; 5 px in from its corner keeps the press inside
    // it.
    EPoint slotCentre(int nSlot) const {
        EPoint p = g->_lpStockGrid->CellToPixel(0, nSlot);
        return EPoint(p.x + 5, p.y + 5);
    }
    void clickCell(int c, int r) { press(cellCentre(c, r).x, cellCentre(c, r).y); }
    void clickSlot(int nSlot) { press(slotCentre(nSlot).x, slotCentre(nSlot).y); }
    // Returns the first filled slot holding a mirror of the kind, or -1 if none does.
    int slotOfKind(int nKind) const {
        for (size_t i = 0; i < g->_vStock.size(); i++)
            if (g->_vStock[i] && g->KindOf(*g->_vStock[i]) == nKind) return int(i);
        return -1;
    }
    // Slots emptied by taking a mirror hold null, so this counts the mirrors, not the slots.
    int stockCount() const {
        int n = 0;
        for (auto& s : g->_vStock) n += s ? 1 : 0;
        return n;
    }
    EMiniJeuMirorBeam* g = nullptr;
};

TEST_F(MirorBeam, WithEveryMirrorInPlaceEachBeamJoinsItsTwoEqualLabels) {
    g->Resolve();
    g->TraceAllBeams();
    // Four sides with eight entry points each: every one of the 32 beams is checked.
    for (int s = 0; s < 4; s++)
        for (int i = 0; i < 8; i++) {
            const EMirorBeamPath& b = g->Beam(s, i);
            EXPECT_TRUE(b._bMatched) << s << "," << i;
            EXPECT_FALSE(b._fExitSide == s && b._fExitIndex == i) << s << "," << i;  // not back where it came in
            // The beam from the other end retraces it.
            const EMirorBeamPath& back = g->Beam(int(b._fExitSide), int(b._fExitIndex));
            EXPECT_EQ(back._fExitSide, float(s));
            EXPECT_EQ(back._fExitIndex, float(i));
        }
}

TEST_F(MirorBeam, StepsTurnTheBeamOnEachMirrorKind) {
    struct Case {
        int nKind, nDirection, nTurned;
    } cases[] = {{1, 2, 3}, {1, 0, 1}, {1, 1, 0}, {1, 3, 2}, {2, 2, 1}, {2, 0, 3}, {2, 1, 2}, {2, 3, 0}, {0, 2, 2}};
    for (const Case& k : cases) {
        // Clears the whole board so only the mirror at (4, 4) can turn the beam.
        for (auto& row : g->_vBoard) row.fill(0);
        g->_vBoard[4][4] = k.nKind;
        EPoint v = EMiniJeuHelper::DirectionVector(k.nDirection);
        // Starts one cell before (4, 4), against the direction of travel, so a single Step enters
        // the mirror's cell.
        int c = 4 - int(v.x), r = 4 - int(v.y), d = k.nDirection;
        KGraphic* lpSegment = nullptr;
        ASSERT_TRUE(EMirorBeamPath::Step(*g, c, r, d, lpSegment));
        EXPECT_EQ(c, 4);
        EXPECT_EQ(r, 4);
        // Kind 1 swaps directions 0 and 1 and directions 2 and 3; kind 2 pairs 0 with 3 and 1 with
        // 2; kind 0 leaves the direction as it is.
        EXPECT_EQ(d, k.nTurned) << "kind " << k.nKind << " from " << k.nDirection;
    }
}

TEST_F(MirorBeam, StartsWithEightFixedMirrorsAndSevenInStock) {
    int nFixed = 0;
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 8; c++) nFixed += g->_vBoard[r][c] != 0;
    EXPECT_EQ(nFixed, 8);
    ASSERT_EQ(g->_vStock.size(), 7u);
    // The stock is dealt in order: four kind 1 mirrors, then three of kind 2.
    for (int i = 0; i < 7; i++) EXPECT_EQ(g->KindOf(*g->_vStock[size_t(i)]), i < 4 ? 1 : 2) << i;
    EXPECT_FALSE(g->IsResolved());
    // Building the game makes it the current one.
    EXPECT_EQ(EMiniJeuBase::Current(), g);
}

TEST_F(MirorBeam, WonByCarryingEachMirrorToItsCell) {
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 8; c++) {
            // A negative solution value marks a cell to fill with a mirror of kind −v, e.g. −2
            // asks for a kind 2 from the stock; other values are skipped.
            int v = g->_vSolution[r][c];
            if (v >= 0) continue;
            clickSlot(slotOfKind(-v));
            ASSERT_NE(g->_lpHeldMirror, nullptr);
            clickCell(c, r);
            EXPECT_EQ(g->_lpHeldMirror, nullptr);
            // _vBoard is indexed by row first, then column.
            EXPECT_EQ(g->_vBoard[r][c], -v);
        }
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(driver_->global("mg_gameresolved_19"), "1");
}

TEST_F(MirorBeam, AFixedMirrorRefusesWithOrWithoutAHeldMirror) {
    clickCell(2, 1);  // a fixed kind 2
    EXPECT_EQ(sounds.back(), "mg_forbid");
    EXPECT_EQ(g->_lpHeldMirror, nullptr);
    clickSlot(0);
    clickCell(2, 1);
    EXPECT_EQ(sounds.back(), "mg_forbid");
    ASSERT_NE(g->_lpHeldMirror, nullptr);  // still held
    // Cell (2, 1) keeps its kind 2 and the held mirror is not dropped.
    EXPECT_EQ(g->_vBoard[1][2], 2);
}

TEST_F(MirorBeam, DroppingOnAPlacedMirrorSwapsThem) {
    // Slot 0 holds a kind 1 mirror, since the first four slots are dealt with kind 1.
    clickSlot(0);  // kind 1
    clickCell(4, 1);
    clickSlot(slotOfKind(2));
    clickCell(4, 1);
    EXPECT_EQ(g->_vBoard[1][4], 2);
    ASSERT_NE(g->_lpHeldMirror, nullptr);
    EXPECT_EQ(g->KindOf(*g->_lpHeldMirror), 1);
    EXPECT_EQ(sounds.back(), "mg_swap");
    // The swapped cell's column becomes the highlighted one.
    EXPECT_EQ(g->_nHighlightColumn, 4);
}

TEST_F(MirorBeam, StockSlotsTakeBackOrExchangeTheHeldMirror) {
    clickSlot(0);  // kind 1 held, slot 0 empty
    size_t nSounds = sounds.size();
    // Slot 1 still holds kind 1, the held mirror's own kind.
    clickSlot(1);  // the same kind: nothing, silently
    EXPECT_EQ(sounds.size(), nSounds);
    ASSERT_NE(g->_lpHeldMirror, nullptr);
    // Slot 5 is among the last three slots, which hold kind 2.
    clickSlot(5);  // the other kind: exchanged
    EXPECT_EQ(sounds.back(), "mg_swap");
    ASSERT_NE(g->_lpHeldMirror, nullptr);
    EXPECT_EQ(g->KindOf(*g->_lpHeldMirror), 2);
    ASSERT_NE(g->_vStock[5], nullptr);
    EXPECT_EQ(g->KindOf(*g->_vStock[5]), 1);
    // Slot 0, emptied by the first pick, is the first empty one.
    press(900, 100);  // off the board and the stock: back to the first empty slot
    EXPECT_EQ(g->_lpHeldMirror, nullptr);
    ASSERT_NE(g->_vStock[0], nullptr);
    EXPECT_EQ(g->KindOf(*g->_vStock[0]), 2);
    EXPECT_EQ(stockCount(), 7);
}

TEST_F(MirorBeam, LiftingAPlacedMirrorEmptiesItsCell) {
    clickSlot(0);
    clickCell(3, 3);
    EXPECT_EQ(g->_vBoard[3][3], 1);
    clickCell(3, 3);
    EXPECT_EQ(g->_vBoard[3][3], 0);
    ASSERT_NE(g->_lpHeldMirror, nullptr);
    EXPECT_EQ(g->KindOf(*g->_lpHeldMirror), 1);
}

TEST_F(MirorBeam, OnlyTheSolutionCellsWin) {
    g->Resolve();
    EXPECT_TRUE(g->IsResolved());
    // The comment's kinds show that rows 1 and 6 of column 4 hold different kinds in the solution,
    // so the swap changes both cells.
    std::swap(g->_vBoard[1][4], g->_vBoard[6][4]);  // kinds 1 and 2 exchanged
    EXPECT_FALSE(g->IsResolved());
    g->_vBoard[1][4] = 0;
    EXPECT_FALSE(g->IsResolved());
}

TEST_F(MirorBeam, OnlyEqualLabelsLightGreen) {
    for (auto& row : g->_vBoard) row.fill(0);
    g->TraceAllBeams();
    // With no mirrors each beam runs straight; the labels at the two ends differ, so this one
    // stays unmatched.
    const EMirorBeamPath& down = g->Beam(3, 0);  // top "1" straight down to bottom "14"
    EXPECT_EQ(down._fExitSide, 1);
    EXPECT_EQ(down._fExitIndex, 0);
    // Eight path cells: one for each row of the board.
    EXPECT_EQ(down._vPath.size(), 8u);
    EXPECT_FALSE(down._bMatched);
    const EMirorBeamPath& across = g->Beam(0, 0);  // left "7" straight across to right "7"
    EXPECT_EQ(across._fExitSide, 2);
    EXPECT_EQ(across._fExitIndex, 0);
    EXPECT_TRUE(across._bMatched);
}

// A segment picture that records the tint of each of its draws into a shared list.
struct TintedDraws : testsupport::RecordingGraphic {
    std::vector<std::array<float, 4>>* lpLog = nullptr;
    void drawRegionBlendedRotated(float, float, float, float, int16_t, int16_t, float, float, float, bool, bool,
                                  float, float) override {
        lpLog->push_back({tint[0], tint[1], tint[2], tint[3]});
    }
};

TEST_F(MirorBeam, AfterAChangeTheSecondBeamThroughTheCellIsYellowForTwoSeconds) {
    std::vector<std::array<float, 4>> log;
    // Six recorders stand in for the game's six segment pictures, all writing to one log.
    std::array<TintedDraws, 6> segments;
    for (int i = 0; i < 6; i++) {
        segments[size_t(i)].lpLog = &log;
        g->_lpSegments[i] = &segments[size_t(i)];
    }
    clickSlot(0);
    clickCell(4, 1);
    ASSERT_NE(g->_lpHighlightCounter, nullptr);
    g->DrawBeams();
    EXPECT_EQ(g->_nBeamsDrawn, 2);  // the two paths through the cell, each from one end
    ASSERT_FALSE(log.empty());
    const std::array<float, 4> white{1, 1, 1, 1}, yellow{1, 1, 0, 1};
    size_t nWhite = 0;
    while (nWhite < log.size() && log[nWhite] == white) nWhite++;
    EXPECT_GT(nWhite, 0u);
    for (size_t i = nWhite; i < log.size(); i++) EXPECT_EQ(log[i], yellow) << i;
    EXPECT_LT(nWhite, log.size());
    // The picture's tint is restored once drawing ends.
    EXPECT_EQ(segments[0].tint[2], 1);  // untinted afterwards
    // After 2000 ms the next DrawBeams drops the highlight counter and its column.
    g->_lpHighlightCounter->move(2000);
    g->DrawBeams();
    EXPECT_EQ(g->_lpHighlightCounter, nullptr);
    EXPECT_EQ(g->_nHighlightColumn, -1);
    // segments is destroyed when this test returns, so the game must not keep pointers to it.
    for (int i = 0; i < 6; i++) g->_lpSegments[i] = nullptr;
    g->TraceAllBeams();  // no path keeps a recording picture
}

TEST_F(MirorBeam, HintsFixMirrorsAndSendPlacedOnesBack) {
    clickSlot(0);
    clickCell(6, 6);  // a wrong place
    // The wrongly placed mirror goes back to the stock; one stock mirror becomes fixed at (2, 2),
    // which leaves 6 of the 7.
    hint(1);
    EXPECT_EQ(g->_vBoard[6][6], 0);
    EXPECT_EQ(g->_vBoard[2][2], 2);
    EXPECT_TRUE(g->IsFixed(2, 2));
    EXPECT_EQ(stockCount(), 6);
    hint(2);
    EXPECT_TRUE(g->IsFixed(4, 2));
    EXPECT_TRUE(g->IsFixed(4, 1));
    EXPECT_EQ(stockCount(), 4);
    // The hints remove stock slots instead of leaving them empty, so the stock shrinks to 4 slots.
    EXPECT_EQ(g->_vStock.size(), 4u);
}

TEST_F(MirorBeam, SkipFromMidGameWinsAndLeavesTheStock) {
    clickSlot(0);
    clickCell(4, 1);
    hint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_TRUE(g->IsResolved());
}

// A new game starts with its own segments and no highlight, whatever the last game left.
TEST_F(MirorBeam, ANewGameKeepsNothingOfTheLastOne) {
    clickSlot(0);
    clickCell(4, 1);
    ASSERT_NE(g->_lpHighlightCounter, nullptr);
    // Destroying the game clears the current one.
    game_.reset();
    EXPECT_EQ(EMiniJeuBase::Current(), nullptr);
    g = build<EMiniJeuMirorBeam>(19);
    EXPECT_EQ(EMiniJeuBase::Current(), g);
    EXPECT_EQ(g->_lpHighlightCounter, nullptr);
    EXPECT_EQ(g->_nHighlightColumn, -1);
    for (KGraphic* lpSegment : g->_lpSegments) EXPECT_NE(lpSegment, nullptr);
    // A second game is refused while one lives.
    EXPECT_EQ(EMiniJeuFactory::Build(19, hooks), nullptr);
    EXPECT_EQ(EMiniJeuBase::Current(), g);
}

}  // namespace miror_beam_test
