#pragma once
// A 1024 by 768 Direct3D 9 game window on the headless stand-ins, pictures and batches made
// through the back-end factory, fixtures whose pixels encode their positions, and read-back of
// the back buffer (before the flip) and of texture levels.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/d3d9/KBatchD3D9.h"
#include "engine/render/d3d9/KGraphicD3D9.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "platform/d3d9/AdapterConfig.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Image.h"

namespace graphicstest {

namespace d3d = platform::d3d9;

// Bytes R, G, B, A of a pixel, as decoded pictures hold them.
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a);
// A pixel that encodes its position: red x, green y (low bytes), blue their high nibbles.
uint32_t positionPixel(int x, int y);
// The same pixel as the back buffer reads it (ARGB, opaque).
uint32_t positionArgb(int x, int y);
std::vector<uint32_t> positionPicture(int nWidth, int nHeight);
// The picture as an encoded PNG or JPEG file image.
std::vector<uint8_t> encodePicture(const std::vector<uint32_t>& pixels, int nWidth, int nHeight, bool bJpeg);

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the window with the adapter in adapter_ (tests change it first).
    void create();
    d3d::Device* device() const { return window_->getDevice(); }
    std::unique_ptr<KGraphicD3D9> picture();
    std::unique_ptr<KBatchD3D9> batch();
    // A picture made from pixels (untiled unless bTiled).
    std::unique_ptr<KGraphicD3D9> pictureFrom(const std::vector<uint32_t>& pixels, int nWidth, int nHeight,
                                              bool bAlpha = true, bool bTiled = false);

    d3d::Image readBackBuffer();
    uint32_t pixel(int x, int y);
    // Texture level read-back as ARGB words, row 0 first.
    uint32_t texel(KGraphicD3D9& picture, int nTexture, int x, int y, int nLevel = 0);
    // Fills the back buffer with one colour (outside any picture).
    void clearTo(uint32_t nArgb);
    // Counts every pixel of the back-buffer rectangle that differs from the position picture
    // (origin at the picture's (sx, sy)) drawn at (dx, dy).
    int mismatches(const d3d::Image& image, int dx, int dy, int w, int h, int sx = 0, int sy = 0);
    void record(bool bOn);
    size_t count(const std::string& call) const;

    d3d::AdapterConfig adapter_;
    KWindowD3D9* window_ = nullptr;
};

}  // namespace graphicstest
