// The purges of the picture and sound banks and the threads' preload clean-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/KSound.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoader.h"
#include "tests/support/LoaderTestSupport.h"

using namespace scenetest;

namespace {

// True while the picture bank still has an entry for this graphic.
bool listed(KGraphic* lpPicture) { return EImageBank::getEntryByGraphic(lpPicture) != nullptr; }

int soundCount() {
    // Counts under the bank's own lock, so the list is not read while it changes.
    KScopedLock lock(g_SoundBankLock);
    return g_SoundBankList.getCount();
}

bool soundListed(KSound* lpSound) {
    KScopedLock lock(g_SoundBankLock);
    ESoundBank* e = nullptr;
    // Compares pointers entry by entry under the lock.
    for (bool b = g_SoundBankList.getFirst(e); b; b = g_SoundBankList.getNext(e))
        if (e->_lpSound == lpSound) return true;
    return false;
}

class BankPurgeTest : public LoaderTest {};

TEST_F(BankPurgeTest, PicturesGoOneAFrameAndOnlyWhenTheySafelyCan) {
    // a-d become stale and unreferenced. shown stays on screen through SceneState::shown. again is
    // requested anew in the later scene, and kept is held by KeepInCache.
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "shown.png", "again.png", "kept.png"})
        data.addPicture(name);
    startUp();
    std::vector<KGraphic*> old;
    for (const char* name : {"a", "b", "c", "d"}) old.push_back(EImageBank::getImage(name, "png", false, false, false, "pictures/"));
    KGraphic* lpShown = EImageBank::getImage("shown", "png", false, false, false, "pictures/");
    KGraphic* lpAgain = EImageBank::getImage("again", "png", false, false, false, "pictures/");
    KGraphic* lpKept = EImageBank::getImage("kept", "png", false, false, false, "pictures/");
    EImageBank::KeepInCache(lpKept);
    SceneState::shown = {lpShown};

    // Before any scene change, Purge drops nothing.
    EImageBank::Purge();  // no scene change yet: the switch is off
    EXPECT_TRUE(listed(old[0]));

    Loader::SetIndiceScene();
    // Two scene changes make the first requests old enough to be dropped.
    Loader::SetIndiceScene();
    EImageBank::getImage("again", "png", true, false, false, "pictures/");  // requested in this scene
    const int nBefore = g_ImageBankList.getCount();

    SceneState::fading = true;  // nothing goes while the top scene fades...
    EImageBank::Purge();
    SceneState::fading = false;
    Loader::RaisePlayingVideos();  // ...or a cinematic plays
    EImageBank::Purge();
    Loader::LowerPlayingVideos();
    EXPECT_EQ(g_ImageBankList.getCount(), nBefore);

    // Each Purge call drops exactly one picture, so the four old ones go in four calls while the
    // switch stays on.
    for (int frame = 1; frame <= 4; ++frame) {
        EImageBank::Purge();
        EXPECT_EQ(g_ImageBankList.getCount(), nBefore - frame);
        EXPECT_TRUE(EImageBank::_bCleanEnabled);
    }
    for (KGraphic* lpPicture : old) EXPECT_FALSE(listed(lpPicture));
    testsupport::clearLog();
    EImageBank::Purge();  // nothing left to drop: the switch goes off
    EXPECT_FALSE(EImageBank::_bCleanEnabled);
    EXPECT_EQ(countLogExact("EImageBank: set clean enabled to 0"), 1);
    // The shown picture is still referenced. Purge logs the refusal once and keeps it.
    EXPECT_EQ(countLog("EImageBank::CouldBeDrop ERROR: Trying to delete a referenced KGraphic for "), 1);
    EXPECT_TRUE(listed(lpShown));
    EXPECT_TRUE(listed(lpAgain));
    EXPECT_TRUE(listed(lpKept));
    // The start-up entries (the 65 interface pictures) survive every purge.
    EXPECT_EQ(g_ImageBankList.getCount(), 65 + 3);

    // Released, the kept picture goes at the next scene change; an extra release is logged once.
    EImageBank::NotKeepInCache(lpKept);
    testsupport::clearLog();
    // A second release below zero is logged once, and the keep count stays at 0.
    EImageBank::NotKeepInCache(lpKept);
    EXPECT_EQ(countLog("NotKeepInCache: error "), 1);
    EXPECT_EQ(EImageBank::getEntryByGraphic(lpKept)->_nKeepCount, 0);
    // A new scene change allows purging again. The released kept picture goes, while the shown one
    // stays.
    Loader::SetIndiceScene();
    EImageBank::Purge();
    EImageBank::Purge();
    EXPECT_FALSE(listed(lpKept));
    EXPECT_TRUE(listed(lpShown));
}

