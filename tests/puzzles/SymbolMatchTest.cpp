// The symbol matching: carrying tiles, exchanges, the locked hint tile, submit and skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/minigames/EMiniJeuSymbolMatch.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace symbol_match_test {

// A picture that logs its name each time it is drawn.
class LoggedPicture : public testsupport::RecordingGraphic {
public:
    // The log is held by reference, so it must outlive the picture. The fixture's drawn vector
    // does.
    LoggedPicture(std::string n, std::vector<std::string>& log) : name(std::move(n)), drawn(log) {}
    // Both drawing entry points only append the name, so the log shows the order in which pictures
    // were drawn.
    void drawRegionBlended(float, float, float, float, int16_t, int16_t, bool, bool) override { drawn.push_back(name); }
    void drawRegionBlendedRotatedFloat(float, float, float, float, float, float, float, float, float, bool, bool, float,
                                       float) override {
        drawn.push_back(name);
    }
    std::string name;
    std::vector<std::string>& drawn;
};

// The game with a panel of the test's own.
class PanelledSymbolMatch : public EMiniJeuSymbolMatch {
public:
    using EMiniJeuSymbolMatch::EMiniJeuSymbolMatch;
    // Swaps in a test panel. Callers must clear it before the panel they passed goes away.
    void setPanel(KGraphic* lpPanel) { _lpPanel = lpPanel; }
};

// Builds the symbol match directly with the fixture's hooks instead of through the factory, after
// sizing each card at 102 by 164 and each symbol at 94 by 94.
class SymbolMatch : public puzzletest::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        for (int n = 1; n <= 5; n++) {
            size("mg_match_card" + std::to_string(n), 102, 164);
            size("mg_match_symbol" + std::to_string(n), 94, 94);
        }
        g = std::make_unique<PanelledSymbolMatch>(hooks);
    }
    // Destroys the game first, then runs the base teardown.
    void TearDown() override {
        g.reset();
        PuzzleTest::TearDown();
    }
    // Replaces any earlier picture of that name with one that logs into drawn.
    void size(const std::string& name, float w, float h) {
        auto& p = pictures[name];
        p = std::make_unique<LoggedPicture>(name, drawn);
        p->width = w, p->height = h;
    }
    // Uses cell k of row 0 and offsets it by half a cell in each direction to reach the centre.
    EPoint centre(const EMiniJeuGrid& grid, int k) const {
        EPoint p = grid.CellToPixel(k, 0);
        return EPoint(p.x + grid._fCellWidth / 2, p.y + grid._fCellHeight / 2);
    }
    void clickTray(int k) { press(*g, centre(*g->_lpTrayGrid, k).x, centre(*g->_lpTrayGrid, k).y); }
    void clickSlot(int k) { press(*g, centre(*g->_lpSlotGrid, k).x, centre(*g->_lpSlotGrid, k).y); }
    void clickCard(int k) { press(*g, centre(*g->_lpCardGrid, k).x, centre(*g->_lpCardGrid, k).y); }
    // Gives -1 for a tile that is held or sitting in a slot.
    int trayIndexOf(const EMiniJeuPart* t) const {
        auto it = std::find(g->_vTray.begin(), g->_vTray.end(), t);
        return it == g->_vTray.end() ? -1 : int(it - g->_vTray.begin());
    }
    // Every tile is in exactly one of the places, the tray and the hand.
    void expectEachTileOnce() const {
        // Counts each pair's tile across the slots, the tray and the hand. A duplicate or a lost
        // tile gives a count other than 1.
        for (const auto& [card, tile] : g->_vPairs) {
            int n = int(std::count(g->_vSlots.begin(), g->_vSlots.end(), tile)) +
                    int(std::count(g->_vTray.begin(), g->_vTray.end(), tile)) + (g->_lpHeld == tile);
            EXPECT_EQ(n, 1) << "a tile is " << n << " times on the board";
        }
    }
    std::unique_ptr<PanelledSymbolMatch> g;
    std::vector<std::string> drawn;
};

