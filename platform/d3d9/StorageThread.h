#pragma once
// OpenGL storage for managed textures, made ahead on a thread of its own.
//
// Making a texture's storage is the slow part of sending a large picture: the software
// driver clears the new storage whole, and on memory the process has not touched before
// every 4 KB of it is a page fault (15-45 ms for 1024 by 1024 here), while the rows sent
// into it afterwards take well under a millisecond. A context that shares its objects with
// the device's makes the storage here, without pixels; the device's thread then finds it
// made and sends only the rows. The device's context binds a name only once this thread has
// finished it (glFinish), as OpenGL asks of an object changed in another context. The driver
// clears inside the lock that every sharing context's uploads take: this thread makes the
// memory resident first, outside it (see touchMemoryAhead), so that the device's uploads
// meanwhile do not wait.
//
// An order the device needs before this thread has begun it is taken back and made on the
// device's thread, in the device's context, as before: the device waits for this thread
// only for the storage it is making at that moment.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform::d3d9 {

class GlContext;

// A texture's storage: every level's size, and OpenGL's formats for it.
struct StorageOrder {
    std::vector<std::pair<uint32_t, uint32_t>> levels;  // width and height of each level
    int32_t internalFormat = 0;
    uint32_t format = 0, type = 0;
    bool alphaOne = false;  // the texture's alpha reads as one (an X8 format stored as given)
};

// A new OpenGL texture with the parameters every texture has (complete with its levels, an
// X8 one's alpha read as one), bound in the current context; no storage yet.
uint32_t makeTextureName(const StorageOrder& order);
// The same with every level's storage and no pixels. Whatever thread calls it, the storage is
// made in its current context.
uint32_t makeEmptyStorage(const StorageOrder& order);

// An order as the thread keeps it (opaque to the texture that holds it).
struct StorageTicket;

class StorageThread {
public:
    // Makes the shared context (on a hidden window) and starts the thread; the device's
    // context is current again afterwards. Null when the driver gives no shared context:
    // the device then makes every storage itself. Device thread.
    static std::unique_ptr<StorageThread> start(GlContext& device);
    // Drops what is still queued, waits for the storage being made, ends the thread. Its
    // names made and not taken are the caller's to delete; the device deletes the textures
    // that hold them before.
    ~StorageThread();
    StorageThread(const StorageThread&) = delete;
    StorageThread& operator=(const StorageThread&) = delete;

    // Queues the order; never waits.
    std::shared_ptr<StorageTicket> order(StorageOrder order);
    // Its name once made, 0 while not (never waits).
    uint32_t made(const StorageTicket& ticket) const;
    // Its name, now: made here when this thread has not begun it, waited for when it is
    // making it. Device thread, the device's context current.
    uint32_t take(StorageTicket& ticket);
    // The texture that ordered it goes: a queued order is dropped (0); a name made, or being
    // made (waited for), is returned for the caller to delete.
    uint32_t withdraw(StorageTicket& ticket);

    // The program is ending: what is queued is dropped and no order is taken any more (order
    // gives null); the storage being made is finished, and nobody waits for it here. Never
    // waits.
    void stop();

    // Tests: while held, the thread begins nothing (orders wait in the queue).
    void hold(bool on);
    // Storage made on this thread, and taken back to be made on the device's, since the start.
    uint64_t madeHere() const;
    uint64_t madeByDevice() const;

private:
    explicit StorageThread(std::unique_ptr<GlContext> context);
    void run();
    // Takes a queued order out of the queue (mutex held); false when it is not queued.
    bool dropQueued(StorageTicket& ticket);

    std::unique_ptr<GlContext> context_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<StorageTicket>> queue_;
    bool stop_ = false;
    bool held_ = false;
    bool started_ = false;  // the thread has its context (or could not have it)
    bool running_ = false;  // and it is current there
    uint64_t madeHere_ = 0, madeByDevice_ = 0;
    std::thread thread_;
};

}  // namespace platform::d3d9
