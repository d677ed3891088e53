// Smart images drawn on an injected frame time, checked through the drawing calls their
// pictures record: fades, strips and their cross-fade, sequences, moves, rotations,
// scrolling, the glitch flicker and videos.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "engine/media/KVideo.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ESmartImage.h"
#include "game/assets/EUtil.h"
#include "game/assets/ThreadLoaderGlobals.h"
#include "platform/system/Clock.h"
#include "tests/scene/SceneFixture.h"

using namespace scenetest;

namespace {

class SmartImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        KPlatform::setCurrentWindow(&window);
        drawCalls().clear();
        picture.width = 64;
        picture.height = 32;
    }
    void TearDown() override {
        KPlatform::setCurrentWindow(nullptr);
        drawCalls().clear();
    }
    // Draws one frame of that many ms; the calls it made.
    std::vector<DrawCall> frame(ESmartImage& image, double ms) {
        drawCalls().clear();
        window.frameTime = ms;
        image.Draw();
        return drawCalls();
    }

    gametest::FakeWindow window;
    DrawingPicture picture;
};

TEST_F(SmartImageTest, FadesRunOverDrawnFramesToTheMaximumBlend) {
    ESmartImage image(&picture, 10, 20, 1, true, true, 500);
    EXPECT_EQ(image.getState(), SMARTIMAGE_FADEIN);
    EXPECT_FLOAT_EQ(image.getGlitchAlpha(), 0);
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (float fAlpha : expected) {
        std::vector<DrawCall> calls = frame(image, 100);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].op, "rotated");
        EXPECT_NEAR(calls[0].alpha, fAlpha, 1e-5);
        EXPECT_EQ(image.getState(), SMARTIMAGE_FADEIN);
    }
    std::vector<DrawCall> calls = frame(image, 100);
    EXPECT_EQ(image.getState(), SMARTIMAGE_SHOWN);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "blended");  // opaque and straight: the plain call
    EXPECT_FLOAT_EQ(calls[0].x, 10);
    EXPECT_FLOAT_EQ(calls[0].sx2, 64);

    // Frames that are not drawn do not count.
    image.SetVisible(false, true);
    EXPECT_EQ(image.getState(), SMARTIMAGE_FADEOUT);
    EXPECT_NEAR(frame(image, 250)[0].alpha, 0.5f, 1e-5);
    frame(image, 250);
    EXPECT_EQ(image.getState(), SMARTIMAGE_HIDDEN);
    EXPECT_FLOAT_EQ(frame(image, 16)[0].alpha, 0);

    // A lower maximum blend is where a fade ends.
    ESmartImage half(&picture, 0, 0, 1, true, true, 100);
    half.setMaxBlend(0.5f);
    half.SetState(SMARTIMAGE_FADEIN);
    frame(half, 100);
    EXPECT_EQ(half.getState(), SMARTIMAGE_SHOWN);
    EXPECT_FLOAT_EQ(frame(half, 16)[0].alpha, 0.5f);
    half.setMaxBlend(0);  // none or less: drawn opaque
    EXPECT_EQ(frame(half, 16)[0].op, "blended");
}

TEST_F(SmartImageTest, VisibilityWithoutFadeChangesNothingUntilForced) {
    ESmartImage image(&picture, 0, 0, 1, false, false, 300);
    EXPECT_EQ(image.getState(), SMARTIMAGE_HIDDEN);
    image.SetVisible(true, false);
    EXPECT_EQ(image.getState(), SMARTIMAGE_HIDDEN);
    EXPECT_TRUE(image.isVisible());
    image.ForceVisible(true);
    EXPECT_EQ(image.getState(), SMARTIMAGE_SHOWN);
    EXPECT_FLOAT_EQ(image.getGlitchAlpha(), 1);
    image.ForceVisible(false);
    EXPECT_EQ(image.getState(), SMARTIMAGE_HIDDEN);
    EXPECT_FLOAT_EQ(image.getAlpha(), 0);

    // Without the fade flag a fade never ends by itself.
    image.SetState(SMARTIMAGE_FADEIN);
    frame(image, 1000);
    EXPECT_EQ(image.getState(), SMARTIMAGE_FADEIN);
}

