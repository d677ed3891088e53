#include "platform/d3d9/Texture.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <mutex>
#include <new>
#include <vector>

#include "platform/d3d9/Device.h"
#include "platform/d3d9/Formats.h"
#include "platform/d3d9/GlFunctions.h"
#include "platform/d3d9/StorageThread.h"
#include "platform/d3d9/Surface.h"

namespace platform::d3d9 {
namespace {

// A 32-bit picture is stored in the order its bytes come in (B, G, R, A), so that sending it
// is a plain copy: with a sized format the driver reorders every texel on the way. An X8
// texture then reads its alpha as one through the texture's swizzle. Render targets keep the
// sized formats, whose alpha is what blending reads as the destination's.
bool storedAsGiven(Format format, uint32_t usage) {
    return (format == Format::A8R8G8B8 || format == Format::X8R8G8B8) && !(usage & kUsageRenderTarget);
}

}  // namespace

namespace levelmemory {

namespace {
constexpr size_t kHugePage = size_t{2} << 20;
size_t wholeHugePages(size_t nBytes) { return (nBytes + kHugePage - 1) & ~(kHugePage - 1); }
thread_local int tl_nDirtyScopes = 0;
thread_local bool tl_bLastZero = true;
}  // namespace

void populate(void* lpBlock, size_t nBytes) noexcept {
    constexpr uintptr_t kPage = 4096;
    const uintptr_t nBegin = (reinterpret_cast<uintptr_t>(lpBlock) + kPage - 1) & ~(kPage - 1);
    const uintptr_t nEnd = (reinterpret_cast<uintptr_t>(lpBlock) + nBytes) & ~(kPage - 1);
    if (nEnd <= nBegin) return;
#ifdef MADV_POPULATE_WRITE
    madvise(reinterpret_cast<void*>(nBegin), nEnd - nBegin, MADV_POPULATE_WRITE);  // where the system has it
#endif
    // Then a write to each page that leaves its byte as it was: a page the system maps without
    // writing it costs its first write again in a virtual machine, whose host backs it then;
    // without the call above, this write is the page's fault (one, where a read and then a
    // write would be two).
    for (uintptr_t nAt = nBegin; nAt < nEnd; nAt += kPage)
        std::atomic_ref<char>(*reinterpret_cast<char*>(nAt)).fetch_or(0, std::memory_order_relaxed);
}

DirtyScope::DirtyScope() { ++tl_nDirtyScopes; }
DirtyScope::~DirtyScope() { --tl_nDirtyScopes; }
bool DirtyScope::isZero() { return tl_bLastZero; }

namespace {

// Copies from 128 KB up are mapped in whole pages, and given back they are kept, up to
// kKeptBytes, for the next copy of the same size: new memory costs a fault per page, and in a
// virtual machine a fault costs 15-20 us here (5 ms for 1 MB of small pages). A copy lives only
// until OpenGL has its level, so during a scene change the next picture's copy is made where
// the previous one's was. When more is given back, the blocks kept longest go first.
constexpr size_t kMappedFrom = size_t{128} << 10;
constexpr size_t kKeptBytes = size_t{16} << 20;

// The size a mapping of nBytes takes: whole pages, or whole huge pages from 2 MB on.
size_t mappedSize(size_t nBytes) {
    constexpr size_t kPage = 4096;
    return nBytes >= kHugePage ? wholeHugePages(nBytes) : (nBytes + kPage - 1) & ~(kPage - 1);
}

struct KeptBlock {
    void* lpBlock;
    size_t nSize;  // mappedSize
};

// Never destroyed: a texture released while the process ends still finds them.
std::mutex& keptLock() {
    static auto* lpLock = new std::mutex;
    return *lpLock;
}
std::deque<KeptBlock>& keptBlocks() {
    static auto* lpBlocks = new std::deque<KeptBlock>;
    return *lpBlocks;
}
size_t g_nKeptBytes = 0;

void* takeKept(size_t nSize) {
    std::lock_guard<std::mutex> lock(keptLock());
    std::deque<KeptBlock>& blocks = keptBlocks();
    // The newest of that size: the likeliest still in the caches.
    const auto found = std::find_if(blocks.rbegin(), blocks.rend(), [&](const KeptBlock& b) { return b.nSize == nSize; });
    if (found == blocks.rend()) return nullptr;
    void* lpBlock = found->lpBlock;
    g_nKeptBytes -= nSize;
    blocks.erase(std::next(found).base());
    return lpBlock;
}

// Keeps the block, giving back to the system the oldest kept blocks it needs room for.
void keep(void* lpBlock, size_t nSize) noexcept {
    if (nSize <= kKeptBytes) {
        std::lock_guard<std::mutex> lock(keptLock());
        std::deque<KeptBlock>& blocks = keptBlocks();
        while (g_nKeptBytes + nSize > kKeptBytes) {
            munmap(blocks.front().lpBlock, blocks.front().nSize);
            g_nKeptBytes -= blocks.front().nSize;
            blocks.pop_front();
        }
        try {
            blocks.push_back(KeptBlock{lpBlock, nSize});
            g_nKeptBytes += nSize;
            return;
        } catch (const std::bad_alloc&) {
        }
    }
    munmap(lpBlock, nSize);
}

// A new zero mapping, resident; from 2 MB on, 2 MB aligned and offered as huge pages.
void* mapBlock(size_t nSize) {
    if (nSize < kHugePage) {
        void* lpMapped = mmap(nullptr, nSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (lpMapped == MAP_FAILED) throw std::bad_alloc();
        populate(lpMapped, nSize);
        return lpMapped;
    }
    // One huge page more than needed, then what lies outside the aligned block is given back.
    void* lpMapped = mmap(nullptr, nSize + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (lpMapped == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t nStart = reinterpret_cast<uintptr_t>(lpMapped), nEnd = nStart + nSize + kHugePage;
    const uintptr_t nAligned = (nStart + kHugePage - 1) & ~(kHugePage - 1);
    if (nAligned > nStart) munmap(lpMapped, nAligned - nStart);
    if (nEnd > nAligned + nSize) munmap(reinterpret_cast<void*>(nAligned + nSize), nEnd - (nAligned + nSize));
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(nAligned), nSize, MADV_HUGEPAGE);  // advice only: small pages serve too
#endif
    populate(reinterpret_cast<void*>(nAligned), nSize);
    return reinterpret_cast<void*>(nAligned);
}

}  // namespace

void* allocate(size_t nBytes) {
    if (nBytes < kMappedFrom) {
        tl_bLastZero = tl_nDirtyScopes == 0;
        void* lpBlock = tl_bLastZero ? std::calloc(nBytes ? nBytes : 1, 1) : std::malloc(nBytes ? nBytes : 1);
        if (!lpBlock) throw std::bad_alloc();
        return lpBlock;
    }
    const size_t nSize = mappedSize(nBytes);
    if (void* lpKept = takeKept(nSize)) {
        tl_bLastZero = tl_nDirtyScopes == 0;
        if (tl_bLastZero) std::memset(lpKept, 0, nBytes);
        return lpKept;
    }
    tl_bLastZero = true;
    return mapBlock(nSize);
}

void release(void* lpBlock, size_t nBytes) noexcept {
    if (!lpBlock) return;
    if (nBytes < kMappedFrom)
        std::free(lpBlock);
    else
        keep(lpBlock, mappedSize(nBytes));
}

size_t keptBytes() {
    std::lock_guard<std::mutex> lock(keptLock());
    return g_nKeptBytes;
}

}  // namespace levelmemory

Texture::Texture(Device* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                 Format format, Pool pool)
    : DeviceChild(device, true), format_(format), pool_(pool), usage_(usage), levels_(levels) {
    for (uint32_t i = 0; i < levels; ++i) {
        Level& level = levels_[i];
        level.width = std::max(width >> i, 1u);
        level.height = std::max(height >> i, 1u);
        level.pitch = pitchOf(format, level.width);
        // A new texture reads as zeros, in memory and on the device; its copy in memory is
        // made when first needed (makeCopy), so that a level a lock overwrites is not zeroed
        // first.
        level.fresh = hasMemoryCopy();
        videoBytes_ += static_cast<uint64_t>(level.pitch) * level.height;
    }
    if (pool_ != Pool::SystemMem) createGlTexture();
}

Texture::~Texture() {
    for (Level& level : levels_) level.surface.reset();
    device_->forget(this);
    if (texture_) glDeleteTextures(1, &texture_);
    if (storage_) {
        const uint32_t ordered = device_->storageThread()->withdraw(*storage_);
        if (ordered) glDeleteTextures(1, &ordered);
    }
    device_->releaseVideoMemory(videoBytes_, pool_);
}

void Texture::createGlTexture() {
    // A managed texture reaches OpenGL when a draw first samples it: OpenGL's storage is then
    // made straight from the copy in memory, and a picture never drawn costs no video storage.
    if (hasMemoryCopy() && !device_->hooks().uploadsAtUnlock()) {
        for (size_t i = 0; i < levels_.size(); ++i)
            markChanged(static_cast<uint32_t>(i), Rect{0, 0, static_cast<int32_t>(levels_[i].width),
                                                       static_cast<int32_t>(levels_[i].height)});
        return;
    }
    std::vector<uint8_t> zeros;
    if (!hasMemoryCopy()) zeros.assign(static_cast<size_t>(levels_[0].pitch) * levels_[0].height, 0);
    makeGlStorage(hasMemoryCopy() ? nullptr : &zeros);
    dropMemoryCopies();
}

// OpenGL's texture, bound, with the parameters every texture has; gives its internal format.
int32_t Texture::generateGlTexture() {
    const StorageOrder order = storageOrder();
    texture_ = makeTextureName(order);
    device_->bindTextureForUpload(texture_);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return order.internalFormat;
}

StorageOrder Texture::storageOrder() const {
    const FormatInfo* info = formatInfo(format_);
    const bool asGiven = storedAsGiven(format_, usage_);
    StorageOrder order;
    for (const Level& level : levels_) order.levels.emplace_back(level.width, level.height);
    order.internalFormat = asGiven ? GL_RGBA : static_cast<GLint>(info->glInternal);
    order.format = info->glFormat;
    order.type = info->glType;
    order.alphaOne = asGiven && !info->alpha;
    return order;
}

// OpenGL's texture with every level: from `zeros` where given, else from the copies in memory.
void Texture::makeGlStorage(const std::vector<uint8_t>* zeros) {
    const FormatInfo* info = formatInfo(format_);
    const GLint internal = generateGlTexture();
    for (size_t i = 0; i < levels_.size(); ++i) {
        Level& level = levels_[i];
        if (!zeros && level.fresh) makeCopy(static_cast<uint32_t>(i), nullptr);
        const uint8_t* data = zeros ? zeros->data() : level.bytes.data();
        // Rows of the memory copy are `pitch` apart: the level's width at an alignment of four.
        if (!zeros) glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(level.width));
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), internal, static_cast<GLsizei>(level.width),
                     static_cast<GLsizei>(level.height), 0, info->glFormat, info->glType, data);
        if (!zeros) {
            device_->hooks().countTextureUpload(level.height);
            level.changed = Rect{};
        }
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// OpenGL's texture with room for every level and none of its pixels: every row of every
// level is then to be sent (storage made without pixels holds nothing defined).
void Texture::makeEmptyGlStorage() {
    texture_ = makeEmptyStorage(storageOrder());
    device_->bindTextureForUpload(texture_);
    markWholeChanged();
}

void Texture::markWholeChanged() {
    for (Level& level : levels_)
        level.changed = Rect{0, 0, static_cast<int32_t>(level.width), static_cast<int32_t>(level.height)};
}

void Texture::orderStorage() {
    if (!device_->enter("Texture::orderStorage")) return;
    device_->record("Texture::orderStorage");
    if (pool_ != Pool::Managed || texture_ || storage_ || !changed_) return;
    if (StorageThread* thread = device_->storageThread()) storage_ = thread->order(storageOrder());
}

bool Texture::waitsForStorage() const { return storage_ && !device_->storageThread()->made(*storage_); }

bool Texture::takeStorage(bool now) {
    StorageThread* thread = device_->storageThread();
    const uint32_t name = now ? thread->take(*storage_) : thread->made(*storage_);
    if (!name && !now) return false;
    storage_.reset();
    if (!name) {
        makeEmptyGlStorage();  // the thread ended before making it
        return true;
    }
    texture_ = name;
    device_->bindTextureForUpload(texture_);
    markWholeChanged();
    return true;
}

// A managed level OpenGL has whole needs no copy of its own until the next lock.
void Texture::dropMemoryCopies() {
    if (pool_ != Pool::Managed) return;
    for (Level& level : levels_)
        if (!level.locked && level.changed.right == level.changed.left) LevelBytes().swap(level.bytes);
}

// The copy of a level no lock has touched: zeros, except in the rectangle a discarding lock
// is about to hand out, whose old contents the caller does not ask for (it writes them).
void Texture::makeCopy(uint32_t level, const Rect* lpOverwritten) {
    Level& l = levels_[level];
    l.fresh = false;
    const size_t nSize = static_cast<size_t>(l.pitch) * l.height;
    if (!lpOverwritten) {
        LevelBytes(nSize).swap(l.bytes);
        return;
    }
    bool bZero;
    {
        levelmemory::DirtyScope dirty;
        LevelBytes(nSize).swap(l.bytes);
        bZero = levelmemory::DirtyScope::isZero();
    }
    if (bZero) return;
    const Rect& r = *lpOverwritten;
    const size_t nTexel = formatInfo(format_)->bytesPerPixel, nPitch = l.pitch;
    const size_t nLeft = static_cast<size_t>(r.left) * nTexel, nRight = static_cast<size_t>(r.right) * nTexel;
    uint8_t* lpBytes = l.bytes.data();
    std::memset(lpBytes, 0, static_cast<size_t>(r.top) * nPitch);
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint8_t* lpRow = lpBytes + static_cast<size_t>(y) * nPitch;
        std::memset(lpRow, 0, nLeft);
        std::memset(lpRow + nRight, 0, nPitch - nRight);
    }
    std::memset(lpBytes + static_cast<size_t>(r.bottom) * nPitch, 0, (l.height - static_cast<size_t>(r.bottom)) * nPitch);
}

// Before a lock of a level whose copy was freed: the copy again, from OpenGL unless the whole
// level is about to be overwritten.
void Texture::restoreMemoryCopy(uint32_t level, bool wholeDiscarded) {
    Level& l = levels_[level];
    if (!l.bytes.empty()) return;
    LevelBytes(static_cast<size_t>(l.pitch) * l.height).swap(l.bytes);
    if (!wholeDiscarded) readBack(level, l.bytes.data());
}

void Texture::readBack(uint32_t level, uint8_t* bytes) {
    const FormatInfo* info = formatInfo(format_);
    device_->bindTextureForUpload(texture_);
    glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), info->glFormat, info->glType, bytes);
    // What was stored in an X channel is no part of the picture: it reads as all ones.
    if (format_ == Format::X8R8G8B8) {
        const Level& l = levels_[level];
        for (uint32_t y = 0; y < l.height; ++y)
            for (uint32_t x = 0; x < l.width; ++x) bytes[static_cast<size_t>(y) * l.pitch + x * 4 + 3] = 0xFF;
    }
}

