// Sound requests: cache keys, waiting for a preload, missing files, suspended sound.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/media/KSound.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoader.h"
#include "game/assets/ThreadLoaderGlobals.h"
#include "tests/support/GameDriver.h"
#include "tests/support/LoaderTestSupport.h"

using namespace scenetest;

namespace {

class ESoundBankTest : public LoaderTest {};

bool isUrgent(ESoundBank* e) {
    KScopedLock lock(e->_lock);
    return e->_bUrgent;
}

// Waits (bounded) until the state holds; false when it never did.
bool eventually(const std::function<bool()>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// The sound thread had its turn on an urgent entry while sound was suspended: it left it
// untried and no longer urgent (or, wrongly, spent a try), and let go of its urgent lock.
void awaitHeldBack(ESoundBank* e) {
    ASSERT_TRUE(eventually([e] { return !isUrgent(e) || e->_nTries < ELoaderEntry::kTries; }));
    KLock& urgent = Loader::Current()._csSoundUrgent;
    ASSERT_TRUE(eventually([&urgent] {
        if (!urgent.tryEnter()) return false;
        urgent.leave();
        return true;
    }));
}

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

// The window lost the focus while a scene's sounds were queued: sound refuses every load
// meanwhile, which is no fault of the files. Nothing is tried or logged as failed, a waiting
// request returns at once (only the main thread can resume sound), and all of them load once
// sound is resumed.
TEST_F(ESoundBankTest, SoundsRequestedWhileSuspendedLoadAfterTheResume) {
    for (const char* szName : {"harp", "chime", "bell"}) data.addSound(szName);
    startUp();
    KSound::suspendAll();
    ASSERT_TRUE(KSound::isSuspended());

    ESoundBank::getSound("harp", false, true, true);  // a priority preload: urgent, nobody waits
    ESoundBank* lpHarp = gamedriver::soundBankEntry("harp");
    ASSERT_NE(lpHarp, nullptr);
    awaitHeldBack(lpHarp);
    ESoundBank::getSound("chime", false, true, false);
    KSound* lpBell = ESoundBank::getSound("bell", false, false, false);
    ASSERT_NE(lpBell, nullptr);
    EXPECT_EQ(countLog("ESoundBank -- Sound suspended, not loaded yet: sounds/bell.ogg, loop:0, id:"), 1);
    EXPECT_EQ(countLog("Can't load"), 0);
    ESoundBank* lpBellEntry = gamedriver::soundBankEntry("bell");
    EXPECT_FALSE(isUrgent(lpBellEntry));
    for (ESoundBank* e : {lpHarp, gamedriver::soundBankEntry("chime"), lpBellEntry}) {
        EXPECT_FALSE(e->_bLoaded) << e->_szPath;
        EXPECT_EQ(e->_nTries.load(), ELoaderEntry::kTries) << e->_szPath;
    }
    EXPECT_EQ(Loader::Current()._lstSoundQueue.getCount(), 3);  // all still queued
    EXPECT_EQ(countLog("Loader Sound"), 0);

    KSound::resumeAll();
    EXPECT_EQ(ESoundBank::getSound("bell", false, false, false), lpBell);
    EXPECT_TRUE(lpBellEntry->_bLoaded);
    EXPECT_TRUE(eventually([] { return Loader::Current()._lstSoundQueue.getCount() == 0; }));
    EXPECT_TRUE(lpHarp->_bLoaded);
    EXPECT_TRUE(gamedriver::soundBankEntry("chime")->_bLoaded);
    EXPECT_EQ(countLog("Loader Sound"), 0);
    EXPECT_EQ(countLog("fail"), 0);
}

// The game's end silences sound before it tells the loader to stop: a sound still queued then
// is dropped with the bank, not reported as a file that failed to load.
TEST_F(ESoundBankTest, TheEndLeavesAQueuedSoundUnloadedWithoutAFailure) {
    data.addSound("harp");
    startUp();
    KSound::suspendAll();
    ESoundBank::getSound("harp", false, true, true);
    ESoundBank* lpHarp = gamedriver::soundBankEntry("harp");
    ASSERT_NE(lpHarp, nullptr);
    awaitHeldBack(lpHarp);
    Loader::TellThreadsToStop();
    ESoundBank::getSound("harp", false, false, false);  // returns at once
    Loader::CloseThread();
    EXPECT_FALSE(lpHarp->_bLoaded);
    EXPECT_EQ(lpHarp->_nTries.load(), ELoaderEntry::kTries);
    EXPECT_EQ(countLog("Loader Sound"), 0);
    EXPECT_EQ(countLog("fail"), 0);
}

}  // namespace
