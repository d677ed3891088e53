/*
 * Tests KVideo timing on the injected clock with stepped decoding, mostly on the 10 fps, 20-frame
 * Greys clip, whose frame k shownFrame recognises by its grey level. It covers when each frame
 * shows, looping, pause and resume, rewind, dropping late frames, long stalls, colour accuracy
 * through the decoder, and chroma layouts. playFor presents once per millisecond and collects the
 * frames newly uploaded. present refills the decode slots after each call, as the decode thread
 * would.
 */
#include <gtest/gtest.h>

#include "engine/media/KVideo.h"
#include "tests/video/VideoTestSupport.h"

using videotool::ClipSpec;
using videotool::Pattern;
using videotool::YCbCr;
using videotest::near;

namespace {

class KVideoPlaybackTest : public videotest::VideoTest {
protected:
    // A 10 fps, 20-frame clip of greys without sound, opened with its first slots decoded.
    void openGreys(KVideo& video, bool bLoop) {
        std::string path = clipFile("greys.ogv", ClipSpec());
        ASSERT_TRUE(video.open(path.c_str(), false, nullptr, nullptr, bLoop, true));
        fill(video);
    }
    // Presents once a millisecond from now until `ms` later; gives the frames newly shown.
    std::vector<int> playFor(KVideo& video, int ms) {
        std::vector<int> shown;
        // Each round presents at the current time and then advances 1 ms, so playFor(v, n)
        // presents at now .. now + n - 1.
        for (int t = 0; t < ms; t++) {
            size_t before = uploads();
            present(video);
            if (uploads() != before) shown.push_back(shownFrame());
            advanceMs(1);
        }
        return shown;
    }
};

TEST_F(KVideoPlaybackTest, FrameKShowsAtKTimesAHundredMilliseconds) {
    KVideo video;
    openGreys(video, false);
    for (int k = 0; k < 20; k++) {
        if (k > 0) {
            // 99 ms after the previous frame nothing new shows, and 1 ms later frame k does, so
            // frame k appears exactly at k * 100 ms.
            advanceMs(99);
            size_t before = uploads();
            present(video);
            ASSERT_EQ(uploads(), before) << "frame " << k << " shown 1 ms early";
            advanceMs(1);
        }
        present(video);
        ASSERT_EQ(uploads(), size_t(k + 1));
        ASSERT_EQ(shownFrame(), k);
        // The clip reports finished as soon as frame 19 is shown, not after that frame's display
        // time.
        EXPECT_EQ(video.isFinished(), k == 19) << "finished once its last frame is shown";
        EXPECT_FALSE(lastUpload().alpha);
        EXPECT_EQ(lastUpload().at(0, 0).a, 255);
    }
    EXPECT_TRUE(video.hasFrame());
    // Long past the end, presenting uploads nothing more: 20 uploads, one per frame.
    advanceMs(1000);
    present(video);
    EXPECT_TRUE(video.isFinished());
    EXPECT_EQ(uploads(), 20u);
}

TEST_F(KVideoPlaybackTest, ALoopingClipShowsFrameZeroRightAfterItsLastFrame) {
    KVideo video;
    openGreys(video, true);
    // Presents at 0..4000 ms give frames every 100 ms, 41 in all, with frame 0 again at 2000 and
    // at 4000 ms.
    std::vector<int> shown = playFor(video, 4000 + 1);
    ASSERT_EQ(shown.size(), 41u);
    for (size_t i = 0; i < shown.size(); i++) EXPECT_EQ(shown[i], int(i % 20)) << "upload " << i;
    EXPECT_FALSE(video.isFinished());
    // The clock starts each pass again at 0.
    EXPECT_NEAR(video.getTime(), 0.001, 1e-9);
}

TEST_F(KVideoPlaybackTest, FramesOfTheNextPassFollowEachHundredMilliseconds) {
    KVideo video;
    openGreys(video, true);
    // This covers 0..1949 ms of a 2-second pass.
    playFor(video, 1950);  // frame 19 at 1900 ms
    EXPECT_EQ(shownFrame(), 19);
    std::vector<int> shown = playFor(video, 100);  // 1950 .. 2049
    // Frame 0 of the next pass falls at 2000 ms, inside 1950..2049.
    EXPECT_EQ(shown, std::vector<int>({0}));
    shown = playFor(video, 100);  // 2050 .. 2149
    EXPECT_EQ(shown, std::vector<int>({1}));
}

TEST_F(KVideoPlaybackTest, ATenSecondPauseResumesAtTheSameFrame) {
    KVideo video;
    openGreys(video, false);
    // Presents at 0..550 ms show frames 0..5, at 0, 100 ... 500 ms.
    playFor(video, 551);  // frames 0..5
    ASSERT_EQ(shownFrame(), 5);
    video.pause();
    size_t before = uploads();
    // While paused, ten seconds of clock time and presents add no upload and leave the video time
    // unchanged.
    double fTime = video.getTime();
    for (int i = 0; i < 10; i++) {
        advanceMs(1000);
        present(video);
    }
    EXPECT_EQ(uploads(), before);
    EXPECT_DOUBLE_EQ(video.getTime(), fTime);
    video.resume();
    video.pause();  // pausing and resuming twice changes nothing more
    video.resume();
    video.resume();
    EXPECT_DOUBLE_EQ(video.getTime(), fTime);
    // Paused at 550 ms: frame 6 is 50 ms away.
    EXPECT_EQ(playFor(video, 49), std::vector<int>());
    EXPECT_EQ(playFor(video, 1), std::vector<int>({6}));
}

TEST_F(KVideoPlaybackTest, RewindRestartsAtFrameZero) {
    KVideo video;
    openGreys(video, false);
    // Presents at 0..750 ms show frames 0..7.
    playFor(video, 751);
    ASSERT_EQ(shownFrame(), 7);
    video.rewind();
    // Rewind sets the time to 0 at once, and fill decodes the first frames again before the next
    // present.
    EXPECT_DOUBLE_EQ(video.getTime(), 0.0);
    fill(video);
    EXPECT_EQ(playFor(video, 1), std::vector<int>({0}));
    // Frame 1 follows 100 ms after the restarted frame 0.
    EXPECT_EQ(playFor(video, 99), std::vector<int>());
    EXPECT_EQ(playFor(video, 1), std::vector<int>({1}));
    // Played to its end, then rewound: it plays again.
    playFor(video, 2000);
    EXPECT_TRUE(video.isFinished());
    video.rewind();
    EXPECT_FALSE(video.isFinished());
    fill(video);
    EXPECT_EQ(playFor(video, 1), std::vector<int>({0}));
}

TEST_F(KVideoPlaybackTest, RewindWhilePausedStaysPausedAtTheStart) {
    KVideo video;
    openGreys(video, false);
    playFor(video, 301);
    video.pause();
    // The rewind keeps the pause. Five seconds of clock and ten presents show nothing; after
    // resume, frame 0 shows at once and frame 1 100 ms later.
    video.rewind();
    fill(video);
    advanceMs(5000);
    EXPECT_EQ(playFor(video, 10), std::vector<int>());
    video.resume();
    EXPECT_EQ(playFor(video, 1), std::vector<int>({0}));
    EXPECT_EQ(playFor(video, 100), std::vector<int>({1}));
}

TEST_F(KVideoPlaybackTest, LateFramesAreDroppedUnconverted) {
    KVideo video;
    openGreys(video, false);
    // Frame 0 shows at 0 ms, then the clock jumps to 1500 ms.
    playFor(video, 1);
    advanceMs(1499);
    // Frames 1..8 were ready; 9..13 ended before 1.5 s and are dropped; 14 ends right now.
    std::vector<int> shown;
    // The clock stays at 1500 ms through these presents. The already decoded frames 1..8 still
    // come out in order, one per present, although their times are past, and the twelve presents
    // give ten uploads.
    for (int i = 0; i < 12; i++) {
        size_t before = uploads();
        present(video);
        if (uploads() != before) shown.push_back(shownFrame());
    }
    EXPECT_EQ(shown, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 14, 15}));
}

