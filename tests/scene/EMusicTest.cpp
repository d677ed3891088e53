// The music bank and the two-channel arranger.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/media/KSound.h"
#include "game/director/EMusicArranger.h"
#include "game/assets/EMusicBank.h"
#include "tests/support/LoaderTestSupport.h"

// Reads the volume a sound was last given.
struct KSoundTestAccess {
    static int32_t volume(const KSound& s) { return s._nVolume; }
};

using namespace scenetest;

namespace {

class EMusicTest : public LoaderTest {
protected:
    // Mounting without "click" leaves CanLoadSounds false, and then no music loads; the log is
    // cleared so the counts start from the test's own requests.
    void mountMusic(bool bWithClick) {
        for (const char* name : {"music_a", "music_b", "music_c"}) data.addSound(name);
        if (bWithClick) data.addSound("click");
        data.mount();
        testsupport::clearLog();
    }
    static int volume(KSound* s) { return KSoundTestAccess::volume(*s); }
    // Walks the bank list with getFirst and getNext and stops at the first entry whose path
    // matches, so a false result means the music was never loaded.
    static bool listed(const std::string& path) {
        EMusicBank* e = nullptr;
        for (bool b = g_MusicBankList.getFirst(e); b; b = g_MusicBankList.getNext(e))
            if (e->_szPath == path) return true;
        return false;
    }
};

// With channel 0 idle, the first Play starts at full volume; the second only starts a fade and
// records a pending name, which a later request overwrites.
TEST_F(EMusicTest, RequestsDuringAFadeReplaceTheOneThatFollows) {
    mountMusic(true);
    EMusicArranger arranger;
    arranger.Play("music_a", false);
    KSound* a = EMusicBank::getMusic("music_a");
    EXPECT_EQ(arranger._channel[0]._lpStream, a);
    EXPECT_EQ(arranger._channel[0]._nState, EMusicArranger::kPlaying);
    EXPECT_EQ(volume(a), 100);
    EXPECT_TRUE(a->isPlaying());

    arranger.Play("music_b", false);
    EXPECT_EQ(arranger._channel[0]._nState, EMusicArranger::kFading);
    EXPECT_EQ(arranger._szPending, "music_b");
    for (int step = 1; step <= 9; ++step) {
        arranger.Update(100);
        // Each 100 ms update lowers the volume by 10, so the fade lasts 1000 ms; after step 3 it
        // is 70, within one for the truncation.
        EXPECT_NEAR(volume(a), 100 - 10 * step, 1) << step;  // linear, truncated
        EXPECT_TRUE(a->isPlaying());
        if (step == 4) arranger.Play("music_c", false);  // C now follows instead of B
    }
    // The tenth update reaches 1000 ms, so the fading stream stops and the pending music starts on
    // the same channel.
    arranger.Update(100);  // the fade ends: A stops, C starts at full volume
    KSound* c = EMusicBank::getMusic("music_c");
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(arranger._channel[0]._lpStream, c);
    EXPECT_EQ(arranger._channel[0]._nState, EMusicArranger::kPlaying);
    EXPECT_EQ(volume(c), 100);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_TRUE(arranger._szPending.empty());
    EXPECT_EQ(arranger._channel[1]._nState, EMusicArranger::kIdle);
    EXPECT_FALSE(listed("sounds/music_b.ogg"));  // B was never even loaded
    EXPECT_EQ(countLog("EMusicBank: Premier chargement de la musique sounds/music_b.ogg"), 0);
}

// The arranger's volume, here 80, is the level the played stream is given and the level the fade
// starts from.
TEST_F(EMusicTest, StopFadesOrCutsAndPlayNowCrossFades) {
    mountMusic(true);
    EMusicArranger arranger;
    arranger._nVolume = 80;
    arranger.Play("music_a", false);
    KSound* a = arranger._channel[0]._lpStream;
    EXPECT_EQ(volume(a), 80);
    arranger.Stop(true);
    // Stop(true) only marks the channel, and even a zero-length update then ends it.
    arranger.Update(0);  // an immediate stop ends at the next update
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(arranger._channel[0]._nState, EMusicArranger::kIdle);

    arranger.Play("music_a", false);
    arranger.Stop(false);
    arranger.Update(500);
    // Half of the 1000 ms fade has passed, so 80 has fallen to 40.
    EXPECT_EQ(volume(a), 40);
    EXPECT_TRUE(a->isPlaying());
    arranger.Update(500);
    EXPECT_FALSE(a->isPlaying());

    arranger.Play("music_a", false);
    // Passing true starts the new music at once on channel 1 while channel 0 fades, so both play
    // together until the fade ends.
    arranger.Play("music_b", true);  // at once on the other channel while the first fades
    KSound* b = arranger._channel[1]._lpStream;
    EXPECT_EQ(b, EMusicBank::getMusic("music_b"));
    EXPECT_EQ(arranger._channel[1]._nState, EMusicArranger::kPlaying);
    EXPECT_EQ(arranger._channel[0]._nState, EMusicArranger::kFading);
    EXPECT_TRUE(a->isPlaying() && b->isPlaying());
    // One 1000 ms update completes the fade, and channel 1 keeps the arranger's volume of 80.
    arranger.Update(1000);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_EQ(volume(b), 80);
}

// The first request loads the stream and logs a first load; the second is served from the bank and
// logs that instead.
TEST_F(EMusicTest, BankKeepsOneStreamPerMusic) {
    mountMusic(true);
    KSound* a = EMusicBank::getMusic("music_a");
    EXPECT_EQ(EMusicBank::getMusic("music_a"), a);
    EXPECT_EQ(countLogExact("EMusicBank: Premier chargement de la musique sounds/music_a.ogg"), 1);
    EXPECT_EQ(countLogExact("EMusicBank: chargement depuis la banque sounds/music_a.ogg"), 1);
    testsupport::clearLog();
    KSound* lpMissing = EMusicBank::getMusic("music_nowhere");
    // A missing file still gives a non-null stream, with one line logged for the failed load.
    ASSERT_NE(lpMissing, nullptr);
    EXPECT_EQ(countLogExact("EMusicBank: unable to load sound stream sounds/music_nowhere.ogg"), 1);
}

// Without the click sound, Play still gets a non-null stream, but it is empty and plays nothing.
TEST_F(EMusicTest, WithoutTheClickSoundNoMusicLoads) {
    mountMusic(false);
    EMusicArranger arranger;
    arranger.Play("music_a", false);
    KSound* a = arranger._channel[0]._lpStream;
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->isPlaying());  // the empty stream plays nothing
    EXPECT_EQ(countLog("Premier chargement"), 0);
    EXPECT_FALSE(EMusicBank::CanLoadSounds());
}

}  // namespace
