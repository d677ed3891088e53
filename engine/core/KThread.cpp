/*
 * Runs a callback on one pthread started in the constructor. The thread first publishes its kernel
 * thread id, then runs the callback, then sets the finished flag. setPriority needs that id, and
 * the destructor joins through wait.
 */
#include "engine/core/KThread.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "engine/core/KPlatform.h"

KThread::KThread(Callback lpCallback, void* lpUserData, int32_t nParam)
    : _lpCallback(lpCallback), _lpUserData(lpUserData), _nParam(nParam) {
    int err = pthread_create(&_thread, nullptr, &KThread::threadEntry, this);
    _bStarted = (err == 0);
    if (!_bStarted) KPlatform::writeLog("System: thread creation failed (%s), ERROR", strerror(err));
}

KThread::~KThread() { wait(); }

void KThread::wait() {
    if (!_bStarted || _bJoined) return;
    // pthread_join cannot join the calling thread, so _bJoined stays false; a KThread destroyed on
    // its own worker is never joined.
    if (pthread_equal(pthread_self(), _thread)) return;  // a thread cannot wait for itself
    pthread_join(_thread, nullptr);
    _bJoined = true;
}

void KThread::setPriority(int32_t nPriority) {
    if (!_bStarted || _bJoined) return;
    int nice;
    switch (nPriority) {
        case -1: nice = 19; break;
        case 0: nice = 0; break;
        case 1: nice = -10; break;
        default: return;
    }
    // Wait until the thread has told us its system id (it does so first thing).
    pid_t tid;
    while ((tid = _nSystemId.load(std::memory_order_acquire)) == 0 && !isFinished()) sched_yield();
    if (tid == 0) return;
    // On Linux, setpriority with a thread id sets that thread's nice value alone; ESRCH means the
    // thread has already ended.
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) != 0 && errno != ESRCH)
        KPlatform::writeLog("System: thread priority %d refused (%s), WARNING", nPriority, strerror(errno));
}

void KThread::sleep(uint32_t nMilliseconds) {
    if (nMilliseconds == 0) {
        sched_yield();
        return;
    }
    // 1500 ms gives {1, 500000000}; after an interruption nanosleep leaves the remaining time in
    // ts, so the loop sleeps only the rest.
    timespec ts{static_cast<time_t>(nMilliseconds / 1000), static_cast<long>(nMilliseconds % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

void* KThread::threadEntry(void* lpThis) {
    KThread* self = static_cast<KThread*>(lpThis);
    self->_nSystemId.store(static_cast<pid_t>(syscall(SYS_gettid)), std::memory_order_release);
    self->_lpCallback(self->_lpUserData, self->_nParam);
    self->_nFinished.store(1, std::memory_order_release);
    return nullptr;
}
