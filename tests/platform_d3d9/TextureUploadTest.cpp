// Managed textures reach OpenGL once per change: whole at their first draw, then the
// rectangles their unlocks changed, sent together before a draw samples them or when the
// frame is presented.
#include "D3d9Fixture.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace d3d9test {
namespace {

class TextureUploadTest : public D3d9SceneTest {
protected:
    uint64_t uploads() { return device_->hooks().textureUploads(); }
    // Writes one ARGB value into the rectangle of level 0 through a lock of that rectangle.
    void paint(Texture* texture, Rect rect, uint32_t argb, uint32_t flags = 0) {
        LockedRect locked{};
        ASSERT_EQ(texture->lockRect(0, &locked, &rect, flags), kOk);
        for (int32_t y = 0; y < rect.bottom - rect.top; ++y)
            for (int32_t x = 0; x < rect.right - rect.left; ++x)
                std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * 4, &argb, 4);
        ASSERT_EQ(texture->unlockRect(0), kOk);
    }
    // Texel (x, y) of level 0 of an 8 by 8 A8R8G8B8 texture, as the texture reads it back.
    static uint32_t texel(Texture* texture, uint32_t x, uint32_t y) {
        std::vector<uint8_t> bytes;
        texture->readLevel(0, bytes);
        uint32_t argb = 0;
        if (bytes.size() == 8 * 8 * 4) std::memcpy(&argb, bytes.data() + (y * 8 + x) * 4, 4);
        return argb;
    }
    void drawWhole8x8() { drawQuad(quad2D(-0.5f, -0.5f, 7.5f, 7.5f, 0xFFFFFFFFu)); }
    // Waits in real time (the storage thread's) until the texture's ordered storage is made,
    // a minute at most.
    static bool storageMade(Texture* texture) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (texture->waitsForStorage() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return !texture->waitsForStorage();
    }
};

// A new level reads as zeros without being zeroed first where a lock discards: that lock hands
// its rectangle out for writing, and all around it, and every level no lock touched, reads as
// zeros, in memory and on the device, also where the memory held an earlier block's bytes.
TEST_F(TextureUploadTest, ANewLevelReadsAsZerosAroundWhatADiscardingLockWrote) {
    for (int i = 0; i < 4; ++i) {
        void* lpUsed = std::malloc(32 * 32 * 4);
        std::memset(lpUsed, 0xAB, 32 * 32 * 4);
        std::free(lpUsed);
    }
    Texture* texture = nullptr;
    ASSERT_EQ(device_->createTexture(32, 32, 2, 0, Format::A8R8G8B8, Pool::Managed, &texture), kOk);
    std::vector<uint8_t> bytes;
    texture->readLevel(1, bytes);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 16 * 16 * 4);
    const Rect rect{4, 5, 20, 9};
    LockedRect locked{};
    ASSERT_EQ(texture->lockRect(0, &locked, &rect, kLockDiscard), kOk);
    for (int32_t y = 0; y < rect.bottom - rect.top; ++y)
        for (int32_t x = 0; x < rect.right - rect.left; ++x) {
            const uint32_t argb = 0xFF112233u;
            std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * 4, &argb, 4);
        }
    ASSERT_EQ(texture->unlockRect(0), kOk);
    auto check = [&](const char* szWhere) {
        texture->readLevel(0, bytes);
        ASSERT_EQ(bytes.size(), 32u * 32u * 4u) << szWhere;
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x) {
                uint32_t argb = 0;
                std::memcpy(&argb, bytes.data() + (y * 32 + x) * 4, 4);
                const bool bInside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
                ASSERT_EQ(argb, bInside ? 0xFF112233u : 0u) << szWhere << " " << x << "," << y;
            }
    };
    check("in memory");
    device_->setTexture(0, texture);
    drawQuad(quad2D(-0.5f, -0.5f, 31.5f, 31.5f, 0xFFFFFFFFu));
    EXPECT_EQ(texture->glTexture() != 0, true);
    check("from OpenGL");
    texture->readLevel(1, bytes);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 16 * 16 * 4);
    device_->setTexture(0, nullptr);
    texture->release();
}

