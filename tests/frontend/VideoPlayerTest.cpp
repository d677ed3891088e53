// The video player: a cinematic with its sound track and subtitles, the click after 8
// seconds, the next scene; the end of video and track.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/media/KSound.h"
#include "engine/media/KVideo.h"
#include "game/director/EMusicArranger.h"
#include "game/assets/EMusicBank.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ESequenceVoiceOver.h"
#include "game/director/Scene_Video_Player.h"
#include "game/assets/ThreadLoaderGlobals.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace {

// Each test gets its own game driver with the single player Ada, started and run to the menu, so
// every cinematic starts from the menu's state; game_ owns the driver and frees it when the test
// ends.
class VideoPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<gamedriver::GameDriver>(fetest::optionsWithPlayers({"Ada"}));
        game_->start();
        fetest::runToMenu(*game_);
    }
    // Asks the director for the video_player scene with the cinematic's name as its additional
    // name and runs until that scene is current; the cast gives null when the current scene is not
    // a Scene_Video_Player, which is why callers assert on the result.
    Scene_Video_Player* play(const char* szCinematic) {
        game_->director()->GoToScene("video_player", szCinematic, false);
        EXPECT_TRUE(game_->runUntilScene("video_player"));
        return dynamic_cast<Scene_Video_Player*>(game_->scene());
    }
    // The text of the subtitle on screen, or "".
    std::string subtitle() {
        // The subtitle is the text of the sequencer's running step when that step is a voice-over;
        // no step, or a step of any other kind, reads as "".
        auto* lpStep = dynamic_cast<ESequenceVoiceOver*>(game_->director()->getSequencer()->getRunningStep());
        return lpStep ? lpStep->_szText : "";
    }
    std::unique_ptr<gamedriver::GameDriver> game_;
};

TEST_F(VideoPlayer, TheEndPlaysWithItsTrackAndSubtitlesAndAClickAfterEightSecondsGoesOn) {
    // Music 2 is the menu's; after play() it drops to 0 with nothing pending, while the
    // cinematic's own track from the music bank plays instead.
    ASSERT_EQ(game_->director()->getMusic(), 2);  // the menu's music plays
    Scene_Video_Player* lpPlayer = play("theend");
    ASSERT_NE(lpPlayer, nullptr);
    EXPECT_EQ(game_->director()->getMusic(), 0);
    EXPECT_TRUE(game_->director()->getMusicArranger()->_szPending.empty());
    EXPECT_EQ(Loader::PlayingVideos(), 1);
    EXPECT_TRUE(EMusicBank::getMusic("theend")->isPlaying());
    KVideo* lpVideo = lpPlayer->getVideo();
    ASSERT_NE(lpVideo, nullptr);

    // A click in the first 8 seconds does nothing.
    game_->runUntil([&] { return lpVideo->getTime() >= 6; }, 1000);
    // At 6 seconds of video the click falls inside the first 8 seconds, so the player must not
    // start leaving.
    game_->clickAt(512, 384);
    EXPECT_FALSE(lpPlayer->isLeaving());

    // At 11.2 seconds the voice-over line is due; the three frames give the sequencer time to make
    // it the running step.
    game_->runUntil([&] { return lpVideo->getTime() >= 11.2; }, 1000);
    game_->frame(3);
    EXPECT_EQ(subtitle(), "It is over, Nathan.");
    EXPECT_EQ(game_->sceneId(), "video_player");

    // This click comes after 8 seconds, so it starts the leave, but the scene itself does not
    // change yet.
    game_->clickAt(512, 384);
    EXPECT_TRUE(lpPlayer->isLeaving());
    // The credits follow once the line on screen is over.
    ASSERT_TRUE(game_->runUntilScene("vignette_cinematic", 1500));
    EXPECT_EQ(game_->scene()->GetAdditionalName(), "credits");
    // Once the credits scene is up, the player's video and its track are both stopped.
    EXPECT_EQ(Loader::PlayingVideos(), 0);
    EXPECT_FALSE(EMusicBank::getMusic("theend")->isPlaying());
}

