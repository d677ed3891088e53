/*
 * Reads back the game's current frame, copies it into a KImageBuffer as opaque pixels, encodes
 * that as PNG and writes it into the folder PLAYTHROUGH_FRAMES names; with the variable unset or
 * empty, nothing is captured or written.
 */
#include "tests/playthrough/FrameShot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/core/KImageBuffer.h"

namespace playthrough {

void saveFrame(storytest::Story& story, const std::string& name) {
    const char* szFolder = std::getenv("PLAYTHROUGH_FRAMES");
    if (!szFolder || !*szFolder) return;
    const platform::d3d9::Image frame = story.game().captureFrame();
    ASSERT_GT(frame.width, 0u) << "no frame read back for " << name;
    // The buffer takes the pixels and frees them.
    auto* lpPixels = new uint32_t[static_cast<size_t>(frame.width) * frame.height];
    for (uint32_t y = 0; y < frame.height; y++)
        for (uint32_t x = 0; x < frame.width; x++) {
            const uint32_t p = frame.argb(x, y);
            // Red, green and blue come from bits 16–23, 8–15 and 0–7 of the ARGB word, and alpha
            // is set to 255 whatever the frame held.
            lpPixels[static_cast<size_t>(y) * frame.width + x] = KImageBuffer::packPixel(
                static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255);
        }
    KImageBuffer image;
    image.setPixels(frame.width, frame.height, false, lpPixels);
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    ASSERT_TRUE(image.encode(K_IMAGE_PNG, lpData, nSize, 0));
    std::ofstream out(std::string(szFolder) + "/" + name + ".png", std::ios::binary);
    out.write(reinterpret_cast<const char*>(lpData), nSize);
    delete[] lpData;
}

}  // namespace playthrough