TEST_F(SmartImageTest, AStripDrawsOneFrameAndItsCrossFadeCyclesThroughAllFrames) {
    ESmartImage image(&picture, 5, 6, 4, true, false, 100);
    EXPECT_EQ(image.getWidth(), 16);
    EXPECT_EQ(image.getHeight(), 32);
    std::vector<DrawCall> calls = frame(image, 16);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0].sx1, 0);
    EXPECT_FLOAT_EQ(calls[0].sx2, 16);

    // As the "frame" animation starts it: cross-fade on, fading in without a counter.
    image.setFrameCrossFade(true);
    image.setFade(true);
    image.setStateOnly(SMARTIMAGE_FADEIN);
    std::vector<std::pair<int, int>> shown;  // (current frame, next frame) by their columns
    for (int i = 0; i < 18; ++i) {
        calls = frame(image, 50);
        ASSERT_EQ(calls.size(), 2u) << i;
        EXPECT_EQ(calls[1].op, "rotatedInt");
        EXPECT_NEAR(calls[0].alpha + calls[1].alpha, 1, 1e-5);
        shown.emplace_back(int(calls[0].sx1) / 16 + 1, int(calls[1].sx1) / 16 + 1);
    }
    const std::vector<std::pair<int, int>> expected = {{1, 2}, {1, 2}, {2, 3}, {2, 3}, {3, 4}, {3, 4},
                                                       {4, 1}, {4, 1}, {1, 2}, {1, 2}, {2, 3}, {2, 3},
                                                       {3, 4}, {3, 4}, {4, 1}, {4, 1}, {1, 2}, {1, 2}};
    EXPECT_EQ(shown, expected);

    // The boost multiplies a strip's alpha by ten, at most 1.
    ESmartImage boosted(&picture, 0, 0, 4, true, true, 1000);
    boosted.setBoost(true);
    EXPECT_NEAR(frame(boosted, 50)[0].alpha, 0.5f, 1e-5);
}

TEST_F(SmartImageTest, AMoveWithReturnGoesBackAndForth) {
    ESmartImage image(&picture, 0, 0, 1, true, false, 0);
    image.Move(100, 40, 100, 50, true, K_EASE_LINEAR);
    EXPECT_FLOAT_EQ(frame(image, 30)[0].x, 0);   // within the delay
    EXPECT_FLOAT_EQ(frame(image, 50)[0].x, 50);  // a step past the delay moves by all of it
    std::vector<DrawCall> calls = frame(image, 50);  // there: the way back starts at once
    EXPECT_FLOAT_EQ(calls[0].x, 100);
    EXPECT_FLOAT_EQ(calls[0].y, 40);
    EXPECT_NEAR(frame(image, 50)[0].x, 100 - 100 * std::sin(0.25 * M_PI), 1e-3);  // ease out on the way back
    EXPECT_FLOAT_EQ(frame(image, 50)[0].x, 0);
    EXPECT_NEAR(frame(image, 50)[0].x, 100 * std::sin(0.25 * M_PI), 1e-3);
    EXPECT_FLOAT_EQ(frame(image, 50)[0].x, 100);
    EXPECT_TRUE(image.isMoving());
    EXPECT_FALSE(image.isAnimationFinished());

    ESmartImage once(&picture, 0, 0, 1, true, false, 0);
    once.Move(30, 0, 100, 0, false, K_EASE_LINEAR);
    EXPECT_FALSE(once.isAnimationFinished());
    frame(once, 60);
    frame(once, 60);
    EXPECT_FALSE(once.isMoving());
    EXPECT_FLOAT_EQ(once.getX(), 30);
    EXPECT_TRUE(once.isAnimationFinished());
}

TEST_F(SmartImageTest, ALoopingRotationAlternatesItsSign) {
    ESmartImage image(&picture, 0, 0, 1, true, false, 0);
    image.setAngle1(0);
    image.setAngle2(90);
    image.setRotationTime(100);
    image.setRotationLoop(true);
    image.Rotate(true, 1);
    EXPECT_FLOAT_EQ(frame(image, 50)[0].angle, 45);
    frame(image, 50);
    EXPECT_EQ(image.getRotationSign(), -1);
    EXPECT_FLOAT_EQ(frame(image, 50)[0].angle, -45);
    frame(image, 50);
    EXPECT_FLOAT_EQ(frame(image, 50)[0].angle, 45);

    image.setRotationLoop(false);
    frame(image, 50);
    EXPECT_FALSE(image.isRotating());
    EXPECT_TRUE(image.isAnimationFinished());
    EXPECT_FLOAT_EQ(frame(image, 50)[0].angle, 90);  // at rest: angle 2
    image.Rotate(false, 1);
    EXPECT_FLOAT_EQ(frame(image, 50)[0].angle, 90);
}

