// Scene animations carried out on their targets: "frame", "p2p", "rotate", "marquee" and
// "video", started and stopped by name.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/KMersenneTwister.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObjectAnimation.h"
#include "game/scene/SceneObjectImage.h"
#include "tests/scene/SceneFixture.h"

using namespace scenetest;

namespace {

class SceneAnimationTest : public SceneTest {
protected:
    // The calls one drawn frame of the scene made on that picture.
    std::vector<DrawCall> frameOf(EScene* lpScene, const std::string& picture, double ms) {
        // The buffer is cleared before drawing, so the returned calls and the size checks on them
        // cover this one frame only, not the setup or earlier frames.
        drawCalls().clear();
        drawFrame(lpScene, ms);
        return drawCallsOf(picture);
    }
};

// While the cross-fade runs, each drawing of the strip takes two draw calls; once the animation
// stops, one call is left.
TEST_F(SceneAnimationTest, FrameCrossFadesAStripUntilStopped) {
    addPicture("flame.png", 64, 16);
    start();
    RecordingScene* lpScene = makeScene("s", "object:image|file:flame.png|type:t|name:flame|nbframe:4|nFade:100|\n"
                                             "object:anime|name:burn|target:flame|type:frame|\n");
    lpScene->SetVisible("flame", true);  // a scripted show sets the fade flag the cross-fade runs on
    lpScene->StartAnimation("burn");
    ESmartImage* lpFlame = smart("flame");
    EXPECT_TRUE(lpFlame->isFrameCrossFade());
    std::vector<int> first;
    // Five drawings of 100 ms each should show frames 1, 2, 3 and 4, then wrap back to frame 1.
    for (int i = 0; i < 5; ++i) {
        std::vector<DrawCall> calls = frameOf(lpScene, "flame.png", 100);
        // ASSERT stops here on a wrong count, so calls[0] is never read from an empty list.
        ASSERT_EQ(calls.size(), 2u);
        // The strip is 64 wide with 4 frames, so each frame is 16 wide; a source x of 32 gives 32
        // / 16 + 1 = frame 3.
        first.push_back(int(calls[0].sx1) / 16 + 1);
    }
    EXPECT_EQ(first, (std::vector<int>{1, 2, 3, 4, 1}));
    lpScene->StopAnimation("burn");
    // Stopping clears the cross-fade flag and leaves the image plainly shown, so the next drawing
    // is a single call.
    EXPECT_FALSE(lpFlame->isFrameCrossFade());
    EXPECT_EQ(lpFlame->getState(), SMARTIMAGE_SHOWN);
    EXPECT_EQ(frameOf(lpScene, "flame.png", 100).size(), 1u);
}

TEST_F(SceneAnimationTest, P2pPutsTheTargetAtItsStartAndMovesAfterARandomDelay) {
    addPicture("bird.png", 8, 8);
    start();
    RecordingScene* lpScene = makeScene("s",
        "object:image|file:bird.png|type:t|name:bird|x:500|y:500|\n"
        "object:anime|name:fly|target:bird|type:p2p|x:0|y:10|x2:100|y2:10|duration:100|delaymin:100|delaymax:200|\n"
        "object:anime|name:spin|target:bird|type:rotate|counterfunction:EASEOUT|\n"
        "object:anime|name:glide|target:bird|type:p2p|x:0|y:0|x2:100|y2:0|duration:100|\n");
    // The generator is seeded and read once to learn the delay StartAnimation will pick, then
    // seeded again so StartAnimation draws that same float; without the second seed it would draw
    // the next number and the delay would differ.
    KMersenneTwister::seed(1234);
    const float f = KMersenneTwister::nextFloat();
    // The delay spans delaymin to delaymax inclusive, 101 values; for f = 0.5 it is 100 + 50.5 =
    // 150.5 ms.
    const double fDelay = 100 + f * 101;
    KMersenneTwister::seed(1234);
    lpScene->StartAnimation("fly");
    EXPECT_TRUE(testsupport::logHas("StartAnimation(fly);"));
    EXPECT_GE(fDelay, 100);
    EXPECT_LT(fDelay, 202);
    // One millisecond short of the delay, the bird has already jumped from x 500 to the path's
    // start, x 0.
    EXPECT_FLOAT_EQ(frameOf(lpScene, "bird.png", fDelay - 1)[0].x, 0);  // put at its start, waiting
    EXPECT_FLOAT_EQ(frameOf(lpScene, "bird.png", 50)[0].x, 50);         // moving, linearly
    // Both ends of the path have y 10, so y stays 10 all along.
    EXPECT_FLOAT_EQ(image("bird")->GetY(), 10);

    // Stopping a p2p leaves the move running to its end.
    lpScene->StopAnimation("fly");
    // 50 ms more reaches the end of the 100 ms move, and the image then reports no motion.
    EXPECT_FLOAT_EQ(frameOf(lpScene, "bird.png", 50)[0].x, 100);
    EXPECT_FALSE(smart("bird")->isMoving());

    // Below a rotate line with EASEOUT, a p2p line moves with that curve.
    lpScene->StartAnimation("glide");
    // At 50 of 100 ms the eased position is 100 * sin(0.5 * pi / 2), about 70.71, rather than the
    // linear 50.
    EXPECT_NEAR(frameOf(lpScene, "bird.png", 50)[0].x, 100 * std::sin(M_PI / 4), 1e-3);
}

TEST_F(SceneAnimationTest, RotateTurnsTheTargetByItsDirectionAndKeepsSettingsForOtherCurves) {
    addPicture("fan.png", 8, 8);
    start();
    RecordingScene* lpScene = makeScene("s",
        "object:image|file:fan.png|type:t|name:fan|\n"
        "object:anime|name:turn|target:fan|type:rotate|angle1:0|angle2:90|direction:-1|duration:100|bounce:true|\n");
    lpScene->StartAnimation("turn");
    ESmartImage* lpFan = smart("fan");
    // bounce:true shows up as a rotation loop on the image.
    EXPECT_FLOAT_EQ(lpFan->getAngle2(), 90);
    EXPECT_TRUE(lpFan->isRotationLoop());
    // Halfway through 100 ms is 45 degrees of the 0 to 90 turn, and direction -1 negates it.
    EXPECT_FLOAT_EQ(frameOf(lpScene, "fan.png", 50)[0].angle, -45);
    frameOf(lpScene, "fan.png", 50);  // bounced: the sign turns
    EXPECT_FLOAT_EQ(frameOf(lpScene, "fan.png", 50)[0].angle, 45);

    lpScene->StopAnimation("turn");
    EXPECT_FALSE(lpFan->isRotating());
    // After stopping, the image stays at angle2, 90.
    EXPECT_FLOAT_EQ(frameOf(lpScene, "fan.png", 50)[0].angle, 90);

    // A curve outside 0 to 3 rotates with the image's earlier settings.
    SceneObjectAnimation* lpTurn = lpScene->GetAnimationObject("turn");
    lpTurn->_nCurve = 7;
    // These new values are not applied: the checks below still see angle2 90 and a rotation time
    // of 100 from the first start.
    lpTurn->_nAngle2 = 30;
    lpTurn->_fDuration = 1000;
    lpScene->StartAnimation("turn");
    EXPECT_FLOAT_EQ(lpFan->getAngle2(), 90);
    EXPECT_FLOAT_EQ(lpFan->getRotationTime(), 100);
    EXPECT_TRUE(lpFan->isRotating());
}

TEST_F(SceneAnimationTest, MarqueeScrollsAndVideoPlaysASequence) {
    addPicture("sky.png", 100, 20);
    // This adds rain/rain0001.png and rain/rain0002.png, the sequence that "file:rain" names.
    for (int n = 1; n <= 2; ++n) addPicture("rain/rain000" + std::to_string(n) + ".png", 8, 8);
    start();
    // "orphan" targets an object that does not exist, and "still" has a type the scene does not
    // handle.
    RecordingScene* lpScene = makeScene("s",
        "object:image|file:sky.png|type:t|name:sky|\n"
        "object:image|file:rain|type:t|name:rain|nbframe:10|loop:true|\n"
        "object:anime|name:clouds|target:sky|type:marquee|direction:1|duration:1000|\n"
        "object:anime|name:pour|target:rain|type:video|\n"
        "object:anime|name:orphan|target:nothing|type:video|\n"
        "object:anime|name:still|target:sky|type:wobble|\n");
    lpScene->StartAnimation("clouds");
    EXPECT_TRUE(smart("sky")->hasScroll());
    std::vector<DrawCall> calls = frameOf(lpScene, "sky.png", 250);
    ASSERT_EQ(calls.size(), 2u);
    // After 250 of 1000 ms over a 100-wide picture, the scroll is 250 / 1000 * 100 = 25.
    EXPECT_FLOAT_EQ(calls[0].sx2, 25);
    lpScene->StopAnimation("clouds");
    // Stopping freezes the scroll: another 250 ms leaves it at 25.
    EXPECT_FLOAT_EQ(frameOf(lpScene, "sky.png", 250)[0].sx2, 25);

    ESmartImage* lpRain = smart("rain");
    // 10 frames a second gives 1000 / 10 = 100 ms a frame.
    EXPECT_DOUBLE_EQ(lpRain->getFrameTime(), 100);  // nbframe is the frame rate of a sequence
    EXPECT_FALSE(lpRain->isPlaying());
    lpScene->StartAnimation("pour");
    EXPECT_TRUE(lpRain->isPlaying());
    // 101 ms is just past one frame time, so the second picture of the sequence is drawn.
    EXPECT_EQ(frameOf(lpScene, "rain0002.png", 101).size(), 1u);
    lpScene->StopAnimation("pour");
    EXPECT_FALSE(lpRain->isPlaying());

    // The log is cleared so these checks see only the messages that follow.
    testsupport::clearLog();
    lpScene->StartAnimation("orphan");
    EXPECT_TRUE(testsupport::logHas("StartAnimation(orphan) Failed Image Not Found;"));
    lpScene->StopAnimation("orphan");  // nothing
    lpScene->StartAnimation("still");   // an unknown type does nothing
    lpScene->StartAnimation("missing");
    // Even an unknown animation name is logged under that name.
    EXPECT_TRUE(testsupport::logHas("StartAnimation(missing);"));
}

}  // namespace
