// The fresco missing parts: the deal's holes and cuts, the selection rules with two holes and
// with one, the verdicts of a submit, the hints and the factory's frescoes.
#include <cmath>
#include <set>

#include "game/minigames/EMiniJeuMissingParts.h"
#include "tests/puzzles/RunningPuzzleFixture.h"

namespace missing_parts_test {

// Fixture for the fresco missing parts on entry 36, with helpers that press a piece and split the
// pieces into true ones and decoys.
class MissingParts : public puzzles_frescoes_sticks_mirrors::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        g = build<EMiniJeuMissingParts>(36);
        ASSERT_NE(g, nullptr);
    }
    // Presses the middle of the piece's rectangle.
    void click(const EMissingPart& p) { press(p._fX + p._fWidth / 2, p._fY + p._fHeight / 2); }
    std::vector<EMissingPart*> pieces(bool bMissing) {
        std::vector<EMissingPart*> out;
        for (auto& p : g->_vParts)
            if (p->_bMissing == bMissing) out.push_back(p.get());
        return out;
    }
    EMiniJeuMissingParts* g = nullptr;
};

TEST_F(MissingParts, ADealCutsFivePiecesAndTwoSpacedHoles) {
    EXPECT_EQ(g->_szFrescoName, "mg_missingpart_fresque2.png");
    // Entry 36 plays under game number 12, whose won flag starts at "-1".
    EXPECT_EQ(driver_->global("mg_gameresolved_12"), "-1");  // two wins needed
    for (int n = 0; n < 20; n++) {
        g->GameReset();
        ASSERT_EQ(g->_vParts.size(), 5u);
        ASSERT_EQ(pieces(true).size(), 2u);
        // The cut mask chosen for the deal gives each piece's size and the room every cut needs.
        EFrescoCut::Mask m = EFrescoCut::LoadMask(g->_vMaskNames[size_t(g->_nMaskIndex)].c_str());
        for (size_t i = 0; i < 5; i++) {
            const EMissingPart& p = *g->_vParts[i];
            EXPECT_EQ(p._fWidth, m.nWidth);
            // Each piece flies to the fresco's x plus its cut's x.
            EXPECT_EQ(p._fTargetX, g->_fFrescoX + g->_vCuts[i].x);
            EXPECT_GE(g->_vCuts[i].x, m.nWidth);  // room before and after every cut
            // A cut starts at least one mask width from the fresco's left and top, and ends at
            // least 11 px before its right and bottom.
            EXPECT_LE(g->_vCuts[i].x + m.nWidth, g->FrescoWidth() - 11);
            EXPECT_GE(g->_vCuts[i].y, m.nHeight);
            EXPECT_LE(g->_vCuts[i].y + m.nHeight, g->FrescoHeight() - 11);
            if (!p._bMissing) continue;
            for (size_t j = 0; j < 5; j++)
                if (j != i) {
                    // Only the holes are tested: a true piece's cut overlaps no other cut, so each
                    // hole shows clearly.
                    EXPECT_FALSE(EFrescoCut::Overlap(int(g->_vCuts[i].x), int(g->_vCuts[i].y), int(g->_vCuts[j].x),
                                                     int(g->_vCuts[j].y), m));
                }
        }
    }
}

TEST_F(MissingParts, TheStockRowIsCentredEightyPixelsUnderTheFresco) {
    const EMiniJeuGrid& s = *g->_lpStockGrid;
    // The fresco's left edge is at 79 and its top at 129; the row's centre matches the fresco's
    // centre.
    EXPECT_FLOAT_EQ(s._fX + s.GetWidth() / 2, 79 + g->FrescoWidth() / 2.0f);
    EXPECT_FLOAT_EQ(s._fY, 129 + g->FrescoHeight() + 80);
    EXPECT_LT(s._fY + s.GetHeight(), 561);  // above the panel
    hint(2);
    EXPECT_EQ(g->_vParts.size(), 3u);
    // With two pieces fewer the row is centred again.
    EXPECT_FLOAT_EQ(g->_lpStockGrid->_fX + g->_lpStockGrid->GetWidth() / 2, 79 + g->FrescoWidth() / 2.0f);
}