TEST_F(BankPurgeTest, SoundsGoOneAFrameButNeverWhilePlaying) {
    // Five plain sounds, plus a looping one that keeps playing through most of the test.
    for (const char* name : {"s1", "s2", "s3", "s4", "s5", "loop"}) data.addSound(name);
    startUp();
    std::vector<KSound*> old;
    for (const char* name : {"s1", "s2", "s3", "s4", "s5"}) old.push_back(ESoundBank::getSound(name, false, false, false));
    KSound* lpLoop = ESoundBank::getSound("loop", true, false, false);
    lpLoop->playSample();
    ASSERT_TRUE(lpLoop->isPlaying());
    const int nBefore = soundCount();
    Loader::SetIndiceScene();
    Loader::SetIndiceScene();

    // As with pictures, nothing is dropped while the top scene fades.
    SceneState::fading = true;
    ESoundBank::Purge();
    SceneState::fading = false;
    EXPECT_EQ(soundCount(), nBefore);

    // One sound goes per Purge call: two calls drop two. The next three calls drop the other
    // three.
    ESoundBank::Purge();
    ESoundBank::Purge();
    EXPECT_EQ(soundCount(), nBefore - 2);
    for (int i = 0; i < 3; ++i) ESoundBank::Purge();
    for (KSound* lpSound : old) EXPECT_FALSE(soundListed(lpSound));
    EXPECT_TRUE(ESoundBank::_bCleanEnabled);
    // With only playing and start-up sounds left, this call turns the switch off.
    ESoundBank::Purge();
    EXPECT_FALSE(ESoundBank::_bCleanEnabled);
    EXPECT_TRUE(soundListed(lpLoop));  // still playing
    // 15 start-up sounds plus the playing loop.
    EXPECT_EQ(soundCount(), 15 + 1);   // and the start-up sounds stay

    lpLoop->stopSample();
    // Once stopped, the loop goes at the first Purge after a new scene change.
    Loader::SetIndiceScene();
    ESoundBank::Purge();
    EXPECT_FALSE(soundListed(lpLoop));
}

// Requests made before _bStarted is set count as start-up and survive. Requests made after
// start-up but before the scene change are stale and dropped. Requests made after the change stay.
// Each queue keeps startup and fresh, and each cleanup logs one line per dropped item and a total.
TEST_F(BankPurgeTest, PreloadCleanupsDropStaleQueuedPreloadsOnly) {
    // No threads: entries stay queued and unloaded.
    KGraphic* lpStartup = EImageBank::getImage("startup", "png", true, false, false, "pictures/");
    KSound* lpStartupSound = ESoundBank::getSound("startup", false, true, false);
    // Marks every request after this line as made after start-up.
    Loader::Current()._bStarted = true;
    KGraphic* lpStale = EImageBank::getImage("stale", "png", true, false, false, "pictures/");
    KSound* lpStaleSound = ESoundBank::getSound("stale", false, true, false);
    Loader::SetIndiceScene();
    KGraphic* lpFresh = EImageBank::getImage("fresh", "png", true, false, false, "pictures/");
    KSound* lpFreshSound = ESoundBank::getSound("fresh", false, true, false);
    testsupport::clearLog();

    Loader::PreloadImageCleanup();
    Loader::PreloadSoundCleanup();
    EXPECT_TRUE(listed(lpStartup));
    EXPECT_FALSE(listed(lpStale));
    EXPECT_TRUE(listed(lpFresh));
    EXPECT_TRUE(soundListed(lpStartupSound));
    EXPECT_FALSE(soundListed(lpStaleSound));
    EXPECT_TRUE(soundListed(lpFreshSound));
    EXPECT_EQ(Loader::Current()._lstImageQueue.getCount(), 2);
    EXPECT_EQ(Loader::Current()._lstSoundQueue.getCount(), 2);
    EXPECT_EQ(countLog("PreloadImageCleanup: clean useless image preloaded object "), 1);
    EXPECT_EQ(countLogExact("PreloadImageCleanup: drop 1 image"), 1);
    EXPECT_EQ(countLog("PreloadSoundCleanup: clean sound sounds/stale.ogg, "), 1);
    EXPECT_EQ(countLogExact("PreloadSoundCleanup: drop 1 sound"), 1);
}

}  // namespace