TEST_F(VideoPlayer, TheDreamsSubtitlesEachReplaceThePreviousOne) {
    Scene_Video_Player* lpPlayer = play("dream");
    ASSERT_NE(lpPlayer, nullptr);
    KVideo* lpVideo = lpPlayer->getVideo();
    game_->frame(3);
    EXPECT_EQ(subtitle(), "Nathan, if you hear this, come to the old house.");
    // By 2.6 seconds the second line has taken the first one's place; the check after it only
    // requires that the queue be empty or a step be running.
    game_->runUntil([&] { return lpVideo->getTime() >= 2.6; }, 500);
    game_->frame(3);
    EXPECT_EQ(subtitle(), "They are still here. All of them.");
    EXPECT_TRUE(game_->director()->getSequencer()->isQueueEmpty() ||
                game_->director()->getSequencer()->getRunningStep() != nullptr);
}

TEST_F(VideoPlayer, ACinematicEndsWhenBothVideoAndTrackAreOverThenItsSceneFollows) {
    Scene_Video_Player* lpPlayer = play("styx");
    ASSERT_NE(lpPlayer, nullptr);
    KVideo* lpVideo = lpPlayer->getVideo();
    // The video ends before its track does, so this waits only for the picture.
    ASSERT_TRUE(game_->runUntil([&] { return lpVideo->isFinished(); }, 2000));
    // The video is over, its track still plays: the last frame stays.
    game_->frame(10);
    EXPECT_EQ(game_->sceneId(), "video_player");
    EXPECT_FALSE(lpPlayer->isLeaving());
    // The sound device plays the track out (nothing pulls the mixer without a sound card).
    ASSERT_TRUE(game_->runUntil(
        [&] {
            // Without a sound card nothing drains the mixer, so each loop pulls one frame step's
            // worth of sound until the track is over and the player starts leaving.
            fetest::pullSound(game_->frameStep());
            return lpPlayer->isLeaving();
        },
        2000));
    ASSERT_TRUE(game_->runUntilScene("hell_door", 2000));
    EXPECT_EQ(Loader::PlayingVideos(), 0);
}

TEST(VideoPlayerTable, SixteenCinematicsWithTheirRectangles) {
    int nCount = 0;
    // The count comes back through the reference argument.
    Scene_Video_Player::GetCinematics(nCount);
    EXPECT_EQ(nCount, 16);
    // Lookup is by cinematic name; dream is queued and leads to the title scene, drawn between
    // rows 116 and 652.
    const Scene_Video_Player::Cinematic* lpDream = Scene_Video_Player::FindCinematic("dream");
    ASSERT_NE(lpDream, nullptr);
    EXPECT_STREQ(lpDream->szNextScene, "title");
    EXPECT_TRUE(lpDream->bQueued);
    EXPECT_EQ(lpDream->y1, 116);
    EXPECT_EQ(lpDream->y2, 652);
    // A cinematic name can reuse another video file, here soul_tunnel, with its own next scene and
    // additional name.
    const Scene_Video_Player::Cinematic* lpBack = Scene_Video_Player::FindCinematic("soul_tunnel_backjapan");
    ASSERT_NE(lpBack, nullptr);
    EXPECT_STREQ(lpBack->szVideo, "soul_tunnel");
    EXPECT_STREQ(lpBack->szNextScene, "basement");
    EXPECT_STREQ(lpBack->szNextAdditionalName, "backfrombeyond");
    EXPECT_EQ(lpBack->y1, 75);
    EXPECT_EQ(Scene_Video_Player::FindCinematic("styx")->y2, 768);
    EXPECT_EQ(Scene_Video_Player::FindCinematic("theend")->y1, 166);
    // An unknown name gives nullptr rather than a default entry.
    EXPECT_EQ(Scene_Video_Player::FindCinematic("nothing"), nullptr);
}

}  // namespace
