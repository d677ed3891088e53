/*
 * A mutex-guarded FIFO of messages, with a condition variable that post signals, so any thread may
 * post while the window thread takes, scans or waits.
 */
#include "platform/window/MessageQueue.h"

#include <algorithm>

namespace platform::window {

void MessageQueue::post(const Message& message) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        messages_.push_back(message);
    }
    // Notified after the lock is released, so the woken waiter can take the mutex at once.
    posted_.notify_one();
}

bool MessageQueue::take(Message& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (messages_.empty()) return false;
    out = messages_.front();
    messages_.pop_front();
    return true;
}

bool MessageQueue::holds(uint32_t message) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Message& queued : messages_)
        if (queued.message == message) return true;
    return false;
}

void MessageQueue::waitNotEmpty() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate rechecks emptiness after each wakeup, so a spurious wakeup keeps waiting and a
    // message queued before the wait returns at once.
    posted_.wait(lock, [this] { return !messages_.empty(); });
}

void MessageQueue::removeFor(Handle window) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(messages_, [window](const Message& m) { return m.window == window; });
}

void MessageQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.clear();
}

}  // namespace platform::window