// A freed copy has no change OpenGL has not seen, so OpenGL's pixels are the level's.
void Texture::readLevel(uint32_t level, std::vector<uint8_t>& out) {
    const Level& l = levels_[level];
    if (l.fresh) {
        out.assign(static_cast<size_t>(l.pitch) * l.height, 0);
        return;
    }
    if (!l.bytes.empty() || pool_ != Pool::Managed) {
        out.assign(l.bytes.begin(), l.bytes.end());
        return;
    }
    out.resize(static_cast<size_t>(l.pitch) * l.height);
    readBack(level, out.data());
}

Surface* Texture::levelSurface(uint32_t level) {
    if (!levels_[level].surface) levels_[level].surface.reset(Surface::makeLevel(device_, this, level));
    return levels_[level].surface.get();
}

Result Texture::getLevelDesc(uint32_t level, SurfaceDesc* out) {
    if (!device_->enter("Texture::getLevelDesc")) return kInvalidCall;
    device_->record("Texture::getLevelDesc", level);
    if (!out || level >= levels_.size()) return kInvalidCall;
    *out = SurfaceDesc{format_, ResourceType::Surface, usage_,
                       pool_,   levels_[level].width,  levels_[level].height};
    return kOk;
}

Result Texture::getSurfaceLevel(uint32_t level, Surface** out) {
    if (!device_->enter("Texture::getSurfaceLevel")) return kInvalidCall;
    device_->record("Texture::getSurfaceLevel", level);
    if (!out || level >= levels_.size()) return kInvalidCall;
    Surface* surface = levelSurface(level);
    addRef();
    *out = surface;
    return kOk;
}

