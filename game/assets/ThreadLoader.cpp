/*
 * Starts, wakes and stops the three loader threads of one ELoader from a single table. StartThread
 * and each thread procedure meet through a counter under _startMutex. Stopping sets _bStop and
 * wakes naps through _napWake, and idle threads are also woken by a request counter under
 * _napMutex. A pause hook can replace the waits, and a thread-local flag marks the main thread's
 * late start-up requests.
 */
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

// Atomic, since any thread may set or read the hook.
std::atomic<PauseHook> g_lpPauseHook{nullptr};

// Each thread calls this once; StartThread waits until the count it raised drops back to zero.
void signalStarted(ELoader& loader) {
    std::lock_guard<std::mutex> lock(loader._startMutex);
    --loader._nStarting;
    loader._startDone.notify_all();
}

// The threads in start and stop order; a new loader thread joins this table and nothing
// else of the start and stop code changes. Each procedure is handed its loader and calls
// signalStarted once its start-up list is queued.
struct ThreadSlot {
    // A pointer to member, so one table drives the start, the join and the delete of every thread.
    KThread* ELoader::*lpThread;
    KThread::Callback lpProcedure;
};
const ThreadSlot kThreads[] = {
    {&ELoader::_lpImageThread, &ImageThread},
    {&ELoader::_lpSoundThread, &SoundThread},
    {&ELoader::_lpEmitterThread, &EmitterThread},
};

ELoader& loaderOf(void* lpUserData) { return *static_cast<ELoader*>(lpUserData); }

}  // namespace

void SetPauseHook(PauseHook lpHook) { g_lpPauseHook.store(lpHook); }

void Pause(uint32_t nMilliseconds) {
    if (PauseHook lpHook = g_lpPauseHook.load()) return lpHook(nMilliseconds);
    KThread::sleep(nMilliseconds);
}

void Nap(uint32_t nMilliseconds) {
    if (PauseHook lpHook = g_lpPauseHook.load()) return lpHook(nMilliseconds);
    ELoader& loader = Current();
    std::unique_lock<std::mutex> lock(loader._napMutex);
    // The predicate ends the wait early once _bStop is set, and it guards against spurious
    // wake-ups.
    loader._napWake.wait_for(lock, std::chrono::milliseconds(nMilliseconds), [&loader] { return loader._bStop.load(); });
}

uint64_t RequestsSeen() {
    ELoader& loader = Current();
    // Read under the same mutex that WakeIdle increments under, so the value pairs with IdleNap's
    // predicate.
    std::lock_guard<std::mutex> lock(loader._napMutex);
    return loader._nRequests;
}

void IdleNap(uint32_t nMilliseconds, uint64_t nSeen) {
    ELoader& loader = Current();
    std::unique_lock<std::mutex> lock(loader._napMutex);
    // Example: nSeen is 5 and a request raises the count to 6 before the wait starts; the
    // predicate is already true, so the thread does not sleep.
    loader._napWake.wait_for(lock, std::chrono::milliseconds(nMilliseconds),
                             [&loader, nSeen] { return loader._bStop.load() || loader._nRequests != nSeen; });
}

void WakeIdle() {
    ELoader* lpLoader = Find();
    if (!lpLoader) return;
    {
        std::lock_guard<std::mutex> lock(lpLoader->_napMutex);
        // Raised under the mutex and notified after it is released, so a waiter either sees the
        // new count or is woken.
        ++lpLoader->_nRequests;
    }
    lpLoader->_napWake.notify_all();
}

void StartThread() {
    ELoader& loader = Current();
    if (loader._bEnding) return;  // a game on its way out loads nothing more
    // The emitter thread asks the picture bank for sprite sheets through these hooks.
    EEmitterBank::ConnectPictureBank();
    bool bNoneRunning = true;
    // The stop flag is cleared only when no thread runs, so threads still running are not cut off
    // from a stop they were told.
    for (const ThreadSlot& slot : kThreads) bNoneRunning = bNoneRunning && !(loader.*slot.lpThread);
    // A stop flag left by an earlier CloseThread would end new threads at once; a game on its
    // way out starts none.
    if (bNoneRunning && !loader._bEnding) loader._bStop = false;
    for (const ThreadSlot& slot : kThreads) {
        if (loader.*slot.lpThread) continue;
        {
            std::lock_guard<std::mutex> lock(loader._startMutex);
            // Raised before the thread exists, so a thread that signals at once still leaves the
            // count balanced.
            ++loader._nStarting;
        }
        KThread* lpThread = new KThread(slot.lpProcedure, &loader, 0);
        if (!lpThread->isStarted()) {
            delete lpThread;
            // A thread that failed to start never signals, so this call stands in for it;
            // otherwise the wait below would never end.
            signalStarted(loader);
            continue;
        }
        lpThread->setPriority(0);
        loader.*slot.lpThread = lpThread;
    }
    std::unique_lock<std::mutex> lock(loader._startMutex);
    // Returns once every thread started here has queued its start-up list.
    loader._startDone.wait(lock, [&loader] { return loader._nStarting == 0; });
}

