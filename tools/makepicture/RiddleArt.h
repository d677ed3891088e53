#pragma once
// Pictures drawn for riddles whose answer a player reads from the drawing itself: a fresco the
// puzzles cut pieces from, stone and raked-sand arrangements to choose among, and the light
// marks the games lay over a choice (a ring) or a pinned point (a pin).
#include <string>

#include "tools/makepicture/Canvas.h"
#include "tools/makepicture/Label.h"

namespace makepicture {

struct PictureItem;

// The riddle figures a list may ask for as "KIND~FIGURE" (PuzzleFigures.h): "fresco:N" (1, 2;
// 3, 4 the long frieze of the photographs), "stones:N", "zengarden:N", "ring", "pin". Each
// makes the whole picture on a clear ground (KIND "object" gives it a PNG with a transparent
// ground).
bool isRiddleFigure(const std::string& figure);
// Paints item.figure when it is one of them; false (nothing painted) otherwise.
bool paintRiddleFigure(Canvas& c, const PictureItem& item, Label& label);

// The stone arrangements (1..7) and gardens (1..6) that can be drawn.
constexpr int kStoneArrangements = 7, kZenGardens = 6;

}  // namespace makepicture