TEST_F(SmartImageTest, AScrollDrawsTwoPiecesThatWrapAround) {
    picture.width = 100;
    picture.height = 50;
    ESmartImage image(&picture, 10, 20, 1, true, false, 0);
    image.StartScroll(1, 1000);  // odd: horizontal, one picture width a second
    std::vector<DrawCall> calls = frame(image, 250);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FLOAT_EQ(calls[0].sx1, 0);  // the first J columns at the right end
    EXPECT_FLOAT_EQ(calls[0].sx2, 25);
    EXPECT_FLOAT_EQ(calls[0].x, 10 + 100 - 25);
    EXPECT_FLOAT_EQ(calls[1].sx1, 25);  // the rest from the left
    EXPECT_FLOAT_EQ(calls[1].sx2, 100);
    EXPECT_FLOAT_EQ(calls[1].x, 10);
    frame(image, 1000);  // past one length: starts again from 0
    EXPECT_FLOAT_EQ(frame(image, 500)[0].sx2, 50);

    image.StopScroll();
    EXPECT_FLOAT_EQ(frame(image, 300)[0].sx2, 50);  // frozen
    image.StartScroll(-1, 1000);  // the other way along the same axis
    calls = frame(image, 250);
    EXPECT_FLOAT_EQ(calls[0].sx2, 25);

    ESmartImage vertical(&picture, 0, 0, 1, true, false, 0);
    vertical.StartScroll(2, 500);  // even: vertical, one picture height in 500 ms
    calls = frame(vertical, 100);
    EXPECT_FLOAT_EQ(calls[0].sy1, 10);
    EXPECT_FLOAT_EQ(calls[0].y, 0);
    EXPECT_FLOAT_EQ(calls[1].sy2, 10);
    EXPECT_FLOAT_EQ(calls[1].y, 50 - 10);
}

TEST_F(SmartImageTest, TheGlitchFlickersTowardRandomTargets) {
    KRandom15::seed(7);
    ESmartImage image(&picture, 0, 0, 1, true, false, 0);
    image.setGlitch(true);
    image.setGlitchStep(0.1f);
    image.setGlitchTarget(0.5f);
    const float down[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
    for (float fAlpha : down) EXPECT_NEAR(frame(image, 16)[0].alpha, fAlpha, 1e-5);
    EXPECT_GE(image.getGlitchTarget(), 0.5f);  // a new target between 0.5 and the maximum blend
    EXPECT_LT(image.getGlitchTarget(), 1.0f);
    EXPECT_NEAR(frame(image, 16)[0].alpha, image.getGlitchTarget() > 0.5f ? 0.6f : 0.4f, 1e-5);
}

// A numbered sequence through the picture bank.
class SmartImageSequenceTest : public SceneTest {};

TEST_F(SmartImageSequenceTest, ASequenceChangesFrameAtItsRateAndLoopsOrStops) {
    for (int n = 1; n <= 3; ++n) addPicture("seq/seq000" + std::to_string(n) + ".png", 8, 8);
    start();
    ESmartImage looping("seq", 0, 0, true, false, 0, true, 12);
    ESmartImage once("seq", 0, 0, true, false, 0, false, 12);
    EXPECT_EQ(looping.getFrameCount(), 3);
    EXPECT_DOUBLE_EQ(looping.getFrameTime(), 83);
    looping.Play();
    once.Play();
    auto shown = [&](ESmartImage& image, double ms) {
        drawCalls().clear();
        window.frameTime = ms;
        image.Draw();
        return drawCalls().empty() ? std::string() : drawCalls()[0].picture;
    };
    EXPECT_EQ(shown(looping, 83), "seq0001.png");  // not more than 83 ms yet
    EXPECT_EQ(shown(looping, 1), "seq0002.png");
    EXPECT_EQ(shown(looping, 84), "seq0003.png");
    EXPECT_FALSE(looping.isEnded());
    EXPECT_EQ(shown(looping, 84), "seq0003.png");  // back to the first position
    EXPECT_EQ(shown(looping, 84), "seq0001.png");

    shown(once, 84);
    EXPECT_EQ(shown(once, 84), "seq0003.png");
    EXPECT_TRUE(once.isEnded());
    EXPECT_EQ(shown(once, 84), "seq0003.png");
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(shown(once, 500), "seq0003.png");
}

// A sequence the data lacks (a scene file's damaged name) is told once as a missing picture
// and draws nothing; the game goes on.
TEST_F(SmartImageSequenceTest, ASequenceWithoutItsFirstFrameIsToldOnceAndDrawsNothing) {
    start();
    testsupport::clearLog();
    for (int i = 0; i < 2; ++i) {
        ESmartImage image("nowhere", 0, 0, true, false, 0, true, 12);
        EXPECT_EQ(image.getFrameCount(), 0);
        image.Play();
        drawCalls().clear();
        window.frameTime = 100;
        image.Draw();
        EXPECT_TRUE(drawCalls().empty());
    }
    EXPECT_EQ(countBoxes(), 1);
    EXPECT_TRUE(testsupport::logContains("Cannot load " + MakeDataPath("pictures/nowhere/nowhere0001.png")));
}

TEST_F(SmartImageSequenceTest, TheFramesStayInTheBankWhileTheSequenceLives) {
    for (int n = 1; n <= 3; ++n) addPicture("bats/bats000" + std::to_string(n) + ".png", 8, 8);
    start();
    auto keepCount = [] {
        KScopedLock lock(g_ImageBankLock);
        int n = 0;
        EImageBank* lpEntry = nullptr;
        for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry))
            if (lpEntry->_szPath.find("bats000") != std::string::npos) n += lpEntry->_nKeepCount;
        return n;
    };
    {
        ESmartImage image("bats", 0, 0, true, false, 0, true, 12);
        ESmartImage again("bats", 0, 0, true, false, 0, true, 12);
        EXPECT_EQ(keepCount(), 6);  // a queued frame cannot be dropped under a fading scene's feet
    }
    EXPECT_EQ(keepCount(), 0);
}

