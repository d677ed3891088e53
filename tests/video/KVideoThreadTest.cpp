// The decode threads, the sound's streaming side and the main thread together; meant to run
// clean under ThreadSanitizer. Decoding runs on real threads here, so the test polls (bounded)
// for progress instead of stepping it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/media/KSound.h"
#include "engine/media/KVideo.h"
#include "platform/dsound/Hooks.h"
#include "tests/video/VideoTestSupport.h"

using videotool::ClipSpec;

namespace {

class KVideoThreadTest : public videotest::VideoTest {
protected:
    // The base constructor runs first and turns manual decoding on. This turns it off so real
    // decode threads run. The base destructor sets it off again.
    KVideoThreadTest() { KVideo::setManualDecoding(false); }
};

// Stands in for the sound card: pulls mixed frames, and refills streams as the thread would.
class FakeDevice {
public:
    FakeDevice()
        : thread_([this] {
              std::vector<int16_t> frames(2 * 441);
              while (!stop_.load()) {
                  platform::dsound::hooks::pull(frames.data(), 441);
                  KSound::updateStreams();
                  std::this_thread::yield();
              }
          }) {}
    // The stop flag is set and the thread joined before the members go away.
    ~FakeDevice() {
        stop_.store(true);
        thread_.join();
    }

private:
    // Declared before thread_, so the flag is initialised before the thread starts reading it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST_F(KVideoThreadTest, ALoopingMaskedVideoWithSoundPausedAndRewound) {
    ClipSpec colour;
    colour.channels = 2;
    std::string maskPath = clipFile("clip_mask.ogv", videotool::maskOf(colour));
    std::string colourPath = clipFile("clip.ogv", colour);
    KSound sound;
    KVideo mask, video;
    ASSERT_TRUE(mask.open(maskPath.c_str(), false, nullptr, nullptr, false, false));
    ASSERT_TRUE(video.open(colourPath.c_str(), true, &mask, &sound, true, true));
    {
        FakeDevice device;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The loop runs until 80 uploads or a 60 s deadline. It pauses at i % 500 == 100, resumes
        // at 140, and rewinds at i % 2000 == 1000, while not paused.
        for (int i = 0; uploads() < 80 && std::chrono::steady_clock::now() < deadline; i++) {
            video.presentFrame();
            advanceMs(2);
            if (i % 500 == 100) video.pause();
            if (i % 500 == 140) video.resume();
            if (i % 2000 == 1000) video.rewind();
            std::this_thread::yield();
        }
    }
    EXPECT_GE(uploads(), 80u);
    videotest::Upload upload = lastUpload();
    EXPECT_TRUE(upload.alpha);
    EXPECT_EQ(upload.at(4, 4).a, 0);
    EXPECT_EQ(upload.at(60, 4).a, 255);
    EXPECT_FALSE(video.isFinished());
    // closeAll closes both the video and its mask, and each then reports width 0.
    KVideo::closeAll();
    EXPECT_EQ(video.getWidth(), 0.0f);
    EXPECT_EQ(mask.getWidth(), 0.0f);
}

TEST_F(KVideoThreadTest, ClosingWhileTheThreadsRunIsClean) {
    ClipSpec colour;
    colour.channels = 2;
    colour.frames = 5;
    std::string path = clipFile("clip.ogv", colour);
    KSound sound;
    FakeDevice device;
    for (int round = 0; round < 5; round++) {
        KVideo video;
        // Rounds vary the second open flag and looping. Rounds 0..3 destroy a video still open
        // while the threads run; round 4 closes it first.
        ASSERT_TRUE(video.open(path.c_str(), round % 2 == 0, nullptr, &sound, round % 3 == 0, false));
        for (int i = 0; i < 50; i++) {
            video.presentFrame();
            advanceMs(20);
            std::this_thread::yield();
        }
        if (round == 4) video.close();
    }
    SUCCEED();
}

}  // namespace
