// The emitter bank with the loader's turns run one at a time inside the bank's waits
// (serveFromPauses), so that each test knows when an entry loads.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/KPlatform.h"
#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EEmitterBank.h"
#include "game/assets/EEmitterBankEntry.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EUtil.h"
#include "game/assets/ThreadLoader.h"
#include "platform/system/Clock.h"
#include "platform/system/Dialogs.h"
#include "tests/player/EmitterBankFixture.h"
#include "tests/player/EmitterTestSupport.h"

using namespace emitterbanktest;
using scenetest::countBoxes;
using scenetest::countLog;

namespace {

struct Box {
    std::string caption, text;
    std::thread::id thread;
};

// Records the boxes shown, with their thread, for the length of a test.
class BoxRecorder {
public:
    BoxRecorder() {
        platform::dialogs::setHandler([this](const platform::dialogs::Request& request) {
            boxes.push_back({request.caption, request.text, std::this_thread::get_id()});
            return request.defaultButton;
        });
    }
    ~BoxRecorder() { platform::dialogs::setHandler(nullptr); }
    std::vector<Box> boxes;
};

int keepCountOf(KGraphic* lpPicture) {
    KScopedLock lock(g_ImageBankLock);
    EImageBank* lpEntry = EImageBank::getEntryByGraphic(lpPicture);
    return lpEntry ? lpEntry->_nKeepCount : -1;
}

TEST_F(EmitterBankTest, OneEmitterForANameAskedTwiceAndOneSetUpOnTheMainThread) {
    data.mount();
    serveFromPauses();
    CreepingSmokeEmitter* lpEmitter =
        EEmitterBank::getEmitter("hallsmoke", "particles/smoke.cse", "particles/smoke_path.csa", false);
    ASSERT_NE(lpEmitter, nullptr);
    EXPECT_EQ(pauses, 1);  // the emitter's pass and its sheet's decode both ran in the first poll
    SheetPicture* lpSheet = sheetOf(lpEmitter);
    ASSERT_NE(lpSheet, nullptr);
    EXPECT_TRUE(lpSheet->uploaded);
    EXPECT_EQ(lpSheet->uploadThread, std::this_thread::get_id());
    EXPECT_EQ(lpSheet->tints, 1);
    EXPECT_EQ(lpEmitter->getFrameSize(), 64);              // a 256-pixel sheet of 4 by 4
    EXPECT_EQ(lpEmitter->getPathPoints().size(), 3u);      // the path file was read too
    EXPECT_EQ(keepCountOf(lpSheet), 2);  // a start-up entry, kept once more by the emitter

    pauses = 0;
    EXPECT_EQ(EEmitterBank::getEmitter("hallsmoke", "particles/smoke.cse", "particles/smoke_path.csa", false),
              lpEmitter);
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(lpSheet->tints, 1);
    EXPECT_EQ(g_EmitterBankList.getCount(), 1);
    EXPECT_EQ(countBoxes(), 0);
}

TEST_F(EmitterBankTest, APreloadThenOneWaitAndOneSetUp) {
    data.mount();
    CreepingSmokeEmitter* lpPreloaded = nullptr;
    // The scene preload asks from the picture thread, and does not wait.
    std::thread([&] { lpPreloaded = EEmitterBank::getEmitter("hallfire", "particles/fire.cse", "", true); }).join();
    ASSERT_NE(lpPreloaded, nullptr);
    EEmitterBankEntry* lpEntry = entry("hallfire");
    ASSERT_NE(lpEntry, nullptr);
    EXPECT_FALSE(lpEntry->_bLoaded);
    EXPECT_EQ(emitterQueueLength(), 1);

    serveFromPauses();
    EXPECT_EQ(EEmitterBank::getEmitter("hallfire", "particles/fire.cse", "", false), lpPreloaded);
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(lpEntry->_bLoaded);
    EXPECT_EQ(lpEntry->_nTries, 2);  // one pass
    EXPECT_EQ(emitterQueueLength(), 0);
    ASSERT_NE(sheetOf(lpPreloaded), nullptr);
    EXPECT_EQ(sheetOf(lpPreloaded)->tints, 1);
    EXPECT_EQ(lpPreloaded->getFrameSize(), 32);

    pauses = 0;
    EXPECT_EQ(EEmitterBank::getEmitter("hallfire", "particles/fire.cse", "", false), lpPreloaded);
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(sheetOf(lpPreloaded)->tints, 1);
}

TEST_F(EmitterBankTest, OtherFilesForACachedNameShowTheBoxOnTheMainThread) {
    data.mount();
    serveFromPauses();
    BoxRecorder recorder;
    CreepingSmokeEmitter* lpEmitter = EEmitterBank::getEmitter("hallsmoke", "particles/smoke.cse", nullptr, false);
    ASSERT_NE(lpEmitter, nullptr);
    // Preloads never compare; a request that names no path file compares the preset alone.
    std::thread([] { EEmitterBank::getEmitter("hallsmoke", "particles/fire.cse", "other.csa", true); }).join();
    EXPECT_EQ(EEmitterBank::getEmitter("hallsmoke", "particles/smoke.cse", "", false), lpEmitter);
    EXPECT_TRUE(recorder.boxes.empty());

    EXPECT_EQ(EEmitterBank::getEmitter("hallsmoke", "particles/fire.cse", "particles/smoke_path.csa", false),
              lpEmitter);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].thread, std::this_thread::get_id());
    EXPECT_EQ(recorder.boxes[0].caption, "EEmitterBank -- Duplicated emitter with different param");
    EXPECT_EQ(recorder.boxes[0].text,
              "emitter name: hallsmoke\nCurrent Parsed Scene: hall\nemitter bank:\n\tPreset File:particles/smoke.cse"
              "\n\tAnimation File:\nemitter request:\n\tPreset File:particles/fire.cse"
              "\n\tAnimation File:particles/smoke_path.csa");
    EXPECT_EQ(g_EmitterBankList.getCount(), 1);
    EXPECT_EQ(lpEmitter->getPathPoints().size(), 0u);  // the first files stay
}

