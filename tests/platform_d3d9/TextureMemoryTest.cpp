// The memory of textures' copies: zero when handed out, at every size, and big blocks on
// huge-page boundaries and kept for the next of their size; a big managed texture locks as
// zeros and keeps what it is given.
#include "D3d9Fixture.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace d3d9test {
namespace texture_memory_test {

constexpr size_t kHugePage = size_t{2} << 20;

bool allZero(const uint8_t* lpBytes, size_t nCount) {
    for (size_t i = 0; i < nCount; ++i)
        if (lpBytes[i] != 0) return false;
    return true;
}

TEST(TextureMemoryTest, BlocksOfEverySizeComeZeroedAndWritable) {
    const size_t kSizes[] = {0, 1, 4096, kHugePage - 1, kHugePage, kHugePage * 3 / 2 + 5, kHugePage * 2};
    // Twice: the second round may be given the first round's memory back.
    for (int nRound = 0; nRound < 2; ++nRound) {
        for (const size_t nSize : kSizes) {
            auto* lpBlock = static_cast<uint8_t*>(levelmemory::allocate(nSize));
            ASSERT_NE(lpBlock, nullptr) << nSize;
            EXPECT_TRUE(allZero(lpBlock, nSize)) << nSize;
            if (nSize >= kHugePage) {
                EXPECT_EQ(reinterpret_cast<uintptr_t>(lpBlock) % kHugePage, 0u) << nSize;
            }
            if (nSize > 0) std::memset(lpBlock, 0xA5, nSize);
            levelmemory::release(lpBlock, nSize);
        }
    }
    levelmemory::release(nullptr, kHugePage);  // nothing to give back
}

// A mapped block given back (128 KB and more) is handed out again for the same size, the
// newest first: cleared, or as it was inside a DirtyScope (whose caller overwrites it); no
// more than 16 MB stay kept, and smaller blocks are not kept.
TEST(TextureMemoryTest, BlocksGivenBackServeTheNextOfTheirSize) {
    for (const size_t nSize : {size_t{1} << 20, kHugePage * 2}) {
        auto* lpFirst = static_cast<uint8_t*>(levelmemory::allocate(nSize));
        std::memset(lpFirst, 0xA5, nSize);
        levelmemory::release(lpFirst, nSize);

        auto* lpAgain = static_cast<uint8_t*>(levelmemory::allocate(nSize));
        EXPECT_EQ(lpAgain, lpFirst) << nSize;
        EXPECT_TRUE(allZero(lpAgain, nSize)) << nSize;
        std::memset(lpAgain, 0x5A, nSize);
        levelmemory::release(lpAgain, nSize);
        {
            levelmemory::DirtyScope dirty;
            auto* lpDirty = static_cast<uint8_t*>(levelmemory::allocate(nSize));
            EXPECT_EQ(lpDirty, lpFirst) << nSize;
            EXPECT_FALSE(levelmemory::DirtyScope::isZero()) << nSize;
            EXPECT_EQ(lpDirty[nSize - 1], 0x5A) << nSize;
            levelmemory::release(lpDirty, nSize);
        }
        // Another size is not served by it.
        auto* lpOther = static_cast<uint8_t*>(levelmemory::allocate(nSize + kHugePage));
        EXPECT_NE(lpOther, lpFirst) << nSize;
        EXPECT_TRUE(allZero(lpOther, nSize + kHugePage)) << nSize;
        levelmemory::release(lpOther, nSize + kHugePage);
    }

    // Twelve blocks of 4 MB given back: 16 MB at most stay, the last one given back among them.
    std::vector<void*> blocks;
    for (int i = 0; i < 12; ++i) blocks.push_back(levelmemory::allocate(kHugePage * 2));
    for (void* lpBlock : blocks) levelmemory::release(lpBlock, kHugePage * 2);
    EXPECT_LE(levelmemory::keptBytes(), size_t{16} << 20);
    void* lpNewest = levelmemory::allocate(kHugePage * 2);
    EXPECT_EQ(lpNewest, blocks.back());
    levelmemory::release(lpNewest, kHugePage * 2);

    const size_t nKept = levelmemory::keptBytes();
    levelmemory::release(levelmemory::allocate(64 << 10), 64 << 10);
    EXPECT_EQ(levelmemory::keptBytes(), nKept);
}

class TextureMemorySceneTest : public D3d9SceneTest {};

// 1024 by 1024 texels of four bytes: a copy of 4 MB, in huge pages.
TEST_F(TextureMemorySceneTest, ABigTextureLocksAsZerosAndKeepsItsPixels) {
    Texture* texture = nullptr;
    ASSERT_EQ(device_->createTexture(1024, 1024, 1, 0, Format::A8R8G8B8, Pool::Managed, &texture), kOk);
    owned_.push_back(texture);
    LockedRect locked{};
    ASSERT_EQ(texture->lockRect(0, &locked, nullptr, 0), kOk);
    auto* lpBits = static_cast<uint8_t*>(locked.bits);
    EXPECT_TRUE(allZero(lpBits, size_t(locked.pitch) * 1024));
    const uint32_t kLast = 0xFF102030u;
    std::memcpy(lpBits + size_t(locked.pitch) * 1023 + 1023 * 4, &kLast, 4);
    ASSERT_EQ(texture->unlockRect(0), kOk);
    std::vector<uint8_t> bytes;
    texture->readLevel(0, bytes);
    ASSERT_EQ(bytes.size(), size_t(locked.pitch) * 1024);
    uint32_t nRead = 0;
    std::memcpy(&nRead, bytes.data() + bytes.size() - 4, 4);
    EXPECT_EQ(nRead, kLast);
    EXPECT_TRUE(allZero(bytes.data(), bytes.size() - 4));
}

}  // namespace texture_memory_test
}  // namespace d3d9test
