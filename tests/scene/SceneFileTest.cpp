// Scene files read into scenes: the objects each record makes, the scene's own settings,
// unreadable files, and records that lack a key they need.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/player/EParticleEffect.h"
#include "game/scene/EObjectContainer.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObjectAnimation.h"
#include "game/scene/SceneObjectImage.h"
#include "game/scene/SceneObjectParticleEmitter.h"
#include "game/scene/SceneObjectText.h"
#include "tests/scene/SceneFixture.h"

using namespace scenetest;

namespace {

// This walks the global container list from its first node and gives "scene/name/type" for each
// object in list order, so a test can check both file order and kind at once.
std::vector<std::string> namesAndKinds() {
    std::vector<std::string> out;
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext)
        out.push_back(lpNode->_strSceneName + "/" + lpNode->_szName + "/" + std::to_string(lpNode->_nType));
    return out;
}

// This fixture adds nothing to SceneTest.
class SceneFileTest : public SceneTest {};

TEST_F(SceneFileTest, EveryRecordKindMakesItsObjectInFileOrder) {
    addPicture("hall.png", 64, 48);
    addPicture("strip.png", 64, 16);
    addPicture("key.png", 8, 8);
    addPicture("extra/lamp.png", 12, 10);
    start();
    // Eleven records make eight objects: the scene record sets the scene's own values, and the
    // preload and unknown "dragon" records make no object.
    RecordingScene* lpScene = makeScene("house_test",
        "object:scene|walksound:steps|sounddesign:wind|universe:house|\n"
        "object:image|file:hall.png|type:bg|name:background|\n"
        "object:image|file:strip.png|type:t|name:candle|x:100|y:50|nbframe:4|halo:true|halospeed:0.01|"
        "fMaxBlend:0.8|glitch:false|\n"
        "object:image|file:key.png|type:t|invimage:inv_key|name:key[2]|x:10.5|y:20|width:30|height:40|visible:false|"
        "mousepointer:arrow_take|infotext:candle_info|\n"
        "object:image|file:lamp.png|type:t|basedir:pictures/extra/|name:lamp|\n"
        "object:zone|name:door|x:300|y:100|width:50|height:200|exit:true|exitdoor:true|destination:house_hall|\n"
        "object:emitter|name:snow|type:flake|x:500|y:100|width:300|\n"
        "object:text|name:title|textid:TXT_HELLO|fontname:tahoma.ttf|fontsize:18|x1:10|x2:200|y:30|A:1|\n"
        "object:anime|name:spin|target:candle|type:rotate|angle1:-10|angle2:10|duration:500|\n"
        "object:preload|files:a.png|\n"
        "object:dragon|name:nothing|\n");

    // As these checks show, images and zones are type 0, the emitter 1, the animation 2 and the
    // text 3.
    EXPECT_EQ(namesAndKinds(), (std::vector<std::string>{"house_test/background/0", "house_test/candle/0",
                                                         "house_test/key[2]/0", "house_test/lamp/0",
                                                         "house_test/door/0", "house_test/snow/1",
                                                         "house_test/title/3", "house_test/spin/2"}));
    EXPECT_EQ(g_ObjectContainerList._nCount, 8);
    EXPECT_EQ(lpScene->GetUniverse(), "house");
    EXPECT_STREQ(lpScene->_szWalkSound, "steps");
    EXPECT_STREQ(lpScene->_szSoundDesign, "wind");
    EXPECT_NE(lpScene->_lpSoundDesign, nullptr);
    // The director records each call it gets, with the universe name and a visited flag of 1.
    EXPECT_TRUE(director.called("SetUniverseVisited house 1"));
    EXPECT_TRUE(director.called("EndLoading"));

    SceneObjectImage* lpBackground = image("background");
    EXPECT_EQ(lpBackground->GetWidth(), 64);  // no size given: the picture's
    EXPECT_EQ(lpBackground->GetHeight(), 48);
    EXPECT_EQ(lpBackground->GetSmartImage()->getState(), SMARTIMAGE_SHOWN);
    // glitch is not given, so it takes its default of true.
    EXPECT_TRUE(lpBackground->HasGlitch());

    SceneObjectImage* lpCandle = image("candle");
    EXPECT_EQ(lpCandle->GetWidth(), 16);  // a strip of 4 frames is 4 times narrower
    EXPECT_FALSE(lpCandle->HasGlitch());
    ESmartImage* lpStrip = lpCandle->GetSmartImage();
    EXPECT_EQ(lpStrip->getStripFrames(), 4);
    // halo:true shows up as glitching, with halospeed as the step; the 0.5 target is not in the
    // file.
    EXPECT_TRUE(lpStrip->isGlitching());
    EXPECT_FLOAT_EQ(lpStrip->getGlitchStep(), 0.01f);
    EXPECT_FLOAT_EQ(lpStrip->getGlitchTarget(), 0.5f);
    EXPECT_FLOAT_EQ(lpStrip->getMaxBlend(), 0.8f);

    SceneObjectImage* lpKey = image("key[2]");
    EXPECT_EQ(lpKey->GetWidth(), 30);
    EXPECT_EQ(lpKey->GetHeight(), 40);
    EXPECT_FLOAT_EQ(lpKey->GetBaseX(), 10.5f);
    EXPECT_FALSE(lpKey->IsVisible());
    EXPECT_EQ(lpKey->GetSmartImage()->getState(), SMARTIMAGE_HIDDEN);  // hidden at once, no fade
    // The bracketed index of "key[2]" is added to invimage with an underscore, and ".png" is added
    // after it: inv_key becomes inv_key_2.png.
    EXPECT_STREQ(lpKey->GetInvImage(), "inv_key_2.png");
    EXPECT_STREQ(lpKey->GetMousePointer(), "arrow_take");
    EXPECT_TRUE(lpKey->HasInfoText());
    EXPECT_STREQ(lpKey->GetInfoTextId(), "candle_info");
    EXPECT_NE(lpKey->GetSparkleTimer(), nullptr);  // an item to take sparkles later

    EXPECT_EQ(image("lamp")->GetWidth(), 12);  // read from its own folder

    SceneObjectImage* lpDoor = image("door");
    // A zone has no picture, so it has no smart image.
    EXPECT_EQ(lpDoor->GetSmartImage(), nullptr);
    EXPECT_TRUE(lpDoor->IsExit() && lpDoor->IsExitDoor());
    // exitwalkto is not given, so it stays false.
    EXPECT_FALSE(lpDoor->IsExitWalkTo());
    EXPECT_STREQ(lpDoor->GetDestination(), "house_hall");

    SceneObjectParticleEmitter* lpSnow = lpScene->GetEmitterObject("snow");
    // A "flake" emitter has one effect, and it is not running right after loading.
    ASSERT_NE(lpSnow->_lpEffect1, nullptr);
    EXPECT_EQ(lpSnow->_lpEffect2, nullptr);
    EXPECT_FALSE(lpSnow->_bRunning);

    SceneObjectText* lpTitle = lpScene->GetTextObject("title");
    // textid is replaced by its string; no style is given, so _nStyle is 2, the value an absent
    // style gives.
    EXPECT_EQ(lpTitle->_strText, "Hello there");
    EXPECT_EQ(lpTitle->_nStyle, 2);
    EXPECT_TRUE(lpTitle->isVisible());
    EXPECT_FLOAT_EQ(lpTitle->_fAlpha, 1);
    ASSERT_NE(lpTitle->_lpFont, nullptr);

    SceneObjectAnimation* lpSpin = lpScene->GetAnimationObject("spin");
    EXPECT_EQ(lpSpin->_strTarget, "candle");
    EXPECT_EQ(lpSpin->_strType, "rotate");
    // A rotate animation loops unless the record says loop:false.
    EXPECT_TRUE(lpSpin->_bLoop);
    EXPECT_EQ(lpSpin->_nAngle1, -10);
    EXPECT_FLOAT_EQ(lpSpin->_fDuration, 500);

    EXPECT_TRUE(testsupport::logHas("parseSceneFile(" + scenePath("house_test") + ")"));
    EXPECT_TRUE(testsupport::logHas("-end-parseSceneFile(" + scenePath("house_test") + ")"));
    EXPECT_FALSE(testsupport::logContains("No scene section"));
}

