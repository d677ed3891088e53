// The loader threads: the urgent request, three tries, start and stop, the scene index.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

#include "engine/core/KThread.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ELoaderUrgent.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/EUtil.h"
#include "game/assets/EEmitterBank.h"
#include "game/assets/ThreadLoader.h"
#include "tests/support/LoaderTestSupport.h"

using namespace scenetest;

namespace {

std::string hex8(const void* p) {
    char buf[16];
    snprintf(buf, sizeof buf, "%08x", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)));
    return buf;
}

std::string picturePath(const std::string& name) { return MakeDataPath(("pictures/" + name).c_str()); }

// Holds back the decoding of the pictures named "pNN.png": each token lets one through.
struct PreloadGate {
    static std::mutex mutex;
    static std::condition_variable changed;
    static int tokens;
    static bool open;
    static int arrived;  // gated decodes begun (waiting or let through)
    static std::vector<std::string> decoded;  // in decode order, gated or not

    static void gate(const std::string& path) {
        std::unique_lock<std::mutex> lock(mutex);
        const std::string name = path.substr(path.rfind('/') + 1);
        if (name.size() == 7 && name[0] == 'p') {
            ++arrived;
            changed.notify_all();
            changed.wait(lock, [] { return open || tokens > 0; });
            if (!open) --tokens;
        }
        decoded.push_back(name);
    }
    static void give(int n) {
        std::lock_guard<std::mutex> lock(mutex);
        tokens += n;
        changed.notify_all();
    }
    static void openAll() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
};
std::mutex PreloadGate::mutex;
std::condition_variable PreloadGate::changed;
int PreloadGate::tokens = 0;
bool PreloadGate::open = false;
int PreloadGate::arrived = 0;
std::vector<std::string> PreloadGate::decoded;

std::thread::id g_mainThread;
std::atomic<bool> g_tokenGiven{false};

class ThreadLoaderTest : public LoaderTest {
protected:
    void TearDown() override {
        PreloadGate::openAll();  // never leave the picture thread waiting at the gate
        LoaderTest::TearDown();
    }
};

