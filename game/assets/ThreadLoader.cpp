#include "game/assets/ThreadLoader.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "engine/core/KPlatform.h"
#include "engine/core/KThread.h"
#include "game/assets/EEmitterBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ELoaderWorker.h"
#include "game/assets/ESoundBank.h"

namespace Loader {

namespace {

std::atomic<PauseHook> g_lpPauseHook{nullptr};

// What the threads wait on is never destroyed: a process ending from another thread (a fatal
// error) would otherwise wait in the condition's destruction for threads that wait on it.
// Naps end early when the threads are stopped.
std::mutex& g_napMutex = *new std::mutex;
std::condition_variable& g_napWake = *new std::condition_variable;

// Start-up: StartThread waits until every thread it started has queued its start-up list.
std::mutex& g_startMutex = *new std::mutex;
std::condition_variable& g_startDone = *new std::condition_variable;
int g_nStarting = 0;

void signalStarted() {
    std::lock_guard<std::mutex> lock(g_startMutex);
    --g_nStarting;
    g_startDone.notify_all();
}

// The threads in start and stop order; a new loader thread joins this table and nothing
// else of the start and stop code changes. Each procedure calls signalStarted once its
// start-up list is queued.
struct ThreadSlot {
    KThread** lplpThread;
    KThread::Callback lpProcedure;
};
const ThreadSlot kThreads[] = {
    {&_lpImageThread, &ImageThread},
    {&_lpSoundThread, &SoundThread},
    {&_lpEmitterThread, &EmitterThread},
};

}  // namespace

void SetPauseHook(PauseHook lpHook) { g_lpPauseHook.store(lpHook); }

void Pause(uint32_t nMilliseconds) {
    if (PauseHook lpHook = g_lpPauseHook.load()) return lpHook(nMilliseconds);
    KThread::sleep(nMilliseconds);
}

void Nap(uint32_t nMilliseconds) {
    if (PauseHook lpHook = g_lpPauseHook.load()) return lpHook(nMilliseconds);
    std::unique_lock<std::mutex> lock(g_napMutex);
    g_napWake.wait_for(lock, std::chrono::milliseconds(nMilliseconds), [] { return _bStop.load(); });
}

void StartThread() {
    // The emitter thread asks the picture bank for sprite sheets through these hooks.
    EEmitterBank::ConnectPictureBank();
    bool bNoneRunning = true;
    for (const ThreadSlot& slot : kThreads) bNoneRunning = bNoneRunning && !*slot.lplpThread;
    // A stop flag left by an earlier CloseThread would end new threads at once.
    if (bNoneRunning) _bStop = false;
    for (const ThreadSlot& slot : kThreads) {
        if (*slot.lplpThread) continue;
        {
            std::lock_guard<std::mutex> lock(g_startMutex);
            ++g_nStarting;
        }
        KThread* lpThread = new KThread(slot.lpProcedure, nullptr, 0);
        if (!lpThread->isStarted()) {
            delete lpThread;
            signalStarted();
            continue;
        }
        lpThread->setPriority(0);
        *slot.lplpThread = lpThread;
    }
    std::unique_lock<std::mutex> lock(g_startMutex);
    g_startDone.wait(lock, [] { return g_nStarting == 0; });
}

void CloseThread() {
    _bStop = true;
    {
        std::lock_guard<std::mutex> lock(g_napMutex);
    }
    g_napWake.notify_all();
    for (const ThreadSlot& slot : kThreads)
        if (*slot.lplpThread) (*slot.lplpThread)->wait();
    for (const ThreadSlot& slot : kThreads) {
        delete *slot.lplpThread;
        *slot.lplpThread = nullptr;
    }
}

void SetIndiceScene() {
    if (!_bStarted) return;
    KScopedLock lock(_csSceneQueue);
    _lstSceneQueue.clear();
    int nIndex = ++_nIndiceScene;
    _bPriorityPreload = true;
    KPlatform::writeLog("Loader: set indice scene to %04d", nIndex);
    EImageBank::_bCleanEnabled = true;
    KPlatform::writeLog("EImageBank: set clean enabled to %d", 1);
    ESoundBank::_bCleanEnabled = true;
    EEmitterBank::_bCleanEnabled = true;
    KPlatform::writeLog("EEmitterBank: set clean enabled to %d", 1);
}

void RaisePlayingVideos() { ++_nPlayingVideos; }

void LowerPlayingVideos() {
    int nCount = --_nPlayingVideos;
    K_ASSERT(nCount >= 0);
}

// ---------------------------------------------------------------- the threads

void ImageThread(void*, int32_t) {
    PreloadInterfacePictures();
    signalStarted();
    LoaderWorker<EImageBank> worker{_lstImageQueue, _csImageQueue, _csImageUrgent, _csSoundUrgent};
    worker.bStandsStillForVideos = true;
    worker.lpLoad = &LoadImageEntry;
    do {
        if (!worker.bHoldsUrgent) PreloadNextScene();
        if (_bImagePreloadCleanup.exchange(false)) PreloadImageCleanup();
        worker.turn();
    } while (!_bStop);
    worker.releaseUrgent();
}

void SoundThread(void*, int32_t) {
    PreloadInterfaceSounds();
    signalStarted();
    LoaderWorker<ESoundBank> worker{_lstSoundQueue, _csSoundQueue, _csSoundUrgent, _csImageUrgent};
    worker.lpLoad = &LoadSoundEntry;
    do {
        if (_bSoundPreloadCleanup.exchange(false)) PreloadSoundCleanup();
        worker.turn();
    } while (!_bStop);
    worker.releaseUrgent();
}

void EmitterThread(void*, int32_t) {
    signalStarted();  // no start-up list
    do {
        EmitterTurn();
    } while (!_bStop);
}

// The start's late part runs on the main thread alone: the flag is that thread's own.
namespace {
thread_local bool t_bStartUpScope = false;
}

bool IsStartUpRequest() { return !_bStarted || t_bStartUpScope; }

StartUpRequests::StartUpRequests() : _bWas(t_bStartUpScope) { t_bStartUpScope = true; }

StartUpRequests::~StartUpRequests() { t_bStartUpScope = _bWas; }

}  // namespace Loader