Result Texture::lockRect(uint32_t level, LockedRect* out, const Rect* rect, uint32_t flags) {
    if (!device_->enter("Texture::lockRect")) return kInvalidCall;
    device_->record("Texture::lockRect", level, rect, flags);
    if (!out || level >= levels_.size() || !hasMemoryCopy() || levels_[level].locked) return kInvalidCall;
    Level& l = levels_[level];
    Rect r = rect ? *rect : Rect{0, 0, static_cast<int32_t>(l.width), static_cast<int32_t>(l.height)};
    if (r.left < 0 || r.top < 0 || r.right <= r.left || r.bottom <= r.top ||
        r.right > static_cast<int32_t>(l.width) || r.bottom > static_cast<int32_t>(l.height))
        return kInvalidCall;
    const bool whole = r.left == 0 && r.top == 0 && r.right == static_cast<int32_t>(l.width) &&
                       r.bottom == static_cast<int32_t>(l.height);
    // Discard: the caller writes the whole rectangle, whose old contents it does not ask for.
    if (l.fresh)
        makeCopy(level, (flags & kLockDiscard) ? &r : nullptr);
    else
        restoreMemoryCopy(level, whole && (flags & kLockDiscard));
    l.locked = true;
    l.readOnly = flags & kLockReadOnly;
    l.lockedRect = r;
    out->pitch = static_cast<int32_t>(l.pitch);
    out->bits = l.bytes.data() + static_cast<size_t>(r.top) * l.pitch +
                static_cast<size_t>(r.left) * formatInfo(format_)->bytesPerPixel;
    return kOk;
}

