// The bonsai hosted in a mini-game host on the running game, its input coming through the
// window stand-in: the host is given each frame's pointer as the game's input pass read it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/KMersenneTwister.h"
#include "game/minigames/EMiniJeuBonzai.h"
#include "game/minigames/EMiniJeuCubes.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/minigames/SceneMiniJeu.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EPointer.h"
#include "tests/support/GameDriver.h"
#include "tests/support/MiniGameHooks.h"

namespace {

class RealInput : public ::testing::Test {
protected:
    virtual int number() const { return 6; }
    void SetUp() override {
        game_ = std::make_unique<gamedriver::GameDriver>();
        game_->start();
        EMiniJeuBase::InitShared();
        KMersenneTwister::seed(5);
        closeHooks_ = std::make_unique<testsupport::ScopedMiniGameHooks>(
            [this](EMiniJeuHooks& h) { h.closeHost = [this] { closes_++; }; });
        host_ = std::make_unique<SceneMiniJeu>(nullptr, EMiniJeuFactory::Build(number()));
    }
    void TearDown() override {
        host_.reset();
        closeHooks_.reset();
        EMiniJeuBase::FreeShared();
        game_.reset();
    }
    // One frame of the game, then the host's input and logic passes on the pointer read by it.
    void frame() {
        game_->frame();
        EPointer::Update();
        EPointer::SetButton(0, EPointer::isDown(0), lastLeft_);
        lastLeft_ = EPointer::isDown(0);
        host_->GetGame()->Check();
        for (int i = 0; i < 2; i++) host_->Logic();
        if (bDraw_) host_->Draw();  // after the game's frame: the pieces animate on drawn time
    }
    bool bDraw_ = false;
    void click(int x, int y) {
        game_->press(x, y);
        frame();
        game_->release(x, y);
        frame();
    }
    EPoint centre(int i) {
        auto* g = static_cast<EMinijeuBonzai*>(host_->GetGame());
        const EBonzaiPart& b = *g->_branches[i];
        return EPoint(b._fX + b._fWidth / 2, b._fY + b._fHeight / 2);
    }
    std::unique_ptr<gamedriver::GameDriver> game_;
    std::unique_ptr<SceneMiniJeu> host_;
    std::unique_ptr<testsupport::ScopedMiniGameHooks> closeHooks_;
    bool lastLeft_ = false;
    int closes_ = 0;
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
    auto pressZone = [this](const char* szZone) {
        EPointer::SetButton(0, true, false);
        host_->ObjectClicked(szZone, 10, 740);
        EPointer::SetButton(0, false, false), EPointer::ConsumeClick();
    };
    pressZone("skipzone");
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
    pressZone("skipzone");
    EXPECT_EQ(g->GetState(), 4);
    EXPECT_TRUE(allDown());
}

class RealInputCubes : public RealInput {
protected:
    int number() const override { return 14; }
    // A press on the submit zone as the host's zone handler receives it.
    void submit() {
        EPointer::SetButton(0, true, false);
        host_->ObjectClicked("submitzone", 500, 640);
        EPointer::SetButton(0, false, false), EPointer::ConsumeClick();
    }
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
