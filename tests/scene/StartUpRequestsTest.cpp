// Start-up entries: what the main thread requests while it finishes the start after the first
// frame stays in the banks like what it requested before; nothing else does.
#include <gtest/gtest.h>

#include <thread>

#include "engine/media/KSound.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoader.h"
#include "tests/support/LoaderTestSupport.h"

namespace startup_requests_test {

int keepCount(const char* szName) {
    KGraphic* lpPicture = EImageBank::getImage(szName, "png", true, false, false, "pictures/");
    return EImageBank::getEntryByGraphic(lpPicture)->_nKeepCount;
}

bool soundKept(const char* szName) {
    KSound* lpSound = ESoundBank::getSound(szName, false, true, false);
    KScopedLock lock(g_SoundBankLock);
    ESoundBank* e = nullptr;
    for (bool b = g_SoundBankList.getFirst(e); b; b = g_SoundBankList.getNext(e))
        if (e->_lpSound == lpSound) return e->_bKeep;
    ADD_FAILURE() << szName << " is not in the sound bank";
    return false;
}

class StartUpRequestsTest : public scenetest::LoaderTest {};

// No threads run: requests stay queued, and each entry keeps what it was given when made.
TEST_F(StartUpRequestsTest, OnlyTheMainThreadsRequestsInsideTheScopeAreKept) {
    EXPECT_EQ(keepCount("before"), 1);  // start-up is not over
    Loader::Current()._bStarted = true;
    EXPECT_EQ(keepCount("after"), 0);
    EXPECT_FALSE(soundKept("after"));
    {
        Loader::StartUpRequests startUp;
        EXPECT_EQ(keepCount("late"), 1);
        EXPECT_TRUE(soundKept("late"));
        {
            Loader::StartUpRequests nested;
        }
        EXPECT_EQ(keepCount("late_nested"), 1);  // the inner scope's end leaves the outer one on
        // A loader thread's request meanwhile (a scene preload) is an ordinary one.
        int nOther = -1;
        bool bOtherSound = true;
        std::thread other([&] {
            nOther = keepCount("other");
            bOtherSound = soundKept("other");
        });
        other.join();
        EXPECT_EQ(nOther, 0);
        EXPECT_FALSE(bOtherSound);
    }
    EXPECT_EQ(keepCount("later"), 0);
    EXPECT_FALSE(soundKept("later"));
    EXPECT_EQ(keepCount("late"), 1);  // asking again changes nothing
}

}  // namespace startup_requests_test
