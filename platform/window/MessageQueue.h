#pragma once
// Internal: the thread's message queue. Posting is safe from any thread.
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/window/MessagePump.h"

namespace platform::window {

class MessageQueue {
public:
    void post(const Message& message);
    bool take(Message& out);
    // Whether a message of that number waits (left in place).
    bool holds(uint32_t message);
    // Blocks until a message is queued (used while SDL's video is not running).
    void waitNotEmpty();
    // Drops the messages of a window that is gone.
    void removeFor(Handle window);
    void clear();

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Message> messages_;
};

}  // namespace platform::window
