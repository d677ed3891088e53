// The puzzles hosted by the director, played with the clicks a player would make: their rows
// of the puzzle table, and what a hint, a stray shot and the test bench's skip do.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/minigames/EMiniJeuPlantAddition.h"
#include "game/minigames/EMiniJeuPoltergeist.h"
#include "game/minigames/EMiniJeuSymbolMatch.h"
#include "game/minigames/EMiniJeuTemplate.h"
#include "game/minigames/EMiniJeuTest.h"
#include "game/minigames/EPoltergeist.h"
#include "game/minigames/SceneMiniJeu.h"
#include "game/sequencer/ETutoBox.h"
#include "game/sequencer/ETutoBoxArrow.h"
#include "tests/puzzles/PuzzleTable.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/MiniGameSolvers.h"

namespace piano_symbols_sums_harness_test {

using namespace puzzletable;  // the table (its rows, its test) and the harness

// Offsets the pixel CellToPixel gives for column k of row 0 by half a cell's width and height, so
// clicks land in the middle of the cell rather than on its border.
EPoint cellCentre(const EMiniJeuGrid& grid, int k) {
    EPoint p = grid.CellToPixel(k, 0);
    return EPoint(p.x + grid._fCellWidth / 2, p.y + grid._fCellHeight / 2);
}

// The centre is truncated to whole pixels before the click.
void clickCell(MiniGameHarness& h, const EMiniJeuGrid& grid, int k) {
    EPoint c = cellCentre(grid, k);
    h.click(int(c.x), int(c.y));
}

// ---- Symbol matching

// Each tile carried across the board and put under its card (a card stands for its place).
void carryEachTileUnderItsCard(MiniGameHarness& h) {
    // For each card and its tile, the tile's index in the tray is looked up afresh with std::find,
    // that tray cell is clicked to pick the tile up, and the card grid cell given by PlaceOf is
    // clicked to put it down.
    auto* g = h.as<EMiniJeuSymbolMatch>();
    for (const auto& [card, tile] : g->_vPairs) {
        int k = int(std::find(g->_vTray.begin(), g->_vTray.end(), tile) - g->_vTray.begin());
        clickCell(h, *g->_lpTrayGrid, k);
        ASSERT_EQ(g->_lpHeld, tile);
        // Moving the pointer while holding the tile checks that the held tile's centre follows the
        // pointer before it is dropped.
        h.moveTo(600, 300);
        EXPECT_FLOAT_EQ(tile->GetCenter().x, 600);
        clickCell(h, *g->_lpCardGrid, g->PlaceOf(tile));
    }
}

// Buying the first hint while holding the hint tile itself clears the hold, leaves the tile in the
// slot PlaceOf gives it, and removes it from the tray, which then has four entries; the game keeps
// playing.
TEST(SymbolMatchHarness, AHintBoughtWithATileHeldReturnsItFirst) {
    MiniGameHarness h(entry(16, 3));
    auto* g = h.as<EMiniJeuSymbolMatch>();
    int k = int(std::find(g->_vTray.begin(), g->_vTray.end(), g->_lpHintTile) - g->_vTray.begin());
    clickCell(h, *g->_lpTrayGrid, k);
    ASSERT_EQ(g->_lpHeld, g->_lpHintTile);
    h.buyHint(1);
    EXPECT_EQ(g->_lpHeld, nullptr);
    EXPECT_EQ(g->_vSlots[g->PlaceOf(g->_lpHintTile)], g->_lpHintTile);
    EXPECT_EQ(std::count(g->_vTray.begin(), g->_vTray.end(), g->_lpHintTile), 0);
    EXPECT_EQ(g->_vTray.size(), 4u);
    EXPECT_EQ(h.state(), MINIJEU_STATE_PLAYING);
}

// ---- Plant sums

// The plants' values worked out from the sums on the board, as a player would.
std::vector<int> valuesFromSums(const EMiniJeuPlantAddition& g) {
    // The board gives r0 = a + 2b, r1 = a + c + d, r2 = d + 2c, c1 = a + b + c and c2 = b + c + d,
    // so r1 - c2 = a - b and r0 - (a - b) = 3b. For example, a=3, b=5, c=2, d=7 gives r0=13,
    // r1=12, c2=14, so b = (13 + 2) / 3 = 5, a = 13 - 10 = 3, c = 10 - 3 - 5 = 2 and d = 11 - 4 =
    // 7.
    const auto& r = g._vRowSums;
    const auto& c = g._vColumnSums;
    int b = (r[0] - (r[1] - c[2])) / 3;  // a + 2b and a - b
    int a = r[0] - 2 * b;
    int cc = c[1] - a - b;
    int d = r[2] - 2 * cc;
    return {a, b, cc, d};
}

// _vDigits holds each value minus one. Each click at (116, 44) inside box k lands on its plus
// square and adds one, wrapping after nine values. Nine clicks at most reach any value, and a box
// that is already right gets no click.
void setBoxes(MiniGameHarness& h, EMiniJeuPlantAddition& g, const std::vector<int>& values) {
    for (int k = 0; k < 4; k++) {
        EPoint box = g._lpDigitGrid->CellToPixel(k, 0);
        for (int n = 0; g._vDigits[k] + 1 != values[k] && n < 9; n++) h.click(int(box.x) + 116, int(box.y) + 44);
    }
}

// The worked-out values must match the game's own before they are entered and submitted; it
// returns true as the row's win step.
bool setTheValuesFromTheSums(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuPlantAddition>();
    std::vector<int> values = valuesFromSums(*g);
    EXPECT_EQ(values, g->_vValues);
    setBoxes(h, *g, values);
    h.clickSubmit();
    return true;
}

// ---- Poltergeist

// Shoots the ghost where it is drawn now, once its gauge has settled.
bool shootGhost(MiniGameHarness& h, EMiniJeuPoltergeist& g) {
    // A shot counts only once the displayed gauge has come down to the real health and the ghost
    // is more than 0.4 opaque. If that never happens within runUntil's limit, the shot is not made
    // and false is returned.
    EPoltergeist& ghost = *g._lpGhost;
    if (!h.runUntil([&] { return ghost.DisplayedHealth() <= float(ghost._nHealth) && ghost._fAlpha > 0.4f; }))
        return false;
    // One more frame is drawn so the centre read next is where the ghost is drawn now.
    h.frame();
    EPoint c = ghost.GetCenter();
    h.click(int(c.x), int(c.y));
    return true;
}

// Shot until its gauge is empty; each wound sends it to another quarter.
bool shootUntilTheGaugeIsEmpty(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuPoltergeist>();
    int nShots = 0;
    // The 20-shot cap ends the loop even if shots keep missing.
    while (g->_lpGhost->_nHealth > 0 && nShots < 20) {
        int before = g->_lpGhost->_nHealth;
        if (!shootGhost(h, *g)) return false;
        nShots++;
        // Only a wound that leaves the ghost alive is checked for a change of quarter.
        if (g->_lpGhost->_nHealth < before && g->_lpGhost->_nHealth > 0) {
            EXPECT_NE(g->_lpGhost->_nQuarter, g->_lpGhost->_nPrevQuarter);  // it flees
        }
    }
    EXPECT_LE(g->_lpGhost->_nHealth, 0);
    return true;
}

TEST(PoltergeistHarness, ShotsOnTheScreenBorderDoNothing) {
    MiniGameHarness h(entry(37, 3));
    auto* g = h.as<EMiniJeuPoltergeist>();
    // Clicks at x = 0 and at y = 0 leave the ghost's health at its starting 50.
    h.driver().clearLog();
    for (auto [x, y] : {std::pair{0, 300}, std::pair{500, 0}}) h.click(x, y);
    EXPECT_EQ(g->_lpGhost->_nHealth, 50);
}

// After one counted shot the health is 35. A second click on the ghost while the gauge still falls
// leaves it at 35. Left alone, the ghost then reaches 37 and afterwards 39, each within 200
// frames, and the game stays in play.
TEST(PoltergeistHarness, AShotWhileTheGaugeFallsDoesNotCountAndTheGhostHealsWhenLeftAlone) {
    MiniGameHarness h(entry(37, 3));
    auto* g = h.as<EMiniJeuPoltergeist>();
    EPoltergeist& ghost = *g->_lpGhost;
    ASSERT_TRUE(shootGhost(h, *g));
    ASSERT_EQ(ghost._nHealth, 35);
    EPoint c = ghost.GetCenter();
    h.click(int(c.x), int(c.y));
    EXPECT_EQ(ghost._nHealth, 35);
    EXPECT_TRUE(h.runUntil([&] { return ghost._nHealth == 37; }, 200));
    EXPECT_TRUE(h.runUntil([&] { return ghost._nHealth == 39; }, 200));
    EXPECT_EQ(h.state(), MINIJEU_STATE_PLAYING);
}

// ---- Skeleton and test bench

// The picture picked up inside its rectangle, carried, put down; any submit wins.
bool carryThePictureAndSubmit(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuTemplate>();
    // A click at (20, 50) falls inside the picture's rectangle and picks it up. While carried, the
    // rectangle's left edge sits half its width left of the pointer.
    h.click(20, 50);
    EXPECT_TRUE(g->_lpCarryRect->carried);
    h.moveTo(500, 300);
    EXPECT_FLOAT_EQ(g->_lpCarryRect->x, 500 - float(g->_lpCarryRect->width / 2));
    h.click(500, 300);
    EXPECT_FALSE(g->_lpCarryRect->carried);
    h.clickSubmit();
    return true;
}

TEST(TestBenchHarness, TheArrowIsDraggedAndTheSkipLeavesItPlaying) {
    MiniGameHarness h(entry(39, 3));
    auto* g = h.as<EMiniJeuTest>();
    ASSERT_NE(g->_lpTutoBox, nullptr);
    // The test bench's tutorial box is not the one ETutoBox::Shown reports, so it does not block
    // play.
    EXPECT_EQ(ETutoBox::Shown(), nullptr);  // not a modal tutorial
    ETutoBoxArrow& arrow = *g->_lpTutoBox->_lpArrow;
    const float x0 = arrow._fTargetX, y0 = arrow._fTargetY;
    float bx = g->_lpTutoBox->_fX + 20, by = g->_lpTutoBox->_fY + 20;
    // Dragging the box by (40, 30) moves its arrow's target by the same amount.
    h.drag(int(bx), int(by), int(bx) + 40, int(by) + 30);
    EXPECT_FLOAT_EQ(arrow._fTargetX, x0 + 40);
    EXPECT_FLOAT_EQ(arrow._fTargetY, y0 + 30);
    // Skipping the test bench leaves it playing and writes no won flag, so the lookup falls back
    // to "none".
    h.clickSkip();
    EXPECT_EQ(h.state(), MINIJEU_STATE_PLAYING);
    EXPECT_EQ(h.driver().global("mg_gameresolved_39", "none"), "none");
}

// ---- The rows

void carryEachTileAndSubmit(MiniGameHarness& h) {
    carryEachTileUnderItsCard(h);
    h.clickSubmit();
}

void symbolsWonFlag(MiniGameHarness& h) { EXPECT_EQ(h.driver().global("mg_gameresolved_16"), "1"); }

// Puts the tray's first tile in slot 0 and submits with the other places empty, which is the row's
// losing step.
void placeOneTileAndSubmit(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuSymbolMatch>();
    clickCell(h, *g->_lpTrayGrid, 0);
    clickCell(h, *g->_lpSlotGrid, 0);
    h.clickSubmit();
}

// After the retry frames all five slots are empty again and the won flag for entry 16 reads "0".
void everyPlaceEmptyAgain(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuSymbolMatch>();
    EXPECT_EQ(std::count(g->_vSlots.begin(), g->_vSlots.end(), nullptr), 5);
    EXPECT_EQ(h.driver().global("mg_gameresolved_16"), "0");
}

// One tile is placed in slot 2 and another is left held, so the skip has to deal with both a
// placed tile and a held one.
void placeOneTileAndHoldAnother(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuSymbolMatch>();
    clickCell(h, *g->_lpTrayGrid, 1);
    clickCell(h, *g->_lpSlotGrid, 2);
    clickCell(h, *g->_lpTrayGrid, 3);
    ASSERT_NE(g->_lpHeld, nullptr);
}

// The held tile let go, every tile under its card and the tray empty.
void everyTileUnderItsCard(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuSymbolMatch>();
    EXPECT_EQ(g->_lpHeld, nullptr);
    // Slot k holds the tile whose place is k, for each of the five places.
    for (int k = 0; k < 5; k++) EXPECT_EQ(g->PlaceOf(g->_vSlots[k]), k);
    EXPECT_EQ(std::count(g->_vTray.begin(), g->_vTray.end(), nullptr), int(g->_vTray.size()));
}

void submitAWrongLastValue(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuPlantAddition>();
    // Only the last value is changed: v % 8 + 1 maps 1–7 to v + 1 and 8 to 1, so it always differs
    // from the right value and stays in the range 1 to 8.
    std::vector<int> wrong = g->_vValues;
    wrong[3] = wrong[3] % 8 + 1;
    setBoxes(h, *g, wrong);
    h.clickSubmit();
}

// The boxes are cleared for the next attempt.
void boxesCleared(MiniGameHarness& h) { EXPECT_EQ(h.as<EMiniJeuPlantAddition>()->_vDigits, std::vector<int>(4, 0)); }

// Only the first box is made right and the others are left showing 1, as the play step before the
// skip.
void setTheFirstBoxOnly(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuPlantAddition>();
    setBoxes(h, *g, {g->_vValues[0], 1, 1, 1});
}

void aGhostOverASnapshot(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuPoltergeist>();
    // The poltergeist is hosted under its own name, offers only the skip bar, and is drawn over a
    // snapshot.
    EXPECT_EQ(h.host()->GetName(), "poltergeist");
    EXPECT_TRUE(g->IsSkipBarOnly());
    EXPECT_NE(g->_lpSnapshot, nullptr);
}

void ghostWonFlag(MiniGameHarness& h) { EXPECT_EQ(h.driver().global("mg_gameresolved_50"), "1"); }

// The gauge is left falling after one shot, so the skip in that row comes while the displayed
// health is still above 35.
void shootOnce(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuPoltergeist>();
    ASSERT_TRUE(shootGhost(h, *g));
    ASSERT_EQ(g->_lpGhost->_nHealth, 35);
    ASSERT_GT(g->_lpGhost->DisplayedHealth(), 35);  // the gauge still falls
}

void theGaugeEmptied(MiniGameHarness& h) { EXPECT_LE(h.as<EMiniJeuPoltergeist>()->_lpGhost->_nHealth, 0); }

// Neither entry 0 nor entry 38 may have written a won flag.
void noWonFlag(MiniGameHarness& h) {
    EXPECT_EQ(h.driver().global("mg_gameresolved_0", "none"), "none");
    EXPECT_EQ(h.driver().global("mg_gameresolved_38", "none"), "none");
}

// Each row builds the hosted puzzle for its entry and seed and runs the steps defined above;
// szName becomes the test's name through rowName.
const PuzzleRow kRows[] = {
    {.szName = "SymbolMatchWonByCarryingTheTilesUnderTheirCardsAndSubmitting", .nEntry = 16, .nSeed = 3,
     .end = End::Win, .win = winBy(carryEachTileAndSubmit), .check = symbolsWonFlag},
    {.szName = "SymbolMatchASubmitWithEmptyPlacesFailsAndTheTilesComeBack", .nEntry = 16, .nSeed = 3,
     .lose = placeOneTileAndSubmit, .nRetryFrames = 2000, .retried = everyPlaceEmptyAgain, .end = End::None},
    {.szName = "SymbolMatchSkippedWithATileHeld", .nEntry = 16, .nSeed = 3, .play = placeOneTileAndHoldAnother,
     .check = everyTileUnderItsCard},
    {.szName = "PlantAdditionWonWithTheValuesWorkedOutFromTheSumsSeed2", .nEntry = 21, .nSeed = 2, .end = End::Win,
     .win = setTheValuesFromTheSums},
    {.szName = "PlantAdditionWonWithTheValuesWorkedOutFromTheSumsSeed9", .nEntry = 21, .nSeed = 9, .end = End::Win,
     .win = setTheValuesFromTheSums},
    {.szName = "PlantAdditionAWrongAnswerFailsThenTheSkipWins", .nEntry = 21, .nSeed = 3, .lose = submitAWrongLastValue,
     .nRetryFrames = 2000, .retried = boxesCleared, .play = setTheFirstBoxOnly},
    {.szName = "PoltergeistWonByHittingTheGhostUntilTheGaugeIsEmpty", .nEntry = 37, .nSeed = 3,
     .play = aGhostOverASnapshot, .end = End::Win, .win = shootUntilTheGaugeIsEmpty, .nSettleFrames = 200,
     .check = ghostWonFlag},
    {.szName = "PoltergeistSkippedWhileTheGaugeStillFalls", .nEntry = 37, .nSeed = 3, .play = shootOnce,
     .skipped = theGaugeEmptied, .nSettleFrames = 200},
    {.szName = "SkeletonCarriedThenWonBySubmitWithoutAWonFlag", .nEntry = 38, .nSeed = 3, .end = End::Win,
     .win = carryThePictureAndSubmit, .check = noWonFlag},
};

INSTANTIATE_TEST_SUITE_P(SymbolsSumsGhost, HostedPuzzle, ::testing::ValuesIn(kRows), puzzletable::rowName);

}  // namespace piano_symbols_sums_harness_test
