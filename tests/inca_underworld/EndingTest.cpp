// The ending after the underworld: the last video with its subtitles (a click in its first
// eight seconds is ignored), the credits, and the menu.
#include <gtest/gtest.h>

#include "engine/media/KVideo.h"
#include "game/director/ESceneDirector.h"
#include "game/director/Scene_Video_Player.h"
#include "tests/support/StoryDriver.h"

namespace {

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
