// The steps that move the story along: waits, scene changes and close-ups, modes,
// callbacks, objectives and the full-screen video.
#include "game/player/EGlobalBank.h"
#include "game/assets/EPointer.h"
#include "game/sequencer/ESequenceGotoVideo.h"
#include "tests/sequencer/SequencerFixture.h"

namespace seqtest {
namespace {

// A wait counts only the frames that draw it.
TEST_F(SequencerTest, WaitCountsDrawnFrameTimeOnly) {
    sequencer->Wait(nullptr, 100);
    sequencer->Run();  // started, not drawn
    // Fifty runs with no drawn frame between them leave the wait queued, because only time from
    // drawn frames counts toward its 100 ms.
    for (int i = 0; i < 50; ++i) sequencer->Run();
    EXPECT_EQ(queued(), 1);
    // At 25 ms a frame, four drawn frames make exactly 100 ms, and the frame after them removes
    // the step.
    window.frameTime = 25;
    frames(4);  // 100 ms drawn
    frame();
    EXPECT_EQ(queued(), 0);

    // A wait of 0 ends after its first drawn frame.
    sequencer->Wait(nullptr, 0);
    // Two runs with no frame leave even a zero wait in place; it needs one drawn frame to end and
    // one more to be removed.
    sequencer->Run();
    sequencer->Run();
    EXPECT_EQ(queued(), 1);
    frame();
    frame();
    EXPECT_EQ(queued(), 0);
}

TEST_F(SequencerTest, GotoSceneChangesSceneWithTheZoomOrOpensACloseUp) {
    // While the host reports the scene fade-in as unfinished, the step stays queued after its
    // calls.
    host.sceneFadeInDone = false;
    sequencer->GotoScene(nullptr, "house_hall", "fromstairs", false);
    frame();
    // The exit zoom is asked for before the scene change, which gets the entry name and the
    // close-up flag as 0.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"SetExitZoom(1)", "GoToScene(house_hall,fromstairs,0)"}));
    frames(3);
    EXPECT_EQ(queued(), 1);
    host.sceneFadeInDone = true;
    frame();
    EXPECT_EQ(queued(), 0);

    host.calls.clear();
    host.vignetteFadeInDone = false;
    // With the close-up flag set, the name goes to GoToVignette instead, with no exit zoom and an
    // empty entry after the comma.
    sequencer->GotoScene(nullptr, "vignette_clock", "", true);
    frames(2);
    EXPECT_EQ(host.calls, std::vector<std::string>{"GoToVignette(vignette_clock,)"});
    EXPECT_EQ(queued(), 1);
    host.vignetteFadeInDone = true;
    frame();
    EXPECT_EQ(queued(), 0);
}

TEST_F(SequencerTest, CloseVignetteWaitsUntilNoneIsOpen) {
    // A non-null host vignette stands for an open close-up; the step keeps waiting until it is
    // null.
    host.vignette = scene.get();
    sequencer->CloseVignette(nullptr);
    frames(3);
    EXPECT_TRUE(host.called("CloseVignette"));
    EXPECT_EQ(queued(), 1);
    host.vignette = nullptr;
    frame();
    EXPECT_EQ(queued(), 0);
}

TEST_F(SequencerTest, NarrationModeSwitchesTheDirectorsModes) {
    struct Case {
        int nMode;
        bool bOn;
        const char* szCall;  // null: none
    };
    // Modes 0 to 2 each map to one host call for on and one for off; mode 3 and mode -1 make no
    // call.
    const Case cases[] = {
        {0, true, "BeginNarration"}, {0, false, "EndNarration"}, {1, true, "BeginCutscene"},
        {1, false, "EndCutscene"},   {2, true, "LockIHM"},       {2, false, "UnlockIHM"},
        {3, true, nullptr},          {-1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nMode << " " << c.bOn);
        host.calls.clear();
        // The hovered object is set before every case so that its clearing can be seen for every
        // mode.
        strcpy(scene->_szOverObject, "door");
        sequencer->NarrationMode(nullptr, c.nMode, c.bOn);
        frame();
        EXPECT_EQ(queued(), 0);
        EXPECT_STREQ(scene->_szOverObject, "") << "every mode forgets the object hovered";
        if (c.szCall)
            EXPECT_EQ(host.calls, std::vector<std::string>{c.szCall});
        else
            EXPECT_TRUE(host.calls.empty());
    }
}

class CallbackScene : public EScene {
public:
    CallbackScene() : EScene(nullptr) {}
    // Each parameter is recorded in arrival order, so the empty one shows up as its own entry.
    void Callback(const std::string& szParam) override { names.push_back(szParam); }
    std::vector<std::string> names;
};

TEST_F(SequencerTest, CallbackReachesTheCurrentScene) {
    CallbackScene callbackScene;
    host.scene = &callbackScene;
    sequencer->Callback(nullptr, "tutoask");
    sequencer->Callback(nullptr, "");
    frames(2);
    EXPECT_EQ(callbackScene.names, (std::vector<std::string>{"tutoask", ""}));
    // The host is pointed back at the fixture's scene so it does not keep the address of this
    // local scene after the test.
    host.scene = scene.get();
}

TEST_F(SequencerTest, ObjectiveWaitsForTheNotebookToBeAway) {
    host.objectivesShown = true;
    sequencer->Objective(nullptr, "house", "door");
    frames(5);
    // The sound plays at once, but the objective's value is held back while the notebook is shown.
    EXPECT_EQ(assets.played, std::vector<std::string>{"newobjective"});
    EXPECT_FALSE(EGlobalBank::hasValue("objective_house_door"));
    host.objectivesShown = false;
    frames(2);
    EXPECT_TRUE(EGlobalBank::hasValue("objective_house_door"));
    EXPECT_EQ(queued(), 0);
}

class VideoTest : public SequencerTest {
protected:
    VideoState& intro() { return assets.video("intro"); }
    SoundState& music() { return assets.sound("music:theme"); }
    ESequenceGotoVideo* step() { return static_cast<ESequenceGotoVideo*>(running()); }
    const std::vector<PictureDraw>& draws() { return assets.videoPicture.draws; }
};

TEST_F(VideoTest, TheVideoNameLosesItsFolder) {
    // Only a leading folder ending in a slash is dropped, so "videosoul.ogv" keeps its whole name.
    ESequenceGotoVideo::LoadVideo("videos/soul_tunnel.ogv", true);
    ESequenceGotoVideo::LoadVideo("soul_tunnel.ogv", true);
    ESequenceGotoVideo::LoadVideo("videosoul.ogv", true);
    EXPECT_EQ(assets.pictureRequests,
              (std::vector<std::string>{"video soul_tunnel.ogv (preload)", "video soul_tunnel.ogv (preload)",
                                        "video videosoul.ogv (preload)"}));
    sequencer->GotoVideo(nullptr, "videos/intro", "theme");
    EXPECT_EQ(assets.pictureRequests.back(), "video intro") << "opened when queued, not preloaded";
}

// Two seconds in, out over the last half second; the music ends with the fade-out.
TEST_F(VideoTest, FadesInPlaysAndFadesOutBeforeItsEnd) {
    // Three seconds left is well over the half second that triggers the fade-out.
    intro().remaining = 3.0;
    sequencer->GotoVideo(nullptr, "intro", "theme");
    frame();
    EXPECT_TRUE(intro().playing);
    EXPECT_TRUE(music().playing);
    EXPECT_TRUE(step()->isFullScreen());
    // With 10 ms frames, 100 frames are one of the two fade-in seconds, hence an opacity near 0.5.
    frames(99);
    ASSERT_FALSE(draws().empty());
    EXPECT_NEAR(draws().back().opacity, 0.5f, 0.01f);
    EXPECT_EQ(draws().back().op, "stretched");
    EXPECT_EQ(draws().back().x2, 1024);
    EXPECT_EQ(draws().back().y2, 768);
    frames(100);
    EXPECT_EQ(step()->_lpFadeOut, nullptr) << "still more than half a second left";
    // Half a second left starts the fade-out at the next frame.
    intro().remaining = 0.5;
    frame();
    ASSERT_NE(step()->_lpFadeOut, nullptr);
    // The 50 frames of the 500 ms fade-out end the music, and the frame after that removes the
    // step.
    frames(50);
    EXPECT_FALSE(music().playing);
    frame();
    EXPECT_EQ(queued(), 0);
    EXPECT_FALSE(intro().playing) << "paused when the step goes";
    EXPECT_EQ(intro().stops, 1);
}

TEST_F(VideoTest, APressFadesOutFromWhereItStands) {
    sequencer->GotoVideo(nullptr, "intro", "theme");
    // One hundred frames put the fade-in halfway, so the fade-out starts from about 0.5 rather
    // than from full.
    frames(100);  // opacity 0.5
    frame(true);
    ASSERT_NE(step()->_lpFadeOut, nullptr);
    EXPECT_EQ(step()->_lpFadeIn, nullptr);
    int n = 0;
    while (queued() > 0 && n < 100) {
        frame();
        ++n;
    }
    // 250 ms, the first 10 drawn in the frame of the press; gone at the next tick.
    EXPECT_EQ(n, 24 + 1);
    // The music is stopped by the fade-out's end, not by the step's end.
    EXPECT_FALSE(music().playing);
}

TEST_F(VideoTest, NothingIsShownOfAVideoWithoutAFrameOrOnceEnded) {
    sequencer->GotoVideo(nullptr, "intro", "theme");
    // With no frame ready, the video is still presented each frame but nothing is drawn.
    intro().frame = false;
    frames(5);
    EXPECT_TRUE(draws().empty());
    EXPECT_EQ(intro().presents, 5);
    intro().frame = true;
    // A finished video draws nothing even though it reports a frame.
    intro().finished = true;
    frames(5);
    EXPECT_TRUE(draws().empty());
}

TEST_F(VideoTest, AMissingVideoEndsAtOnce) {
    // A video that cannot be opened ends the step in its first frame without starting the music.
    assets.missingVideos = {"lost"};
    sequencer->GotoVideo(nullptr, "lost", "theme");
    frame();
    EXPECT_EQ(queued(), 0);
    EXPECT_FALSE(music().playing);
    EXPECT_TRUE(draws().empty());
}

}  // namespace
}  // namespace seqtest
