// The new game in casual mode with the tutorial accepted: the front end up to the first scene,
// its first tutorial box read and closed.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/ui/KUIButton.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "game/sequencer/ETutoBox.h"
#include "game/sequencer/ETutoBoxArrow.h"
#include "tests/playthrough/PlayThrough.h"

namespace {

// Long frames, with the sound taken as a sound card takes it: a spoken line ends with its voice.
gamedriver::Options options() {
    gamedriver::Options options = storytest::longFrames();
    options.bPullSound = true;
    return options;
}

// Closes the shown box with a click inside its radius, above its target, where the first
// scene has nothing to click.
void closeBox(storytest::Story& story) {
    ETutoBox* lpBox = ETutoBox::Shown();
    ASSERT_NE(lpBox, nullptr);
    ETutoBoxArrow* lpArrow = lpBox->_lpArrow.get();
    ASSERT_NE(lpArrow, nullptr) << "the box points at nothing";
    const int x = static_cast<int>(lpArrow->_fTargetX);
    const int y = static_cast<int>(lpArrow->_fTargetY - lpBox->_fClickRadius * 0.8f);
    story.game().runFor(100);
    story.game().clickAt(x, y);
    story.settle();
}

TEST(PlayThroughPart, DISABLED_NewGameCasual) {
    gamedriver::GameDriver game(options());
    storytest::Story story(game);
    playthrough::takeChapterLog(story);  // nothing left over from an earlier test
    game.start();
    playthrough::playNewGame(story, false);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(story.value("__mode_adventure__"), "(none)");

    ESceneDirector* lpDirector = game.director();
    ASSERT_TRUE(lpDirector->isMessageBoxShown());
    game.runFor(400);
    ASSERT_TRUE(game.clickElement(lpDirector->getHud()->getButton(ESceneDirectorHud::BUTTON_YES)));
    game.runFor(400);
    story.settle();
    EXPECT_EQ(story.value("__tutorial__"), "1");
    EXPECT_EQ(story.value("__reply_tutorial__"), "1");
    // The first box points at the car.
    ASSERT_NE(ETutoBox::Shown(), nullptr) << "no tutorial box after the answer";
    EXPECT_EQ(static_cast<int>(ETutoBox::Shown()->_lpArrow->_fTargetX), 776);
    EXPECT_EQ(static_cast<int>(ETutoBox::Shown()->_lpArrow->_fTargetY), 367);
    closeBox(story);
    EXPECT_EQ(ETutoBox::Shown(), nullptr);
    EXPECT_FALSE(lpDirector->isMessageBoxShown());
    EXPECT_EQ(game.sceneId(), "house_out");
    EXPECT_EQ(story.value("objective_house_getmap"), "0");
    std::fprintf(stderr, "%s%llu frames\n", playthrough::takeChapterLog(story).c_str(),
                 static_cast<unsigned long long>(game.frameCount()));
}

}  // namespace
