// The ending after the underworld: Nathan's end in the attic, which nothing the player does
// in its first seconds can lose, the last video with its subtitles (a click in its first
// eight seconds is ignored), the credits, and the menu.
#include <gtest/gtest.h>

#include "engine/media/KVideo.h"
#include "game/director/ESceneDirector.h"
#include "game/director/Scene_Video_Player.h"
#include "tests/support/StoryDriver.h"

namespace {

namespace endingtest {

// From the underworld's last door: the door game won through its skip, the way back, and the
// attic entered, its fade-in just over (the veils that open the ending still cover it).
void backInTheAttic(storytest::Story& story) {
    story.start("hell_door", storytest::atTheLastDoor());
    story.click("hell_backtohouse_zone");
    ASSERT_TRUE(story.game().winMiniGameBySkip());
    ASSERT_EQ(story.value("objective_hell_escape"), "1");
    ASSERT_TRUE(story.runUntilScene("house_attic", 3000)) << story.game().sceneId();
    story.forget();
}

// The attic plays Nathan's end and hands over to the last video; the passage below never
// starts again.
void expectTheEnding(storytest::Story& story) {
    ASSERT_TRUE(story.runUntil(
        [&] { return story.game().sceneId() == "video_player" || story.game().sceneId() == "hell_mainscreen"; },
        3000))
        << story.game().sceneId();
    EXPECT_EQ(story.game().sceneId(), "video_player");
    EXPECT_EQ(story.additional(), "theend");
    EXPECT_TRUE(story.heard("ATTIC_END_NATHAN1"));
    EXPECT_TRUE(story.heard("ATTIC_END_NATHAN2"));
    EXPECT_FALSE(story.heard("ATTIC_NATHAN1"));
}

// The attic's way out clicked at once: the ending goes on in the attic. Where the click led
// out, the player goes back in through the attic door.
void clickTheWayOut(storytest::Story& story) {
    gamedriver::GameDriver& game = story.game();
    ASSERT_TRUE(game.clickObject("back"));
    game.frame(5);
    EXPECT_EQ(game.sceneId(), "house_attic") << "the way out took a click while the ending began";
    if (game.sceneId() == "house_attic") return;
    ASSERT_TRUE(story.runUntilScene("house_atticdoor")) << game.sceneId();
    story.settle();
    story.forget();
    story.click("house_atticdoor_door_open");
}

}  // namespace endingtest

// The way out clicked in the ending's first second goes nowhere; and were the player out of
// the attic, going back in would still play the ending, not the passage below.
TEST(Ending, AnEarlyClickOnTheWayOutKeepsTheEnding) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story{game};
    endingtest::backInTheAttic(story);
    ASSERT_FALSE(HasFatalFailure());
    endingtest::clickTheWayOut(story);
    ASSERT_FALSE(HasFatalFailure());
    endingtest::expectTheEnding(story);
}

// Escape to the menu while the veils lift, then Play: the attic resumes into the ending, which
// the way out clicked at once does not lose either.
TEST(Ending, TheMenuDuringTheVeilsThenPlayKeepsTheEnding) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story{game};
    endingtest::backInTheAttic(story);
    ASSERT_FALSE(HasFatalFailure());
    game.frame(10);
    ASSERT_TRUE(story.escapeAndPlay());
    ASSERT_TRUE(story.runUntilScene("house_attic")) << game.sceneId();
    endingtest::clickTheWayOut(story);
    ASSERT_FALSE(HasFatalFailure());
    endingtest::expectTheEnding(story);
}

// The door game won, then Escape before the tunnel has taken the heroine back: Play resumes
// at the door, which sends her on to the attic and the ending (not to a second door game).
TEST(Ending, TheMenuBeforeTheTunnelThenPlayKeepsTheEnding) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story{game};
    story.start("hell_door", storytest::atTheLastDoor());
    story.click("hell_backtohouse_zone");
    ASSERT_TRUE(game.winMiniGameBySkip());
    ASSERT_EQ(game.sceneId(), "hell_door");
    ASSERT_TRUE(story.escapeAndPlay());
    story.forget();
    ASSERT_TRUE(story.runUntil([&] { return game.sceneId() == "house_attic"; }, 3000)) << game.sceneId();
    endingtest::expectTheEnding(story);
}

TEST(Ending, TheLastVideoTheCreditsAndTheMenu) {
    gamedriver::GameDriver game;
    storytest::Story story{game};
    story.start("hell_door", {{"task_hell_meetseth", "1"}});
    // Where the attic hands over to the last video.
    game.director()->GoToScene("video_player", "theend", false);
    ASSERT_TRUE(story.runUntilScene("video_player"));
    auto* lpPlayer = dynamic_cast<Scene_Video_Player*>(game.scene());
    ASSERT_NE(lpPlayer, nullptr);
    KVideo* lpVideo = lpPlayer->getVideo();
    ASSERT_NE(lpVideo, nullptr);

    ASSERT_TRUE(game.runUntil([&] { return lpVideo->getTime() >= 7; }, 1000));
    game.clickAt(512, 384);
    game.frame(3);
    EXPECT_FALSE(lpPlayer->isLeaving());
    EXPECT_EQ(game.sceneId(), "video_player");

    // Past eight seconds and the first subtitle, a click goes on to the credits.
    ASSERT_TRUE(story.runUntil([&] { return lpVideo->getTime() >= 11.5; }, 1000));
    game.clickAt(512, 384);
    EXPECT_TRUE(lpPlayer->isLeaving());
    ASSERT_TRUE(story.runUntilScene("vignette_cinematic", 1500));
    EXPECT_TRUE(story.heard("THEEND_SPEECH_1"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "credits");
    game.clickAt(512, 384);
    ASSERT_TRUE(story.runUntilScene("menu", 1500));
}

}  // namespace
