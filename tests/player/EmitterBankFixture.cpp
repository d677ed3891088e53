/*
 * Sets up the emitter bank tests: static scene answers given to the bank as hooks, emitter presets
 * and sheet pictures in the data, and an optional helper thread that runs loader turns when the
 * bank pauses. SetUp saves g_EmitterHooks, and TearDown restores it after clearing the pause hook
 * and destroying the helper. serveFromPauses installs serveOnePause as the loader's pause hook.
 * From then on, each pause on the test's thread blocks until the helper has run one emitter turn
 * and one picture turn.
 */
#include "tests/player/EmitterBankFixture.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EEmitterBank.h"
#include "game/assets/EEmitterBankEntry.h"
#include "game/assets/EBankSceneHooks.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ELoaderWorker.h"
#include "game/assets/ThreadLoader.h"

namespace emitterbanktest {

// These statics are shared by every test, and SetUp resets held and sceneName.
std::set<CreepingSmokeEmitter*> BankScene::held;
std::string BankScene::sceneName;
std::atomic<int> EmitterBankTest::pauses{0};

void BankScene::install() {
    EBankSceneHooks hooks;
    // The lambdas read the statics when called, so a test may change held, sceneName or the shown
    // pictures after install.
    hooks.isTopSceneSettled = [] { return !scenetest::SceneState::fading; };
    hooks.isPictureShown = [](KGraphic* lpPicture) { return scenetest::SceneState::shown.count(lpPicture) > 0; };
    hooks.isEmitterHeld = [](CreepingSmokeEmitter* lpEmitter) { return held.count(lpEmitter) > 0; };
    hooks.currentSceneName = [] { return sceneName.c_str(); };
    SetBankSceneHooks(hooks);
}

namespace {

// A stand-in for the emitter and picture threads that works only when asked: each pause of
// the bank runs one turn of each on this helper thread and waits until it is done. (Run on
// the test's thread, the turns would take the queue locks inside the entry lock that the
// waiting request holds, an order no real thread takes.)
class TurnServer {
public:
    // thread_ is declared last, so the mutex, condition and counters exist before run starts.
    TurnServer() : thread_([this] { run(); }) {}
    ~TurnServer() {
        {
            // stop_ is set under the lock so that run's wait predicate cannot miss it.
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void serveOne() {
        std::unique_lock<std::mutex> lock(mutex_);
        // requested_ and done_ only grow, so each caller waits for its own turn: the third request
        // returns once done_ reaches 3.
        const int target = ++requested_;
        wake_.notify_all();
        wake_.wait(lock, [&] { return done_ >= target; });
    }
    bool isServer() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void run() {
        // The picture worker is built on the helper thread from the current loader's image queue
        // and its locks, and it lasts as long as that thread.
        Loader::LoaderWorker<EImageBank> picture{Loader::Current()._lstImageQueue, Loader::Current()._csImageQueue, Loader::Current()._csImageUrgent,
                                                 Loader::Current()._csSoundUrgent};
        picture.bStandsStillForVideos = true;
        picture.lpLoad = &Loader::LoadImageEntry;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            // stop_ is checked first, so requests still pending at shutdown are not served.
            wake_.wait(lock, [&] { return stop_ || requested_ > done_; });
            if (stop_) break;
            // The mutex is released during the turns so that serveOne callers and the destructor
            // are not blocked on it.
            lock.unlock();
            Loader::EmitterTurn();
            picture.turn();
            lock.lock();
            ++done_;
            wake_.notify_all();
        }
        lock.unlock();
        picture.releaseUrgent();  // on the thread that took it
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    int requested_ = 0, done_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

// The pointer is global so that the plain function given as the pause hook can reach it. TearDown
// resets it.
std::unique_ptr<TurnServer> g_lpServer;

void serveOnePause(uint32_t) {
    // Serving its own pauses would make the helper wait on itself forever.
    if (g_lpServer->isServer()) return;  // the turns' own naps
    // Only pauses from threads other than the helper are counted.
    ++EmitterBankTest::pauses;
    g_lpServer->serveOne();
}

}  // namespace

void EmitterBankTest::SetUp() {
    LoaderTest::SetUp();
    savedHooks_ = g_EmitterHooks;
    EImageBank::SetPictureMaker(&SheetPicture::make);
    BankScene::held.clear();
    BankScene::sceneName = "hall";
    BankScene::install();
    EEmitterBank::ConnectPictureBank();
    pauses = 0;
    // nosheet names no sprite sheet. lostsheet names lost_sheet.png, which is never added, unlike
    // the two sheets added below.
    data.add("particles/smoke.cse", "_lpSpriteGraphic smoke_sheet.png\n_nSpriteDiv 4\n_fRate 12\n");
    data.add("particles/fire.cse", "_lpSpriteGraphic fire_sheet.png\n_nSpriteDiv 4\n_fRate 40\n");
    data.add("particles/smoke_path.csa", "60 620\n200 600\n340 630\n-1\ndelay 0\nloop 0\n0 0\n90 1\n");
    data.add("particles/nosheet.cse", "_fRate 12\n");
    data.add("particles/lostsheet.cse", "_lpSpriteGraphic lost_sheet.png\n_nSpriteDiv 2\n");
    data.add("pictures/smoke_sheet.png", scenetest::pngBytes(256, 256));
    data.add("pictures/fire_sheet.png", scenetest::pngBytes(128, 128));
}

void EmitterBankTest::TearDown() {
    // The pause hook is cleared before the server is destroyed, so no pause reaches a null
    // g_lpServer.
    Loader::SetPauseHook(nullptr);
    g_lpServer.reset();
    LoaderTest::TearDown();
    g_EmitterHooks = savedHooks_;
}

void EmitterBankTest::serveFromPauses() {
    g_lpServer = std::make_unique<TurnServer>();
    Loader::SetPauseHook(&serveOnePause);
}

EEmitterBankEntry* EmitterBankTest::entry(const std::string& name) { return EEmitterBank::FindEntry(name.c_str()); }

int EmitterBankTest::emitterQueueLength() { return Loader::Current()._lstEmitterQueue.getCount(); }

SheetPicture* EmitterBankTest::sheetOf(CreepingSmokeEmitter* lpEmitter) {
    // A null emitter gives null. The cast relies on the picture maker that SetUp installs.
    return static_cast<SheetPicture*>(lpEmitter ? lpEmitter->getSpriteGraphic() : nullptr);
}

}  // namespace emitterbanktest
