#pragma once
// A texture of one or more levels. Managed and system-memory textures can be locked: a lock
// hands out a copy in memory in Direct3D's layout (pitch = width x bytes per pixel rounded up
// to 4). A system-memory texture is only that copy. A managed texture reaches OpenGL when a
// draw first samples it, its levels made from their copies. After that a managed level keeps
// the rectangle its unlocks have changed since OpenGL last saw it, and sends it once, before a
// draw samples the texture or when the frame is presented, however many locks filled it; once
// OpenGL has it all, the level's copy is freed (OpenGL keeps the pixels: two full copies of
// every picture would double the game's memory) and the next lock reads it back. Default-pool textures
// (render targets) live only in OpenGL and cannot be locked.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/d3d9/DeviceChild.h"
#include "platform/d3d9/Types.h"

namespace platform::d3d9 {

class Surface;
struct StorageOrder;
struct StorageTicket;

// The memory of levels' copies: zero when handed out (see DirtyScope). Small blocks come from
// calloc; blocks of 128 KB and more are mapped in whole pages, from 2 MB on 2 MB aligned and
// offered to the system as huge pages: a picture's copy is written from end to end once, and on
// small pages every 4 KB of it would be a page fault of its own. Throws std::bad_alloc.
namespace levelmemory {
void* allocate(size_t nBytes);
// A mapped block (128 KB or more) is kept for the next allocation of its size (cleared then,
// unless in a DirtyScope); of the blocks kept, 16 MB at most stay, the newest.
void release(void* lpBlock, size_t nBytes) noexcept;
// What is kept (tests).
size_t keptBytes();
// Makes the whole pages of the range resident and written now, with their contents as they
// are: the page tables in one call where the system has it, then a write to each page. Each
// page's first write is otherwise a fault of its own, and faults are slow in a virtual machine
// (15-20 us each here: 12 ms for 4 MB, against 7 ms this way, and a later write of the whole
// range then takes a tenth of a millisecond).
void populate(void* lpBlock, size_t nBytes) noexcept;

// While one lives, this thread's allocations need not be zero (small blocks come from malloc,
// without the zeroing calloc does on reused memory, and a kept block is not cleared); isZero
// tells whether the last one was zero all the same (a newly mapped block always is).
class DirtyScope {
public:
    DirtyScope();
    ~DirtyScope();
    DirtyScope(const DirtyScope&) = delete;
    DirtyScope& operator=(const DirtyScope&) = delete;
    static bool isZero();
};
}  // namespace levelmemory

// Memory that is zero when handed out (see levelmemory). A new element needs no writing of
// its own.
template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(levelmemory::allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { levelmemory::release(p, n * sizeof(T)); }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    void construct(U*) noexcept {}  // value-initialised: already zero
    template <class U>
    bool operator==(const ZeroedAllocator<U>&) const { return true; }
    template <class U>
    bool operator!=(const ZeroedAllocator<U>&) const { return false; }
};

// A level's copy in memory. Made only at its full size from new storage (never grown inside
// an older allocation), so a new copy reads as zeros.
using LevelBytes = std::vector<uint8_t, ZeroedAllocator<uint8_t>>;

class Texture final : public DeviceChild {
public:
    uint32_t getLevelCount() const { return static_cast<uint32_t>(levels_.size()); }
    Result getLevelDesc(uint32_t level, SurfaceDesc* out);
    // The level as a surface (one more reference on the texture).
    Result getSurfaceLevel(uint32_t level, Surface** out);
    // rect null: the whole level. Discard and read-only flags are accepted.
    Result lockRect(uint32_t level, LockedRect* out, const Rect* rect, uint32_t flags);
    Result unlockRect(uint32_t level);
    // A managed texture's levels reach OpenGL now, with what their locks wrote, rather than at
    // the first draw that samples the texture (Direct3D's PreLoad); its copies in memory then
    // go. Nothing for a texture OpenGL already has whole, or one of another pool.
    void preLoad();
    // PreLoad in pieces: sends at most maxRows rows (at least one) of what OpenGL has not yet
    // seen, level after level from the top, and tells whether OpenGL now has it all. Until
    // then the texture waits for the next piece as a texture no draw has sampled does: the
    // frame's end sends none of it, and a draw that samples it sends the rest first. True at
    // once for a texture OpenGL has whole, one of another pool, or one locked. The first piece
    // also makes OpenGL's storage, whole (the driver may clear it all then).
    bool preLoadRows(uint32_t maxRows);
    // Some of its rows are on OpenGL, not all (preLoadRows stopped within it).
    bool partlyLoaded() const { return partlyLoaded_; }
    // Has OpenGL's storage made ahead, without pixels, on the device's storage thread (see
    // StorageThread.h), for a preload in rows to send the rows into. Until it is made, a
    // preload in rows sends nothing and tells that OpenGL has not all; a draw that samples
    // the texture, or a whole preload, takes the storage (made on the device's thread if the
    // storage thread has not begun it) and sends every row. Never waits for the storage (the
    // device's first order starts that thread, a few milliseconds). Nothing for a texture
    // OpenGL has, one already ordered, one of another pool, or where the device has no
    // storage thread.
    void orderStorage();
    // Ordered and not yet made.
    bool waitsForStorage() const;

