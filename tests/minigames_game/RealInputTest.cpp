// The bonsai hosted in a mini-game host on the running game, its input coming through the
// window stand-in: the host is given each frame's pointer as the game's input pass read it.
#include <gtest/gtest.h>

#include <utility>

#include "game/minigames/EMiniJeuBonzai.h"
#include "game/minigames/EMiniJeuCubes.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "tests/support/HostedMiniGame.h"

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
