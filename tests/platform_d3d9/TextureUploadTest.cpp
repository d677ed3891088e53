// Managed textures reach OpenGL once per change: the rectangles their unlocks changed are
// sent together before a draw samples them, or when the frame is presented.
#include "D3d9Fixture.h"

#include <cstring>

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
    void drawWhole8x8() { drawQuad(quad2D(-0.5f, -0.5f, 7.5f, 7.5f, 0xFFFFFFFFu)); }
};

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

TEST_F(TextureUploadTest, ChangesNotDrawnAreSentWhenTheFrameIsPresented) {
    const uint64_t before = uploads();
    Texture* texture = makeTexture(8, 8, Format::A8R8G8B8, std::vector<uint32_t>(64, 0xFF00FF00u));
    ASSERT_EQ(device_->endScene(), kOk);
    ASSERT_EQ(device_->present(), kOk);
    EXPECT_EQ(uploads(), before + 1);
    ASSERT_EQ(device_->beginScene(), kOk);
    device_->setTexture(0, texture);
    drawWhole8x8();
    EXPECT_EQ(uploads(), before + 1);
    EXPECT_EQ(pixel(5, 5), 0xFF00FF00u);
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

}  // namespace
}  // namespace d3d9test
