// The director's input pass through the test driver: what the HUD takes never reaches the
// scene, the HUD bar's top row is the line between them, and a shown tutorial box has the
// press before the scene.
#include <gtest/gtest.h>

#include "engine/ui/KUIButton.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EMap.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ETutoBox.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/GameDriver.h"
#include "platform/window/TestHooks.h"

namespace director_input_test {

using gamedriver::GameDriver;

// A game scene whose zones cover the menu button's corner and the HUD bar's rows.
const char kParvis[] =
    "object:scene|universe:house|\n"
    "object:zone|name:corner|x:880|y:0|width:144|height:90|\n"
    "object:zone|name:floor|x:330|y:600|width:120|height:140|\n"
    "object:zone|name:chest|x:500|y:300|width:100|height:100|\n"
    "object:zone|name:door|x:60|y:100|width:100|height:200|\n";

class DirectorInput : public ::testing::Test {
protected:
    void SetUp() override {
        gamedriver::Options options;
        options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
        options.players = {"Ada"};
        options.extraFiles = {{"room1.scn", kParvis}};
        game_ = std::make_unique<GameDriver>(options);
        game_->start();
        game_->director()->GoToScene("room1", "", false);
        ASSERT_TRUE(game_->runUntilScene("room1"));
        game_->runFor(500);
        ASSERT_TRUE(game_->director()->isIHMShown());
        game_->clearLog();
    }
    // Whether the scene saw a click on that object.
    bool sceneClicked(const std::string& object) {
        for (const std::string& line : game_->log())
            if (line.rfind("ObjectClicked(" + object + ",", 0) == 0) return true;
        return false;
    }
    std::unique_ptr<GameDriver> game_;
};

TEST_F(DirectorInput, APressOnAHudButtonNeverReachesTheScene) {
    // Beside the menu button the "corner" zone gets the click.
    game_->clickAt(884, 85);
    EXPECT_TRUE(sceneClicked("corner"));
    // On the button (which then leaves for the menu) it does not.
    game_->clearLog();
    game_->clickAt(950, 30);
    EXPECT_TRUE(game_->logHas("ESceneDirector::Check()-> _lpButtonMenu clicked"));
    EXPECT_FALSE(sceneClicked("corner"));
}

TEST_F(DirectorInput, TheRowAboveTheHudBarIsTheScenesAndTheBarsEdgeRowIsNot) {
    game_->clickAt(380, 673);
    EXPECT_FALSE(sceneClicked("floor"));
    game_->clickAt(380, 672);
    EXPECT_TRUE(sceneClicked("floor"));
}

TEST_F(DirectorInput, OnTheBarThePointerShowsThePlainArrow) {
    game_->moveTo(380, 640);
    game_->frame(2);
    game_->moveTo(380, 700);
    game_->frame(2);
    EXPECT_EQ(game_->director()->getMousePointer(), ESceneDirector::POINTER_POINT);
}

// A box pointing at the chest with a 60-pixel click radius: a press during its fade-in and a
// press on the door are the box's; the press on the chest closes it and reaches the scene.
TEST_F(DirectorInput, AShownTutorialBoxHasThePressBeforeTheScene) {
    ESceneSequencer* lpSequencer = game_->director()->getSequencer();
    lpSequencer->Tutobox(nullptr, "Open the chest.", 550, 350, -45, 60);
    game_->frame();
    ASSERT_NE(ETutoBox::Shown(), nullptr);
    ASSERT_LT(ETutoBox::Shown()->_fade.getValue(), 1) << "still fading in";
    game_->clickAt(550, 350);
    EXPECT_FALSE(sceneClicked("chest"));
    ASSERT_NE(ETutoBox::Shown(), nullptr);
    EXPECT_FALSE(ETutoBox::Shown()->IsClosing());

    game_->clickAt(110, 200);
    EXPECT_FALSE(sceneClicked("door"));
    EXPECT_FALSE(ETutoBox::Shown()->IsClosing());

    game_->clickAt(560, 340);
    EXPECT_TRUE(sceneClicked("chest"));
    game_->runFor(400);
    EXPECT_EQ(ETutoBox::Shown(), nullptr);
    EXPECT_TRUE(lpSequencer->isQueueEmpty());
}

// A centred box closes on any press and keeps it from the scene.
TEST_F(DirectorInput, ACentredTutorialBoxClosesOnAnyPressAndKeepsIt) {
    game_->director()->getSequencer()->Tutobox(nullptr, "Look around.", -1, -1, 0, 0);
    game_->runFor(100);
    ASSERT_NE(ETutoBox::Shown(), nullptr);
    game_->clickAt(550, 350);
    EXPECT_FALSE(sceneClicked("chest"));
    game_->runFor(400);
    EXPECT_EQ(ETutoBox::Shown(), nullptr);
    game_->clickAt(550, 350);
    EXPECT_TRUE(sceneClicked("chest"));
}

// While a tutorial box is shown the map button does nothing, not even once the box has gone;
// then it opens the map.
TEST_F(DirectorInput, AMapClickDuringATutorialBoxIsDropped) {
    EGlobalBank::addValue("__gotmap__", "1", false);
    game_->director()->ShowIHM(true);
    game_->frame();
    ASSERT_TRUE(game_->director()->getHud()->getButton(ESceneDirectorHud::BUTTON_MAP)->isVisible());
    game_->director()->getSequencer()->Tutobox(nullptr, "Look around.", -1, -1, 0, 0);
    game_->runFor(100);
    ASSERT_NE(ETutoBox::Shown(), nullptr);
    ASSERT_TRUE(game_->clickElement(game_->director()->getHud()->getButton(ESceneDirectorHud::BUTTON_MAP)));
    EXPECT_FALSE(game_->director()->getMap()->IsShown());
    game_->runFor(400);
    ASSERT_EQ(ETutoBox::Shown(), nullptr);
    EXPECT_FALSE(game_->director()->getMap()->IsShown());
    ASSERT_TRUE(game_->clickElement(game_->director()->getHud()->getButton(ESceneDirectorHud::BUTTON_MAP)));
    EXPECT_TRUE(game_->director()->getMap()->IsShown());
}

// The map's key tapped quicker than a frame (down and up between two frames) opens the map,
// as a held key does.
TEST_F(DirectorInput, AMapKeyTapShorterThanAFrameOpensTheMap) {
    constexpr int kKeyT = platform::window::testing::usage::kA + ('T' - 'A');
    game_->keyDown(kKeyT);
    game_->keyUp(kKeyT);
    game_->runFor(1000);
    EXPECT_TRUE(game_->director()->getMap()->IsShown());
}

}  // namespace director_input_test