namespace {
void raiseStop(ELoader& loader) {
    loader._bStop = true;
    {
        // Taking and releasing the mutex between setting the flag and notifying means a thread
        // that checked the predicate under the mutex is already waiting, so it cannot miss the
        // wake-up.
        std::lock_guard<std::mutex> lock(loader._napMutex);
    }
    loader._napWake.notify_all();
}
}  // namespace

void TellThreadsToStop() {
    ELoader* lpLoader = Find();
    if (!lpLoader) return;
    // _bEnding also makes any later StartThread return at once.
    lpLoader->_bEnding = true;
    raiseStop(*lpLoader);
}

void CloseThread() {
    ELoader* lpLoader = Find();
    if (!lpLoader) return;
    ELoader& loader = *lpLoader;
    raiseStop(loader);
    // Every thread is joined before any is deleted.
    for (const ThreadSlot& slot : kThreads)
        if (loader.*slot.lpThread) (loader.*slot.lpThread)->wait();
    for (const ThreadSlot& slot : kThreads) {
        delete (loader.*slot.lpThread);
        loader.*slot.lpThread = nullptr;
    }
}

void SetIndiceScene() {
    if (!IsStarted()) return;
    ELoader& loader = Current();
    KScopedLock lock(loader._csSceneQueue);
    loader._lstSceneQueue.clear();
    // Pre-increment, so the first change gives index 1, logged as "0001".
    int nIndex = ++loader._nIndiceScene;
    loader._bPriorityPreload = true;
    KPlatform::writeLog("Loader: set indice scene to %04d", nIndex);
    EImageBank::_bCleanEnabled = true;
    KPlatform::writeLog("EImageBank: set clean enabled to %d", 1);
    ESoundBank::_bCleanEnabled = true;
    EEmitterBank::_bCleanEnabled = true;
    KPlatform::writeLog("EEmitterBank: set clean enabled to %d", 1);
}

void RaisePlayingVideos() { ++Current()._nPlayingVideos; }

void LowerPlayingVideos() {
    int nCount = --Current()._nPlayingVideos;
    K_ASSERT(nCount >= 0);
}

// ---------------------------------------------------------------- the threads

void ImageThread(void* lpUserData, int32_t) {
    ELoader& loader = loaderOf(lpUserData);
    PreloadInterfacePictures();
    signalStarted(loader);
    // Locks its own queue and urgent entries, and takes the sound thread's urgent lock so it can
    // hold back while sound serves urgent work.
    LoaderWorker<EImageBank> worker{loader._lstImageQueue, loader._csImageQueue, loader._csImageUrgent,
                                    loader._csSoundUrgent};
    worker.bStandsStillForVideos = true;
    worker.lpLoad = &LoadImageEntry;
    do {
        const uint64_t nSeen = RequestsSeen();
        // The scene preload waits while this thread holds an urgent entry.
        if (!worker.bHoldsUrgent) PreloadNextScene();
        // A scene's preload is an item of its own: a stop that came meanwhile decodes nothing.
        if (loader._bStop) break;
        // exchange consumes the flag, so one clean-up request runs the clean-up once.
        if (loader._bImagePreloadCleanup.exchange(false)) PreloadImageCleanup();
        worker.turn(nSeen);
    } while (!loader._bStop);
    // Releases any urgent lock still held, so the other thread is not left held back after the
    // stop.
    worker.releaseUrgent();
}

void SoundThread(void* lpUserData, int32_t) {
    ELoader& loader = loaderOf(lpUserData);
    PreloadInterfaceSounds();
    signalStarted(loader);
    LoaderWorker<ESoundBank> worker{loader._lstSoundQueue, loader._csSoundQueue, loader._csSoundUrgent,
                                    loader._csImageUrgent};
    worker.lpLoad = &LoadSoundEntry;
    do {
        const uint64_t nSeen = RequestsSeen();
        if (loader._bSoundPreloadCleanup.exchange(false)) PreloadSoundCleanup();
        worker.turn(nSeen);
    } while (!loader._bStop);
    worker.releaseUrgent();
}

void EmitterThread(void* lpUserData, int32_t) {
    ELoader& loader = loaderOf(lpUserData);
    signalStarted(loader);  // no start-up list
    do {
        EmitterTurn();
    } while (!loader._bStop);
}

// The start's late part runs on the main thread alone: the flag is that thread's own.
namespace {
// Thread-local, so requests from the loader threads never count as start-up requests.
thread_local bool t_bStartUpScope = false;
}

// Before start-up is over, every request is a start-up request.
bool IsStartUpRequest() { return !IsStarted() || t_bStartUpScope; }

// Saving the old value lets nested scopes restore it: an inner scope inside an outer one leaves
// the flag true on exit.
StartUpRequests::StartUpRequests() : _bWas(t_bStartUpScope) { t_bStartUpScope = true; }

StartUpRequests::~StartUpRequests() { t_bStartUpScope = _bWas; }

}  // namespace Loader