Result Texture::unlockRect(uint32_t level) {
    if (!device_->enter("Texture::unlockRect")) return kInvalidCall;
    device_->record("Texture::unlockRect", level);
    if (level >= levels_.size() || !levels_[level].locked) return kInvalidCall;
    levels_[level].locked = false;
    if (pool_ != Pool::Managed) return kOk;
    if (levels_[level].readOnly) {
        dropMemoryCopies();
        return kOk;
    }
    markChanged(level, levels_[level].lockedRect);
    if (device_->hooks().uploadsAtUnlock()) flushUploads();
    return kOk;
}

void Texture::preLoad() {
    if (!device_->enter("Texture::preLoad")) return;
    device_->record("Texture::preLoad");
    if (pool_ != Pool::Managed) return;
    for (const Level& level : levels_)
        if (level.locked) return;  // sent at its unlock, or at the draw or present after it
    flushUploads();
}

bool Texture::preLoadRows(uint32_t maxRows) {
    if (!device_->enter("Texture::preLoadRows")) return true;
    device_->record("Texture::preLoadRows", maxRows);
    if (pool_ != Pool::Managed || !changed_) return true;
    for (const Level& level : levels_)
        if (level.locked) return true;  // sent at its unlock, or at the draw or present after it
    if (!texture_) {
        if (!storage_)
            makeEmptyGlStorage();
        else if (!takeStorage(false))
            return false;  // not made yet: nothing sent
    }
    uint32_t rows = std::max(maxRows, 1u);
    bool rest = false;
    for (uint32_t i = 0; i < levels_.size(); ++i) {
        Rect& changed = levels_[i].changed;
        if (changed.right == changed.left) continue;
        const uint32_t piece = std::min(rows, static_cast<uint32_t>(changed.bottom - changed.top));
        if (piece > 0) {
            upload(i, Rect{changed.left, changed.top, changed.right, changed.top + static_cast<int32_t>(piece)});
            rows -= piece;
            changed.top += static_cast<int32_t>(piece);
        }
        if (changed.top == changed.bottom)
            changed = Rect{};
        else
            rest = true;
    }
    changed_ = partlyLoaded_ = rest;
    dropMemoryCopies();
    return !rest;
}

