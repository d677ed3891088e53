// The bonsai hosted in a mini-game host on the running game, its input coming through the
// window stand-in: the host is given each frame's pointer as the game's input pass read it.
// Then presses shorter than a frame in games the director hosts.
#include <gtest/gtest.h>

#include <utility>

#include "game/minigames/EMiniJeuBonzai.h"
#include "game/minigames/EMiniJeuCubes.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/minigames/EMiniJeuMirorBeam.h"
#include "game/minigames/EMiniJeuSimonShark.h"
#include "tests/support/HostedMiniGame.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/solvers/SolverSupport.h"

namespace {

class RealInput : public testsupport::HostedMiniGame {
protected:
    RealInput() {
        logicPasses_ = 2;
        bDraw_ = false;
    }
    virtual int number() const { return 6; }
    EMiniJeuBase* build(EMiniJeuHooks hooks) override { return EMiniJeuFactory::Build(number(), std::move(hooks)); }
    EPoint centre(int i) {
        auto* g = static_cast<EMinijeuBonzai*>(host_->GetGame());
        const EBonzaiPart& b = *g->_branches[i];
        return EPoint(b._fX + b._fWidth / 2, b._fY + b._fHeight / 2);
    }
};

TEST_F(RealInput, BonsaiWonByItsCutsThroughTheMouse) {
    for (int i = 0; i < 7; i++) {
        EPoint c = centre(i);
        click(int(c.x), int(c.y));
    }
    EXPECT_EQ(host_->GetGame()->GetState(), 4);
    EXPECT_TRUE(host_->IsGameResolved());
    EXPECT_EQ(game_->global("mg_gameresolved_6"), "1");
}

TEST_F(RealInput, BonsaiLostByAClickInTheTreeThenRetried) {
    click(700, 200);
    EXPECT_EQ(host_->GetGame()->GetState(), 5);
    // The end screen runs on drawn time; let it pass.
    host_->GetGame()->GetEndCounter()->move(3000);
    frame();
    EXPECT_EQ(host_->GetGame()->GetState(), 0);
    EPoint c = centre(0);
    click(int(c.x), int(c.y));
    EXPECT_EQ(host_->GetGame()->GetState(), 0);
    EXPECT_EQ(static_cast<EMinijeuBonzai*>(host_->GetGame())->CutCount(), 1);
}

TEST_F(RealInput, SkipFromMidGameSolvesWithinFiveSecondsAndASecondSkipIsHarmless) {
    bDraw_ = true;
    for (int i : {1, 4}) click(int(centre(i).x), int(centre(i).y));
    auto* g = static_cast<EMinijeuBonzai*>(host_->GetGame());
    zone("skipzone");
    EXPECT_EQ(g->GetState(), 4);
    int nFrames = 0;
    auto allDown = [g] {
        for (auto& b : g->_branches)
            if (!b->ShowsCut() || b->_bTogglePending) return false;
        return true;
    };
    while (!allDown() && nFrames < 300) frame(), nFrames++;
    EXPECT_TRUE(allDown());
    EXPECT_LT(nFrames, 300);
    zone("skipzone");
    EXPECT_EQ(g->GetState(), 4);
    EXPECT_TRUE(allDown());
}

class RealInputCubes : public RealInput {
protected:
    int number() const override { return 14; }
    // A press on the submit zone as the host's zone handler receives it.
    void submit() { zone("submitzone", 500, 640); }
    void setAnswer(int nTens, int nUnits) {
        auto* g = static_cast<EMiniJeuCubes*>(host_->GetGame());
        for (auto [d, n] : {std::pair{g->_lpTens.get(), nTens}, std::pair{g->_lpUnits.get(), nUnits}})
            while (d->GetValue() != n) click(int(d->_fX) + 1, int(d->GetDigitTop()) + 2);
    }
};

TEST_F(RealInputCubes, WonWithTheSelectorsAndSubmit) {
    setAnswer(3, 9);
    submit();
    EXPECT_EQ(host_->GetGame()->GetState(), 4);
    EXPECT_EQ(game_->global("mg_gameresolved_14"), "1");
}

TEST_F(RealInputCubes, LostWithAWrongCount) {
    setAnswer(9, 3);
    submit();
    EXPECT_EQ(host_->GetGame()->GetState(), 5);
    EXPECT_EQ(game_->global("mg_gameresolved_14"), "0");
}

}  // namespace

