// The steps on scene objects and effects: image fades, switches, emitters, animations,
// sounds, the earthquake and the energy flame.
#include "engine/core/KRandom15.h"
#include "game/assets/CreepingSmokeEmitter.h"
#include "game/player/EEnergyFlame.h"
#include "game/scene/EObjectContainer.h"
#include "game/sequencer/ESequenceEnergy.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObjectAnimation.h"
#include "game/scene/SceneObjectImage.h"
#include "tests/sequencer/SequencerFixture.h"

namespace seqtest {
namespace {

class SceneStepTest : public SequencerTest {
protected:
    // Frames with the scene's pictures drawn (their fades and moves run while drawn); the
    // number run until the queue is empty, or n.
    int drawnFramesUntilOver(int n) {
        // The queue is checked before drawing, so the count is the number of frames actually run:
        // 51 means 51 frames ran and the check before a 52nd found the queue empty.
        for (int i = 0; i < n; ++i) {
            if (queued() == 0) return i;
            // Each image node's smart image is drawn because fades and moves advance only while
            // drawn; nodes without an image or a smart image are skipped.
            for (auto* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext)
                if (lpNode->_lpImage && lpNode->_lpImage->GetSmartImage()) lpNode->_lpImage->GetSmartImage()->Draw();
            frame();
        }
        return n;
    }
    // Builds the animation for the current scene and registers it as a SCENEOBJECT_ANIMATION node
    // under its name, so the sequencer can find it by that name; szType picks the kind of motion
    // the tests compare, such as "rotate" or "p2p".
    SceneObjectAnimation* addAnimation(const std::string& name, const std::string& target, const char* szType) {
        auto* lpAnimation = new SceneObjectAnimation(scene->GetName().c_str());
        lpAnimation->Init(0, name.c_str(), target.c_str(), szType, false, 0, 90, 1, false, 10, 20, 300, 20, 400, 0,
                          0, 0, 0);
        EObjectContainerNode* lpNode = EObjectContainer::CreateNode(scene->GetName().c_str(), name.c_str());
        lpNode->_nType = SCENEOBJECT_ANIMATION;
        lpNode->_lpAnimation = lpAnimation;
        EObjectContainer::AddNode(lpNode);
        return lpAnimation;
    }
};

TEST_F(SceneStepTest, ShowImageWaitsForTheFadeOfItsObject) {
    addImage("door", false);
    sequencer->ShowImage(nullptr, "door", true, false);
    // The first frame starts it, the next 50 draw the 500 ms fade-in; settled, it goes at
    // the tick of the 51st.
    EXPECT_EQ(drawnFramesUntilOver(200), 51);
    // Showing logs the object's name with 1 for shown.
    EXPECT_TRUE(testsupport::logHas("SetVisible(door,1,0);"));

    // Hiding takes the same 51 frames: the 500 ms fade-out runs over 50 frames at the window's 10
    // ms frame time, then the image settles hidden.
    sequencer->ShowImage(nullptr, "door", false, false);
    EXPECT_EQ(drawnFramesUntilOver(200), 51);
    EXPECT_EQ(scene->GetImageObject("door")->GetSmartImage()->getState(), SMARTIMAGE_HIDDEN);

    // Already hidden: nothing fades, over in the tick it starts; so is a missing object.
    sequencer->ShowImage(nullptr, "door", false, false);
    // A name with no object still logs its SetVisible request and holds nothing.
    sequencer->ShowImage(nullptr, "nothing", true, false);
    // Two frames, one for each of the two queued steps, each over in the tick it starts.
    frame();
    frame();
    EXPECT_EQ(queued(), 0);
    EXPECT_TRUE(testsupport::logHas("SetVisible(nothing,1,0);"));
}

TEST_F(SceneStepTest, ShowImageOfAnItemPreloadsItsInventoryPictureWhenQueued) {
    SceneObjectImage* lpKey = addImage("key", false);
    lpKey->SetInvImage("inv_key.png");
    sequencer->ShowImage(nullptr, "key", false, false);
    // Hiding an item never asks for its inventory picture.
    EXPECT_TRUE(assets.pictureRequests.empty());
    sequencer->ShowImage(nullptr, "key", true, false);
    // Showing it asks for the inventory picture as a preload at queue time, before any frame runs.
    EXPECT_EQ(assets.pictureRequests, std::vector<std::string>{"inv_key.png (preload)"});
    addImage("plain", false);
    sequencer->ShowImage(nullptr, "plain", true, false);
    // An image without an inventory picture adds no request.
    EXPECT_EQ(assets.pictureRequests.size(), 1u);
}

TEST_F(SceneStepTest, ShowImageFullScreenBlocksTheSceneWhileItRuns) {
    addImage("vision", false);
    sequencer->ShowImage(nullptr, "vision", true, true);
    frame();
    // The running step reports full screen, and its own input flag stays set.
    EXPECT_TRUE(running()->isFullScreen());
    EXPECT_TRUE(running()->_bLetInput);
}

TEST_F(SceneStepTest, ShowImageOfACrossFadingStripWaitsForTheCounterOnly) {
    SceneObjectImage* lpImage = addImage("flicker", false);
    ESmartImage* lpSmart = lpImage->GetSmartImage();
    lpSmart->setFrameCrossFade(true);
    sequencer->ShowImage(nullptr, "flicker", true, false);
    frame();
    // Moving the fade-in counter to its 500 ms end is what ends the step; the forced FADEOUT state
    // shows the step does not wait on a strip's state.
    lpSmart->getFadeIn()->move(500);
    lpSmart->setStateOnly(SMARTIMAGE_FADEOUT);  // a strip's states never settle
    frame();
    EXPECT_EQ(queued(), 0);
}

TEST_F(SceneStepTest, SwitchImageHidesOneShowsTheOtherAndWaitsForTheShownOne) {
    addImage("door_closed", true);
    addImage("door_open", false);
    sequencer->SwitchImage(nullptr, "door_closed", "door_open");
    // Only the shown image is waited for, so the switch takes the same 51 frames as a single
    // fade-in.
    EXPECT_EQ(drawnFramesUntilOver(200), 51);
    EXPECT_TRUE(testsupport::logHas("SetVisible(door_closed,0,0);"));
    EXPECT_TRUE(testsupport::logHas("SetVisible(door_open,1,0);"));
    EXPECT_EQ(scene->GetImageObject("door_closed")->GetSmartImage()->getState(), SMARTIMAGE_HIDDEN);
    // Objects that are not images: both asked, over at once.
    sequencer->SwitchImage(nullptr, "text_a", "text_b");
    frames(2);
    EXPECT_EQ(queued(), 0);
}

TEST_F(SceneStepTest, ShowEmitterLogsEvenWithoutTheEmitterAndEndsAtOnce) {
    // No emitter named smoke exists, yet both start and stop are logged.
    sequencer->ShowEmitter(nullptr, "smoke", true);
    sequencer->ShowEmitter(nullptr, "smoke", false);
    frames(2);
    EXPECT_EQ(queued(), 0);
    EXPECT_TRUE(testsupport::logHas("StartEmitter(smoke);"));
    EXPECT_TRUE(testsupport::logHas("StopEmitter(smoke);"));
}

TEST_F(SceneStepTest, AnimationWaitsForAMoveButNotForARotation) {
    addImage("boat", true);
    addAnimation("boat_turn", "boat", "rotate");
    addAnimation("boat_sail", "boat", "p2p");
    sequencer->Animation(nullptr, "boat_turn", true);
    // A rotation step ends in its first tick.
    frame();
    EXPECT_EQ(queued(), 0);

    sequencer->Animation(nullptr, "boat_sail", true);
    frame();
    // The p2p move sets the target's smart image moving, and the step holds input until it stops.
    EXPECT_TRUE(scene->GetImageObject("boat")->GetSmartImage()->isMoving());
    EXPECT_FALSE(running()->_bLetInput) << "the scene waits for the move";
    const int n = drawnFramesUntilOver(200);
    // The move's length comes from the animation's Init values; any count from 40 to 43 frames is
    // accepted.
    EXPECT_GE(n, 40);
    EXPECT_LE(n, 43);
    // A missing animation holds nothing.
    sequencer->Animation(nullptr, "no_such", true);
    frame();
    EXPECT_EQ(queued(), 0);
}

TEST_F(SceneStepTest, PlaySoundPreloadsWhenQueuedAndPlaysWhenStarted) {
    sequencer->PlaySound(nullptr, "chime", true);
    // Queuing preloads the looped sound and plays nothing yet.
    EXPECT_EQ(assets.soundRequests, std::vector<std::string>{"chime loop (preload)"});
    EXPECT_TRUE(assets.played.empty());
    frame();
    // The first tick asks for the sound again without preload and plays it once.
    EXPECT_EQ(assets.soundRequests.back(), "chime loop");
    EXPECT_EQ(assets.played, std::vector<std::string>{"chime"});
    EXPECT_EQ(queued(), 0);
}

TEST_F(SceneStepTest, EarthQuakeWithOrWithoutItsSound) {
    sequencer->EarthQuake(nullptr, true, "");
    sequencer->EarthQuake(nullptr, false, "rumble");
    sequencer->EarthQuake(nullptr, true, nullptr);
    frames(3);
    // An empty and a null sound name both reach the director as null; a named sound is passed
    // through.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"EarthQuake(1,null)", "EarthQuake(0,rumble)", "EarthQuake(1,null)"}));
}

TEST_F(SceneStepTest, EnergyLaunchesOneFlameFromTheEllipseAndEndsWhenItArrives) {
    sequencer->Energy(nullptr, 500, 300, 80, 40, 900, 700);
    frame();
    ASSERT_EQ(g_EnergyFlameList.nCount, 1);
    EXPECT_EQ(assets.played, std::vector<std::string>{"energy"});
    const CreepingSmokeEmitter* lpFlame = g_EnergyFlameList.lpFirst->_lpEmitter;
    // Offsets from the centre (500, 300) are divided by the radii 80 and 40; a sum of squares at
    // most 1 puts the start point inside the ellipse.
    const float dx = (lpFlame->_fX - 500) / 80, dy = (lpFlame->_fY - 300) / 40;
    EXPECT_LE(dx * dx + dy * dy, 1.0f);
    EXPECT_TRUE(running()->isFullScreen());
    int nFrames = 0;
    // Flames are updated before each tick; the cap of 1000 frames stops a step that never ends.
    while (queued() > 0 && nFrames < 1000) {
        UpdateEnergyFlames();
        frame();
        ++nFrames;
    }
    // 400 frames times the 10 ms frame time is the four seconds.
    EXPECT_EQ(nFrames, 400);  // four seconds of flight, drawn before each tick
    EXPECT_EQ(g_EnergyFlameList.nCount, 1) << "a single flame, however long the step drew";
}

TEST_F(SceneStepTest, EnergyPointsAreDrawnAtMostAHundredTimes) {
    // A flat ellipse takes every point of its bounding box.
    ESequenceEnergy flat(nullptr, 500, 300, 100, 0, 0, 0);
    float x = 0, y = 0;
    KRandom15::seed(5);
    flat.RandomPoint(x, y);
    EXPECT_EQ(y, 300);
    // Reseeding and taking two values reaches the same state as one RandomPoint, so that call used
    // exactly two values.
    const int32_t nAfterOne = KRandom15::next();
    KRandom15::seed(5);
    KRandom15::next();
    KRandom15::next();
    EXPECT_EQ(KRandom15::next(), nAfterOne) << "one draw of two values";

    // A point that no test accepts: after a hundred draws the last one is taken.
    ESequenceEnergy never(nullptr, 500, 300, std::numeric_limits<float>::quiet_NaN(), 10, 0, 0);
    KRandom15::seed(5);
    never.RandomPoint(x, y);
    const int32_t nAfter = KRandom15::next();
    KRandom15::seed(5);
    // 200 values are the hundred draws of two values each.
    for (int i = 0; i < 200; ++i) KRandom15::next();
    EXPECT_EQ(KRandom15::next(), nAfter);
}

}  // namespace
}  // namespace seqtest
