// The fresco photographs: a deal's pieces apart from each other, lines pinned on the fresco,
// the verdicts of a submit, dropped lines, the hints and the factory's frescoes.
#include <cmath>
#include <set>
#include <string>

#include "game/minigames/EMiniJeuPhotoComp.h"
#include "tests/puzzles/RunningPuzzleFixture.h"
#include "tests/support/MiniGameHarness.h"

namespace photo_comp_test {

class PhotoComp : public puzzles_frescoes_sticks_mirrors::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        g = build<EMiniJeuPhotoComp>(35);
        ASSERT_NE(g, nullptr);
    }
    void click(const EPhotoCompPart& p) { press(p._fX + p._fWidth / 2, p._fY + p._fHeight / 2); }
    // The player's two presses: the piece, then a point of the fresco.
    void pin(EPhotoCompPart& p, float x, float y) {
        click(p);
        EXPECT_EQ(g->_lpCurrentPart, &p);
        press(x, y);
        EXPECT_EQ(g->_lpCurrentPart, nullptr);
    }
    void pinRight(EPhotoCompPart& p) { pin(p, p.TargetCentre().x, p.TargetCentre().y); }
    EMiniJeuPhotoComp* g = nullptr;
};

TEST_F(PhotoComp, ADealsPiecesNeverOverlapOnTheFresco) {
    EXPECT_EQ(g->_szFrescoName, "mg_photocomp_fresque2.png");  // entry 35: the second fresco
    for (int n = 0; n < 20; n++) {
        g->GameReset();
        ASSERT_EQ(g->_vParts.size(), 5u);
        for (size_t i = 0; i < 5; i++)
            for (size_t j = i + 1; j < 5; j++) {
                const EPhotoCompPart &a = *g->_vParts[i], &b = *g->_vParts[j];
                bool bApart = std::abs(a._fTargetX - b._fTargetX) > a._fWidth ||
                              std::abs(a._fTargetY - b._fTargetY) > a._fHeight;
                EXPECT_TRUE(bApart) << i << "," << j;
            }
    }
}

TEST_F(PhotoComp, WonByPinningEachPieceOnItsPlace) {
    for (auto& p : g->_vParts) pinRight(*p);
    EXPECT_TRUE(g->TestResolved());
    EXPECT_TRUE(g->_lpArtefact->_bFading);
    for (auto& p : g->_vParts) EXPECT_TRUE(p->_bMoving);
}

TEST_F(PhotoComp, APointOnTheEdgeOfThePlaceCounts) {
    EPhotoCompPart& p = *g->_vParts[0];
    struct Case {
        float dx, dy;
        bool bRight;
    } cases[] = {{0, 0, true}, {p._fWidth, p._fHeight, true}, {-0.5f, 0, false}, {0, p._fHeight + 0.5f, false}};
    for (const Case& k : cases) {
        p._fPointX = p._fTargetX + k.dx, p._fPointY = p._fTargetY + k.dy;
        EXPECT_EQ(p.PointOnTarget(), k.bRight) << k.dx << "," << k.dy;
    }
}

TEST_F(PhotoComp, ANeverPinnedPieceIsShownItsPlaceOnSubmit) {
    for (size_t i = 1; i < g->_vParts.size(); i++) pinRight(*g->_vParts[i]);
    EPhotoCompPart& p = *g->_vParts[0];
    EXPECT_FALSE(g->TestResolved());
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_FAILED);
    EXPECT_TRUE(p._bWrong);
    EXPECT_TRUE(p._bSelected);
    EXPECT_EQ(p._fPointX, p.TargetCentre().x);
    EXPECT_EQ(p._fPointY, p.TargetCentre().y);
    EXPECT_FLOAT_EQ(p._fTint[2], 0.5f);
    finishEndSequence();
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    EXPECT_EQ(g->_vParts.size(), 5u);
}