// A video: nothing is drawn before its first frame, whose arrival is flagged to the owner.
class SmartImageVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock.install();
        KVideo::setManualDecoding(true);
        KVideo::setGraphicMaker(&DrawingPicture::make);
        KPlatform::setCurrentWindow(&window);
        drawCalls().clear();
    }
    void TearDown() override {
        KPlatform::setCurrentWindow(nullptr);
        KVideo::setGraphicMaker(nullptr);
        KVideo::setManualDecoding(false);
        platform::clock::setOverride(nullptr);
        drawCalls().clear();
    }
    platform::clock::ManualClock clock;
    gametest::FakeWindow window;
    testsupport::TempDir dir;
};

TEST_F(SmartImageVideoTest, AVideoDrawsNothingUntilItHasAFrame) {
    const std::string path = writeTestFile(dir, "clip.ogv", "");
    ASSERT_EQ(testsupport::runTool("makevideo", {path, "--size", "32x16", "--frames", "4"}), 0);
    KVideo video;
    ASSERT_TRUE(video.open(path.c_str(), true, nullptr, nullptr, false, false));
    ESmartImage image(&video, 3, 4, true, false, 0);
    EXPECT_EQ(image.getWidth(), 32);
    EXPECT_EQ(image.getHeight(), 16);
    window.frameTime = 16;
    image.Draw();
    EXPECT_TRUE(image.isFrameDue());
    EXPECT_TRUE(drawCalls().empty());

    for (int i = 0; i < 64 && video.decodeStep(); ++i) {
    }
    video.presentFrame();
    ASSERT_TRUE(video.hasFrame());
    image.setFrameDue(false);
    image.Draw();
    ASSERT_EQ(drawCalls().size(), 1u);
    EXPECT_EQ(drawCalls()[0].op, "rotated");
    EXPECT_FLOAT_EQ(drawCalls()[0].sx2, 32);
    EXPECT_FLOAT_EQ(drawCalls()[0].x, 3);
    // Its frame clock asks for the next frame every 41 ms.
    EXPECT_FALSE(image.isFrameDue());
    window.frameTime = 30;
    image.Draw();
    EXPECT_TRUE(image.isFrameDue());
}

}  // namespace