TEST_F(EmitterBankTest, AnEntryWhosePresetCannotBeReadIsLoadedAfterOnePass) {
    data.mount();
    serveFromPauses();
    BoxRecorder recorder;
    CreepingSmokeEmitter* lpEmitter = EEmitterBank::getEmitter("hallgone", "particles/missing.cse", nullptr, false);
    ASSERT_NE(lpEmitter, nullptr);
    EEmitterBankEntry* lpEntry = entry("hallgone");
    EXPECT_TRUE(lpEntry->_bLoaded);
    EXPECT_EQ(lpEntry->_nTries, 2);
    EXPECT_TRUE(lpEntry->_bUploaded);
    EXPECT_TRUE(testsupport::logHas("ESceneParser -- Unable to parse scene: " + MakeDataPath("particles/missing.cse")));
    EXPECT_EQ(lpEmitter->getSpriteGraphic(), nullptr);  // nothing to draw with
    EXPECT_EQ(lpEmitter->getFrameSize(), 0);
    EXPECT_TRUE(recorder.boxes.empty());  // the emitter thread logs; it shows nothing
    pauses = 0;
    EXPECT_EQ(EEmitterBank::getEmitter("hallgone", "particles/missing.cse", nullptr, false), lpEmitter);
    EXPECT_EQ(pauses, 0);
}

TEST_F(EmitterBankTest, ASheetThatCannotBeLoadedLeavesAnEmitterThatDrawsNothing) {
    data.mount();
    serveFromPauses();
    BoxRecorder recorder;
    CreepingSmokeEmitter* lpEmitter = EEmitterBank::getEmitter("halllost", "particles/lostsheet.cse", nullptr, false);
    ASSERT_NE(lpEmitter, nullptr);
    EXPECT_EQ(pauses, 3);  // the picture thread's three tries
    EXPECT_EQ(countLog("Loader Image, unable to load file: "), 1);
    EXPECT_EQ(countLog("EEmitterBank -- no sprite sheet for halllost, it draws nothing"), 1);
    EXPECT_EQ(lpEmitter->getFrameSize(), 0);
    EXPECT_TRUE(entry("halllost")->_bUploaded);
    EXPECT_TRUE(recorder.boxes.empty());  // a quiet upload: the scene shows no box for a sheet
    pauses = 0;
    EXPECT_EQ(EEmitterBank::getEmitter("halllost", "particles/lostsheet.cse", nullptr, false), lpEmitter);
    EXPECT_EQ(pauses, 0);
}