    // For the device and its objects.
    Texture(Device* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
            Pool pool);
    // OpenGL name: 0 in system memory, and for a managed texture no draw has sampled yet.
    uint32_t glTexture() const { return texture_; }
    Format format() const { return format_; }
    Pool pool() const { return pool_; }
    uint32_t usage() const { return usage_; }
    uint32_t width(uint32_t level) const { return levels_[level].width; }
    uint32_t height(uint32_t level) const { return levels_[level].height; }
    uint32_t pitch(uint32_t level) const { return levels_[level].pitch; }
    bool hasMemoryCopy() const { return pool_ != Pool::Default; }
    // The level's copy in memory: a system-memory level's always, a managed level's only while
    // OpenGL has not yet seen all of it (empty otherwise). A level no lock has touched yet
    // gets its copy, all zeros, when it is first asked for.
    LevelBytes& levelBytes(uint32_t level) {
        if (levels_[level].fresh) makeCopy(level, nullptr);
        return levels_[level].bytes;
    }
    // The level's pixels in Direct3D's layout, from memory or read back from OpenGL.
    void readLevel(uint32_t level, std::vector<uint8_t>& out);
    uint64_t videoBytes() const { return videoBytes_; }
    Surface* levelSurface(uint32_t level);
    // Sends every level's changed rectangle to OpenGL. Cheap when nothing changed.
    void flushUploads();
    // The device keeps this texture in its list of textures to send at the frame's end.
    bool queuedForUpload() const { return queued_; }
    void setQueuedForUpload(bool queued) { queued_ = queued; }

private:
    struct Level {
        uint32_t width = 0, height = 0, pitch = 0;
        LevelBytes bytes;
        bool locked = false;
        bool readOnly = false;
        Rect lockedRect{};
        Rect changed{};  // not yet sent to OpenGL; empty when right == left
        std::unique_ptr<Surface> surface;
        // No copy made yet and none sent to OpenGL: the level reads as zeros. Its copy is made
        // at its first lock, when OpenGL first takes it, or when it is read.
        bool fresh = false;
    };

    ~Texture() override;
    void createGlTexture();
    void makeGlStorage(const std::vector<uint8_t>* zeros);
    void makeEmptyGlStorage();
    StorageOrder storageOrder() const;
    // The storage ordered, once made (waiting, or made here, when `now`): false while not
    // made. Every level then has all its rows to send.
    bool takeStorage(bool now);
    void markWholeChanged();
    int32_t generateGlTexture();
    void markChanged(uint32_t level, const Rect& rect);
    void upload(uint32_t level, const Rect& rect);
    void dropMemoryCopies();
    void restoreMemoryCopy(uint32_t level, bool wholeDiscarded);
    void makeCopy(uint32_t level, const Rect* lpOverwritten);
    void readBack(uint32_t level, uint8_t* bytes);

    Format format_;
    Pool pool_;
    uint32_t usage_;
    uint32_t texture_ = 0;
    uint64_t videoBytes_ = 0;
    bool changed_ = false;  // some level has a changed rectangle
    bool partlyLoaded_ = false;
    bool queued_ = false;
    std::vector<Level> levels_;
    std::shared_ptr<StorageTicket> storage_;  // ordered, not yet taken
};

}  // namespace platform::d3d9
