// The herb memory game: the deal, the START button and the display countdown, the three
// questions answered right and wrong, the hints' revealed cells, and its factory entries.
#include <set>

#include "game/minigames/EMiniJeuMemoryPlant.h"
#include "game/minigames/QueryVariante0.h"
#include "game/minigames/QueryVariante1.h"
#include "game/minigames/QueryVariante2.h"
#include "tests/puzzles/RunningPuzzleFixture.h"

namespace memory_plant_test {

// Fixture for the herb memory game: it keeps the built game in g so the helpers can reach its
// grid, START button, display counter and question.
class MemoryPlant : public puzzles_frescoes_sticks_mirrors::PuzzleTest {
protected:
    // Builds the game for a factory entry and stores it in g, which every helper below reads, so
    // each test calls this first.
    EMiniJeuMemoryPlant* open(int nEntry) {
        g = build<EMiniJeuMemoryPlant>(nEntry);
        return g;
    }
    // Offsets CellToPixel's point by half a cell in each direction so a press lands inside cell
    // (c, r) and not on a border.
    EPoint cellCentre(int c, int r) const {
        EPoint p = g->_lpGrid->CellToPixel(c, r);
        return EPoint(p.x + g->_lpGrid->_fCellWidth / 2, p.y + g->_lpGrid->_fCellHeight / 2);
    }
    // Presses the middle of the START button's rectangle, taken from its position and size.
    void pressStart() {
        const EMiniJeuPart& b = *g->_lpStartButton;
        press(b._fX + b._fWidth / 2, b._fY + b._fHeight / 2);
    }
    // START, then a click that ends the display.
    void toQuestion() {
        pressStart();
        ASSERT_TRUE(g->IsDisplaying());
        // 3000 ms is the display length that StartShowsTheGridAndAClickEndsTheDisplay measures, so
        // the click below meets a display that may end.
        g->_lpDisplayCounter->move(3000);
        press(5, 5);
        ASSERT_TRUE(g->IsAsking());
    }
    // Used with entries 30 and 31, whose questions are answered by selecting cells; entry 32 asks
    // through a palette instead.
    EMemoryPlantCellQuery& cells() { return *dynamic_cast<EMemoryPlantCellQuery*>(g->_lpQuery.get()); }
    // Selects by clicks the cells whose key is the asked one.
    void selectAsked() {
        EMemoryPlantCellQuery& q = cells();
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 4; c++)
                if (q.KeyOf(g->Cell(c, r)) == q._lpAsked) press(cellCentre(c, r).x, cellCentre(c, r).y);
    }
    EMiniJeuMemoryPlant* g = nullptr;
};

TEST_F(MemoryPlant, EveryDealHoldsAllFourHerbs) {
    ASSERT_NE(open(20), nullptr);
    EXPECT_EQ(driver_->global("mg_gameresolved_20"), "-2");  // three wins from the story
    // Thirty redeals make a missing herb in a random deal likely to show up.
    for (int n = 0; n < 30; n++) {
        g->GameReset();
        std::set<KGraphic*> herbs;
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 4; c++) herbs.insert(g->Cell(c, r).Herb());
        EXPECT_EQ(herbs.size(), 4u);
    }
}

TEST_F(MemoryPlant, EntriesThirtyToThirtyTwoAskEachQuestionUnderTheirOwnNumber) {
    struct Case {
        int nEntry, nVariant, nMode;
    } cases[] = {{30, 0, MINIJEU_MODE_SUBMIT}, {31, 1, MINIJEU_MODE_SUBMIT}, {32, 2, MINIJEU_MODE_AUTO}};
    for (const Case& k : cases) {
        ASSERT_NE(open(k.nEntry), nullptr);
        EXPECT_EQ(g->QueryVariant(), k.nVariant);
        EXPECT_EQ(g->GetMode(), k.nMode);
        EXPECT_EQ(g->GetGameNumber(), k.nEntry);
        // Opening the entry sets its own won flag to "0".
        EXPECT_EQ(driver_->global(EMiniJeuBase::WonFlagKey(k.nEntry).c_str()), "0");
        EXPECT_TRUE(g->IsWaitingStart());
    }
}

TEST_F(MemoryPlant, StartShowsTheGridAndAClickEndsTheDisplay) {
    open(30);
    press(5, 5);  // not on START
    EXPECT_TRUE(g->IsWaitingStart());
    pressStart();
    EXPECT_TRUE(g->IsDisplaying());
    EXPECT_EQ(sounds.back(), "mg_apparition");
    g->_lpDisplayCounter->move(1500);
    press(5, 5);  // 1.5 s in: 1.5 s of display left
    EXPECT_TRUE(g->IsDisplaying());
    // 1500 + 1499 ms is still inside the 3 s display; the last millisecond ends it with no click.
    g->_lpDisplayCounter->move(1499);
    EXPECT_TRUE(g->IsDisplaying());
    g->_lpDisplayCounter->move(1);
    EXPECT_TRUE(g->IsAsking());
    // GameReset returns the game to waiting for START, so the second half starts a fresh display.
    g->GameReset();
    pressStart();
    g->_lpDisplayCounter->move(10000);  // in the countdown: a click ends it at once
    press(5, 5);
    EXPECT_TRUE(g->IsAsking());
}