// Without an emitter thread the wait would never end: it gives up at the deadline, and the
// entry then counts as failed.
platform::clock::ManualClock* g_lpClock = nullptr;

TEST_F(EmitterBankTest, AWaitingRequestGivesUpAtTheDeadline) {
    data.mount();
    platform::clock::ManualClock clock;
    clock.install();
    g_lpClock = &clock;
    Loader::SetPauseHook([](uint32_t ms) {
        ++pauses;
        g_lpClock->advanceMs(ms);
    });
    EXPECT_EQ(EEmitterBank::getEmitter("hallsmoke", "particles/smoke.cse", nullptr, false), nullptr);
    EXPECT_EQ(pauses, static_cast<int>(EEmitterBank::kWaitDeadlineMs));
    EXPECT_TRUE(testsupport::logHas("EEmitterBank -- gave up waiting for hallsmoke after 10000 ms"));
    EXPECT_EQ(emitterQueueLength(), 0);
    EXPECT_EQ(entry("hallsmoke")->_nTries, 0);

    pauses = 0;
    CreepingSmokeEmitter* lpFailed = EEmitterBank::getEmitter("hallsmoke", "particles/smoke.cse", nullptr, false);
    EXPECT_NE(lpFailed, nullptr);  // the never-loaded emitter, at once
    EXPECT_EQ(pauses, 0);
    EXPECT_TRUE(testsupport::logHas("EEmitterBank -- Request for failed file: hallsmoke"));
    Loader::EmitterTurn();  // an empty queue: the thread naps
    EXPECT_FALSE(entry("hallsmoke")->_bLoaded);
    g_lpClock = nullptr;
}

TEST_F(EmitterBankTest, WhileACinematicPlaysTheSheetIsSetUpByTheNextRequest) {
    data.mount();
    serveFromPauses();
    Loader::RaisePlayingVideos();
    CreepingSmokeEmitter* lpEmitter = EEmitterBank::getEmitter("hallsmoke", "particles/smoke.cse", nullptr, false);
    ASSERT_NE(lpEmitter, nullptr);  // loaded: the emitter thread does not stand still
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(countLog("EEmitterBank -- gave up waiting for "), 1);
    EXPECT_EQ(countLog("pictures/smoke_sheet.png: a cinematic video plays"), 1);
    EXPECT_EQ(lpEmitter->getFrameSize(), 0);
    EXPECT_FALSE(entry("hallsmoke")->_bUploaded);

    Loader::LowerPlayingVideos();
    EXPECT_EQ(EEmitterBank::getEmitter("hallsmoke", "particles/smoke.cse", nullptr, false), lpEmitter);
    EXPECT_EQ(lpEmitter->getFrameSize(), 64);
    EXPECT_EQ(sheetOf(lpEmitter)->tints, 1);
    EXPECT_TRUE(entry("hallsmoke")->_bUploaded);
}

