// The scene preload: what a scene file asks for, in which order, and the scene queue.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/KPlatform.h"
#include "game/assets/EEmitterBank.h"
#include "game/assets/EEmitterBankEntry.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoader.h"
#include "tests/support/LoaderTestSupport.h"

using namespace scenetest;

namespace {

using Names = std::vector<std::string>;

// The picture queue as paths below the data folder, front first.
Names pictureQueue() {
    const std::string prefix = std::string(KPlatform::getDataPath()) + "/";
    KScopedLock lock(Loader::Current()._csImageQueue);
    Names out;
    for (EImageBank* e : Loader::Current()._lstImageQueue.snapshot())
        out.push_back(e->_szPath.compare(0, prefix.size(), prefix) == 0 ? e->_szPath.substr(prefix.size()) : e->_szPath);
    return out;
}

Names soundQueue() {
    KScopedLock lock(Loader::Current()._csSoundQueue);
    Names out;
    for (ESoundBank* e : Loader::Current()._lstSoundQueue.snapshot()) out.push_back(e->_szPath + (e->_bLoop ? " loop" : ""));
    return out;
}

// The emitter queue: name, preset and path file of each entry, front first.
Names emitterQueue() {
    KScopedLock lock(Loader::Current()._csEmitterQueue);
    Names out;
    for (EEmitterBankEntry* e : Loader::Current()._lstEmitterQueue.snapshot())
        out.push_back(e->_szName + " " + e->_szPresetFile + " " + e->_szAnimationFile);
    return out;
}

class ScenePreloadTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        data.add("hall.scn",
                 "object:scene|name:hall|sounddesign:music_hall\n"
                 "object:image|name:bg|file:hall_bg.jpg\n"
                 "object:image|name:door|file:door.png|basedir:pictures/house/|destination:kitchen\n"
                 "object:zone|name:stairs|destination:cellar\n"
                 "object:zone|name:back|destination:kitchen\n"
                 "object:zone|name:self|destination:hall\n"
                 "object:preload|files: hall_a.png , wind.ogg:loop, creak.ogg,  candle ,,\n"
                 "object:emitter|type:creepingsmoke|name:smoke|presetfile:particles/smoke.cse|animationfile:p.csa\n"
                 "object:emitter|type:creepingsmoke|name:nopreset\n"
                 "object:emitter|type:flake|name:snow|presetfile:x.cse\n");
        data.add("kitchen.scn", "object:image|file:kitchen_bg.jpg\nobject:zone|destination:pantry\n");
        data.add("cellar.scn", "object:image|file:cellar_bg.jpg\nobject:zone|destination:hall\n");
        data.add("pantry.scn", "object:image|file:pantry_bg.jpg\n");
        data.add("menu.scn", "object:image|file:menu_bg.jpg\n");
        data.add("loop.scn", "object:image|file:loop_bg.jpg\nobject:zone|destination:loop\n");
        data.add("alone.scn", "object:image|file:alone_bg.jpg\n");
        data.add("garden.scn", "object:scene|universe:japan\nobject:image|file:garden_bg.jpg\n"
                               "object:emitter|type:fire|name:lamp\n");
        data.add("card.scn", "object:scene|universe:none\nobject:image|file:card_bg.jpg\n");
        for (int n = 1; n <= 3; ++n) {
            char name[64];
            snprintf(name, sizeof name, "candle/candle%04d.png", n);
            data.addPicture(name);
        }
        data.mount();
        Loader::Current()._bStarted = true;  // no threads: the preload runs on the test's thread
        testsupport::clearLog();
    }
};

// Its own files, then the picture its code gives its "flake" emitter.
const Names kHallFiles = {"pictures/hall_bg.jpg",          "pictures/house/door.png",
                          "pictures/hall_a.png",           "pictures/candle/candle0001.png",
                          "pictures/candle/candle0002.png", "pictures/candle/candle0003.png",
                          "pictures/particule-etoile2.png"};

TEST_F(ScenePreloadTest, OwnFilesThenBothNeighboursThenMenu) {
    Loader::LoadScene("hall", false);
    Loader::PreloadNextScene();
    Names expected = kHallFiles;
    for (const char* s : {"pictures/kitchen_bg.jpg", "pictures/cellar_bg.jpg", "pictures/menu_bg.jpg"})
        expected.push_back(s);
    EXPECT_EQ(pictureQueue(), expected);  // the pantry, two exits away, is not preloaded
    EXPECT_EQ(soundQueue(), (Names{"sounds/wind.ogg loop", "sounds/creak.ogg"}));
    EXPECT_EQ(emitterQueue(), Names{"hallsmoke particles/smoke.cse p.csa"});
    EXPECT_EQ(countLogExact("Loader: Prechargement de la music music_hall"), 1);
    EXPECT_EQ(Loader::Current()._strPreloadScene, "hall");
    EXPECT_TRUE(Loader::Current()._bImagePreloadCleanup);
    EXPECT_TRUE(Loader::Current()._bSoundPreloadCleanup);
    // Parsed in order: the scene, its two neighbours, the menu.
    Names parsed;
    for (const std::string& line : testsupport::logMessages())
        if (line.rfind("ESceneParser -- Start parsing: ", 0) == 0) parsed.push_back(line.substr(line.rfind('/') + 1));
    EXPECT_EQ(parsed, (Names{"hall.scn", "kitchen.scn", "cellar.scn", "menu.scn"}));
}

