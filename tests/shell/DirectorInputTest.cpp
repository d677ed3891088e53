// The director's input pass through the test driver: what the HUD takes never reaches the
// scene, and the HUD bar's top row is the line between them.
#include <gtest/gtest.h>

#include "game/scene/ESceneDirector.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/GameDriver.h"

namespace {

using gamedriver::GameDriver;

// A game scene whose zones cover the menu button's corner and the HUD bar's rows.
const char kParvis[] =
    "object:scene|universe:house|\n"
    "object:zone|name:corner|x:880|y:0|width:144|height:90|\n"
    "object:zone|name:floor|x:330|y:600|width:120|height:140|\n";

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
    EXPECT_EQ(game_->director()->_nMousePointer, ESceneDirector::POINTER_POINT);
}

}  // namespace
