/*
 * Helpers for renderer tests on the Direct3D 9 back-end. A test calls create to open the window
 * with the adapter in adapter_, then builds pictures and batches through the renderer factory,
 * cast to their Direct3D 9 types. Pictures are filled from ARGB arrays or encoded to PNG or JPEG
 * bytes. Texture levels are read back through the device hooks, and mismatches counts back-buffer
 * pixels that differ from the position picture. The call recorder is cleared and switched by
 * record and queried by count.
 */
#include "tests/graphics/GraphicsFixture.h"

#include "engine/core/KImageBuffer.h"
#include "engine/render/KRendererFactory.h"
#include "platform/d3d9/Texture.h"
#include "tests/support/TestSupport.h"

namespace graphicstest {

std::vector<uint8_t> encodePicture(const std::vector<uint32_t>& pixels, int nWidth, int nHeight, bool bJpeg) {
    KImageBuffer image;
    // setPixels is given a copy of the pixels, which is not freed here; a JPEG is marked as having
    // no alpha.
    auto* lpCopy = new uint32_t[pixels.size()];
    std::copy(pixels.begin(), pixels.end(), lpCopy);
    image.setPixels(static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight), !bJpeg, lpCopy);
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    // If encode fails and leaves lpData null and nSize 0, the test fails and the returned vector
    // is empty.
    EXPECT_TRUE(image.encode(bJpeg ? K_IMAGE_JPG : K_IMAGE_PNG, lpData, nSize, 94));
    std::vector<uint8_t> out(lpData, lpData + nSize);
    delete[] lpData;
    return out;
}

void GraphicsTest::create() {
    // The adapter is configured before the window opens, so a test that changes adapter_ first
    // gets its own adapter.
    d3d::setAdapterConfig(adapter_);
    ASSERT_TRUE(openWindow("Graphics test"));
    // The log is emptied after start-up, so checks see only messages written by the test.
    testsupport::clearLog();
}

std::unique_ptr<KGraphicD3D9> GraphicsTest::picture() {
    // The casts rely on the factory making Direct3D 9 objects.
    return std::unique_ptr<KGraphicD3D9>(static_cast<KGraphicD3D9*>(createRendererGraphic()));
}

std::unique_ptr<KBatchD3D9> GraphicsTest::batch() {
    return std::unique_ptr<KBatchD3D9>(static_cast<KBatchD3D9*>(createRendererBatch()));
}

std::unique_ptr<KGraphicD3D9> GraphicsTest::pictureFrom(const std::vector<uint32_t>& pixels, int nWidth, int nHeight,
                                                        bool bAlpha, bool bTiled) {
    auto p = picture();
    EXPECT_TRUE(p->makePictureFromArray(pixels.data(), nWidth, nHeight, true, bAlpha, bTiled, nullptr));
    return p;
}

uint32_t GraphicsTest::texel(KGraphicD3D9& picture, int nTexture, int x, int y, int nLevel) {
    d3d::Image image;
    // A failed read-back still returns a value read from the image, but the test is marked failed.
    EXPECT_TRUE(device()->hooks().readBack(picture.getTexture(nTexture), static_cast<uint32_t>(nLevel), &image));
    return image.argb(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
}

int GraphicsTest::mismatches(const d3d::Image& image, int dx, int dy, int w, int h, int sx, int sy) {
    int nBad = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (image.argb(static_cast<uint32_t>(dx + x), static_cast<uint32_t>(dy + y)) !=
                positionArgb(sx + x, sy + y))
                ++nBad;
    return nBad;
}

void GraphicsTest::record(bool bOn) {
    // Every earlier call is dropped first, so record(false) also empties the recorder.
    device()->hooks().recorder().clear();
    device()->hooks().recorder().setEnabled(bOn);
}

size_t GraphicsTest::count(const std::string& call) const {
    return window_->getDevice()->hooks().recorder().count(call);
}

}  // namespace graphicstest
