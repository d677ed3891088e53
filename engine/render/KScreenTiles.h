#pragma once
#include <cstdint>

#include "engine/render/KPictureTile.h"

// The fixed tile layouts of full-screen pictures held in 512 by 512 textures, and the split of
// a (possibly overlapping) tile table into pieces that cover the picture exactly once.

// Room a caller gives getScreenTileLayout: the largest layout and its terminator.
inline constexpr int kScreenTileLayoutRecords = 8;

// 800 by 600: seven tiles in two textures plus an all-zero terminator (returns 7);
// 1024 by 768: four tiles in four textures plus a terminator (returns 4); any other size one
// tile covering the picture in texture 0, without terminator (returns 1).
int getScreenTileLayout(unsigned nWidth, unsigned nHeight, KPictureTile* lpOut);

// Writes the pieces of at most 16 tiles over 0 <= x < fWidth, 0 <= y < fHeight into lpOut (room
// for 16) and returns their number. Where tiles overlap, the one met first in a left-to-right,
// top-to-bottom scan supplies the pixels; fTexX and fTexY of a piece locate its top-left pixel.
int splitTilesIntoPieces(int nTiles, const KPictureTile* lpTiles, float fWidth, float fHeight,
                         KPictureTile* lpOut);
