/*
 * Supplies fixed tile tables for two full-screen sizes plus a one-tile fallback, and cuts any tile
 * table into pieces that do not overlap. getScreenTileLayout copies a constant table into the
 * caller's buffer. splitTilesIntoPieces scans the picture in horizontal bands. At each x it takes
 * the tiles holding that point and records, per tile, how far down its texture rows have already
 * been emitted, so overlapping rows are not drawn twice.
 */
#include "engine/render/KScreenTiles.h"

#include <algorithm>
#include <cstring>

namespace {

// Tiles 1 to 6 pack the bottom and right strips into the second texture; neighbours overlap
// by one pixel so that each packed tile carries the pixels bordering it.
constexpr KPictureTile k800x600[kScreenTileLayoutRecords] = {
    {0, 0, 512, 512, 0, 0, 0},         {0, 511, 512, 600, 1, 0, 0},
    {511, 0, 800, 422, 1, 0, 90},      {511, 421, 733, 600, 1, 290, 91},
    {511, 421, 733, 422, 1, 290, 90},  {732, 421, 800, 600, 1, 290, 272},
    {732, 421, 800, 422, 1, 290, 271}, {0, 0, 0, 0, 0, 0, 0},
};

// Four quadrants, each at the origin of its own texture and without overlap; the fifth record is
// the terminator.
constexpr KPictureTile k1024x768[5] = {
    {0, 0, 512, 512, 0, 0, 0},    {512, 0, 1024, 512, 1, 0, 0}, {0, 512, 512, 768, 2, 0, 0},
    {512, 512, 1024, 768, 3, 0, 0}, {0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

int getScreenTileLayout(unsigned nWidth, unsigned nHeight, KPictureTile* lpOut) {
    if (nWidth == 800 && nHeight == 600) {
        // All eight records are copied, terminator included, while the return counts only the
        // seven tiles.
        std::memcpy(lpOut, k800x600, sizeof k800x600);
        return 7;
    }
    if (nWidth == 1024 && nHeight == 768) {
        std::memcpy(lpOut, k1024x768, sizeof k1024x768);
        return 4;
    }
    // Only this one record is written; the returned count is the only end marker.
    lpOut[0] = {0, 0, static_cast<float>(nWidth), static_cast<float>(nHeight), 0, 0, 0};
    return 1;
}

int splitTilesIntoPieces(int nTiles, const KPictureTile* lpTiles, float fWidth, float fHeight,
                         KPictureTile* lpOut) {
    // Keeps fLevel, sized kMaxTiles, in range; a count of 0 or below finds no tile, so the first
    // band ends at once and no piece is made.
    nTiles = std::clamp(nTiles, 0, KPictureTile::kMaxTiles);
    float fLevel[KPictureTile::kMaxTiles] = {};  // texture row down to which each tile is emitted
    int nPieces = 0;
    float y = 0;
    while (y < fHeight) {
        // Above any tile height, so the band height becomes the shortest remaining height among
        // the tiles met; if none is met, y passes fHeight and the scan ends.
        float fStep = fHeight + 1;
        float x = 0;
        while (x < fWidth) {
            bool bFound = false;
            for (int i = 0; i < nTiles; ++i) {
                const KPictureTile& t = lpTiles[i];
                if (!(t.fX0 <= x && x < t.fX1 && t.fY0 <= y && y < t.fY1)) continue;
                const float tx = x - t.fX0 + t.fTexX, ty = y - t.fY0 + t.fTexY;
                const float w = t.fX1 - x, h = t.fY1 - y;
                // Example, 800 by 600: at y = 0 tile 0 gives (0,0)-(512,512) and tile 2 gives
                // (512,0)-(800,422) from texture 1 at (1, 90), so the band is 422 high. At y = 422
                // tile 0 would reach texture row 512, equal to its level, so it is not emitted
                // again.
                if (fLevel[i] < ty + h) {
                    // Rows already emitted for this tile are dropped from the top of the new
                    // piece, e.g. level 300 and ty 200 skip 100 rows.
                    const float fSkip = fLevel[i] > ty ? fLevel[i] - ty : 0;
                    if (w > 0 && nPieces < KPictureTile::kMaxTiles) {
                        lpOut[nPieces++] = {x, y + fSkip, t.fX1, t.fY1, t.nTexture, tx, ty + fSkip};
                        fLevel[i] = ty + h;
                    }
                }
                // x moves inside the loop over tiles, so later tiles of the same pass are tested
                // at the new x.
                x += w;
                if (w > 0) bFound = true;
                fStep = std::min(fStep, h);
            }
            // No tile holds (x, y): the rest of the row is left uncovered.
            if (!bFound) x = fWidth;
        }
        y += fStep;
        // A zero or NaN band height ends the scan instead of repeating the same y.
        if (!(fStep > 0)) y = fHeight;
    }
    return nPieces;
}