TEST_F(SceneFileTest, SceneRecordsApplyInTurnAndAFileWithoutOneStillMakesItsObjects) {
    start();
    RecordingScene* lpScene = makeScene("two", "object:scene|universe:japan|walksound:a|\n"
                                               "object:scene|universe:inca|\n"
                                               "object:zone|name:z|\n");
    // Scene records apply in file order, so the last universe is kept.
    EXPECT_EQ(lpScene->GetUniverse(), "inca");
    EXPECT_STREQ(lpScene->_szWalkSound, "");  // the second record has none
    // Each scene record marks its universe as visited, so there are two calls.
    EXPECT_EQ(director.count("SetUniverseVisited"), 2);
    EXPECT_TRUE(director.called("SetUniverseVisited japan 1"));

    testsupport::clearLog();
    // Blank lines, a "\r\n" line and a last line with no newline are all taken in stride; both
    // zones are made.
    RecordingScene* lpBare = makeScene("bare", "object:zone|name:y|\n\r\n\nobject:zone|name:x");
    EXPECT_EQ(lpBare->GetUniverse(), "none");
    // The container list is global and was not cleaned, so it holds the one zone from "two" plus
    // the two from "bare".
    EXPECT_EQ(namesAndKinds().size(), 3u);
    EXPECT_EQ(countLogExact("No scene section for " + scenePath("bare")), 1);
}

