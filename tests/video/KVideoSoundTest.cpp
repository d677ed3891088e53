#include <gtest/gtest.h>

#include <vector>

#include "engine/media/KSound.h"
#include "engine/media/KVideo.h"
#include "tests/video/VideoTestSupport.h"

using videotool::ClipSpec;

namespace {

class KVideoSoundTest : public videotest::VideoTest {
protected:
    // What the streaming thread asks for when it refills one half of the sound buffer.
    static int32_t refill(KVideo& video, std::vector<unsigned char>& half) {
        return KVideo::audioFillCallback(&video, half.data(), int32_t(half.size()));
    }
};

// 44100 Hz stereo at 10 fps: slots of 35280 samples (0.4 s), one slot per buffer half.
TEST_F(KVideoSoundTest, TheClockWaitsForTheSoundThenFollowsIt) {
    ClipSpec spec;
    spec.channels = 2;
    std::string path = clipFile("clip.ogv", spec);
    KSound sound;
    KVideo video;
    ASSERT_TRUE(video.open(path.c_str(), false, nullptr, &sound, false, false));
    EXPECT_EQ(video.getTime(), 0.0);
    fill(video);
    advanceMs(500);
    EXPECT_EQ(video.getTime(), 0.0) << "no clock before the sound plays";
    // The first present shows frame 0 and starts the sound, whose two halves are filled at once.
    video.presentFrame();
    EXPECT_EQ(uploads(), 1u);
    EXPECT_EQ(shownFrame(), 0);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_NEAR(video.getTime(), 0.0, 1e-9);
    advanceMs(100);
    EXPECT_NEAR(video.getTime(), 0.1, 1e-9);
    video.presentFrame();
    EXPECT_EQ(shownFrame(), 1);
    // The next refill takes the third slot, heard from 0.4 s on: the clock jumps to the sound.
    fill(video);
    std::vector<unsigned char> half(35280 * 2);
    EXPECT_EQ(refill(video, half), int32_t(half.size()));
    EXPECT_NEAR(video.getTime(), 0.4, 1e-9);
    advanceMs(50);
    EXPECT_NEAR(video.getTime(), 0.45, 1e-9);
}

TEST_F(KVideoSoundTest, PauseStopsTheSoundAndTheClockTogether) {
    ClipSpec spec;
    spec.channels = 2;
    std::string path = clipFile("clip.ogv", spec);
    KSound sound;
    KVideo video;
    ASSERT_TRUE(video.open(path.c_str(), false, nullptr, &sound, false, false));
    fill(video);
    video.presentFrame();
    advanceMs(250);
    double fTime = video.getTime();
    video.pause();
    EXPECT_FALSE(sound.isPlaying());
    advanceMs(10000);
    EXPECT_DOUBLE_EQ(video.getTime(), fTime);
    video.resume();
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_DOUBLE_EQ(video.getTime(), fTime);
    advanceMs(100);
    EXPECT_NEAR(video.getTime(), fTime + 0.1, 1e-9);
}

TEST_F(KVideoSoundTest, ASoundOnlyFilePlaysItsSoundAndFinishes) {
    // Half a second of mono 22050 Hz: less than one slot of 16384 samples.
    std::string path = videotest::VideoTest::bytesFile("tone.ogg", videotool::makeSoundOnly(1, 22050, 0.5));
    KSound sound;
    KVideo video;
    ASSERT_TRUE(video.open(path.c_str(), true, nullptr, &sound, false, false));
    fill(video);
    EXPECT_FALSE(video.isFinished());
    video.presentFrame();  // starts the sound: its first half takes every decoded sample
    EXPECT_TRUE(sound.isPlaying());
    video.presentFrame();
    EXPECT_TRUE(video.isFinished());
    EXPECT_EQ(uploads(), 0u);
    // With nothing left, a refill is silence of the full size.
    std::vector<unsigned char> half(100, 0xAB);
    EXPECT_EQ(refill(video, half), 100);
    EXPECT_EQ(half, std::vector<unsigned char>(100, 0));
}

TEST_F(KVideoSoundTest, ACallbackForAVideoThatIsGoneIsSilence) {
    std::vector<unsigned char> half(64, 0xAB);
    int32_t nCount;
    {
        KVideo video;
        nCount = KVideo::audioFillCallback(&video, half.data(), 64);
        EXPECT_EQ(nCount, 64);
    }
    std::fill(half.begin(), half.end(), 0xAB);
    alignas(KVideo) unsigned char gone[sizeof(KVideo)];
    EXPECT_EQ(KVideo::audioFillCallback(gone, half.data(), 64), 64);
    EXPECT_EQ(half, std::vector<unsigned char>(64, 0));
}

TEST_F(KVideoSoundTest, RewindRestartsTheSoundFromItsBeginning) {
    ClipSpec spec;
    spec.channels = 2;
    std::string path = clipFile("clip.ogv", spec);
    KSound sound;
    KVideo video;
    ASSERT_TRUE(video.open(path.c_str(), false, nullptr, &sound, false, false));
    fill(video);
    video.presentFrame();
    std::vector<unsigned char> half(35280 * 2);
    fill(video);
    refill(video, half);
    ASSERT_NEAR(video.getTime(), 0.4, 1e-9);
    video.rewind();
    EXPECT_EQ(video.getTime(), 0.0);
    fill(video);
    video.presentFrame();  // restarts the sound track: the clock is back at its start
    EXPECT_EQ(shownFrame(), 0);
    EXPECT_NEAR(video.getTime(), 0.0, 1e-9);
}

}  // namespace
