#pragma once
#include <cstdint>

// One decoded Y'CbCr picture: three planes (Y, Cb, Cr) and the displayed window inside them.
struct KVideoPicture {
    const uint8_t* lpPlane[3] = {};
    int32_t nStride[3] = {};
    int32_t nPlaneWidth[3] = {};
    int32_t nPlaneHeight[3] = {};
    // The displayed window, in luma pixels.
    int32_t nX = 0, nY = 0, nWidth = 0, nHeight = 0;
    // 1 where the chroma planes have half the luma resolution (4:2:0: both, 4:2:2: x only).
    int32_t nChromaShiftX = 1, nChromaShiftY = 1;
};

// Turns video pictures into 32-bit pixels, bytes R, G, B, A (studio-range BT.601 Y'CbCr).
class KVideoConverter {
public:
    // The displayed window as opaque pixels, or with alpha 0 when a mask will supply it.
    // False, with nothing written, when the planes do not cover the window.
    static bool convertFrame(const KVideoPicture& picture, uint32_t* lpPixels, bool bMasked);
    // The mask's red value looked up in the alpha table (alpha byte only).
    static bool convertMaskFrame(const KVideoPicture& picture, uint32_t* lpPixels, const uint32_t* lpAlphaTable);
    // 256 entries: the alpha byte for each mask value (contrast 1, offset 0: alpha = value).
    static void buildAlphaTable(uint32_t* lpTable);

private:
    static bool coversWindow(const KVideoPicture& picture);
};
