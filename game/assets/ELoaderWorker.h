#pragma once
#include "engine/core/KLock.h"
#include "engine/core/KPlatform.h"
#include "game/assets/ELoaderQueue.h"
#include "game/assets/ThreadLoader.h"

class EImageBank;
class ESoundBank;

namespace Loader {

// Loads one entry, called by its thread holding the entry's lock: on success sets it loaded
// and not urgent, on failure takes one try and logs. A sound entry is held back instead while
// sound is suspended: no try taken, nothing logged, no longer urgent. The thread then leaves
// the lock.
void LoadImageEntry(EImageBank* lpEntry);
void LoadSoundEntry(ESoundBank* lpEntry);

// Waits until the lock is free and takes it, by polling. The urgent locks are only ever
// taken this way, so no lock is ever waited for while an urgent lock is held by its
// thread in the wrong order: the lock-order checkers see one order only.
inline void EnterPolling(KLock& lock) {
    while (!lock.tryEnter()) Pause(1);
}

// One loader thread's turn over its queue (the picture and the sound thread share it).
template <class T>
struct LoaderWorker {
    ELoaderQueue<T>& queue;
    KLock& queueLock;
    KLock& ownUrgent;    // held while serving urgent entries, across turns
    KLock& otherUrgent;  // passed through before each ordinary entry
    bool bStandsStillForVideos = false;
    void (*lpLoad)(T* lpEntry) = nullptr;
    bool bHoldsUrgent = false;

    void releaseUrgent() {
        if (bHoldsUrgent) ownUrgent.leave();
        bHoldsUrgent = false;
    }

    // Looks at the front entry under the queue lock and enters its lock; an urgent entry
    // takes this thread's urgent lock, an ordinary one waits while the other thread serves
    // urgent entries. Returns the entry (its lock held, named as served) or null.
    T* take() {
        KScopedLock lock(queueLock);
        T* lpEntry = queue.front();
        if (!lpEntry) return nullptr;
        lpEntry->_lock.enter();
        if (lpEntry->_bUrgent) {
            if (!bHoldsUrgent) EnterPolling(ownUrgent);
            bHoldsUrgent = true;
        } else {
            releaseUrgent();
            EnterPolling(otherUrgent);
            otherUrgent.leave();
        }
        K_ASSERT(lpEntry->_nTries > 0);
        queue.beginServing(lpEntry);
        return lpEntry;
    }

    // Back under the queue lock: a finished entry that still exists leaves the queue.
    void finish(T* lpEntry, bool bDone) {
        KScopedLock lock(queueLock);
        if (queue.endServing(lpEntry) && bDone) queue.removeAll(lpEntry);
    }

    // nSeen: the requests counted before the thread last looked for work (RequestsSeen).
    void turn() { turn(RequestsSeen()); }
    void turn(uint64_t nSeen) {
        T* lpEntry = take();
        if (lpEntry && bStandsStillForVideos && Current()._nPlayingVideos > 0) {
            lpEntry->_lock.leave();
            finish(lpEntry, false);
            releaseUrgent();
            Nap(10);
            return;
        }
        if (!lpEntry) {
            releaseUrgent();
            IdleNap(10, nSeen);
            return;
        }
        if (!lpEntry->_bLoaded) lpLoad(lpEntry);
        // Decided under the entry's lock: once it is left, a purge may free the entry.
        const bool bDone = lpEntry->_bLoaded || lpEntry->_nTries <= 0;
        // An entry held back (no longer urgent) is no urgent work: the other thread must not
        // wait for it, so the urgent lock is not held across the naps until it loads.
        const bool bStillUrgent = lpEntry->_bUrgent;
        lpEntry->_lock.leave();
        finish(lpEntry, bDone);
        if (!bDone && !bStillUrgent) releaseUrgent();
        if (!bDone) Nap(10);
    }
};

}  // namespace Loader
