// The rune piano on the running game and its data, in a mini-game host, played through the
// window stand-in's mouse. The piano is opened by its close-up, not by the game factory, so
// it is hosted here directly.
#include <gtest/gtest.h>

#include <memory>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuPiano.h"
#include "game/minigames/SceneMiniJeu.h"
#include "game/scene/EPointer.h"
#include "tests/support/GameDriver.h"

namespace {

class PianoHosted : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<gamedriver::GameDriver>();
        game_->start();
        EMiniJeuBase::InitShared();
        savedClose_ = SceneMiniJeu::_closeHost;
        SceneMiniJeu::_closeHost = [this] { closes_++; };
        host_ = std::make_unique<SceneMiniJeu>(nullptr, new EMiniJeuPiano());
    }
    void TearDown() override {
        host_.reset();
        SceneMiniJeu::_closeHost = savedClose_;
        EMiniJeuBase::FreeShared();
        game_.reset();
    }
    EMiniJeuPiano& piano() { return *static_cast<EMiniJeuPiano*>(host_->GetGame()); }
    // One frame of the game, then the host's passes on the pointer the game's input read.
    void frame() {
        game_->frame();
        EPointer::Update();
        EPointer::_bOldButton[0] = lastLeft_;
        lastLeft_ = EPointer::_bButton[0];
        host_->GetGame()->Check();
        host_->Logic();
        host_->Draw();
    }
    void click(int x, int y) {
        game_->press(x, y);
        frame();
        game_->release(x, y);
        frame();
    }
    void rune(int n) { click(int(piano()._vRuneKeys[n - 1].x), int(piano()._vRuneKeys[n - 1].y)); }
    std::unique_ptr<gamedriver::GameDriver> game_;
    std::unique_ptr<SceneMiniJeu> host_;
    std::function<void()> savedClose_;
    uint8_t lastLeft_ = 0;
    int closes_ = 0;
};

TEST_F(PianoHosted, TheTunePlayedOnTheKeysWinsAndTheHostCloses) {
    for (int r : {1, 4, 3, 2, 4, 2}) rune(r);
    EXPECT_TRUE(host_->IsGameResolved());
    EXPECT_EQ(game_->global("mg_gameresolved_11"), "1");
    for (int i = 0; i < 400 && closes_ == 0; i++) frame();
    EXPECT_EQ(closes_, 1);
}

TEST_F(PianoHosted, AWrongKeyLosesThenTheTuneCanBePlayedAgain) {
    rune(1);
    rune(3);
    EXPECT_EQ(piano()._nState, MINIJEU_STATE_FAILED);
    for (int i = 0; i < 400 && piano()._nState != MINIJEU_STATE_PLAYING; i++) frame();
    ASSERT_EQ(piano()._nState, MINIJEU_STATE_PLAYING);
    EXPECT_EQ(closes_, 0);
    EXPECT_EQ(game_->global("mg_gameresolved_11"), "0");
    for (int r : {1, 4, 3, 2, 4, 2}) rune(r);
    EXPECT_TRUE(host_->IsGameResolved());
}

TEST_F(PianoHosted, SkippedMidTune) {
    rune(1);
    rune(4);
    EPointer::_bOldButton[0] = 0, EPointer::_bButton[0] = 1;
    host_->ObjectClicked("skipzone", 10, 740);
    EPointer::_bButton[0] = 0, EPointer::ConsumeClick();
    EXPECT_TRUE(host_->IsGameResolved());
    EXPECT_EQ(piano()._nNotesPlayed, 6);
}

}  // namespace