TEST_F(PhotoComp, APressOffTheFrescoDropsTheLine) {
    EPhotoCompPart& p = *g->_vParts[2];
    click(p);
    EXPECT_TRUE(p._bSelected);
    p._fPointX = 30, p._fPointY = 30;
    press(30, 30);  // left of the fresco
    EXPECT_FALSE(p._bSelected);
    EXPECT_EQ(g->_lpCurrentPart, nullptr);
    for (int i = 0; i < 3; i++) p._fPendingElapsed = 400, p.Draw();
    EXPECT_EQ(p._fSelection, 0);
    EXPECT_EQ(p._fPointX, -1);  // cleared once the line has faded out
}

TEST_F(PhotoComp, APinnedLineFollowsThePointerAgainAfterAClickOnItsPiece) {
    EPhotoCompPart& p = *g->_vParts[1];
    pin(p, 200, 200);
    EXPECT_TRUE(p._bSelected);
    EXPECT_EQ(p._fPointX, 200);
    click(p);
    EXPECT_EQ(g->_lpCurrentPart, &p);
    EXPECT_TRUE(p._bSelected);
}

TEST_F(PhotoComp, HintsDealFewerPiecesCentredUnderTheFresco) {
    for (int nLevel : {1, 2}) {
        hint(nLevel);
        EXPECT_EQ(g->_vParts.size(), size_t(5 - nLevel));
        EXPECT_FLOAT_EQ(g->_lpStockGrid->_fX + g->_lpStockGrid->GetWidth() / 2, 543.5f);
        EXPECT_EQ(g->_lpStockGrid->_fY, 465);
    }
}

TEST_F(PhotoComp, SkipPinsEveryPieceOnItsPlaceAndWins) {
    pin(*g->_vParts[0], 100, 150);  // a wrong pin first
    hint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    for (auto& p : g->_vParts) EXPECT_FALSE(p->_bWrong);
}

// In the running game, through the window: the pointer goes from the chosen piece to a point
// of the fresco and presses there in one batch of events (no frame drawn between the move and
// the press), held or tapped. The line is pinned at the press, not where the last drawn frame
// left the pointer, and stays there when the pointer goes on.
TEST(PhotoCompInTheGame, APressPinsTheLineAtItsOwnPoint) {
    for (const bool bTap : {false, true}) {
        SCOPED_TRACE(bTap ? "a quick tap" : "a held press");
        minigameharness::MiniGameHarness h({.nEntry = 35});
        auto* g = h.as<EMiniJeuPhotoComp>();
        ASSERT_NE(g, nullptr);
        EPhotoCompPart& p = *g->_vParts[1];
        h.click(p._fX + p._fWidth / 2, p._fY + p._fHeight / 2);
        ASSERT_EQ(g->_lpCurrentPart, &p);
        h.frame(3);
        const EPoint target = p.TargetCentre();
        const int x = int(target.x), y = int(target.y);
        gamedriver::GameDriver& game = h.driver();
        game.press(x, y);
        if (bTap) game.release(x, y);
        h.frame();
        if (!bTap) game.release(x, y), h.frame();
        EXPECT_EQ(g->_lpCurrentPart, nullptr);
        EXPECT_TRUE(p._bSelected);
        EXPECT_EQ(int(p._fPointX), x);
        EXPECT_EQ(int(p._fPointY), y);
        h.moveTo(900, 100);
        h.frame(3);
        EXPECT_EQ(int(p._fPointX), x) << "the pinned line follows the pointer";
        EXPECT_EQ(int(p._fPointY), y);
    }
}

TEST_F(PhotoComp, EntryThirteenPicksEitherFresco) {
    std::set<std::string> seen;
    for (int i = 0; i < 12 && seen.size() < 2; i++) {
        auto* m = build<EMiniJeuPhotoComp>(13);
        ASSERT_NE(m, nullptr);
        seen.insert(m->_szFrescoName);
    }
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace photo_comp_test
