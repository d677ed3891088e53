/*
 * Exercises the thread and lock wrappers. A thread's callback receives the pointer and integer
 * given at construction, and destruction waits for the callback. setPriority shows up in the
 * thread's nice value, sleep(0) returns, and the lock is recursive for its owning thread. The
 * helper structs talk to the worker thread through promises, so each check happens at a known
 * point in the worker's run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/core/KLock.h"
#include "engine/core/KThread.h"
#include "tests/support/TestSupport.h"

namespace {

struct Record {
    void* user = nullptr;
    int32_t param = 0;
};

// Stores both arguments in the Record it was handed, so the test can compare them with what the
// constructor got.
void recordArgs(void* user, int32_t param) {
    static_cast<Record*>(user)->user = user;
    static_cast<Record*>(user)->param = param;
}

// A worker that waits to be released, then works a while before it returns.
struct SlowWorker {
    // The test fulfils this to let run proceed; the shared future lets the worker wait on it.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> done{false};

    static void run(void* user, int32_t) {
        auto* self = static_cast<SlowWorker*>(user);
        self->released.wait();
        KThread::sleep(30);
        self->done = true;
    }
};

// Reads the nice value of the calling thread alone, by passing its thread id to getpriority.
int currentNice() { return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))); }

// Reports its nice value each time the test lets it.
struct NiceProbe {
    // Each promise can be fulfilled only once, so three steps need three go/nice pairs.
    std::promise<void> go[3];
    std::promise<int> nice[3];

    static void run(void* user, int32_t) {
        auto* self = static_cast<NiceProbe*>(user);
        for (int i = 0; i < 3; ++i) {
            self->go[i].get_future().wait();
            self->nice[i].set_value(currentNice());
        }
    }
    // Releases the probe for step i and blocks until it reports. The value read therefore reflects
    // every setPriority call made before the step.
    int step(int i) {
        go[i].set_value();
        return nice[i].get_future().get();
    }
};

}  // namespace

TEST(KThread, CallbackGetsItsArgumentsAndFinishedIsSet) {
    Record rec;
    KThread thread(recordArgs, &rec, -77);
    EXPECT_TRUE(thread.isStarted());
    thread.wait();
    EXPECT_EQ(thread.isFinished(), 1);
    EXPECT_EQ(rec.user, &rec);
    EXPECT_EQ(rec.param, -77);
    thread.wait();  // a second wait returns at once
}

TEST(KThread, DestructorWaitsForTheCallback) {
    SlowWorker worker;
    {
        KThread thread(SlowWorker::run, &worker, 0);
        // The worker is still blocked on released, so the thread cannot have finished yet.
        EXPECT_EQ(thread.isFinished(), 0);
        // The worker is released just before the scope ends and then sleeps 30 ms. done can only
        // be true afterwards if the destructor waited.
        worker.release.set_value();
    }
    EXPECT_TRUE(worker.done);
}

TEST(KThread, SetPriorityMapsLowestNormalAndIgnoresOthers) {
    NiceProbe probe;
    KThread thread(NiceProbe::run, &probe, 0);
    thread.setPriority(-1);
    // -1 is expected to become nice 19, the lowest priority.
    EXPECT_EQ(probe.step(0), 19);
    thread.setPriority(5);  // not a priority: unchanged
    EXPECT_EQ(probe.step(1), 19);
    testsupport::clearLog();
    thread.setPriority(0);  // raising back needs a privilege: best effort, logged when refused
    int nice = probe.step(2);
    // Either outcome passes, but staying at 19 is accepted only if the refusal was logged.
    EXPECT_TRUE(nice == 0 || (nice == 19 && testsupport::logContains("thread priority 0 refused")))
        << nice;
}

TEST(KThread, SleepZeroYieldsAndReturns) {
    KThread::sleep(0);
    KThread::sleep(1);
    SUCCEED();
}

TEST(KLock, IsRecursiveForItsOwner) {
    KLock lock;
    lock.enter();
    lock.enter();
    lock.leave();
    bool otherGotIt = true;
    // The owner entered twice and left once, so a tryEnter from another thread must fail.
    std::thread([&] { otherGotIt = lock.tryEnter(); }).join();
    EXPECT_FALSE(otherGotIt);  // still held once
    lock.leave();
    std::thread([&] {
        otherGotIt = lock.tryEnter();
        if (otherGotIt) lock.leave();
    }).join();
    EXPECT_TRUE(otherGotIt);  // entered twice, left twice: free
}

TEST(KLock, ScopedLockSerialisesWriters) {
    KLock lock;
    long counter = 0;  // deliberately not atomic
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                KScopedLock hold(lock);
                // A second scoped hold on the same lock in the same thread must not deadlock.
                KScopedLock again(lock);  // recursion inside a scope
                ++counter;
            }
        });
    for (auto& th : threads) th.join();
    // 4 threads times 20000 increments; any lost update leaves the total below 80000.
    EXPECT_EQ(counter, 80000);
}
