// Image objects: the glitch sparkle of items and clues, and video objects.
#include <gtest/gtest.h>

#include "engine/core/KEasedValue.h"
#include "engine/core/KRandom15.h"
#include "engine/media/KVideo.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EParticleEffect.h"
#include "game/assets/EImageBank.h"
#include "game/scene/EObjectContainer.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObjectImage.h"
#include "tests/scene/SceneFixture.h"

using namespace scenetest;

namespace {

// Needs nothing beyond the scene fixture.
class SceneObjectImageTest : public SceneTest {};

TEST_F(SceneObjectImageTest, CluesSparkleAtOnceItemsLaterAndNothingInAdventureMode) {
    addPicture("key.png", 20, 10);
    start();
    KRandom15::seed(99);
    // The seed is restored after this draw, so the scene's own draw repeats it and fDelay is
    // exactly the key's wait. The checks below bound it from 20 to 40 seconds.
    const double fDelay = 20000.0 + KRandom15::next() * 20000.0 / 32768.0;
    KRandom15::seed(99);
    const char* kFile =
        "object:image|file:key.png|type:t|name:key|x:100|y:200|mousepointer:arrow_take|\n"
        "object:image|file:key.png|type:t|name:clue|x:10|y:20|mousepointer:arrow_look|\n"
        "object:image|file:key.png|type:t|name:back|mousepointer:arrow_look|\n"
        "object:image|file:key.png|type:t|name:plain|mousepointer:arrow_look|glitch:false|\n"
        "object:image|file:key.png|type:t|name:talk|mousepointer:arrow_talk|\n";
    RecordingScene* lpScene = makeScene("s", kFile);
    EXPECT_GE(fDelay, 20000);
    EXPECT_LT(fDelay, 40000);

    SceneObjectImage* lpClue = image("clue");
    // The clue (arrow_look) sparkles as soon as it is built, in the glint style. back, plain
    // (glitch:false) and talk (arrow_talk) get no sparkle.
    ASSERT_NE(lpClue->GetSparkle(), nullptr);
    EXPECT_TRUE(lpClue->GetSparkle()->_bRunning);
    EXPECT_EQ(lpClue->GetSparkle()->_nStyle, EPARTICLE_GLINT);
    EXPECT_EQ(image("back")->GetSparkle(), nullptr);
    EXPECT_EQ(image("plain")->GetSparkle(), nullptr);
    EXPECT_EQ(image("talk")->GetSparkle(), nullptr);

    SceneObjectImage* lpKey = image("key");
    EXPECT_EQ(lpKey->GetSparkle(), nullptr);
    // The key (arrow_take) waits: one millisecond short of fDelay there is still no sparkle, and
    // the next millisecond starts it.
    drawFrame(lpScene, fDelay - 1);
    EXPECT_EQ(lpKey->GetSparkle(), nullptr);
    drawFrame(lpScene, 1);
    ASSERT_NE(lpKey->GetSparkle(), nullptr);  // at the object's centre
    EXPECT_TRUE(lpKey->GetSparkle()->_bRunning);

    // Hiding stops the emission; narration and cut-scenes hold the sparkle still.
    lpScene->SetVisible("clue", false);
    EXPECT_FALSE(lpClue->GetSparkle()->_bRunning);
    lpScene->SetVisible("clue", true);
    EXPECT_TRUE(lpClue->GetSparkle()->_bRunning);
    drawFrame(lpScene, 100);
    // During a cut-scene the counter stays where it was, and it moves again once the cut-scene
    // ends.
    const float fCounter = lpClue->GetSparkle()->getCounterValue();
    director.cutscene = true;
    drawFrame(lpScene, 100);
    EXPECT_FLOAT_EQ(lpClue->GetSparkle()->getCounterValue(), fCounter);
    director.cutscene = false;
    drawFrame(lpScene, 100);
    EXPECT_NE(lpClue->GetSparkle()->getCounterValue(), fCounter);

    // This bank value puts the game in adventure mode; SetUp's CleanUp clears it again for the
    // next test.
    EGlobalBank::setValue("__mode_adventure__", "1");
    makeScene("t", kFile);
    int nSparkles = 0;
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext)
        if (lpNode->_strSceneName == "t")
            nSparkles += lpNode->_lpImage->GetSparkle() != nullptr || lpNode->_lpImage->GetSparkleTimer() != nullptr;
    EXPECT_EQ(nSparkles, 0);
}

