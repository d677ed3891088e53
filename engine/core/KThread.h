#pragma once
#include <atomic>
#include <cstdint>
#include <pthread.h>

// A worker thread that starts when the object is built and is waited for when it is
// destroyed. The owner stops it through a flag of its own.
class KThread {
public:
    using Callback = void (*)(void* lpUserData, int32_t nParam);

    KThread(Callback lpCallback, void* lpUserData, int32_t nParam);
    ~KThread();
    KThread(const KThread&) = delete;
    KThread& operator=(const KThread&) = delete;

    // Blocks until the thread has ended; does nothing when it never started or was joined.
    void wait();

    // -1 lowest, 0 normal, 1 highest; other values change nothing. Best effort: a refusal
    // by the system is logged, never fatal.
    void setPriority(int32_t nPriority);

    // 1 once the callback has returned.
    int32_t isFinished() const { return _nFinished.load(std::memory_order_acquire); }
    bool isStarted() const { return _bStarted; }

    // Suspends the calling thread; 0 gives up the rest of the time slice.
    static void sleep(uint32_t nMilliseconds);

private:
    static void* threadEntry(void* lpThis);

    pthread_t _thread{};
    bool _bStarted = false;
    bool _bJoined = false;
    Callback _lpCallback;
    void* _lpUserData;
    int32_t _nParam;
    std::atomic<int32_t> _nFinished{0};
    std::atomic<pid_t> _nSystemId{0};
};