TEST_F(MissingParts, WonBySelectingTheTruePieces) {
    for (EMissingPart* p : pieces(true)) click(*p);
    EXPECT_TRUE(g->TestResolved());
    EXPECT_TRUE(g->_lpArtefact->_bFading);
    for (EMissingPart* p : pieces(true)) EXPECT_TRUE(p->_bMoving);  // flying into its hole
    // One of the two wins: the flag goes from "-1" to "0".
    EXPECT_EQ(driver_->global("mg_gameresolved_12"), "0");        // one of the two wins
}

TEST_F(MissingParts, WithTwoHolesAThirdSelectionIsRefused) {
    auto decoys = pieces(false);
    click(*decoys[0]);
    click(*decoys[1]);
    // Two holes allow two selections; the third is refused.
    click(*decoys[2]);
    EXPECT_EQ(sounds.back(), "mg_forbid");
    EXPECT_FALSE(decoys[2]->_bSelected);
    click(*decoys[0]);  // a selected piece deselects
    EXPECT_FALSE(decoys[0]->_bSelected);
    EXPECT_EQ(g->SelectedCount(), 1);
}

TEST_F(MissingParts, WithOneHoleASelectionDropsTheOthers) {
    hint(1);
    EXPECT_EQ(pieces(true).size(), 1u);
    // With one hole, a new selection replaces the last one.
    click(*g->_vParts[0]);
    click(*g->_vParts[1]);
    EXPECT_EQ(g->SelectedCount(), 1);
    EXPECT_TRUE(g->_vParts[1]->_bSelected);
    // A press in the row's gap between two pieces drops every selection.
    const EMissingPart& p = *g->_vParts[1];
    // 7 px past piece 1's right edge and 3 px below its top lies in the gap between two pieces.
    press(p._fX + p._fWidth + 7, p._fY + 3);
    EXPECT_EQ(g->SelectedCount(), 0);
}

TEST_F(MissingParts, SubmittingNothingMarksBothTruePiecesRed) {
    // Submitting with nothing selected fails.
    EXPECT_FALSE(g->TestResolved());
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_FAILED);
    for (EMissingPart* p : pieces(true)) {
        EXPECT_TRUE(p->_bWrong);
        // A wrong true piece has its green tint set to 0.5.
        EXPECT_FLOAT_EQ(p->_fTint[1], 0.5f);
    }
    for (EMissingPart* p : pieces(false)) EXPECT_FALSE(p->_bWrong);
    finishEndSequence();
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    for (auto& p : g->_vParts) EXPECT_FALSE(p->_bWrong);  // a fresh deal
}

TEST_F(MissingParts, OneTruePieceAndADecoyFail) {
    EMissingPart* chosen = pieces(true)[0];
    EMissingPart* other = pieces(true)[1];
    EMissingPart* decoy = pieces(false)[0];
    click(*chosen);
    click(*decoy);
    EXPECT_FALSE(g->TestResolved());
    EXPECT_FALSE(chosen->_bWrong);
    // The true piece left out and the selected decoy are both marked wrong; the selected true
    // piece is not.
    EXPECT_TRUE(other->_bWrong);
    EXPECT_TRUE(decoy->_bWrong);
    // After its turn the chosen piece shows green.
    for (int i = 0; i < 3; i++) chosen->_fPendingElapsed = 400, chosen->Draw();
    EXPECT_FLOAT_EQ(chosen->_fTint[0], 0.4f);
    // It ends turned by 720 degrees and over its hole.
    EXPECT_FLOAT_EQ(chosen->_fBaseAngle, 720);
    EXPECT_FLOAT_EQ(chosen->_fX, chosen->_fTargetX);
}

TEST_F(MissingParts, SkipSelectsExactlyTheTruePiecesAndWins) {
    // A decoy is selected first, to show that the skip drops it.
    click(*pieces(false)[0]);
    hint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    for (auto& p : g->_vParts) EXPECT_FALSE(p->_bWrong);
}

TEST_F(MissingParts, EntryTwelvePicksEitherFresco) {
    std::set<std::string> seen;
    // Builds entry 12 up to twelve times, stopping once both fresco names have been seen.
    for (int i = 0; i < 12 && seen.size() < 2; i++) {
        auto* m = build<EMiniJeuMissingParts>(12);
        ASSERT_NE(m, nullptr);
        seen.insert(m->_szFrescoName);
    }
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace missing_parts_test
