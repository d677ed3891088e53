// Nothing in the picture bank can hold the game still for good: a cinematic left counted
// by a caller that skipped StopVideo, and a waiting request the picture thread never serves.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/KPlatform.h"
#include "engine/media/KVideo.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ThreadLoader.h"
#include "platform/system/Clock.h"
#include "tests/scene/VideoBankFixture.h"
#include "tests/support/LoaderTestSupport.h"

namespace bank_stall_test {

class BankStallTest : public scenetest::VideoBankTest {
protected:
    void addFiles() override { data.addPicture("door.png"); }
};

// A cinematic asked for again without its StopVideo: no longer counted, so the loading and
// the purges go on; played and stopped again, it counts once and no less than zero.
TEST_F(BankStallTest, AVideoAskedForAgainIsNoLongerCountedAsPlaying) {
    KVideo* lpVideo = EImageBank::getVideo("intro", false, false, true);
    ASSERT_NE(lpVideo, nullptr);
    EImageBank::PlayVideo(lpVideo);
    EXPECT_EQ(Loader::PlayingVideos(), 1);
    EXPECT_EQ(EImageBank::getVideo("intro", false, false, true), lpVideo);
    EXPECT_EQ(Loader::PlayingVideos(), 0);
    EXPECT_FALSE(EImageBank::getEntryByVideo(lpVideo)->_bPlaying);

    EImageBank::StopVideo(lpVideo);  // the late stop changes nothing
    EXPECT_EQ(Loader::PlayingVideos(), 0);
    EImageBank::PlayVideo(lpVideo);
    EImageBank::StopVideo(lpVideo);
    EXPECT_EQ(Loader::PlayingVideos(), 0);

    // A video flagged playing by a smart image was never counted: stopping it lowers nothing.
    EImageBank::PlayVideo(lpVideo);
    EImageBank::SetVideoPlaying(lpVideo, false);
    EImageBank::SetVideoPlaying(lpVideo, true);
    EImageBank::StopVideo(lpVideo);
    EXPECT_EQ(Loader::PlayingVideos(), 0);
}

// No picture thread runs here, as none loads while a cinematic plays: the waiting request
// gives up at once during a cinematic, and otherwise at its deadline, without a box; the
// picture is still queued, and a later request once it is loaded gets it.
TEST_F(BankStallTest, AWaitingRequestForAPictureHasADeadline) {
    platform::clock::ManualClock clock;
    clock.install();
    static platform::clock::ManualClock* s_lpClock = nullptr;
    s_lpClock = &clock;
    int nPauses = 0;
    static int* s_lpPauses = nullptr;
    s_lpPauses = &nPauses;
    Loader::SetPauseHook([](uint32_t nMs) {
        ++*s_lpPauses;
        s_lpClock->advanceMs(nMs);
    });

    Loader::Current()._nPlayingVideos = 1;
    EXPECT_EQ(EImageBank::getImage("door.png", "", false, false, false, "pictures/"), nullptr);
    EXPECT_EQ(nPauses, 0);
    EXPECT_TRUE(testsupport::logContains("EImageBank -- gave up waiting for "));
    EXPECT_TRUE(testsupport::logContains(": a cinematic video plays"));

    Loader::Current()._nPlayingVideos = 0;
    testsupport::clearLog();
    EXPECT_EQ(EImageBank::getImage("door.png", "", false, false, false, "pictures/"), nullptr);
    EXPECT_EQ(nPauses, static_cast<int>(EImageBank::kWaitDeadlineMs));
    EXPECT_TRUE(testsupport::logContains(" after 10000 ms"));
    EXPECT_EQ(scenetest::countBoxes(), 0);
    EXPECT_EQ(Loader::Current()._lstImageQueue.getCount(), 1);

    // The picture thread comes back: the same request now gets the picture.
    Loader::SetPauseHook(nullptr);
    clock.advanceMs(1);
    Loader::StartThread();
    KGraphic* lpPicture = EImageBank::getImage("door.png", "", false, false, false, "pictures/");
    EXPECT_NE(lpPicture, nullptr);
    s_lpClock = nullptr;
    s_lpPauses = nullptr;
}

}  // namespace bank_stall_test