TEST_F(SceneFileTest, AnUnreadableFileGivesAnEmptySceneAndTheCallerGoesOn) {
    start();
    scenes.push_back(std::make_unique<RecordingScene>(&director));
    RecordingScene* lpScene = scenes.back().get();
    lpScene->SetName("ghost");
    // The universe is set first, so seeing "none" afterwards shows that the failed parse reset it.
    lpScene->SetUniverse("house");
    const std::string path = scenePath("missing");
    lpScene->parseSceneFile(path.c_str());
    EXPECT_EQ(lpScene->GetUniverse(), "none");
    EXPECT_EQ(g_ObjectContainerList._nCount, 0);
    EXPECT_STREQ(lpScene->_szWalkSound, "");
    // Loading still ends even though the file is missing.
    EXPECT_TRUE(director.called("EndLoading"));
    EXPECT_EQ(countLogExact("No scene section for " + path), 1);
    EXPECT_EQ(countLogExact("-end-parseSceneFile(" + path + ")"), 1);
}

// A record without a key it needs (a file cut short, say) is left out; the lines around it
// are read, and the file counts as one that could not be read.
TEST_F(SceneFileTest, ARecordWithoutARequiredKeyIsLeftOutAndTheFileIsDamaged) {
    // The first five lines each lack a key their kind requires; the last is cut off mid-record and
    // has no "name:" at all.
    const char* const lines[] = {
        "object:image|type:t|name:n|",
        "object:zone|name:n|exit:true|",
        "object:text|name:n|textid:a|",
        "object:anime|name:n|target:t|",
        "object:emitter|name:n|type:creepingsmoke|",
        "object:image|file:house/parvis_bg.jpg|type:ima",
    };
    start();
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        scenes.push_back(std::make_unique<RecordingScene>(&director));
        RecordingScene* lpScene = scenes.back().get();
        lpScene->SetName("cut");
        const std::string path =
            writeTestFile(files, "cut.scn", std::string("object:scene|universe:house|\n") + line + "\nobject:zone|name:after|\n");
        testsupport::clearLog();
        EXPECT_FALSE(lpScene->parseSceneFile(path.c_str()));
        // The scene record before the bad line was still applied.
        EXPECT_EQ(lpScene->GetUniverse(), "house");
        EXPECT_EQ(namesAndKinds(), std::vector<std::string>{"cut/after/0"});
        // The message is counted as a prefix, because its ending names the key, which differs from
        // line to line.
        EXPECT_EQ(countLog("parseSceneFile(" + path + "): required key "), 1);
        // The container list is global, so it is cleared here; otherwise the next pass would see
        // this pass's "after" zone too.
        EObjectContainer::CleanUpScene("cut");
    }
}

// A file that holds no record at all is no scene file: empty, zero bytes, other text.
TEST_F(SceneFileTest, AFileWithoutAnyRecordCountsAsUnread) {
    start();
    const struct {
        const char* label;
        std::string bytes;
        bool bRead;
    } cases[] = {
        {"empty", "", false},
        {"zero bytes", std::string(300, '\0'), false},
        {"other text", "hello\nworld|x:1|\n", false},
        {"a scene record alone", "object:scene|universe:none|\n", true},
        {"an object alone", "object:zone|name:z|\n", true},
    };
    // Only files with at least one record count as read; text with no "object:" record, like the
    // zero bytes or the plain lines, does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        scenes.push_back(std::make_unique<RecordingScene>(&director));
        RecordingScene* lpScene = scenes.back().get();
        lpScene->SetName("plain");
        // Each case overwrites plain.scn before it is parsed.
        EXPECT_EQ(lpScene->parseSceneFile(writeTestFile(files, "plain.scn", c.bytes).c_str()), c.bRead);
        // The scene's objects are removed so nothing is left over for the next case.
        EObjectContainer::CleanUpScene("plain");
    }
}

}  // namespace
