// Sound requests: cache keys, waiting for a preload, missing files.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/KSound.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoader.h"
#include "tests/support/LoaderTestSupport.h"

using namespace scenetest;

namespace {

class ESoundBankTest : public LoaderTest {};

TEST_F(ESoundBankTest, LoopFlagIsPartOfTheKey) {
    data.addSound("door");
    startUp();
    KSound* lpOnce = ESoundBank::getSound("door", false, false, false);
    testsupport::clearLog();
    KSound* lpLooping = ESoundBank::getSound("door", true, false, false);
    EXPECT_NE(lpOnce, lpLooping);
    EXPECT_EQ(countLogExact("ESoundBank: Possible Loop Mismatch file: sounds/door.ogg, loop:0"), 1);
    EXPECT_EQ(countLog("ESoundBank::getSound -- End -- return loaded sound: sounds/door.ogg, loop:1"), 1);
    EXPECT_EQ(ESoundBank::getSound("door", false, false, false), lpOnce);
    EXPECT_EQ(ESoundBank::getSound("door", true, false, false), lpLooping);
}

TEST_F(ESoundBankTest, WaitingRequestWaitsForTheSamePreloadedEntry) {
    data.addSound("bell");
    startUp();
    KSound* lpPreloaded = ESoundBank::getSound("bell", false, true, false);
    KSound* lpWaited = ESoundBank::getSound("bell", false, false, false);
    EXPECT_EQ(lpWaited, lpPreloaded);
    lpWaited->playSample();
    EXPECT_TRUE(lpWaited->isPlaying());
    ESoundBank::StopSound("bell");
    EXPECT_FALSE(lpWaited->isPlaying());
    ESoundBank::StopSound("not cached");  // nothing to stop
}

TEST_F(ESoundBankTest, MissingSoundFailsQuietlyThenAtOnce) {
    startUp();
    KSound* lpSound = ESoundBank::getSound("nowhere", false, false, false);
    ASSERT_NE(lpSound, nullptr);
    EXPECT_EQ(countLog("Loader Sound, failed load for file: sounds/nowhere.ogg, id:"), 2);
    EXPECT_EQ(countLog("Loader Sound, unable to load file: sounds/nowhere.ogg, id:"), 1);
    EXPECT_EQ(countLog("ESoundBank -- Can't load file: sounds/nowhere.ogg, loop:0, id:"), 1);
    EXPECT_EQ(countBoxes(), 0);
    testsupport::clearLog();
    EXPECT_EQ(ESoundBank::getSound("nowhere", false, false, false), lpSound);
    EXPECT_EQ(countLog("ESoundBank -- Request for failed file: sounds/nowhere.ogg, loop:0, id:"), 1);
    EXPECT_EQ(countLog("Loader Sound"), 0);  // not tried again
    lpSound->playSample();                   // the empty sound plays nothing
    EXPECT_FALSE(lpSound->isPlaying());
}

}  // namespace