// ---- Presses shorter than a frame, through the game's own input pass: on a busy machine a
// frame outlasts a quick press, so the button is down and up again before the frame reads it.
// Such a press acts in a mini-game as on the HUD.
namespace real_input_test {

using minigameharness::MiniGameHarness;
using minigamesolvers::support::cellMiddle;
using minigamesolvers::support::centre;

// The pointer moves there, the button goes down and up again, then the frame runs: a press
// each frame, as a player's quick clicks come when frames are long.
void quickPress(MiniGameHarness& h, EPoint p) {
    const int x = int(p.x + 0.5f), y = int(p.y + 0.5f);
    h.driver().press(x, y);
    h.driver().release(x, y);
    h.frame();
}

TEST(QuickPress, CutsBonsaiBranchesOneAFrame) {
    MiniGameHarness h;
    auto* g = h.as<EMinijeuBonzai>();
    ASSERT_NE(g, nullptr);
    for (int i : {0, 1, 2}) quickPress(h, centre(*g->_branches[size_t(i)]));
    h.runFor(1500);
    EXPECT_EQ(g->CutCount(), 3) << "a press on a branch was lost";
    EXPECT_NE(h.state(), MINIJEU_STATE_FAILED);
}

// Two quick clicks within one long frame, on two branches: each press acts where it was made,
// the second in the next frame.
TEST(QuickPress, TwoInOneFrameCutTheirTwoBranches) {
    MiniGameHarness h;
    auto* g = h.as<EMinijeuBonzai>();
    ASSERT_NE(g, nullptr);
    for (int i : {3, 4}) {
        const EPoint c = centre(*g->_branches[size_t(i)]);
        h.driver().press(int(c.x), int(c.y));
        h.driver().release(int(c.x), int(c.y));
    }
    h.driver().moveTo(900, 100);  // the pointer moved on before the frame read it
    h.frame(2);
    h.runFor(1500);
    EXPECT_EQ(g->CutCount(), 2);
    EXPECT_NE(h.state(), MINIJEU_STATE_FAILED);
}

TEST(QuickPress, TakesTheSeventhMirrorOfTheStockInTheFrameAfterAnotherPress) {
    MiniGameHarness h({.nEntry = 19});
    auto* g = h.as<EMiniJeuMirorBeam>();
    ASSERT_NE(g, nullptr);
    ASSERT_GE(g->_vStock.size(), 7u);
    ASSERT_TRUE(g->_vStock[6]);
    quickPress(h, EPoint(150, 60));  // beside the board: nothing to take
    EXPECT_FALSE(g->_lpHeldMirror);
    quickPress(h, cellMiddle(*g->_lpStockGrid, 0, 6));
    EXPECT_TRUE(g->_lpHeldMirror) << "the press on the seventh mirror was lost";
    EXPECT_FALSE(g->_vStock[6]);
}

TEST(QuickPress, PlaysARoundOfThePiratesPath) {
    MiniGameHarness h({.nEntry = 5});
    auto* g = h.as<EMiniJeuSimonShark>();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(h.runUntil([g] { return g->StartVisible() && !g->_lpStartButton->_bFading; }, 600));
    quickPress(h, centre(*g->_lpStartButton));
    ASSERT_TRUE(h.runUntil([g] { return !g->_bShowing && !g->StartVisible(); }, 3000)) << "Start was not pressed";
    // The first round's route: its first crossing, then the one the route grows by.
    const int nLength = g->_nLength;
    for (int i = 0; i <= nLength; i++) quickPress(h, centre(*g->_vSequence[size_t(i)]));
    EXPECT_EQ(h.state(), MINIJEU_STATE_PLAYING);
    EXPECT_EQ(g->_nLength, nLength + 1) << "a press of the round was lost";
}

}  // namespace real_input_test
