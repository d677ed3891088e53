// The scene's scripting operations and its frame: showing, moving and positioning objects,
// items to pick up, the fades with their veil, and the object logic.
#include <gtest/gtest.h>

#include "engine/core/KEasedValue.h"
#include "engine/core/KPlatform.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EParticleEffect.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObjectImage.h"
#include "game/scene/SceneObjectParticleEmitter.h"
#include "tests/scene/SceneFixture.h"

using namespace scenetest;

namespace {

class SceneScriptTest : public SceneTest {};

TEST_F(SceneScriptTest, ShowingFadesUnlessImmediateAndMovingKeepsTheObjectAndItsPictureTogether) {
    addPicture("vase.png", 40, 30);
    start();
    RecordingScene* lpScene = makeScene("s", "object:image|file:vase.png|type:t|name:vase|x:100.7|y:50|nFade:200|\n"
                                             "object:zone|name:spot|x:7|y:9|width:11|height:5|\n");
    ESmartImage* lpVase = smart("vase");
    lpScene->SetVisible("vase", false);
    EXPECT_EQ(lpVase->getState(), SMARTIMAGE_FADEOUT);
    EXPECT_TRUE(testsupport::logHas("SetVisible(vase,0,0);"));
    EXPECT_FALSE(image("vase")->IsVisible());
    lpScene->SetVisible("vase", true, true);
    EXPECT_EQ(lpVase->getState(), SMARTIMAGE_SHOWN);
    lpScene->SetVisible("nothing", true);  // nothing happens

    int x = 0, y = 0;
    lpScene->GetObjectPosition("vase", x, y, false, false);
    EXPECT_EQ(x, 100);  // truncated
    EXPECT_EQ(y, 50);
    lpScene->GetObjectPosition("vase", x, y, true, true);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 65);
    lpScene->GetObjectPosition("spot", x, y, true, false);
    EXPECT_EQ(x, 7 + 5);  // half of 11, truncated

    lpScene->MoveObject("vase", 5.5f, -10);
    EXPECT_FLOAT_EQ(image("vase")->GetBaseX(), 105.5f);  // from the truncated position
    EXPECT_FLOAT_EQ(lpVase->getX(), 105.5f);
    EXPECT_FLOAT_EQ(lpVase->getY(), 40);
    lpScene->MoveObject("spot", 1, 1);
    EXPECT_FLOAT_EQ(image("spot")->GetX(), 8);

    // While its picture moves, the object is where the picture is.
    lpVase->Move(300, 40, 100, 0, false, K_EASE_LINEAR);
    drawFrame(lpScene, 50);
    lpScene->GetObjectPosition("vase", x, y, false, false);
    EXPECT_EQ(x, 202);
}

TEST_F(SceneScriptTest, ItemsAreSetUpAndPickedUpThroughTheGlobalBank) {
    addPicture("key.png", 20, 20);
    addPicture("inv_key.png", 8, 8);
    start();
    const char* kScene = "object:image|file:key.png|type:t|invimage:inv_key.png|name:key|x:40|y:60|visible:false|\n"
                         "object:image|file:key.png|type:t|name:coin|x:0|y:0|\n"
                         "object:image|file:key.png|type:t|name:flask[2]|x:10|y:10|\n";
    RecordingScene* lpScene = makeScene("s", kScene);
    lpScene->SetupItem("key");
    EXPECT_EQ(smart("key")->getState(), SMARTIMAGE_SHOWN);  // shown at once on a first visit
    lpScene->SetupItem("coin");
    EXPECT_TRUE(testsupport::logHas("SetupItem: undefined inv image name for object: coin, scene:s"));

    lpScene->PickupItem("key", "inv_key");
    EXPECT_TRUE(director.called("PickupItem inv_key 50 70 1"));  // from the object's centre
    EXPECT_EQ(smart("key")->getState(), SMARTIMAGE_FADEOUT);
    EXPECT_STREQ(EGlobalBank::getValue("key", ""), "1");
    lpScene->SetupItem("key");  // taken before: hidden at once
    EXPECT_EQ(smart("key")->getState(), SMARTIMAGE_HIDDEN);

    lpScene->PickupItemDirect("flask[2]", "inv_flaskpieces", 3);
    EXPECT_TRUE(director.called("setTravellingItem inv_flaskpieces 10 10 3 2"));
    EXPECT_TRUE(director.called("GetCompletedItemName inv_flaskpieces"));
    EXPECT_STREQ(EGlobalBank::getValue("flask[2]", ""), "1");
    EXPECT_FALSE(image("flask[2]")->IsVisible());

    director.travellingItemAccepted = false;  // no scene to fly from: nothing is taken
    lpScene->PickupItemDirect("coin", "inv_coin", 1);
    EXPECT_TRUE(director.called("setTravellingItem inv_coin 0 0 1 -1"));
    EXPECT_FALSE(EGlobalBank::hasValue("coin"));
    EXPECT_TRUE(image("coin")->IsVisible());
}

