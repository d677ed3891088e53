// The Menu button in the middle of the tutorial, as a new player finds it: whatever step the
// tutorial stood at, Play brings the HUD back and the step can still be done.
#include <gtest/gtest.h>

#include "engine/ui/KUIButton.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "game/sequencer/ETutoBox.h"
#include "game/sequencer/ETutoBoxArrow.h"
#include "tests/support/StoryDriver.h"

namespace tutorial_menu_test {

// A new player outside the house, the tutorial accepted.
const storytest::Values kTutorialOn = {{"__mode_casual__", "1"}, {"__tutorial__", "1"},
                                       {"__reply_tutorial__", "1"}, {"task_out_firstvisit", "1"}};

// A click where the shown box's arrow points, a moment after it has appeared.
void clickArrow(gamedriver::GameDriver& game) {
    game.runFor(300);
    const ETutoBoxArrow* lpArrow = ETutoBox::Shown()->_lpArrow.get();
    game.clickAt(static_cast<int>(lpArrow->_fTargetX), static_cast<int>(lpArrow->_fTargetY));
    game.runFor(300);
}

TEST(TutorialMenu, MenuAndPlayAfterTakingTheCarKeyBringTheHudBack) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story(game);
    story.start("house_out", kTutorialOn);
    ASSERT_TRUE(game.clickObject("out_car_zone"));
    story.settle();
    ASSERT_EQ(game.sceneId(), "house_out_car");
    // The box on the key: closed at its arrow, which takes the key.
    ASSERT_NE(ETutoBox::Shown(), nullptr);
    ASSERT_TRUE(game.clickObject("car_key"));
    ASSERT_TRUE(game.runUntil([&] { return game.hasItem("inv_house_carkey"); }, 100))
        << "box " << (ETutoBox::Shown() ? "shown" : "none") << ", item "
        << (game.director()->isTravellingItem() ? "flying" : "still");

    // The next box asks for a click in the inventory; the player goes to the menu instead.
    ASSERT_NE(ETutoBox::Shown(), nullptr);
    ASSERT_TRUE(game.clickElement(game.director()->getHud()->getButton(ESceneDirectorHud::BUTTON_MENU)));
    ASSERT_TRUE(story.runUntilScene("menu"));
    game.runFor(500);
    ASSERT_TRUE(game.clickObject("but_play"));
    ASSERT_TRUE(story.runUntilScene("house_out_car"));
    story.settle();

    EXPECT_TRUE(game.runUntil([&] { return game.director()->isIHMShown(); }, 100)) << "the HUD did not come back";
    EXPECT_TRUE(game.director()->getHud()->getButton(ESceneDirectorHud::BUTTON_MENU)->isVisible());
    ASSERT_TRUE(game.hasItem("inv_house_carkey"));
    // The step is still there to do: the box on the inventory takes the key from the bar, the
    // box on the glove box opens it with the key.
    ASSERT_NE(ETutoBox::Shown(), nullptr);
    ASSERT_NE(ETutoBox::Shown()->_lpArrow, nullptr);
    EXPECT_GT(ETutoBox::Shown()->_lpArrow->_fTargetY, 672) << "the first box points at the inventory";
    clickArrow(game);
    const char* szHand = game.director()->getHandItemName();
    EXPECT_STREQ(szHand ? szHand : "", "inv_house_carkey");
    ASSERT_TRUE(game.runUntil([] { return ETutoBox::Shown() && !ETutoBox::Shown()->IsClosing(); }, 50));
    ASSERT_TRUE(game.clickObject("car_box_closed"));
    story.settle();
    EXPECT_EQ(game.global("task_house_opencarbox"), "1");
    EXPECT_FALSE(game.hasItem("inv_house_carkey"));
    EXPECT_EQ(ETutoBox::Shown(), nullptr);
}

}  // namespace tutorial_menu_test
