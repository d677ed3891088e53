#pragma once
// The renderer fixture over the Direct3D 9 back-end, with pictures and batches made through the back-end
// factory, fixtures whose pixels encode their positions, and read-back of texture levels.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/d3d9/KBatchD3D9.h"
#include "engine/render/d3d9/KGraphicD3D9.h"
#include "tests/support/D3d9TestWindow.h"

namespace graphicstest {

namespace d3d = platform::d3d9;

using testsupport::positionArgb;
using testsupport::positionPicture;
using testsupport::positionPixel;
using testsupport::rgba;
// The picture as an encoded PNG or JPEG file image.
std::vector<uint8_t> encodePicture(const std::vector<uint32_t>& pixels, int nWidth, int nHeight, bool bJpeg);

class GraphicsTest : public testsupport::D3d9TestWindow {
protected:
    // Creates the window with the adapter in adapter_ (tests change it first).
    void create();
    std::unique_ptr<KGraphicD3D9> picture();
    std::unique_ptr<KBatchD3D9> batch();
    // A picture made from pixels (untiled unless bTiled).
    std::unique_ptr<KGraphicD3D9> pictureFrom(const std::vector<uint32_t>& pixels, int nWidth, int nHeight,
                                              bool bAlpha = true, bool bTiled = false);

    // Texture level read-back as ARGB words, row 0 first.
    uint32_t texel(KGraphicD3D9& picture, int nTexture, int x, int y, int nLevel = 0);
    // Counts every pixel of the back-buffer rectangle that differs from the position picture
    // (origin at the picture's (sx, sy)) drawn at (dx, dy).
    int mismatches(const d3d::Image& image, int dx, int dy, int w, int h, int sx = 0, int sy = 0);
    void record(bool bOn);
    size_t count(const std::string& call) const;

    d3d::AdapterConfig adapter_ = testsupport::testAdapterConfig();
};

}  // namespace graphicstest
