#pragma once
#include <algorithm>
#include <atomic>
#include <list>
#include <vector>

// The first-in first-out request queue of one loader thread: bank entries waiting to be
// loaded. The queue's own lock (the loader's _csImageQueue and its kin) guards every operation
// but getCount, which the loading scene reads without the lock to show its progress.
//
// The queue also names the entry its thread is serving. The thread leaves the queue lock
// while it reads and decodes; when a purge or a clean-up deletes that entry meanwhile, the
// deletion forgets it here as well, so the thread never touches the freed entry again (nor
// mistakes a new entry made at the same address for it).
template <class T>
class ELoaderQueue {
public:
    ELoaderQueue() = default;
    ELoaderQueue(const ELoaderQueue&) = delete;
    ELoaderQueue& operator=(const ELoaderQueue&) = delete;

    T* front() const { return _lst.empty() ? nullptr : _lst.front(); }
    bool empty() const { return _lst.empty(); }
    bool contains(const T* lpEntry) const { return std::find(_lst.begin(), _lst.end(), lpEntry) != _lst.end(); }

    void pushBack(T* lpEntry) {
        _lst.push_back(lpEntry);
        sync();
    }
    void pushFront(T* lpEntry) {
        _lst.push_front(lpEntry);
        sync();
    }
    // Removes every occurrence of the entry.
    void removeAll(const T* lpEntry) {
        _lst.remove_if([lpEntry](const T* e) { return e == lpEntry; });
        sync();
    }
    void moveToFront(T* lpEntry) {
        removeAll(lpEntry);
        pushFront(lpEntry);
    }
    void clear() {
        _lst.clear();
        _lpServing = nullptr;
        sync();
    }
    // The entries in queue order, for walks that may delete some of them.
    std::vector<T*> snapshot() const { return std::vector<T*>(_lst.begin(), _lst.end()); }

    // Number of entries; any thread, without the lock.
    int getCount() const { return _nCount.load(std::memory_order_relaxed); }

    // The serving thread names the entry it works on without the queue lock...
    void beginServing(T* lpEntry) { _lpServing = lpEntry; }
    // ...and, back under the lock, learns whether it still exists (false when it was
    // deleted meanwhile). The entry is no longer served afterwards.
    bool endServing(const T* lpEntry) {
        const bool bAlive = lpEntry && _lpServing == lpEntry;
        _lpServing = nullptr;
        return bAlive;
    }
    // An entry being deleted leaves the queue and is no longer served.
    void forget(const T* lpEntry) {
        removeAll(lpEntry);
        if (_lpServing == lpEntry) _lpServing = nullptr;
    }

private:
    void sync() { _nCount.store(static_cast<int>(_lst.size()), std::memory_order_relaxed); }

    std::list<T*> _lst;
    std::atomic<int> _nCount{0};
    T* _lpServing = nullptr;
};