TEST_F(SymbolMatch, TheBoardStartsShuffledWithEmptyPlaces) {
    EXPECT_EQ(g->_lpSlotGrid->_fX, 197);
    EXPECT_EQ(g->_lpSlotGrid->_fY, 314);
    EXPECT_EQ(g->_lpTrayGrid->_fX, 277);
    EXPECT_EQ(g->_lpTrayGrid->_fY, 428);
    for (int k = 0; k < 5; k++) {
        EXPECT_EQ(g->_vSlots[k], nullptr);
        EXPECT_EQ(g->_vCards[k]->_fX, g->_lpCardGrid->CellToPixel(k, 0).x);
    }
    expectEachTileOnce();
    // The hint tile's place is the column of the third pair's card in _vCards.
    EXPECT_EQ(g->PlaceOf(g->_lpHintTile), int(std::find(g->_vCards.begin(), g->_vCards.end(), g->_vPairs[2].first) -
                                              g->_vCards.begin()));
}

// Each tile is carried from the tray to the slot of its own card. A pick and a drop each play
// mg_select_deselect, which makes 10 sounds over 5 tiles. The last drop resolves the game and sets
// won flag 16.
TEST_F(SymbolMatch, WonByCarryingEachTileUnderItsCardThenSubmitting) {
    for (int n = 0; n < 5; n++) {
        EMiniJeuPart* tile = g->_vPairs[n].second;
        clickTray(trayIndexOf(tile));
        EXPECT_EQ(g->_lpHeld, tile);
        EXPECT_TRUE(tile->_bDragging);
        clickSlot(g->PlaceOf(tile));
        EXPECT_EQ(g->_lpHeld, nullptr);
        EXPECT_FALSE(tile->_bDragging);
    }
    EXPECT_EQ(count("mg_select_deselect"), 10);
    EXPECT_TRUE(g->TestResolved());
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_16", 0), 1);
}

// A click on card 3 drops the carried tile into slot 3. The tile's target becomes that slot cell's
// corner.
TEST_F(SymbolMatch, ClickingACardPutsTheCarriedTileUnderIt) {
    clickTray(0);
    EMiniJeuPart* tile = g->_lpHeld;
    clickCard(3);
    EXPECT_EQ(g->_vSlots[3], tile);
    EXPECT_EQ(g->_lpHeld, nullptr);
    EXPECT_FLOAT_EQ(tile->_fTargetX, g->_lpSlotGrid->CellToPixel(3, 0).x);
    EXPECT_FLOAT_EQ(tile->_fTargetY, g->_lpSlotGrid->CellToPixel(3, 0).y);
}

// Dropping the second tile on the first swaps them with mg_swap. The first tile goes back into the
// hand, still dragging, and no tile is lost or doubled.
TEST_F(SymbolMatch, PuttingATileOnAnotherKeepsThePlayerCarrying) {
    clickTray(0);
    EMiniJeuPart* first = g->_lpHeld;
    clickSlot(1);
    clickTray(1);
    EMiniJeuPart* second = g->_lpHeld;
    clickSlot(1);
    EXPECT_EQ(sounds.back(), "mg_swap");
    EXPECT_EQ(g->_vSlots[1], second);
    EXPECT_EQ(g->_lpHeld, first);
    EXPECT_TRUE(first->_bDragging);
    expectEachTileOnce();
    // A click away from the board puts the carried tile back in the first empty tray place.
    press(*g, 50, 50);
    EXPECT_EQ(g->_lpHeld, nullptr);
    EXPECT_EQ(trayIndexOf(first), 0);
    expectEachTileOnce();
}

