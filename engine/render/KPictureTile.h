#pragma once
#include <cstdint>

// One tile of a picture held in several textures. A caller's tile table ends at the first
// record whose fX0 is not below its fX1 (an all-zero record serves), or after kMaxTiles.
struct KPictureTile {
    static constexpr int32_t kMaxTiles = 16;

    float fX0;  // left edge in picture pixels
    float fY0;  // top edge
    float fX1;  // right edge (exclusive)
    float fY1;  // bottom edge (exclusive)
    int32_t nTexture;  // index of the texture holding the tile, 0 to 6
    float fTexX;  // top-left pixel of the tile inside that texture
    float fTexY;

    // Number of tiles in a caller's table (0 for null).
    static int32_t countTiles(const KPictureTile* lpTiles) {
        int32_t nCount = 0;
        while (lpTiles && nCount < kMaxTiles && lpTiles[nCount].fX0 < lpTiles[nCount].fX1) nCount++;
        return nCount;
    }
};