TEST_F(MemoryPlant, WhereWasThisHerbWonByTheExactCells) {
    open(30);
    toQuestion();
    selectAsked();
    EXPECT_TRUE(g->TestResolved());
    EXPECT_EQ(driver_->global("mg_gameresolved_30"), "1");
}

TEST_F(MemoryPlant, AMissingOrAnExtraCellFails) {
    open(31);  // where was this colour
    // false leaves one asked cell out by deselecting it; true adds a cell that does not hold the
    // asked key.
    for (bool bExtra : {false, true}) {
        toQuestion();
        selectAsked();
        EMemoryPlantCellQuery& q = cells();
        int nc = -1, nr = -1;  // a cell to add or to leave out
        for (int r = 0; r < 3 && nc < 0; r++)
            for (int c = 0; c < 4 && nc < 0; c++)
                if ((q.KeyOf(g->Cell(c, r)) == q._lpAsked) != bExtra) nc = c, nr = r;
        press(cellCentre(nc, nr).x, cellCentre(nc, nr).y);
        EXPECT_FALSE(g->TestResolved()) << bExtra;
        EXPECT_EQ(g->GetState(), MINIJEU_STATE_FAILED);
        // The end sequence deals again, so the next loop pass starts from START.
        finishEndSequence();
        EXPECT_TRUE(g->IsWaitingStart());  // a fresh deal, the same question kind
        EXPECT_EQ(g->QueryVariant(), 1);
    }
}

TEST_F(MemoryPlant, WhichColourHadThisCellDecidesOnThePaletteClick) {
    open(32);
    // Fetched once; entry 32 always asks which colour a cell had.
    auto* q = dynamic_cast<QueryVariante2*>(g->_lpQuery.get());
    ASSERT_NE(q, nullptr);
    for (bool bRight : {false, true}) {
        toQuestion();
        KGraphic* lpAsked = q->AskedColour();
        size_t nPick = 0;
        while ((q->_vColours[nPick] == lpAsked) != bRight) nPick++;
        // The palette is one row, so the pick's index is its column; 3 px in from the cell's
        // corner keeps the press inside it.
        EPoint p = q->_lpPalette->CellToPixel(int(nPick), 0);
        press(p.x + 3, p.y + 3);
        EXPECT_EQ(q->_lpChosenColour, q->_vColours[nPick]);
        EXPECT_EQ(g->GetState(), bRight ? MINIJEU_STATE_RESOLVED : MINIJEU_STATE_FAILED);
        finishEndSequence();
    }
}

TEST_F(MemoryPlant, TwoHintsRevealTwoOtherHerbsThatClicksCannotSelect) {
    open(30);
    hint(1);
    EXPECT_EQ(messages.back(), "The cells of one other herb are shown.");
    // Hints given before START do not start the display.
    hint(2);
    EXPECT_TRUE(g->IsWaitingStart());
    EMemoryPlantCellQuery& q = cells();
    ASSERT_NE(q._lpRevealedPlant1, nullptr);
    ASSERT_NE(q._lpRevealedPlant2, nullptr);
    EXPECT_NE(q._lpRevealedPlant1, q._lpAsked);
    EXPECT_NE(q._lpRevealedPlant2, q._lpAsked);
    EXPECT_NE(q._lpRevealedPlant1, q._lpRevealedPlant2);
    int rc = -1, rr = -1;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 4; c++) {
            KGraphic* h = g->Cell(c, r).Herb();
            bool bRevealed = h == q._lpRevealedPlant1 || h == q._lpRevealedPlant2;
            // _vRevealed is indexed by row first, then column; a cell is shown exactly when its
            // herb is one of the two revealed ones.
            EXPECT_EQ(q._vRevealed[r][c] != nullptr, bRevealed);
            // Keeps the last revealed cell found, to be clicked once the question is asked.
            if (bRevealed) rc = c, rr = r;
        }
    toQuestion();
    sounds.clear();
    press(cellCentre(rc, rr).x, cellCentre(rc, rr).y);
    // The click still plays the selection sound, but the revealed cell stays unselected.
    EXPECT_EQ(sounds.back(), "mg_select_deselect");
    EXPECT_FALSE(q._vSelected[rr][rc]);
}

TEST_F(MemoryPlant, SkipFromTheDisplayAnswersAndWins) {
    open(31);
    pressStart();
    // The skip works during the display: it answers, wins and moves the game to the question
    // phase.
    hint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_TRUE(g->IsAsking());
    EXPECT_EQ(g->_nShownSeconds, -1);
}

}  // namespace memory_plant_test
