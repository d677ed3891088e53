#pragma once
// The picture bank with a small video in its archive ("videos/intro.ogv", 4 frames of 32x32),
// decoded only when a test asks, into recording pictures.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/KVideo.h"
#include "game/assets/ThreadLoader.h"
#include "tests/support/LoaderTestSupport.h"

namespace scenetest {

class VideoBankTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        KVideo::setManualDecoding(true);
        KVideo::setGraphicMaker([]() -> KGraphic* { return new testsupport::RecordingGraphic(); });
        testsupport::TempDir clips;
        const std::string clip = clips.str() + "/intro.ogv";
        ASSERT_EQ(testsupport::runTool("makevideo", {clip, "--size", "32x32", "--frames", "4"}), 0);
        data.add("videos/intro.ogv", testsupport::readFile(clip));
        addFiles();
        data.mount();
        Loader::Current()._bStarted = true;
        testsupport::clearLog();
    }
    void TearDown() override {
        Loader::Current()._nPlayingVideos = 0;
        LoaderTest::TearDown();
        KVideo::setGraphicMaker(nullptr);
        KVideo::setManualDecoding(false);
    }
    // More files for the archive, before it is mounted.
    virtual void addFiles() {}
};

}  // namespace scenetest
