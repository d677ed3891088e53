#pragma once
#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <string>

#include "engine/core/KLock.h"
#include "game/assets/ELoaderQueue.h"

class EEmitterBankEntry;
class EImageBank;
class ESoundBank;
class KThread;

// The loader: the picture, the sound and the emitter thread, their request queues, the scene
// preload's queue and the flags the threads and the banks share. The game makes one when it
// sets up and ends it with itself; while it lives it is the current loader, the one the banks
// queue their requests to and Loader::StartThread starts. A new game starts from a new
// loader: nothing of an earlier run's queues, scene index or flags reaches it.
//
// Ending the loader stops and joins its threads, so nothing it owns is waited on once it is
// gone. A process that ends without ending it (a fatal error on another thread) never
// destroys what its threads wait on, and so never waits for them either.
//
// Lock order on every path: a bank's list lock, then a queue lock, then an entry's lock,
// then the file lock or the other thread's urgent lock. _csSceneQueue is never held together
// with another loader lock. Every lock is recursive for the thread that holds it.
class ELoader {
public:
    ELoader();
    ~ELoader();
    ELoader(const ELoader&) = delete;
    ELoader& operator=(const ELoader&) = delete;

    KLock _csImageUrgent;  // held while the picture thread serves urgent entries
    KLock _csSoundUrgent;  // held while the sound thread serves urgent entries
    KLock _csSceneQueue;   // the scene preload's queue, name, priority; the scene index
    std::list<std::string> _lstSceneQueue;  // scene ids waiting to be preloaded
    std::string _strPreloadScene;           // last scene id taken from the queue
    bool _bPriorityPreload = false;  // under _csSceneQueue: the next preload asks with priority
    KLock _csImageQueue;  // the picture thread's request queue
    ELoaderQueue<EImageBank> _lstImageQueue;
    KLock _csSoundQueue;  // the sound thread's request queue
    ELoaderQueue<ESoundBank> _lstSoundQueue;
    KLock _csEmitterQueue;  // the emitter thread's request queue
    ELoaderQueue<EEmitterBankEntry> _lstEmitterQueue;

    // The threads; null when not running. Started and stopped by the main thread only.
    KThread* _lpImageThread = nullptr;
    KThread* _lpSoundThread = nullptr;
    KThread* _lpEmitterThread = nullptr;

    // Passed between threads without a lock.
    std::atomic<bool> _bStop{false};        // the threads leave their loop at the end of the turn
    std::atomic<bool> _bEnding{false};      // the game ends: threads told to stop, no request waited for
    std::atomic<bool> _bStarted{false};     // start-up is over (set by the game)
    std::atomic<int> _nIndiceScene{0};      // scene index: raised by one per scene change
    std::atomic<int> _nPlayingVideos{0};    // cinematic videos playing; never negative
    std::atomic<bool> _bImagePreloadCleanup{false};  // the picture thread drops stale preloads
    std::atomic<bool> _bSoundPreloadCleanup{false};  // the sound thread drops stale preloads

    // The threads' naps, cut short when they are stopped; an idle thread's also by a request
    // (counted under the nap's mutex).
    std::mutex _napMutex;
    std::condition_variable _napWake;
    uint64_t _nRequests = 0;
    // Start-up: StartThread waits until every thread it started has queued its start-up list.
    std::mutex _startMutex;
    std::condition_variable _startDone;
    int _nStarting = 0;
};

namespace Loader {
// The current loader. Asking for it when none lives is a programming
// error; Find says whether one does.
ELoader& Current();
ELoader* Find();

// What the banks read of the current loader, with the answers of a program that has none:
// not started, scene 0, no video playing.
bool IsStarted();
// The game is on its way out (TellThreadsToStop), or its end is asked for and not seen yet:
// nothing more is loaded or made into textures, and a waiting request gives up at once.
bool IsEnding();
int SceneIndex();
int PlayingVideos();
}  // namespace Loader