TEST_F(SceneObjectImageTest, SequencesDefaultTo24FramesASecond) {
    addPicture("bats/bats0001.png", 8, 8);
    start();
    makeScene("s", "object:image|file:bats|type:t|name:bats|\n"
                   "object:image|file:bats|type:t|name:fast|nbframe:2|\n");
    // 1000 / 24 is integer division, so the default expected is 41 ms. nbframe:2 gives 1000 / 2 =
    // 500. The width comes from the first frame, bats0001.
    EXPECT_DOUBLE_EQ(smart("bats")->getFrameTime(), 1000 / 24);
    EXPECT_DOUBLE_EQ(smart("fast")->getFrameTime(), 500);
    EXPECT_EQ(image("bats")->GetWidth(), 8);
}

class SceneVideoObjectTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // With manual decoding, frames are presented only when the scene's Logic asks for them.
        KVideo::setManualDecoding(true);
        KVideo::setGraphicMaker(&DrawingPicture::make);
        testsupport::TempDir clips;
        const std::string clip = clips.str() + "/candle.ogv";
        // An external tool builds a 16x8, 4-frame clip. Its bytes are read into the archive before
        // the temporary folder goes away.
        ASSERT_EQ(testsupport::runTool("makevideo", {clip, "--size", "16x8", "--frames", "4"}), 0);
        data.add("videos/candle.ogv", testsupport::readFile(clip));
    }
    void TearDown() override {
        // The base tear-down runs while the video hooks are still in place; the hooks are undone
        // after it.
        SceneTest::TearDown();
        KVideo::setGraphicMaker(nullptr);
        KVideo::setManualDecoding(false);
    }
};

TEST_F(SceneVideoObjectTest, AVideoObjectPresentsItsFramesInLogicAndPlaysOnRequest) {
    start();
    RecordingScene* lpScene = makeScene("s", "object:image|file:candle.ogv|type:t|name:candle|x:5|y:6|loop:true|\n"
                                             "object:anime|name:burn|target:candle|type:video|\n");
    SceneObjectImage* lpCandle = image("candle");
    ASSERT_NE(lpCandle->GetVideo(), nullptr);
    ESmartImage* lpImage = lpCandle->GetSmartImage();
    EXPECT_EQ(lpImage->getVideo(), lpCandle->GetVideo());
    // The object's size comes from the clip: 16 by 8.
    EXPECT_EQ(lpCandle->GetWidth(), 16);
    EXPECT_EQ(lpCandle->GetHeight(), 8);

    lpImage->setFrameDue(true);
    // Logic presents a due frame and clears the flag, and the image then shows the video's
    // graphic.
    lpScene->Logic();
    EXPECT_FALSE(lpImage->isFrameDue());
    EXPECT_EQ(lpImage->getGraphic(), lpCandle->GetVideo()->getGraphic());

    // The "video" anime that targets candle turns its image-bank entry's playing flag on, and
    // StopAnimation turns it off.
    lpScene->StartAnimation("burn");
    EImageBank* lpEntry = EImageBank::getEntryByVideo(lpCandle->GetVideo());
    ASSERT_NE(lpEntry, nullptr);
    EXPECT_TRUE(lpEntry->_bPlaying);
    lpScene->StopAnimation("burn");
    EXPECT_FALSE(lpEntry->_bPlaying);
}

}  // namespace
