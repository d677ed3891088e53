// Videos in the picture bank: opening, the cinematic count, and their purge.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/KVideo.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ThreadLoader.h"
#include "tests/scene/VideoBankFixture.h"
#include "tests/support/LoaderTestSupport.h"

using namespace scenetest;

namespace {

// Adds nothing to the video bank fixture it derives from.
class EImageBankVideoTest : public VideoBankTest {};

TEST_F(EImageBankVideoTest, CinematicsAreCountedAndHoldThePurgesBack) {
    KVideo* lpVideo = EImageBank::getVideo("intro", false, false, true);
    ASSERT_NE(lpVideo, nullptr);
    EImageBank* lpEntry = EImageBank::getEntryByVideo(lpVideo);
    ASSERT_NE(lpEntry, nullptr);
    EXPECT_TRUE(lpEntry->_bLoaded);
    EXPECT_FALSE(lpEntry->_bPlaying);
    EXPECT_EQ(EImageBank::getVideo("intro", false, false, true), lpVideo);  // cached

    // The scene changes come first, so the purge below may clean and the entry survives only
    // because the video is counted as playing.
    Loader::SetIndiceScene();
    Loader::SetIndiceScene();
    EImageBank::PlayVideo(lpVideo);
    // A second play of the same video leaves the count at one.
    EImageBank::PlayVideo(lpVideo);  // counted once
    EXPECT_EQ(Loader::PlayingVideos(), 1);
    EImageBank::Purge();
    EXPECT_EQ(EImageBank::getEntryByVideo(lpVideo), lpEntry);
    // Pausing and resuming every video leaves the cinematic count as it was.
    EImageBank::PauseAllVideos();
    EImageBank::ResumeAllVideos();
    EImageBank::StopVideo(lpVideo);
    // A second stop leaves the count at zero rather than below.
    EImageBank::StopVideo(lpVideo);
    EXPECT_EQ(Loader::PlayingVideos(), 0);

    // While a zone, sequence or video object is listed, a video entry counts as shown.
    SceneState::shown = {nullptr};
    // With a shown list of one null entry the video still counts as shown and is kept.
    EImageBank::Purge();
    EXPECT_EQ(EImageBank::getEntryByVideo(lpVideo), lpEntry);
    EXPECT_FALSE(EImageBank::_bCleanEnabled);  // nothing to drop: switched off until the next scene change
    SceneState::shown.clear();
    // The scene change switches cleaning back on; with nothing shown and nothing playing, the
    // purge drops the video, logging once for the video and once for the whole cleanup.
    Loader::SetIndiceScene();
    testsupport::clearLog();
    EImageBank::Purge();
    EXPECT_EQ(EImageBank::getEntryByVideo(lpVideo), nullptr);
    EXPECT_EQ(countLogExact("Drop video"), 1);
    EXPECT_EQ(countLogExact("EImageBank: Video ressource cleanup all"), 1);
}

TEST_F(EImageBankVideoTest, VideoThatCannotBeOpenedIsTriedAgainEachTime) {
    StringsGame game;
    testsupport::clearLog();
    EXPECT_EQ(EImageBank::getVideo("missing", false, false, true), nullptr);
    EXPECT_EQ(countLogExact("System: message box 'Example error': Couldn't open video"), 1);
    EXPECT_EQ(countLog("System: message box 'Missing file': Cannot load "), 1);
    // A failed open leaves no entry, so the next request tries the file again instead of returning
    // a cached failure.
    EXPECT_EQ(g_ImageBankList.getCount(), 0);
    EXPECT_EQ(EImageBank::getVideo("missing", false, false, true), nullptr);
    // Each failed attempt shows two boxes, one for the video and one for the missing file, so two
    // attempts make four.
    EXPECT_EQ(countBoxes(), 4);
}

}  // namespace