TEST_F(KVideoPlaybackTest, AStallInTheFirstPassKeepsTheClock) {
    for (bool bLoop : {false, true}) {
        KVideo video;
        openGreys(video, bLoop);
        playFor(video, 301);
        // 301 + 1199 = 1500 ms. The clock keeps the full stall in the first pass, looping or not.
        advanceMs(1199);  // longer than the 0.8 s decoded so far
        EXPECT_NEAR(video.getTime(), 1.5, 1e-9) << bLoop;
    }
}

TEST_F(KVideoPlaybackTest, AStallOfWholeLoopPassesIsSkipped) {
    KVideo video;
    openGreys(video, true);
    // After 1501 ms the decoder has passed the end once, so the pass length is known.
    playFor(video, 1501);  // the decoder has wrapped: the pass is known to last 2 s
    advanceMs(4000);
    // The 4000 ms stall is exactly two whole passes, so the time stays at 1.501 s instead of 5.501
    // s. Frame 16 then shows at 1.6 s.
    EXPECT_NEAR(video.getTime(), 1.501, 1e-9);
    EXPECT_EQ(playFor(video, 100), std::vector<int>({16}));
}

TEST_F(KVideoPlaybackTest, ColoursThroughTheDecoderAreWithinTwo) {
    const struct {
        YCbCr colour;
        int r, g, b;
    } cases[] = {{{235, 128, 128}, 255, 255, 255}, {{126, 128, 128}, 128, 128, 128}, {{81, 90, 240}, 254, 0, 0}};
    for (const auto& c : cases) {
        ClipSpec spec;
        spec.pattern = Pattern::Flat;
        spec.first = c.colour;
        spec.frames = 2;
        std::string path = clipFile("flat.ogv", spec);
        KVideo video;
        ASSERT_TRUE(video.open(path.c_str(), false, nullptr, nullptr, false, false));
        fill(video);
        present(video);
        videotest::Upload upload = lastUpload();
        // Generated clips are 64x48.
        ASSERT_EQ(upload.width, 64);
        ASSERT_EQ(upload.height, 48);
        // The frame is sampled every 7 rows and every 9 columns.
        for (int y = 0; y < 48; y += 7)
            for (int x = 0; x < 64; x += 9)
                ASSERT_TRUE(near(upload.at(x, y), c.r, c.g, c.b))
                    << int(c.colour.y) << " at " << x << "," << y << ": " << upload.at(x, y).r << ","
                    << upload.at(x, y).g << "," << upload.at(x, y).b;
    }
}

