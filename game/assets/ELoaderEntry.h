#pragma once
#include <atomic>

#include "engine/core/KLock.h"
#include "engine/core/KObjectListable.h"

// The load state that every bank entry shares with its loader thread. The entry's lock
// guards the state against the thread; the loaded flag and the tries are also read without
// it (a purge must not wait for a decode to know that an entry is not loaded yet), so they
// are atomic and written only under the lock.
class ELoaderEntry : public KObjectListable {
public:
    static constexpr int kTries = 3;

    ELoaderEntry() = default;
    ELoaderEntry(const ELoaderEntry&) = delete;
    ELoaderEntry& operator=(const ELoaderEntry&) = delete;

    KLock _lock;
    std::atomic<bool> _bLoaded{false};
    std::atomic<int> _nTries{kTries};  // 0: failed for good
    bool _bUrgent = false;             // the main thread waits for this entry

protected:
    ~ELoaderEntry() = default;
};