TEST_F(TextureUploadTest, LocksBetweenDrawsReachOpenGLOnceAndAllShow) {
    const uint64_t before = uploads();
    Texture* texture = makeTexture(8, 8, Format::A8R8G8B8, std::vector<uint32_t>(64, 0xFF0000FFu));
    paint(texture, Rect{0, 0, 2, 1}, 0xFFFF0000u);
    paint(texture, Rect{6, 7, 8, 8}, 0xFF00FF00u);
    EXPECT_EQ(uploads(), before);  // creation and three unlocks: nothing sent yet
    device_->setTexture(0, texture);
    drawWhole8x8();
    EXPECT_EQ(uploads(), before + 1);
    Image image = readBackBuffer();
    EXPECT_EQ(image.argb(1, 0), 0xFFFF0000u);
    EXPECT_EQ(image.argb(7, 7), 0xFF00FF00u);
    EXPECT_EQ(image.argb(4, 4), 0xFF0000FFu);
    drawWhole8x8();
    EXPECT_EQ(uploads(), before + 1);  // unchanged: nothing to send

    // A change to the texture already bound shows at the next draw, without binding it again.
    paint(texture, Rect{3, 3, 4, 4}, 0xFFFFFFFFu);
    drawWhole8x8();
    EXPECT_EQ(uploads(), before + 2);
    image = readBackBuffer();
    EXPECT_EQ(image.argb(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(image.argb(1, 0), 0xFFFF0000u);
}

// A texture no draw has sampled stays in memory through a present (a hidden picture costs
// OpenGL nothing) and reaches OpenGL whole at its first draw; once there, changes not drawn
// are sent when the frame is presented.
TEST_F(TextureUploadTest, NewTexturesWaitForTheirFirstDrawAndLaterChangesGoWithThePresent) {
    const uint64_t before = uploads();
    Texture* texture = makeTexture(8, 8, Format::A8R8G8B8, std::vector<uint32_t>(64, 0xFF00FF00u));
    ASSERT_EQ(device_->endScene(), kOk);
    ASSERT_EQ(device_->present(), kOk);
    EXPECT_EQ(uploads(), before);
    EXPECT_EQ(texture->glTexture(), 0u);
    EXPECT_EQ(texel(texture, 5, 5), 0xFF00FF00u);
    ASSERT_EQ(device_->beginScene(), kOk);
    device_->setTexture(0, texture);
    drawWhole8x8();
    EXPECT_EQ(uploads(), before + 1);
    EXPECT_EQ(pixel(5, 5), 0xFF00FF00u);

    paint(texture, Rect{0, 0, 1, 1}, 0xFFFF0000u);
    ASSERT_EQ(device_->endScene(), kOk);
    ASSERT_EQ(device_->present(), kOk);
    EXPECT_EQ(uploads(), before + 2);
    EXPECT_TRUE(texture->levelBytes(0).empty());
    ASSERT_EQ(device_->beginScene(), kOk);
    drawWhole8x8();
    EXPECT_EQ(uploads(), before + 2);
    EXPECT_EQ(pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(pixel(5, 5), 0xFF00FF00u);
}

// Direct3D's PreLoad: a managed texture its locks filled reaches OpenGL at once, whole, without
// its copy in memory; its first draw then sends nothing, and neither does a second PreLoad. A
// system-memory texture has nothing to send.
TEST_F(TextureUploadTest, APreLoadedTextureReachesOpenGLBeforeItsFirstDraw) {
    const uint64_t before = uploads();
    Texture* texture = makeTexture(8, 8, Format::A8R8G8B8, std::vector<uint32_t>(64, 0xFF00FF00u));
    ASSERT_EQ(texture->glTexture(), 0u);
    texture->preLoad();
    EXPECT_NE(texture->glTexture(), 0u);
    EXPECT_EQ(uploads(), before + 1);
    EXPECT_TRUE(texture->levelBytes(0).empty());
    texture->preLoad();
    EXPECT_EQ(uploads(), before + 1);
    device_->setTexture(0, texture);
    drawWhole8x8();
    EXPECT_EQ(uploads(), before + 1);
    EXPECT_EQ(pixel(5, 5), 0xFF00FF00u);

    Texture* inMemory = nullptr;
    ASSERT_EQ(device_->createTexture(8, 8, 1, 0, Format::A8R8G8B8, Pool::SystemMem, &inMemory), kOk);
    owned_.push_back(inMemory);
    inMemory->preLoad();
    EXPECT_EQ(inMemory->glTexture(), 0u);
    EXPECT_EQ(uploads(), before + 1);
}

// PreLoad in rows: each piece carries at most the rows asked for, from the top; the frame's
// end sends nothing of the rest, which waits for the next piece or for a draw, which sends it
// first, so the texture never shows half made.
TEST_F(TextureUploadTest, APreLoadInRowsSendsPiecesAndADrawSendsTheRestFirst) {
    // 8 by 32, each row its own colour.
    std::vector<uint32_t> rows(8 * 32);
    for (uint32_t i = 0; i < rows.size(); ++i) rows[i] = 0xFF000000u | (i / 8) * 0x070503u;
    Texture* texture = makeTexture(8, 32, Format::A8R8G8B8, rows);
    const uint64_t before = uploads();
    device_->hooks().clearLargestTextureUpload();
    EXPECT_FALSE(texture->preLoadRows(8));
    EXPECT_TRUE(texture->partlyLoaded());
    EXPECT_NE(texture->glTexture(), 0u);
    EXPECT_EQ(uploads(), before + 1);
    ASSERT_EQ(device_->endScene(), kOk);
    ASSERT_EQ(device_->present(), kOk);
    ASSERT_EQ(device_->beginScene(), kOk);
    EXPECT_EQ(uploads(), before + 1);
    EXPECT_TRUE(texture->partlyLoaded());
    EXPECT_FALSE(texture->preLoadRows(8));
    EXPECT_EQ(device_->hooks().largestTextureUpload(), 8u);

    // A lock of rows already sent goes with the rest.
    paint(texture, Rect{0, 2, 8, 3}, 0xFFFFFFFFu);
    device_->setTexture(0, texture);
    drawQuad(quad2D(-0.5f, -0.5f, 7.5f, 31.5f, 0xFFFFFFFFu));
    EXPECT_EQ(uploads(), before + 3);
    EXPECT_FALSE(texture->partlyLoaded());
    EXPECT_TRUE(texture->levelBytes(0).empty());
    const Image image = readBackBuffer();
    for (uint32_t y = 0; y < 32; ++y)
        EXPECT_EQ(image.argb(3, y), y == 2 ? 0xFFFFFFFFu : rows[y * 8]) << "row " << y;
    EXPECT_TRUE(texture->preLoadRows(8));
    EXPECT_EQ(uploads(), before + 3);
}

// Pieces run through every level, each from its own copy (zeros for a level no lock has
// touched), and a texture that has nothing to send, or is locked, has nothing to wait for.
TEST_F(TextureUploadTest, APreLoadInRowsGoesThroughEveryLevelAndStopsWhenAllIsIn) {
    Texture* chain = nullptr;
    ASSERT_EQ(device_->createTexture(16, 16, 0, 0, Format::A8R8G8B8, Pool::Managed, &chain), kOk);
    owned_.push_back(chain);
    ASSERT_EQ(chain->getLevelCount(), 5u);  // 16 + 8 + 4 + 2 + 1 rows
    paint(chain, Rect{0, 0, 16, 16}, 0xFF336699u);
    const uint64_t before = uploads();
    device_->hooks().clearLargestTextureUpload();
    int pieces = 0;
    while (!chain->preLoadRows(6)) ASSERT_LT(++pieces, 10);
    EXPECT_EQ(pieces + 1, 6);  // 31 rows, 6 at most each
    EXPECT_EQ(device_->hooks().largestTextureUpload(), 6u);
    EXPECT_EQ(uploads() - before, 8u);  // a piece across two levels sends one part of each
    Image level;
    ASSERT_TRUE(device_->hooks().readBack(chain, 0, &level));
    EXPECT_EQ(level.argb(15, 15), 0xFF336699u);
    ASSERT_TRUE(device_->hooks().readBack(chain, 3, &level));
    EXPECT_EQ(level.argb(1, 1), 0u);
    for (uint32_t i = 0; i < chain->getLevelCount(); ++i) EXPECT_TRUE(chain->levelBytes(i).empty()) << i;
    EXPECT_TRUE(chain->preLoadRows(6));
    EXPECT_EQ(uploads() - before, 8u);

    Texture* locked = makeTexture(8, 8, Format::A8R8G8B8, std::vector<uint32_t>(64, 0xFF00FF00u));
    LockedRect bits{};
    ASSERT_EQ(locked->lockRect(0, &bits, nullptr, 0), kOk);
    EXPECT_TRUE(locked->preLoadRows(1));
    EXPECT_EQ(locked->glTexture(), 0u);
    ASSERT_EQ(locked->unlockRect(0), kOk);
}

// Storage ordered ahead is made by the storage thread; the preload in rows that follows
// sends only rows into it, as many pieces as without the order, and the picture is whole.
TEST_F(TextureUploadTest, StorageOrderedAheadIsMadeByItsThreadAndOnlyTheRowsFollow) {
    std::vector<uint32_t> rows(8 * 32);
    for (uint32_t i = 0; i < rows.size(); ++i) rows[i] = 0xFF000000u | (i / 8) * 0x070503u;
    Texture* texture = makeTexture(8, 32, Format::A8R8G8B8, rows);
    texture->orderStorage();
    ASSERT_TRUE(storageMade(texture));
    EXPECT_EQ(device_->hooks().storageMadeAhead(), 1u);
    const uint64_t before = uploads();
    int pieces = 1;
    while (!texture->preLoadRows(8)) ASSERT_LT(++pieces, 10);
    EXPECT_EQ(pieces, 4);
    EXPECT_EQ(uploads() - before, 4u);
    EXPECT_EQ(device_->hooks().storageTakenBack(), 0u);
    texture->orderStorage();  // OpenGL has it: nothing more is ordered
    EXPECT_FALSE(texture->waitsForStorage());
    device_->setTexture(0, texture);
    drawQuad(quad2D(-0.5f, -0.5f, 7.5f, 31.5f, 0xFFFFFFFFu));
    EXPECT_EQ(uploads() - before, 4u);
    const Image image = readBackBuffer();
    for (uint32_t y = 0; y < 32; ++y) EXPECT_EQ(image.argb(3, y), rows[y * 8]) << "row " << y;
    EXPECT_EQ(device_->hooks().storageMadeAhead(), 1u);
}

// An order the thread has not begun: the preload in rows sends nothing and the frame's end
// leaves it alone; the draw that needs it takes it back and makes the storage itself. A texture
// released with its order queued, or made and never taken, leaves the device whole.
TEST_F(TextureUploadTest, AnOrderNotYetMadeIsMadeByTheDrawThatNeedsIt) {
    ASSERT_TRUE(device_->hooks().holdStorageThread(true));
    const std::vector<uint32_t> green(64, 0xFF00FF00u);
    Texture* texture = makeTexture(8, 8, Format::A8R8G8B8, green);
    texture->orderStorage();
    EXPECT_TRUE(texture->waitsForStorage());
    const uint64_t before = uploads();
    EXPECT_FALSE(texture->preLoadRows(8));
    EXPECT_EQ(uploads(), before);
    EXPECT_EQ(texture->glTexture(), 0u);
    ASSERT_EQ(device_->endScene(), kOk);
    ASSERT_EQ(device_->present(), kOk);
    ASSERT_EQ(device_->beginScene(), kOk);
    EXPECT_EQ(uploads(), before);
    EXPECT_TRUE(texture->waitsForStorage());
    device_->setTexture(0, texture);
    drawWhole8x8();
    EXPECT_NE(texture->glTexture(), 0u);
    EXPECT_FALSE(texture->waitsForStorage());
    EXPECT_EQ(pixel(4, 4), 0xFF00FF00u);
    EXPECT_EQ(device_->hooks().storageTakenBack(), 1u);
    EXPECT_EQ(device_->hooks().storageMadeAhead(), 0u);
    device_->setTexture(0, nullptr);

    Texture* queued = nullptr;
    ASSERT_EQ(device_->createTexture(64, 64, 1, 0, Format::A8R8G8B8, Pool::Managed, &queued), kOk);
    queued->orderStorage();
    queued->release();
    Texture* made = nullptr;
    ASSERT_EQ(device_->createTexture(64, 64, 1, 0, Format::A8R8G8B8, Pool::Managed, &made), kOk);
    made->orderStorage();
    ASSERT_TRUE(device_->hooks().holdStorageThread(false));
    ASSERT_TRUE(storageMade(made));
    made->release();
    EXPECT_EQ(device_->hooks().storageMadeAhead(), 1u);  // the released order was never made
    EXPECT_EQ(device_->hooks().storageTakenBack(), 1u);
}

// The program on its way out: the storage thread drops the orders it has not begun and takes
// no more; a draw that needs such a texture still makes its storage itself.
TEST_F(TextureUploadTest, StoppedTheStorageThreadMakesNothingMoreAndDrawsStillWork) {
    ASSERT_TRUE(device_->hooks().holdStorageThread(true));
    const std::vector<uint32_t> green(64, 0xFF00FF00u);
    Texture* texture = makeTexture(8, 8, Format::A8R8G8B8, green);
    texture->orderStorage();
    device_->stopBackgroundWork();
    ASSERT_TRUE(device_->hooks().holdStorageThread(false));
    Texture* later = makeTexture(8, 8, Format::A8R8G8B8, green);
    later->orderStorage();
    EXPECT_FALSE(later->waitsForStorage()) << "an order taken after the stop";
    device_->setTexture(0, texture);
    drawWhole8x8();
    EXPECT_EQ(pixel(4, 4), 0xFF00FF00u);
    device_->setTexture(0, later);
    drawWhole8x8();
    EXPECT_EQ(pixel(4, 4), 0xFF00FF00u);
    device_->setTexture(0, nullptr);
    EXPECT_EQ(device_->hooks().storageMadeAhead(), 0u);
}

TEST_F(TextureUploadTest, ReadOnlyLocksAndSystemMemoryTexturesSendNothing) {
    Texture* texture = makeTexture(8, 8, Format::A8R8G8B8, std::vector<uint32_t>(64, 0xFF00FF00u));
    device_->setTexture(0, texture);
    drawWhole8x8();
    const uint64_t before = uploads();
    LockedRect locked{};
    ASSERT_EQ(texture->lockRect(0, &locked, nullptr, kLockReadOnly), kOk);
    ASSERT_EQ(texture->unlockRect(0), kOk);
    Texture* system = nullptr;
    ASSERT_EQ(device_->createTexture(8, 8, 1, 0, Format::A8R8G8B8, Pool::SystemMem, &system), kOk);
    owned_.push_back(system);
    paint(system, Rect{0, 0, 8, 8}, 0xFFFFFFFFu);
    drawWhole8x8();
    ASSERT_EQ(device_->endScene(), kOk);
    ASSERT_EQ(device_->present(), kOk);
    EXPECT_EQ(uploads(), before);
}

TEST_F(TextureUploadTest, EachLevelSendsItsOwnChangesAndAReleasedTextureIsForgotten) {
    Texture* chain = nullptr;
    ASSERT_EQ(device_->createTexture(8, 8, 0, 0, Format::A8R8G8B8, Pool::Managed, &chain), kOk);
    owned_.push_back(chain);
    ASSERT_EQ(chain->getLevelCount(), 4u);
    const uint64_t before = uploads();
    device_->setTexture(0, chain);
    drawWhole8x8();
    EXPECT_EQ(uploads(), before + 4);  // each level's zeros, once
    LockedRect locked{};
    ASSERT_EQ(chain->lockRect(2, &locked, nullptr, 0), kOk);
    ASSERT_EQ(chain->unlockRect(2), kOk);
    drawWhole8x8();
    EXPECT_EQ(uploads(), before + 5);

    // Changes of a texture released before the frame's end are dropped with it.
    Texture* gone = nullptr;
    ASSERT_EQ(device_->createTexture(8, 8, 1, 0, Format::A8R8G8B8, Pool::Managed, &gone), kOk);
    paint(gone, Rect{0, 0, 8, 8}, 0xFFFFFFFFu);
    EXPECT_EQ(gone->release(), 0u);
    ASSERT_EQ(device_->endScene(), kOk);
    ASSERT_EQ(device_->present(), kOk);
    EXPECT_EQ(uploads(), before + 5);
}

// Once OpenGL has a managed level whole, the level's copy in memory is freed (OpenGL keeps the
// pixels); a later lock reads them back, so what a partial lock leaves alone survives, and a
// read-back sees the pixels all along. The last release deletes the OpenGL texture.
TEST_F(TextureUploadTest, AManagedLevelOpenGLHasWholeKeepsNoCopyAndReadsItBackWhenLocked) {
    Texture* texture = makeTexture(8, 8, Format::A8R8G8B8, std::vector<uint32_t>(64, 0xFF0000FFu));
    EXPECT_FALSE(texture->levelBytes(0).empty());  // not yet sent
    device_->setTexture(0, texture);
    drawWhole8x8();
    EXPECT_TRUE(texture->levelBytes(0).empty());
    EXPECT_EQ(texel(texture, 5, 6), 0xFF0000FFu);

    paint(texture, Rect{2, 2, 4, 4}, 0xFFFF0000u);
    EXPECT_EQ(texture->levelBytes(0).size(), 8u * 8u * 4u);  // changed, not yet sent
    EXPECT_EQ(texel(texture, 3, 3), 0xFFFF0000u);
    EXPECT_EQ(texel(texture, 0, 0), 0xFF0000FFu);
    device_->setTexture(0, texture);
    drawWhole8x8();
    EXPECT_TRUE(texture->levelBytes(0).empty());
    Image image = readBackBuffer();
    EXPECT_EQ(image.argb(3, 3), 0xFFFF0000u);
    EXPECT_EQ(image.argb(6, 6), 0xFF0000FFu);

    LockedRect locked{};
    ASSERT_EQ(texture->lockRect(0, &locked, nullptr, kLockReadOnly), kOk);
    uint32_t argb = 0;
    std::memcpy(&argb, static_cast<const uint8_t*>(locked.bits) + 3 * locked.pitch + 3 * 4, 4);
    EXPECT_EQ(argb, 0xFFFF0000u);
    std::memcpy(&argb, static_cast<const uint8_t*>(locked.bits) + 7 * locked.pitch + 7 * 4, 4);
    EXPECT_EQ(argb, 0xFF0000FFu);
    ASSERT_EQ(texture->unlockRect(0), kOk);
    EXPECT_TRUE(texture->levelBytes(0).empty());

    Texture* gone = makeTexture(8, 8, Format::A8R8G8B8, std::vector<uint32_t>(64, 0xFFFFFFFFu));
    device_->setTexture(0, gone);
    drawWhole8x8();
    const GLuint name = gone->glTexture();
    ASSERT_TRUE(glIsTexture(name));
    owned_.erase(std::find(owned_.begin(), owned_.end(), gone));
    EXPECT_EQ(gone->release(), 0u);
    EXPECT_FALSE(glIsTexture(name));
}

// 32-bit pictures are stored as their bytes come; what an X8 texel holds in its X byte is no
// part of the picture: it draws and reads back as opaque.
TEST_F(TextureUploadTest, ThirtyTwoBitPicturesKeepTheirAlphaAndXReadsAsOne) {
    struct Case {
        Format format;
        uint32_t written;  // the word locked in
        uint32_t readBack;
        uint32_t drawn;  // blended by its alpha over opaque white
    };
    const Case cases[] = {
        {Format::A8R8G8B8, 0x80FF0000u, 0x80FF0000u, 0xFFFF7F7Fu},
        {Format::A8R8G8B8, 0x00123456u, 0x00123456u, 0xFFFFFFFFu},
        {Format::X8R8G8B8, 0x00FF0000u, 0xFFFF0000u, 0xFFFF0000u},
        {Format::X8R8G8B8, 0x4000FF00u, 0xFF00FF00u, 0xFF00FF00u},
    };
    device_->setRenderState(RenderState::SrcBlend, static_cast<uint32_t>(Blend::SrcAlpha));
    device_->setRenderState(RenderState::DestBlend, static_cast<uint32_t>(Blend::InvSrcAlpha));
    // Storage made on the device's thread at the draw, then made ahead by the storage thread.
    for (const bool ahead : {false, true}) {
        for (const Case& c : cases) {
            Texture* texture = makeTexture(8, 8, c.format, std::vector<uint32_t>(64, c.written));
            if (ahead) {
                texture->orderStorage();
                ASSERT_TRUE(storageMade(texture));
            }
            ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFFFFFFFFu, 1.0f, 0), kOk);
            device_->setRenderState(RenderState::AlphaBlendEnable, 1);
            device_->setTexture(0, texture);
            drawWhole8x8();
            device_->setRenderState(RenderState::AlphaBlendEnable, 0);
            EXPECT_TRUE(texture->levelBytes(0).empty());  // sent: the copy in memory is gone
            EXPECT_EQ(texel(texture, 4, 4), c.readBack) << std::hex << c.written;
            const uint32_t drawn = pixel(4, 4);
            for (int shift = 0; shift < 32; shift += 8) {
                const int got = static_cast<int>((drawn >> shift) & 0xFF);
                const int want = static_cast<int>((c.drawn >> shift) & 0xFF);
                EXPECT_LE(std::abs(got - want), 1) << std::hex << c.written << " drew " << drawn;
            }
            Image image;
            ASSERT_TRUE(device_->hooks().readBack(texture, 0, &image));
            EXPECT_EQ(image.argb(7, 7), c.readBack) << std::hex << c.written;
            // A lock reads the level back from OpenGL the same way.
            LockedRect locked{};
            ASSERT_EQ(texture->lockRect(0, &locked, nullptr, kLockReadOnly), kOk);
            uint32_t word = 0;
            std::memcpy(&word, static_cast<const uint8_t*>(locked.bits) + 2 * locked.pitch + 5 * 4, 4);
            EXPECT_EQ(word, c.readBack) << std::hex << c.written;
            ASSERT_EQ(texture->unlockRect(0), kOk);
        }
    }
}

}  // namespace
}  // namespace d3d9test
