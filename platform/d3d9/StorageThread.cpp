#include "platform/d3d9/StorageThread.h"

#include <algorithm>
#include <cstdlib>

#include "platform/d3d9/GlContext.h"
#include "platform/d3d9/GlFunctions.h"
#include "platform/d3d9/Texture.h"
#include "platform/window/Display.h"

namespace platform::d3d9 {

struct StorageTicket {
    enum class State { Queued, Making, Made, Dropped };
    StorageOrder order;
    State state = State::Queued;
    uint32_t name = 0;
};

uint32_t makeTextureName(const StorageOrder& order) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // A texture is complete with the levels it has, whatever the sampler's mip filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(order.levels.size()) - 1);
    if (order.alphaOne) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    return name;
}

uint32_t makeEmptyStorage(const StorageOrder& order) {
    const uint32_t name = makeTextureName(order);
    for (size_t i = 0; i < order.levels.size(); ++i)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), order.internalFormat,
                     static_cast<GLsizei>(order.levels[i].first), static_cast<GLsizei>(order.levels[i].second), 0,
                     order.format, order.type, nullptr);
    return name;
}

namespace {

// The memory an order's levels take at most (four bytes a texel; the driver keeps every level
// in one block), with room for its alignment.
size_t orderBytes(const StorageOrder& order) {
    size_t bytes = 64 * 1024;
    for (const auto& level : order.levels) bytes += size_t{level.first} * level.second * 4;
    return bytes;
}

// The software driver clears a new texture's memory while holding the lock that every context
// sharing its textures takes to send pixels (and at times to draw). On memory the process has
// not used yet every page's first write is a fault, and faults are slow here (12 ms for 1024
// by 1024): the device's thread waited out all of it in its own uploads. Making as much memory
// resident here first, outside that lock, and giving it back leaves it in this thread's heap,
// where the driver's allocation finds it: the storage is then made in a tenth of a
// millisecond. Twice, as the allocator maps the first large block apart and keeps the next one
// in the heap once it has seen one freed.
void touchMemoryAhead(size_t bytes) {
    for (int pass = 0; pass < 2; ++pass) {
        void* block = std::malloc(bytes);
        if (!block) return;
        levelmemory::populate(block, bytes);
        std::free(block);
    }
}

}  // namespace

std::unique_ptr<StorageThread> StorageThread::start(GlContext& device) {
    std::unique_ptr<GlContext> shared = GlContext::createShared(device);
    device.makeCurrent();
    if (!shared) return nullptr;
    std::unique_ptr<StorageThread> thread(new StorageThread(std::move(shared)));
    std::unique_lock<std::mutex> lock(thread->mutex_);
    thread->changed_.wait(lock, [&] { return thread->started_; });
    if (!thread->running_) {
        lock.unlock();
        return nullptr;  // the destructor ends the thread, which has ended already
    }
    return thread;
}

StorageThread::StorageThread(std::unique_ptr<GlContext> context) : context_(std::move(context)) {
    thread_ = std::thread([this] { run(); });
}

StorageThread::~StorageThread() {
    stop();
    if (thread_.joinable()) thread_.join();
    context_.reset();
}

void StorageThread::run() {
    const bool current = context_->makeCurrentHere();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        started_ = true;
        running_ = current;
    }
    changed_.notify_all();
    if (!current) return;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || (!held_ && !queue_.empty()); });
        if (stop_) break;
        std::shared_ptr<StorageTicket> ticket = std::move(queue_.front());
        queue_.pop_front();
        ticket->state = StorageTicket::State::Making;
        lock.unlock();
        touchMemoryAhead(orderBytes(ticket->order));
        const uint32_t name = makeEmptyStorage(ticket->order);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFinish();  // done before another context binds it
        lock.lock();
        ticket->name = name;
        ticket->state = StorageTicket::State::Made;
        ++madeHere_;
        changed_.notify_all();
    }
    lock.unlock();
    // Letting the context go asks the display server; a lost display's connection would hold
    // this thread for ever (the device's thread waits for it). The context is deleted all the same.
    if (!platform::window::isDisplayLost()) context_->releaseHere();
}

std::shared_ptr<StorageTicket> StorageThread::order(StorageOrder order) {
    auto ticket = std::make_shared<StorageTicket>();
    ticket->order = std::move(order);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) return nullptr;
        queue_.push_back(ticket);
    }
    changed_.notify_all();
    return ticket;
}

uint32_t StorageThread::made(const StorageTicket& ticket) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ticket.state == StorageTicket::State::Made ? ticket.name : 0;
}

bool StorageThread::dropQueued(StorageTicket& ticket) {
    if (ticket.state != StorageTicket::State::Queued) return false;
    queue_.erase(std::find_if(queue_.begin(), queue_.end(),
                              [&](const std::shared_ptr<StorageTicket>& queued) { return queued.get() == &ticket; }));
    ticket.state = StorageTicket::State::Dropped;
    return true;
}

uint32_t StorageThread::take(StorageTicket& ticket) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (dropQueued(ticket)) {
        ++madeByDevice_;
        lock.unlock();
        return makeEmptyStorage(ticket.order);
    }
    changed_.wait(lock, [&] { return ticket.state != StorageTicket::State::Making; });
    return ticket.state == StorageTicket::State::Made ? std::exchange(ticket.name, 0) : 0;
}

uint32_t StorageThread::withdraw(StorageTicket& ticket) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (dropQueued(ticket)) return 0;
    changed_.wait(lock, [&] { return ticket.state != StorageTicket::State::Making; });
    return std::exchange(ticket.name, 0);
}

void StorageThread::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        for (const std::shared_ptr<StorageTicket>& ticket : queue_) ticket->state = StorageTicket::State::Dropped;
        queue_.clear();
    }
    changed_.notify_all();
}

void StorageThread::hold(bool on) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = on;
    }
    changed_.notify_all();
}

uint64_t StorageThread::madeHere() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return madeHere_;
}

uint64_t StorageThread::madeByDevice() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return madeByDevice_;
}

}  // namespace platform::d3d9