TEST_F(SceneScriptTest, FadesDrawTheVeilAndEndAsTheDirectorExpects) {
    start();
    RecordingScene* lpScene = makeScene("s", "object:scene|universe:japan|\n");
    lpScene->_lpVeil = new DrawingPicture();
    director.calls.clear();

    lpScene->_nFadeState = SCENEFADE_IN;
    lpScene->_lpFadeIn->start(1, 0, 0, 100, K_EASE_LINEAR);
    drawFrame(lpScene, 40);
    ASSERT_EQ(drawCalls().size(), 1u);
    EXPECT_EQ(drawCalls()[0].op, "fill");
    EXPECT_FLOAT_EQ(drawCalls()[0].sx1, -1);
    EXPECT_FLOAT_EQ(drawCalls()[0].sx2, 1025);
    EXPECT_FLOAT_EQ(drawCalls()[0].sy2, 769);
    EXPECT_NEAR(drawCalls()[0].alpha, 0.6f, 1e-5);
    EXPECT_NEAR(lpScene->GetFadeBlend(), 0.4f, 1e-5);
    drawCalls().clear();
    drawFrame(lpScene, 60);  // done in this frame: no veil, the companion shown
    EXPECT_EQ(lpScene->_nFadeState, SCENEFADE_NONE);
    EXPECT_TRUE(drawCalls().empty());
    EXPECT_EQ(director.calls, (std::vector<std::string>{"SetUniverseCharacter japan"}));
    EXPECT_FLOAT_EQ(lpScene->GetFadeBlend(), 1);

    lpScene->_nFadeState = SCENEFADE_OUT;
    lpScene->_lpFadeOut->start(0, 1, 0, 100, K_EASE_LINEAR);
    drawFrame(lpScene, 150);
    drawFrame(lpScene, 16);
    EXPECT_EQ(lpScene->_nFadeState, SCENEFADE_OUT);  // stays until the scene goes
    EXPECT_FLOAT_EQ(drawCalls().back().alpha, 1);
    EXPECT_TRUE(director.called("SetExitZoom 0"));

    // A close-up fades through its own opacity: no veil.
    lpScene->SetVignetteMode(true);
    drawCalls().clear();
    drawFrame(lpScene, 16);
    EXPECT_TRUE(drawCalls().empty());
    EXPECT_FLOAT_EQ(lpScene->GetFadeBlend(), 1);
}

TEST_F(SceneScriptTest, LogicRestartsLoopingAnimationsWhenTheirTargetHasFinished) {
    addPicture("boat.png", 10, 10);
    start();
    RecordingScene* lpScene = makeScene("s",
        "object:image|file:boat.png|type:t|name:boat|x:0|y:0|\n"
        "object:anime|name:sail|target:boat|type:p2p|x:0|y:0|x2:100|y2:0|duration:100|loop:true|\n"
        "object:anime|name:drift|target:boat|type:p2p|x:0|y:0|x2:50|y2:0|duration:100|\n"
        "object:anime|name:lost|target:nothing|type:p2p|loop:true|\n");
    testsupport::clearLog();
    lpScene->Logic();  // the boat is not moving: its looping animation starts
    EXPECT_TRUE(testsupport::logHas("StartAnimation(sail);"));
    EXPECT_FALSE(testsupport::logContains("StartAnimation(drift)"));
    EXPECT_FALSE(testsupport::logContains("StartAnimation(lost)"));  // no target: never restarted
    testsupport::clearLog();
    lpScene->Logic();  // under way: nothing
    EXPECT_TRUE(testsupport::logMessages().empty());
    drawFrame(lpScene, 100);
    lpScene->Logic();
    EXPECT_TRUE(testsupport::logHas("StartAnimation(sail);"));
    EXPECT_FLOAT_EQ(image("boat")->GetX(), 0);  // put back at its start
}

TEST_F(SceneScriptTest, TheSceneDestructorStopsItsSoundAndLandsAFlyingItem) {
    start();
    RecordingScene* lpScene = makeScene("gone", "object:scene|walksound:none|\n");
    lpScene->PlayWalkSound();  // "none" plays nothing
    director.calls.clear();
    testsupport::clearLog();
    scenes.clear();
    EXPECT_TRUE(testsupport::logHas("EScene::~EScene() : gone"));
    EXPECT_EQ(director.calls, (std::vector<std::string>{"EndTravellingItem"}));
}

// A script that names an object its scene file lacks meets a damaged file: the director is
// told once for the scene (it shows the box of a scene that cannot be loaded), and the script
// carries on without the object.
TEST_F(SceneScriptTest, ObjectsTheFileLacksAreToldOnceAndTheScriptCarriesOn) {
    start();
    RecordingScene* lpScene = makeScene("empty", "object:scene|\n"
                                                 "object:zone|name:spot|x:7|y:9|\n");
    director.calls.clear();
    int x = 5, y = 5;
    EXPECT_FALSE(lpScene->GetObjectPosition("ghost", x, y, true, true));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    lpScene->MoveObject("ghost", 1, 1);
    lpScene->SetupItem("ghost");
    lpScene->PickupItem("ghost", "inv_ghost");
    EXPECT_EQ(director.count("NoteUnreadableScene"), 1);
    EXPECT_TRUE(director.called("NoteUnreadableScene empty " + std::string(KPlatform::makeDataPath("empty.scn"))));
    EXPECT_TRUE(testsupport::logHas("SetupItem: no object ghost in scene empty, ERROR"));
    EXPECT_TRUE(testsupport::logHas("GetObjectPosition: no object ghost in scene empty, ERROR"));
    // What the scene has still works.
    EXPECT_TRUE(lpScene->GetObjectPosition("spot", x, y, false, false));
    EXPECT_EQ(x, 7);

    // Each scene tells its own.
    RecordingScene* lpOther = makeScene("other", "object:scene|\n");
    lpOther->SetupItem("phantom");
    EXPECT_EQ(director.count("NoteUnreadableScene"), 2);
}

// An info line too long to hold (an exit's destination is scene-file data) is cut, not fatal.
TEST(SceneScriptLines, AnOverlongInfoLineIsCut) {
    EScene scene(nullptr);
    scene.SetName("s");
    const std::string prefix(200, 'p'), id(56, 'i');
    scene.SetInfoText(prefix.c_str(), id.c_str());
    EXPECT_EQ(std::string(scene._szInfoText), prefix);
    scene.SetInfoText(std::string(300, 'q').c_str(), "");
    EXPECT_EQ(std::string(scene._szInfoText), std::string(255, 'q'));
}

}  // namespace
