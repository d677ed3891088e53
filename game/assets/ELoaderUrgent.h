#pragma once
#include "game/assets/ELoader.h"
#include "game/assets/ELoaderQueue.h"
#include "game/assets/ThreadLoader.h"

// The urgent request of a waiting bank request (main thread), for any entry with a loader
// state (ELoaderEntry) and its queue.
namespace Loader {

// Step 1: under the queue's lock and then the entry's lock, an entry that is not loaded,
// still has tries and is not the front of its non-empty queue moves to the front (every
// other occurrence leaves). Returns holding the entry's lock.
template <class T>
void MoveToFront(ELoaderQueue<T>& queue, KLock& queueLock, T* lpEntry) {
    queueLock.enter();
    lpEntry->_lock.enter();
    // Without tries the entry has left (or is leaving) the queue for good: putting it back
    // would hand the thread a failed entry.
    if (!lpEntry->_bLoaded && lpEntry->_nTries > 0 && !queue.empty() && queue.front() != lpEntry)
        queue.moveToFront(lpEntry);
    queueLock.leave();
}

// Step 2, entered holding the entry's lock: until the entry is loaded it is flagged urgent
// and polled every millisecond, the lock left between polls so that the thread can load it.
// True, still holding the lock, once loaded; false, the lock left, when no tries are left or
// the game is on its way out (its threads load nothing more), or while lpHeldBack says that
// its thread holds loads back (sound suspended: only the waiting thread could resume it).
// An entry held back stays queued, not urgent, with its tries, to be loaded afterwards.
template <class T>
bool WaitUntilLoaded(T* lpEntry, bool (*lpHeldBack)() = nullptr) {
    while (!lpEntry->_bLoaded) {
        if (lpHeldBack && lpHeldBack()) {
            lpEntry->_bUrgent = false;
            lpEntry->_lock.leave();
            return false;
        }
        lpEntry->_bUrgent = true;
        if (lpEntry->_nTries <= 0 || IsEnding()) {
            lpEntry->_lock.leave();
            return false;
        }
        lpEntry->_lock.leave();
        Pause(1);
        lpEntry->_lock.enter();
    }
    return true;
}

}  // namespace Loader
