// A tutorial box points only at what is drawn: the hall's box on the notebook's button after
// the first meeting, reached through the menu, comes with the HUD it points at.
#include <gtest/gtest.h>

#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "game/sequencer/ETutoBox.h"
#include "game/sequencer/ETutoBoxArrow.h"
#include "tests/support/StoryDriver.h"

namespace tutorial_targets_test {

// The hall at the end of the first meeting, the tutorial accepted.
const storytest::Values kTheMeeting = {{"__mode_casual__", "1"},         {"__tutorial__", "1"},
                                       {"__reply_tutorial__", "1"},      {"task_out_firstvisit", "1"},
                                       {"task_house_hall_light", "1"},   {"task_house_hall_escape_nathan", "1"}};

TEST(TutorialTargets, TheHallsBoxAfterMenuAndPlayComesWithTheHud) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story(game);
    story.start("house_hall", kTheMeeting, "start");
    ASSERT_EQ(ETutoBox::Shown(), nullptr) << "the box came before the menu";
    ASSERT_EQ(game.global("hall_tuto_guide"), "");
    ASSERT_TRUE(game.director()->isIHMShown());

    // Every frame from Menu on: a box shown over the HUD's row finds the HUD shown.
    int nHiddenFrames = 0;
    game.setFrameHook([&] {
        if (ETutoBox::Shown() && !storytest::boxTargetShown(game)) nHiddenFrames++;
    });
    ASSERT_TRUE(story.menuButtonBackToTheTutorial("house_hall"));
    EXPECT_EQ(nHiddenFrames, 0) << "the box pointed at a hidden HUD";
    EXPECT_TRUE(game.director()->isIHMShown());
    EXPECT_TRUE(game.director()->getHud()->getButton(ESceneDirectorHud::BUTTON_HINT)->isVisible());

    // The box closes at its arrow, on the drawn button.
    const ETutoBoxArrow* lpArrow = ETutoBox::Shown()->_lpArrow.get();
    ASSERT_NE(lpArrow, nullptr);
    game.clickAt(static_cast<int>(lpArrow->_fTargetX), static_cast<int>(lpArrow->_fTargetY));
    game.runFor(1000);
    game.setFrameHook(nullptr);
    EXPECT_EQ(ETutoBox::Shown(), nullptr);
}

}  // namespace tutorial_targets_test