TEST_F(ThreadLoaderTest, WaitingRequestJumpsThirtyPreloads) {
    for (int i = 1; i <= 30; ++i) data.addPicture("p" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png");
    data.addPicture("wanted.png");
    startUp();
    PreloadGate::tokens = 0;
    PreloadGate::open = false;
    PreloadGate::decoded.clear();
    DecodingPicture::setDecodeGate(&PreloadGate::gate);
    g_mainThread = std::this_thread::get_id();
    g_tokenGiven = false;
    // The first poll of the waiting request lets the preload being decoded (if any) finish.
    Loader::SetPauseHook([](uint32_t ms) {
        if (std::this_thread::get_id() == g_mainThread && !g_tokenGiven.exchange(true)) PreloadGate::give(1);
        KThread::sleep(ms);
    });

    for (int i = 1; i <= 30; ++i)
        EImageBank::getImage(("p" + std::string(i < 10 ? "0" : "") + std::to_string(i)).c_str(), "png", true, false,
                             false, "pictures/");
    EImageBank::getImage("wanted", "png", true, false, false, "pictures/");  // queued last
    EXPECT_EQ(Loader::Current()._lstImageQueue.getCount(), 31);

    auto* lpWanted =
        static_cast<DecodingPicture*>(EImageBank::getImage("wanted", "png", false, false, false, "pictures/"));
    ASSERT_NE(lpWanted, nullptr);
    EXPECT_TRUE(lpWanted->uploaded);
    EXPECT_EQ(lpWanted->uploadThread, std::this_thread::get_id());  // the texture is made on the main thread
    EXPECT_NE(lpWanted->decodeThread, std::this_thread::get_id());
    // Served while the preloads still wait: at most the one being decoded went first.
    EXPECT_GE(Loader::Current()._lstImageQueue.getCount(), 29);
    {
        std::lock_guard<std::mutex> lock(PreloadGate::mutex);
        const auto& order = PreloadGate::decoded;
        auto at = std::find(order.begin(), order.end(), "wanted.png");
        ASSERT_NE(at, order.end());
        EXPECT_LE(at - order.begin(), 1);
    }
    PreloadGate::openAll();
    // Everything else still loads.
    EXPECT_NE(EImageBank::getImage("p30", "png", false, false, false, "pictures/"), nullptr);
}

TEST_F(ThreadLoaderTest, MissingPictureIsTriedThreeTimesAndBoxedOnce) {
    startUp();
    StringsGame game;
    testsupport::clearLog();
    const std::string path = picturePath("missing.png");
    KGraphic* lpPicture = EImageBank::getImage("missing", "png", true, false, false, "pictures/");
    const std::string id = hex8(lpPicture);

    EXPECT_EQ(EImageBank::getImage("missing", "png", false, false, false, "pictures/"), nullptr);
    const std::vector<std::string> expected = {
        "Loader Image, failed load for  file: " + path + ", id:" + id,
        "Loader Image, failed load for  file: " + path + ", id:" + id,
        "Loader Image, unable to load file: " + path + ", id:" + id,
        "System: message box 'Missing file': Cannot load " + path + ", sorry",
    };
    EXPECT_EQ(testsupport::logMessages(), expected);

    testsupport::clearLog();
    EXPECT_EQ(EImageBank::getImage("missing", "png", false, false, false, "pictures/"), lpPicture);
    EXPECT_EQ(testsupport::logMessages(),
              std::vector<std::string>{"EImageBank -- Request for failed file: " + path + ", id:" + id});
    // A failed entry leaves the queue: the thread takes it out just after the waiting request
    // has seen it fail, so the count is awaited (bounded), not read at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Loader::Current()._lstImageQueue.getCount() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(Loader::Current()._lstImageQueue.getCount(), 0);
}

// A picture whose preload failed before anyone waited for it (a room's background, preloaded
// with its scene) is told at the first request that needs it, and only then.
TEST_F(ThreadLoaderTest, APictureWhosePreloadFailedIsToldAtTheFirstWaitingRequest) {
    data.add("pictures/background.jpg", std::string("\xFF\xD8\xFF not a picture"));
    startUp();
    StringsGame game;
    KGraphic* lpPicture = EImageBank::getImage("background.jpg", "", true, false, false, "pictures/");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (countLog("Loader Image, unable to load file: ") == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(countLog("Loader Image, unable to load file: "), 1);
    EXPECT_EQ(countBoxes(), 0);  // a preload never tells

    EXPECT_EQ(EImageBank::getImage("background.jpg", "", false, false, false, "pictures/"), lpPicture);
    EXPECT_EQ(countBoxes(), 1);
    EXPECT_EQ(EImageBank::getImage("background.jpg", "", false, false, false, "pictures/"), lpPicture);
    EXPECT_EQ(countBoxes(), 1);
}

TEST_F(ThreadLoaderTest, DamagedPictureFailsLikeAMissingOne) {
    data.add("pictures/damaged.png", std::string("\x89PNG not really"));
    startUp();
    EXPECT_EQ(EImageBank::getImage("damaged.png", "", false, false, false, "pictures/"), nullptr);
    EXPECT_EQ(countLog("Loader Image, failed load for  file: "), 2);
    EXPECT_EQ(countLog("Loader Image, unable to load file: "), 1);
    EXPECT_EQ(countBoxes(), 1);
}

TEST_F(ThreadLoaderTest, UrgentMoveLeavesAFrontEntryAndFailedEntriesWhereTheyAre) {
    Loader::Current()._bStarted = true;  // no threads: the queue stands still
    KGraphic* a = EImageBank::getImage("a", "png", true, false, false, "pictures/");
    KGraphic* b = EImageBank::getImage("b", "png", true, false, false, "pictures/");
    KGraphic* c = EImageBank::getImage("c", "png", true, false, false, "pictures/");
    auto order = [] {
        KScopedLock lock(Loader::Current()._csImageQueue);
        std::vector<KGraphic*> out;
        for (EImageBank* e : Loader::Current()._lstImageQueue.snapshot()) out.push_back(e->_lpPicture);
        return out;
    };
    auto urgentMove = [](KGraphic* lpPicture) {
        EImageBank* lpEntry = EImageBank::getEntryByGraphic(lpPicture);
        Loader::MoveToFront(Loader::Current()._lstImageQueue, Loader::Current()._csImageQueue, lpEntry);
        lpEntry->_lock.leave();
    };
    urgentMove(a);
    EXPECT_EQ(order(), (std::vector<KGraphic*>{a, b, c}));
    urgentMove(c);
    EXPECT_EQ(order(), (std::vector<KGraphic*>{c, a, b}));
    // An entry without tries is on its way out of the queue: it is never put back in front.
    EImageBank::getEntryByGraphic(b)->_nTries = 0;
    urgentMove(b);
    EXPECT_EQ(order(), (std::vector<KGraphic*>{c, a, b}));
    EImageBank::getEntryByGraphic(b)->_nTries = 3;
}

TEST_F(ThreadLoaderTest, StartAndCloseInOrderAndStopWithinOneTurn) {
    Loader::CloseThread();  // never started: returns at once
    EXPECT_EQ(Loader::Current()._lpImageThread, nullptr);

    static std::atomic<int> napsAfterStop{0};
    napsAfterStop = 0;
    Loader::SetPauseHook([](uint32_t ms) {
        EXPECT_LE(ms, 10u);
        if (Loader::Current()._bStop) ++napsAfterStop;
        KThread::sleep(ms);
    });
    data.addInterfaceFiles();
    data.mount();
    Loader::StartThread();
    KThread* lpImage = Loader::Current()._lpImageThread;
    KThread* lpSound = Loader::Current()._lpSoundThread;
    ASSERT_NE(lpImage, nullptr);
    ASSERT_NE(lpSound, nullptr);
    KThread* lpEmitter = Loader::Current()._lpEmitterThread;
    ASSERT_NE(lpEmitter, nullptr);
    // The start-up lists are queued (or already loaded) when StartThread returns, as start-up entries.
    {
        KScopedLock lock(g_ImageBankLock);
        EXPECT_EQ(g_ImageBankList.getCount(), 65);
        EImageBank* e = nullptr;
        for (bool b = g_ImageBankList.getFirst(e); b; b = g_ImageBankList.getNext(e)) EXPECT_EQ(e->_nKeepCount, 1);
    }
    {
        KScopedLock lock(g_SoundBankLock);
        EXPECT_EQ(g_SoundBankList.getCount(), 15);
        ESoundBank* e = nullptr;
        for (bool b = g_SoundBankList.getFirst(e); b; b = g_SoundBankList.getNext(e)) EXPECT_TRUE(e->_bKeep);
    }
    Loader::StartThread();  // running threads are not started twice
    EXPECT_EQ(Loader::Current()._lpImageThread, lpImage);
    EXPECT_EQ(Loader::Current()._lpSoundThread, lpSound);
    EXPECT_EQ(Loader::Current()._lpEmitterThread, lpEmitter);

    Loader::CloseThread();
    EXPECT_EQ(Loader::Current()._lpImageThread, nullptr);
    EXPECT_EQ(Loader::Current()._lpSoundThread, nullptr);
    EXPECT_EQ(Loader::Current()._lpEmitterThread, nullptr);
    // Each thread saw the flag at the end of the turn it was in: at most one nap each.
    EXPECT_LE(napsAfterStop.load(), 3);
}

// The game's end: told to stop, each thread ends after the item it is on and begins no other,
// and a waiting request gives up at once rather than wait for a load that will not come.
TEST_F(ThreadLoaderTest, ToldToStopTheThreadsEndAfterTheirItemAndNothingWaits) {
    for (int i = 1; i <= 10; ++i) data.addPicture("p" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png");
    startUp();
    {
        std::lock_guard<std::mutex> lock(PreloadGate::mutex);
        PreloadGate::tokens = 0;
        PreloadGate::open = false;
        PreloadGate::arrived = 0;
        PreloadGate::decoded.clear();
    }
    DecodingPicture::setDecodeGate(&PreloadGate::gate);
    for (int i = 1; i <= 10; ++i)
        EImageBank::getImage(("p" + std::string(i < 10 ? "0" : "") + std::to_string(i)).c_str(), "png", true, false,
                             false, "pictures/");
    {
        // The picture thread is on its first item.
        std::unique_lock<std::mutex> lock(PreloadGate::mutex);
        PreloadGate::changed.wait(lock, [] { return PreloadGate::arrived > 0; });
    }
    Loader::TellThreadsToStop();
    EXPECT_TRUE(Loader::IsEnding());
    EXPECT_EQ(EImageBank::getImage("p05", "png", false, false, false, "pictures/"), nullptr);
    EXPECT_EQ(countLog("gave up waiting for " + picturePath("p05.png") + ": the game ends"), 1);
    PreloadGate::openAll();
    Loader::CloseThread();
    std::lock_guard<std::mutex> lock(PreloadGate::mutex);
    EXPECT_EQ(PreloadGate::arrived, 1);
    EXPECT_EQ(PreloadGate::decoded, std::vector<std::string>{"p01.png"});
    // A game on its way out starts no thread again.
    Loader::StartThread();
    EXPECT_EQ(Loader::Current()._lpImageThread, nullptr);
}

// The loader is its game's: ending it joins its threads, the banks let go of their entries
// without it, and the next game's loader starts from nothing of the last run.
TEST_F(ThreadLoaderTest, EndingTheLoaderJoinsItsThreadsAndTheNextStartsAfresh) {
    startUp();
    Loader::SetIndiceScene();
    Loader::RaisePlayingVideos();
    ASSERT_EQ(Loader::SceneIndex(), 1);
    ASSERT_NE(Loader::Current()._lpImageThread, nullptr);

    loader.reset();
    EXPECT_EQ(Loader::Find(), nullptr);
    EXPECT_FALSE(Loader::IsStarted());
    EXPECT_EQ(Loader::PlayingVideos(), 0);
    EEmitterBank::CleanUp();
    EImageBank::CleanUp();
    ESoundBank::CleanUp();
    EXPECT_EQ(DecodingPicture::live(), 0);

    loader.emplace();
    EXPECT_FALSE(Loader::IsStarted());
    EXPECT_EQ(Loader::SceneIndex(), 0);
    EXPECT_EQ(Loader::PlayingVideos(), 0);
    Loader::StartThread();
    EXPECT_NE(Loader::Current()._lpImageThread, nullptr);
    // Its threads requested the start-up lists again, as start-up entries.
    KScopedLock lock(g_ImageBankLock);
    EXPECT_EQ(g_ImageBankList.getCount(), 65);
}

TEST_F(ThreadLoaderTest, SceneIndexMovesOnlyAfterStartUp) {
    Loader::SetIndiceScene();
    EXPECT_EQ(Loader::SceneIndex(), 0);
    EXPECT_FALSE(EImageBank::_bCleanEnabled);
    EXPECT_TRUE(testsupport::logMessages().empty());

    Loader::Current()._bStarted = true;
    {
        KScopedLock lock(Loader::Current()._csSceneQueue);
        Loader::Current()._lstSceneQueue = {"hall", "kitchen"};
    }
    Loader::SetIndiceScene();
    EXPECT_EQ(Loader::SceneIndex(), 1);
    EXPECT_TRUE(Loader::Current()._lstSceneQueue.empty());
    EXPECT_TRUE(Loader::Current()._bPriorityPreload);
    EXPECT_TRUE(EImageBank::_bCleanEnabled);
    EXPECT_TRUE(ESoundBank::_bCleanEnabled);
    EXPECT_TRUE(EEmitterBank::_bCleanEnabled);
    EXPECT_EQ(testsupport::logMessages(),
              (std::vector<std::string>{"Loader: set indice scene to 0001", "EImageBank: set clean enabled to 1",
                                        "EEmitterBank: set clean enabled to 1"}));
}

// A thread with nothing to do waits for the next request, not for the end of a nap: every
// way of queueing one counts it, and the nap ends at a request queued after the thread looked
// for work, also one queued before the nap began. (The naps here are ten minutes long: one
// that a request did not end fails the bound.)
TEST_F(ThreadLoaderTest, AnIdleThreadsNapEndsAtTheNextRequest) {
    constexpr uint32_t kTenMinutes = 10 * 60 * 1000;
    const auto napEnds = [](uint64_t nSeen, const std::function<void()>& request) {
        std::atomic<bool> bNapping{false};
        auto nap = std::async(std::launch::async, [&] {
            bNapping = true;
            Loader::IdleNap(kTenMinutes, nSeen);
        });
        while (!bNapping) std::this_thread::yield();
        request();
        const bool bEnded = nap.wait_for(std::chrono::seconds(60)) == std::future_status::ready;  // a bound
        if (!bEnded) {
            Loader::Current()._bStop = true;  // lets the nap end before the test does
            Loader::WakeIdle();
        }
        return bEnded;
    };
    data.addPicture("hall.png");
    Loader::Current()._bStarted = true;
    uint64_t nSeen = Loader::RequestsSeen();
    EImageBank::getImage("hall", "png", true, false, false, "pictures/");
    EXPECT_NE(Loader::RequestsSeen(), nSeen) << "a picture's preload";
    nSeen = Loader::RequestsSeen();
    ESoundBank::getSound("door", false, true, false);
    EXPECT_NE(Loader::RequestsSeen(), nSeen) << "a sound's preload";
    nSeen = Loader::RequestsSeen();
    Loader::LoadScene("hall", false);
    EXPECT_NE(Loader::RequestsSeen(), nSeen) << "a scene's preload";

    // Queued before the nap began, after the thread looked: the nap does not wait.
    nSeen = Loader::RequestsSeen();
    Loader::WakeIdle();
    EXPECT_TRUE(napEnds(nSeen, [] {}));
    // Queued while it naps.
    EXPECT_TRUE(napEnds(Loader::RequestsSeen(), [] { Loader::LoadScene("kitchen", false); }));
}

// While a cinematic plays the picture thread loads nothing; queued pictures load once it ends.
std::mutex g_napMutex;
std::condition_variable g_napSeen;
int g_imageNaps = 0;

TEST_F(ThreadLoaderTest, PicturesWaitWhileACinematicPlays) {
    data.addPicture("later.png");
    startUp();
    Loader::RaisePlayingVideos();
    KGraphic* lpPicture = EImageBank::getImage("later", "png", true, false, false, "pictures/");
    g_imageNaps = 0;
    g_mainThread = std::this_thread::get_id();
    Loader::SetPauseHook([](uint32_t ms) {
        if (std::this_thread::get_id() != g_mainThread) {
            std::lock_guard<std::mutex> lock(g_napMutex);
            ++g_imageNaps;
            g_napSeen.notify_all();
        }
        KThread::sleep(ms);
    });
    {
        // A few idle turns of the threads, each of which saw the picture at the front.
        std::unique_lock<std::mutex> lock(g_napMutex);
        g_napSeen.wait(lock, [] { return g_imageNaps >= 6; });
    }
    EImageBank* lpEntry = EImageBank::getEntryByGraphic(lpPicture);
    EXPECT_FALSE(lpEntry->_bLoaded);
    EXPECT_EQ(lpEntry->_nTries, 3);
    Loader::LowerPlayingVideos();
    EXPECT_EQ(EImageBank::getImage("later", "png", false, false, false, "pictures/"), lpPicture);
    EXPECT_TRUE(lpEntry->_bLoaded);
}

}  // namespace