void Texture::markChanged(uint32_t level, const Rect& r) {
    Rect& changed = levels_[level].changed;
    if (changed.right == changed.left) {
        changed = r;
    } else {
        changed = Rect{std::min(changed.left, r.left), std::min(changed.top, r.top), std::max(changed.right, r.right),
                       std::max(changed.bottom, r.bottom)};
    }
    changed_ = true;
    if (!queued_) device_->uploadAtFrameEnd(this);
}

void Texture::flushUploads() {
    if (!changed_) return;
    changed_ = partlyLoaded_ = false;
    if (!texture_ && !storage_) {
        makeGlStorage(nullptr);
        dropMemoryCopies();
        return;
    }
    if (!texture_) takeStorage(true);
    for (uint32_t level = 0; level < levels_.size(); ++level) {
        Rect& changed = levels_[level].changed;
        if (changed.right == changed.left) continue;
        upload(level, changed);
        changed = Rect{};
    }
    dropMemoryCopies();
}

void Texture::upload(uint32_t level, const Rect& r) {
    const FormatInfo* info = formatInfo(format_);
    // A level no lock touched reaches OpenGL as its zeros (after a preload in rows made the
    // texture without its pixels).
    if (levels_[level].fresh) makeCopy(level, nullptr);
    const Level& l = levels_[level];
    device_->bindTextureForUpload(texture_);
    // Rows of the memory copy are `pitch` apart: the level's width at an alignment of four.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(l.width));
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), r.left, r.top, r.right - r.left,
                    r.bottom - r.top, info->glFormat, info->glType,
                    l.bytes.data() + static_cast<size_t>(r.top) * l.pitch +
                        static_cast<size_t>(r.left) * info->bytesPerPixel);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    device_->hooks().countTextureUpload(static_cast<uint32_t>(r.bottom - r.top));
}

}  // namespace platform::d3d9