TEST_F(EmitterBankTest, PurgeDropsOneStaleEntryAFrameAndNeverAStartUpOne) {
    data.mount();
    serveFromPauses();
    ASSERT_NE(EEmitterBank::getEmitter("inventoryglow", "particles/smoke.cse", nullptr, false), nullptr);
    Loader::Current()._bStarted = true;
    CreepingSmokeEmitter* lpHeld = EEmitterBank::getEmitter("halla", "particles/smoke.cse", nullptr, false);
    CreepingSmokeEmitter* lpFree = EEmitterBank::getEmitter("hallb", "particles/fire.cse", nullptr, false);
    ASSERT_NE(lpHeld, nullptr);
    ASSERT_NE(lpFree, nullptr);
    KGraphic* lpFireSheet = lpFree->getSpriteGraphic();
    EXPECT_EQ(keepCountOf(lpFireSheet), 1);
    EEmitterBank::getEmitter("hallc", "particles/smoke.cse", nullptr, true);  // queued, never loaded
    BankScene::held = {lpHeld};

    Loader::SetIndiceScene();  // one scene change: everything is still young
    EXPECT_TRUE(EEmitterBank::_bCleanEnabled);
    EEmitterBank::Purge();
    EXPECT_FALSE(EEmitterBank::_bCleanEnabled);
    EXPECT_TRUE(testsupport::logHas("EEmitterBank: set clean enabled to 0"));
    EXPECT_EQ(g_EmitterBankList.getCount(), 4);

    Loader::SetIndiceScene();
    scenetest::SceneState::fading = true;
    EEmitterBank::Purge();  // nothing while the top scene fades
    EXPECT_EQ(g_EmitterBankList.getCount(), 4);
    EXPECT_TRUE(EEmitterBank::_bCleanEnabled);

    scenetest::SceneState::fading = false;
    testsupport::clearLog();
    EEmitterBank::Purge();
    EXPECT_EQ(g_EmitterBankList.getCount(), 3);
    EXPECT_EQ(entry("hallb"), nullptr);
    EXPECT_TRUE(testsupport::logHas(
        "EImageBank::CouldBeDrop ERROR: Trying to delete a referenced CreepingSmokeEmitter for halla"));
    EXPECT_TRUE(testsupport::logContains(
        "EEmitterBank purge: current indice scene = 0002\nEEmitterBank purge:0001 deleted emitter"));
    EXPECT_EQ(countLog("EEmitterBank: object deleted: hallb, scene indice: 0000, id:"), 1);
    EXPECT_EQ(keepCountOf(lpFireSheet), 0);  // the emitter handed its sheet back

    EEmitterBank::Purge();  // the held, the unloaded and the start-up entries stay
    EXPECT_EQ(g_EmitterBankList.getCount(), 3);
    EXPECT_FALSE(EEmitterBank::_bCleanEnabled);

    BankScene::held.clear();
    EEmitterBank::getEmitter("halla", "particles/smoke.cse", nullptr, true);  // asked again: young again
    Loader::SetIndiceScene();
    EEmitterBank::Purge();
    EXPECT_EQ(g_EmitterBankList.getCount(), 3);
    Loader::SetIndiceScene();
    EEmitterBank::Purge();
    EXPECT_EQ(entry("halla"), nullptr);
    EXPECT_NE(entry("inventoryglow"), nullptr);
    EXPECT_NE(entry("hallc"), nullptr);
}

// Between the thread's pass and its taking the entry out of the queue, the entry is loaded
// yet still queued; a purge then must take it out of the queue too, or the thread would
// touch it after it was freed.
TEST_F(EmitterBankTest, ALoadedEntryStillQueuedLeavesTheQueueWhenDropped) {
    data.mount();
    Loader::Current()._bStarted = true;
    EEmitterBank::getEmitter("hallsmoke", "particles/smoke.cse", nullptr, true);
    EEmitterBankEntry* lpEntry = entry("hallsmoke");
    {
        KScopedLock lock(lpEntry->_lock);
        lpEntry->_bLoaded = true;  // what the thread's pass leaves before it takes it out
    }
    Loader::SetIndiceScene();
    Loader::SetIndiceScene();
    EEmitterBank::Purge();
    EXPECT_EQ(entry("hallsmoke"), nullptr);
    EXPECT_EQ(emitterQueueLength(), 0);
    Loader::SetPauseHook([](uint32_t) {});
    Loader::EmitterTurn();  // finds nothing to serve
}

// The bank makes its emitters without a batch (a device object) on any thread and hands
// them one on the main thread; the first batch stays, a second is freed.
TEST(EmitterBankBatch, AnEmitterMadeWithoutABatchTakesOneOnce) {
    CreepingSmokeEmitter emitter(nullptr);
    EXPECT_FALSE(emitter.hasBatch());
    auto* lpBatch = new testsupport::RecordingBatch();
    emitter.SetBatch(lpBatch);
    EXPECT_TRUE(emitter.hasBatch());
    emitter.SetBatch(new testsupport::RecordingBatch());  // freed at once (the leak check sees it)
    emitter.SetBatch(lpBatch);                            // the same one: kept
    emitter.SetupSprite();
    EXPECT_EQ(lpBatch->events, std::vector<std::string>{"alloc 128"});
}

}  // namespace
