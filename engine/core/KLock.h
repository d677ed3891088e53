#pragma once
#include <mutex>

// A recursive mutual-exclusion lock: the thread that holds it may enter it again and
// must leave it as often.
class KLock {
public:
    KLock() = default;
    ~KLock() = default;
    KLock(const KLock&) = delete;
    KLock& operator=(const KLock&) = delete;

    void enter() { _mutex.lock(); }
    void leave() { _mutex.unlock(); }
    bool tryEnter() { return _mutex.try_lock(); }

    // Standard lockable names, so std::lock_guard and std::scoped_lock work too.
    void lock() { enter(); }
    void unlock() { leave(); }

private:
    std::recursive_mutex _mutex;
};

// Holds a KLock for the life of the scope.
class KScopedLock {
public:
    explicit KScopedLock(KLock& lock) : _lock(lock) { _lock.enter(); }
    ~KScopedLock() { _lock.leave(); }
    KScopedLock(const KScopedLock&) = delete;
    KScopedLock& operator=(const KScopedLock&) = delete;

private:
    KLock& _lock;
};