TEST_F(ScenePreloadTest, AfterASceneChangeTheSceneItselfGoesFirstAndUrgent) {
    Loader::SetIndiceScene();
    Loader::LoadScene("hall", true);
    Loader::PreloadNextScene();
    const Names queue = pictureQueue();
    ASSERT_EQ(queue.size(), kHallFiles.size() + 3);
    // Each of the scene's own files went to the front as it was asked for.
    EXPECT_EQ(Names(queue.begin(), queue.begin() + kHallFiles.size()), Names(kHallFiles.rbegin(), kHallFiles.rend()));
    EXPECT_EQ(Names(queue.begin() + kHallFiles.size(), queue.end()),
              (Names{"pictures/kitchen_bg.jpg", "pictures/cellar_bg.jpg", "pictures/menu_bg.jpg"}));
    KScopedLock lock(Loader::Current()._csImageQueue);
    auto entries = Loader::Current()._lstImageQueue.snapshot();
    EXPECT_TRUE(entries.front()->_bUrgent);
    EXPECT_FALSE(entries.back()->_bUrgent);
}

// What the scene's code asks for as it opens, beyond its file's pictures: the particle
// picture of a "fire" emitter, and in a place of a world the companion's change sound (none
// for a place of no world).
TEST_F(ScenePreloadTest, WhatTheScenesCodeAsksForAsItOpensIsPreloadedToo) {
    for (const char* scene : {"garden", "card"}) {
        Loader::LoadScene(scene, false);
        Loader::PreloadNextScene();
    }
    EXPECT_EQ(pictureQueue(), (Names{"pictures/garden_bg.jpg", "pictures/particle.png", "pictures/card_bg.jpg"}));
    EXPECT_EQ(soundQueue(), (Names{"sounds/ghostchange.ogg"}));
}

TEST_F(ScenePreloadTest, ScenesWithoutOtherExitsArePreloadedAlone) {
    for (const char* scene : {"loop", "alone"}) {
        Loader::LoadScene(scene, false);
        Loader::PreloadNextScene();
    }
    EXPECT_EQ(pictureQueue(), (Names{"pictures/loop_bg.jpg", "pictures/alone_bg.jpg"}));
    Loader::LoadScene("nowhere", false);  // no scene file: nothing to ask for
    Loader::PreloadNextScene();
    EXPECT_EQ(pictureQueue().size(), 2u);
    EXPECT_EQ(countLog("ESceneParser -- Unable to parse scene: "), 1);
}

TEST_F(ScenePreloadTest, SceneQueueRules) {
    Loader::Current()._bStarted = false;
    Loader::LoadScene("hall", false);  // before start-up ends: logged only
    EXPECT_TRUE(Loader::Current()._lstSceneQueue.empty());
    EXPECT_EQ(countLogExact("Loader::LoadScene(hall)"), 1);
    Loader::Current()._bStarted = true;

    Loader::LoadScene("kitchen", false);
    Loader::LoadScene("kitchen", false);  // queued twice
    Loader::LoadScene("cellar", false);
    EXPECT_EQ(Loader::Current()._lstSceneQueue, (std::list<std::string>{"kitchen", "kitchen", "cellar"}));
    Loader::LoadScene("alone", true);  // priority: the queue starts again
    EXPECT_EQ(Loader::Current()._lstSceneQueue, (std::list<std::string>{"alone"}));
    Loader::PreloadNextScene();
    Loader::LoadScene("alone", false);  // the scene just taken is not queued again
    EXPECT_TRUE(Loader::Current()._lstSceneQueue.empty());
    Loader::PreloadNextScene();  // empty queue: nothing
    EXPECT_EQ(pictureQueue(), Names{"pictures/alone_bg.jpg"});
}

TEST_F(ScenePreloadTest, PictureSequencesRunUntilTheFirstMissingFrame) {
    EXPECT_TRUE(EImageBank::PreloadSequence("candle", false));
    EXPECT_EQ(pictureQueue().size(), 3u);
    EXPECT_FALSE(EImageBank::PreloadSequence("torch", false));
    EXPECT_EQ(pictureQueue().size(), 3u);
}

}  // namespace
