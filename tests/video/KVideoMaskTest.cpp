/*
 * Tests a colour KVideo paired with a mask KVideo whose luma becomes the colour frames' alpha.
 * openPair opens and decodes the mask, then opens the colour clip with the mask passed in.
 * Presenting the colour video then uploads one picture carrying colour and mask alpha together,
 * while presenting the mask uploads nothing. The tests cover alpha values, looping in step, masks
 * of another size, and closing or destroying the mask under a live colour video.
 */
#include <gtest/gtest.h>

#include "engine/media/KVideo.h"
#include "tests/video/VideoTestSupport.h"

using testsupport::logHas;
using videotool::ClipSpec;
using videotool::Pattern;
using videotest::near;

namespace {

class KVideoMaskTest : public videotest::VideoTest {
protected:
    // Opens the mask first and lets it decode, as the picture bank does, then the colour clip.
    void openPair(KVideo& mask, KVideo& video, const ClipSpec& colour, bool bLoop) {
        // maskOf derives a mask clip matching the colour spec.
        std::string maskPath = clipFile("clip_mask.ogv", videotool::maskOf(colour));
        std::string colourPath = clipFile("clip.ogv", colour);
        ASSERT_TRUE(mask.open(maskPath.c_str(), false, nullptr, nullptr, false, false));
        fill(mask);  // these frames were converted before it was known as a mask
        ASSERT_TRUE(video.open(colourPath.c_str(), false, &mask, nullptr, bLoop, false));
        // The mask is decoded again after the pairing, so it also holds frames decoded since it
        // became a mask.
        fill(mask);
        fill(video);
    }
    void presentBoth(KVideo& mask, KVideo& video) {
        // Only the colour video is presented, and both are refilled afterwards.
        video.presentFrame();
        fill(mask);
        fill(video);
    }
};

TEST_F(KVideoMaskTest, MaskLumaSixteenAndTwoThirtyFiveGiveAlphaZeroAndFull) {
    ClipSpec colour;
    colour.pattern = Pattern::Flat;
    colour.first = {81, 90, 240};
    colour.frames = 3;
    KVideo mask, video;
    openPair(mask, video, colour, false);
    presentBoth(mask, video);
    // One present of the pair gives exactly one upload.
    ASSERT_EQ(uploads(), 1u);
    videotest::Upload upload = lastUpload();
    EXPECT_TRUE(upload.alpha);
    for (int y = 0; y < 48; y += 6) {
        for (int x : {0, 8, 24, 40, 56, 63}) {
            videotest::Rgba c = upload.at(x, y);
            // The mask's left half gives alpha 0 and its right half 255, while the colour stays
            // red even where alpha is 0.
            EXPECT_NEAR(c.a, x < 32 ? 0 : 255, 2) << x << "," << y;
            EXPECT_TRUE(near(c, 254, 0, 0)) << x << "," << y;
        }
    }
    // The mask is driven by its colour video: presenting it shows nothing of its own.
    mask.presentFrame();
    // Presenting the mask on its own adds no upload.
    EXPECT_EQ(uploads(), 1u);
}

TEST_F(KVideoMaskTest, AMaskedLoopStaysInStepWithItsMask) {
    KVideo mask, video;
    openPair(mask, video, ClipSpec(), true);
    int nShown = 0;
    // Presents run at 0..4000 ms. At 10 fps over 20 frames, an upload lands every 100 ms, giving
    // 41 in all, with frame index nShown % 20.
    for (int t = 0; t <= 4000; t++) {
        size_t before = uploads();
        presentBoth(mask, video);
        if (uploads() != before) {
            videotest::Upload upload = lastUpload();
            ASSERT_EQ(shownFrame(), nShown % 20) << t;
            // The alpha halves are checked on every upload, so each shown colour frame met a mask
            // frame.
            ASSERT_EQ(upload.at(4, 4).a, 0);
            ASSERT_EQ(upload.at(60, 4).a, 255);
            nShown++;
        }
        advanceMs(1);
    }
    EXPECT_EQ(nShown, 41);
    video.rewind();
    fill(mask);
    fill(video);
    presentBoth(mask, video);
    EXPECT_EQ(shownFrame(), 0);
    // After the rewind the next upload is frame 0, the 42nd in all.
    EXPECT_EQ(uploads(), 42u);
}

TEST_F(KVideoMaskTest, AMaskOfAnotherSizeIsRefused) {
    ClipSpec small;
    small.width = small.height = 32;
    std::string maskPath = clipFile("small_mask.ogv", videotool::maskOf(small));
    std::string colourPath = clipFile("clip.ogv", ClipSpec());
    KVideo mask, video, unopened;
    ASSERT_TRUE(mask.open(maskPath.c_str(), false, nullptr, nullptr, false, false));
    EXPECT_FALSE(video.open(colourPath.c_str(), false, &mask, nullptr, false, false));
    // The open is refused with a log line naming both sizes. A width of 0 shows the video is left
    // unopened.
    EXPECT_TRUE(logHas("KVideo: " + colourPath + ": mask is 32x32, the video is 64x48, ERROR"));
    EXPECT_EQ(video.getWidth(), 0.0f);
    // An unopened mask, and the video given as its own mask, are refused too.
    EXPECT_FALSE(video.open(colourPath.c_str(), false, &unopened, nullptr, false, false));
    EXPECT_FALSE(video.open(colourPath.c_str(), false, &video, nullptr, false, false));
    // The refused mask still plays as an ordinary video.
    fill(mask);
    mask.presentFrame();
    EXPECT_EQ(uploads(), 1u);
    // The refused mask's upload carries no alpha.
    EXPECT_FALSE(lastUpload().alpha);
}

TEST_F(KVideoMaskTest, ClosingOrDestroyingTheMaskLeavesTheColourVideoSafe) {
    auto mask = std::make_unique<KVideo>();
    KVideo video;
    openPair(*mask, video, ClipSpec(), false);
    mask->close();
    // With the mask closed there is no mask frame, so the colour frame is not shown.
    presentBoth(*mask, video);  // the frame has no mask frame: not shown
    EXPECT_EQ(uploads(), 0u);
    // After the mask is destroyed, the calls below must not touch it. The test passes if they
    // return.
    mask.reset();
    advanceMs(100);
    video.presentFrame();
    video.pause();
    video.resume();
    video.rewind();
    SUCCEED();
}

}  // namespace