TEST_F(SymbolMatch, TheCarriedTileIsDrawnAboveThePanel) {
    LoggedPicture panel("panel", drawn);
    g->setPanel(&panel);
    clickTray(1);
    // Pair n's tile draws as mg_match_symbol(n+1), so the held tile's pair index picks the name.
    const std::string name = "mg_match_symbol" + std::to_string(
        int(std::find_if(g->_vPairs.begin(), g->_vPairs.end(), [&](auto& p) { return p.second == g->_lpHeld; }) -
            g->_vPairs.begin()) + 1);
    drawn.clear();
    g->Draw();
    auto panelAt = std::find(drawn.begin(), drawn.end(), "panel");
    ASSERT_NE(panelAt, drawn.end());
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), name), 1);
    // The carried symbol is drawn once, after everything else, while the first card comes before
    // the panel.
    EXPECT_EQ(drawn.back(), name);
    EXPECT_EQ(std::count(drawn.begin(), panelAt, std::string("mg_match_card1")), 1);
    // Cleared because the panel is a local that dies at the end of the test.
    g->setPanel(nullptr);
}

// Hint 1, given while the hint tile is in hand, locks it under its card and shrinks the tray to 4
// columns. After that, clicking its slot, or its card with another tile in hand, only plays
// mg_forbid.
TEST_F(SymbolMatch, TheFirstHintLocksItsTileUnderItsCardAndShortensTheTray) {
    clickTray(trayIndexOf(g->_lpHintTile));
    int k = g->PlaceOf(g->_lpHintTile);
    g->SetHintLevel(1);
    g->GiveHint(1);  // with the hint tile in hand
    EXPECT_EQ(messages.back(), "Symbol placed");
    EXPECT_EQ(g->_lpHeld, nullptr);
    EXPECT_EQ(g->_vSlots[k], g->_lpHintTile);
    EXPECT_TRUE(g->IsLocked(g->_lpHintTile));
    EXPECT_EQ(g->_vTray.size(), 4u);
    EXPECT_EQ(g->_lpTrayGrid->_nColumns, 4);
    expectEachTileOnce();
    sounds.clear();
    clickSlot(k);
    EXPECT_EQ(sounds, std::vector<std::string>{"mg_forbid"});
    EXPECT_EQ(g->_lpHeld, nullptr);
    clickTray(0);
    EMiniJeuPart* held = g->_lpHeld;
    clickCard(k);
    EXPECT_EQ(sounds.back(), "mg_forbid");
    EXPECT_EQ(g->_lpHeld, held);
    EXPECT_EQ(g->_vSlots[k], g->_lpHintTile);
}

// The second tile goes to place 4, or to place 3 when the hint tile holds 4, so the board is
// submitted with places still empty and fails. After the end of the failure, only the locked hint
// tile stays placed, and the tray has no gaps.
TEST_F(SymbolMatch, AWrongSubmitFailsAndSendsEveryUnlockedTileBack) {
    clickTray(0);
    clickSlot(0);
    g->SetHintLevel(1);
    g->GiveHint(1);
    clickTray(0);
    clickSlot(g->PlaceOf(g->_lpHintTile) == 4 ? 3 : 4);
    EXPECT_FALSE(g->TestResolved());  // empty places
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_FAILED);
    endFailure(*g);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    int placed = 0;
    for (EMiniJeuPart* t : g->_vSlots) placed += t != nullptr;
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(g->_vSlots[g->PlaceOf(g->_lpHintTile)], g->_lpHintTile);
    EXPECT_EQ(std::count(g->_vTray.begin(), g->_vTray.end(), nullptr), 0);
    expectEachTileOnce();
}

// The skip, given with a tile in hand, clears the hand. It then puts every tile in its own place,
// not dragging, and wins.
TEST_F(SymbolMatch, SkipWithATileHeldReturnsItThenPlacesEveryTileAndWins) {
    clickTray(2);
    clickSlot(0);
    clickTray(3);
    ASSERT_NE(g->_lpHeld, nullptr);
    g->SetHintLevel(4);
    g->GiveHint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(g->_lpHeld, nullptr);
    for (int k = 0; k < 5; k++) {
        ASSERT_NE(g->_vSlots[k], nullptr);
        EXPECT_EQ(g->PlaceOf(g->_vSlots[k]), k);
        EXPECT_FALSE(g->_vSlots[k]->_bDragging);
    }
    expectEachTileOnce();
}

}  // namespace symbol_match_test
