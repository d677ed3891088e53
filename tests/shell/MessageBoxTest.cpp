// The director's message boxes, and the window's activation events.
#include <gtest/gtest.h>

#include "engine/render/KInputState.h"
#include "engine/ui/KUIButton.h"
#include "engine/ui/KUIImage.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "platform/window/TestHooks.h"
#include "tests/support/GameDriver.h"

namespace {

using gamedriver::GameDriver;

// This is the same set-up as the navigation tests but in pirate, so the message boxes open over
// that scene.
class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        gamedriver::Options options;
        options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
        options.players = {"Ada"};
        game_ = std::make_unique<GameDriver>(options);
        game_->start();
        director_ = game_->director();
        director_->GoToScene("pirate", "", false);
        ASSERT_TRUE(game_->runUntilScene("pirate"));
        game_->clearLog();
    }
    std::unique_ptr<GameDriver> game_;
    ESceneDirector* director_ = nullptr;
};

// Both answers run in one test, so the box must reopen cleanly after each close. The 7 shows the
// box writing -1 at once, and later 1 for Yes or 0 for No.
TEST_F(MessageBoxes, TheYesNoBoxAnswersMinusOneAtOnceThenTheButtonPressed) {
    for (const bool bYes : {true, false}) {
        int nAnswer = 7;
        director_->ShowYesNoBox(&nAnswer, "Really?");
        EXPECT_EQ(nAnswer, -1);
        EXPECT_TRUE(director_->isMessageBoxShown());
        game_->runFor(300);
        ASSERT_TRUE(game_->clickElement(
            director_->getHud()->getButton(bYes ? ESceneDirectorHud::BUTTON_YES : ESceneDirectorHud::BUTTON_NO)));
        EXPECT_EQ(nAnswer, bYes ? 1 : 0);
        EXPECT_FALSE(director_->isMessageBoxShown());
        game_->runFor(300);
        // Although the box is hidden at once, its blend only reaches 0 during the 300 ms that
        // follow.
        EXPECT_FLOAT_EQ(director_->getHud()->getYesNoBlend(), 0);
    }
}

// Both buttons clicked within one frame: the first answers, the second finds the box closed.
TEST_F(MessageBoxes, TwoAnswersInOneFrameTheFirstCounts) {
    using Hud = ESceneDirectorHud;
    for (const bool bYesFirst : {true, false}) {
        SCOPED_TRACE(bYesFirst ? "Yes, then No" : "No, then Yes");
        int nAnswer = 7;
        director_->ShowYesNoBox(&nAnswer, "Really?");
        game_->runFor(300);
        for (const Hud::EButton nButton : {bYesFirst ? Hud::BUTTON_YES : Hud::BUTTON_NO,
                                           bYesFirst ? Hud::BUTTON_NO : Hud::BUTTON_YES}) {
            // Each button's point is found first, then press and release are queued without a
            // frame in between, so both clicks reach the same frame.
            int x = 0, y = 0;
            ASSERT_TRUE(GameDriver::findElementPoint(director_->getHud()->getButton(nButton), x, y));
            game_->press(x, y);
            game_->release(x, y);
        }
        game_->frame();
        EXPECT_EQ(nAnswer, bYesFirst ? 1 : 0);
        EXPECT_FALSE(director_->isMessageBoxShown());
        game_->runFor(300);
    }
}

// While the box is open, Escape does not leave pirate. After OK the same key goes to the menu.
TEST_F(MessageBoxes, WhileABoxIsOpenEscapeAndTheSceneWait) {
    director_->ShowMessageBox("Hello");
    game_->runFor(300);
    game_->pressKey(platform::window::testing::usage::kEscape);
    game_->runFor(200);
    EXPECT_EQ(game_->sceneId(), "pirate");
    ASSERT_TRUE(game_->clickElement(director_->getHud()->getButton(ESceneDirectorHud::BUTTON_MESSAGE_OK)));
    EXPECT_FALSE(director_->isMessageBoxShown());
    game_->pressKey(platform::window::testing::usage::kEscape);
    EXPECT_TRUE(game_->runUntilScene("menu"));
}

// Escape down and up again before the frame looks: the press still answers, as a held one does.
TEST_F(MessageBoxes, AnEscapeTapShorterThanAFrameLeavesForTheMenu) {
    // Both key events are queued before the frame reads input.
    game_->keyDown(platform::window::testing::usage::kEscape);
    game_->keyUp(platform::window::testing::usage::kEscape);
    game_->frame();
    EXPECT_TRUE(game_->runUntilScene("menu"));
}

TEST_F(MessageBoxes, ReactivationBringsThePointerBackIntoTheGameArea) {
    // The pointer is left at the corner (0, 0), and after the focus returns it is found at (1, 1).
    game_->moveTo(0, 0);
    game_->frame();
    game_->focus(false);
    game_->frame();
    EXPECT_TRUE(game_->logHas("K_EVENT_DEACTIVATED"));
    game_->focus(true);
    game_->frame();
    EXPECT_TRUE(game_->logHas("K_EVENT_ACTIVATED"));
    EXPECT_EQ(KInputState::mouseX(), 1);
    EXPECT_EQ(KInputState::mouseY(), 1);
}

}  // namespace