// Red above or left, blue below or right: read as 4:2:0, the far quarter would turn red.
TEST_F(KVideoPlaybackTest, FourTwoTwoAndFourFourFourKeepTheirOwnChroma) {
    const struct {
        int chroma;
        Pattern pattern;
        int redX, redY, blueX, blueY;
    } cases[] = {{422, Pattern::SplitTop, 32, 8, 32, 40}, {444, Pattern::SplitLeft, 8, 24, 56, 24},
                 {420, Pattern::SplitLeft, 8, 24, 56, 24}};
    for (const auto& c : cases) {
        ClipSpec spec;
        spec.pattern = c.pattern;
        spec.chroma = c.chroma;
        spec.first = {81, 90, 240};
        spec.second = {41, 240, 110};
        spec.frames = 1;
        std::string path = clipFile("chroma.ogv", spec);
        KVideo video;
        ASSERT_TRUE(video.open(path.c_str(), false, nullptr, nullptr, false, false));
        fill(video);
        present(video);
        videotest::Upload upload = lastUpload();
        ASSERT_FALSE(upload.pixels.empty());
        // These checks allow 6 per channel, not near's default 2.
        EXPECT_TRUE(near(upload.at(c.redX, c.redY), 254, 0, 0, 6)) << c.chroma;
        EXPECT_TRUE(near(upload.at(c.blueX, c.blueY), 0, 0, 255, 6)) << c.chroma;
    }
}

}  // namespace
