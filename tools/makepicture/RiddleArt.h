#pragma once
// Pictures drawn for riddles whose answer a player reads from the drawing itself: a fresco the
// puzzles cut pieces from, stone and raked-sand arrangements to choose among, and the light
// marks the games lay over a choice (a ring) or a pinned point (a pin).
#include <string>

#include "tools/makepicture/Canvas.h"
#include "tools/makepicture/Label.h"

namespace makepicture {

struct PictureItem;

// The riddle pictures a list may ask for ("fresco:N", "stones:N", "zengarden:N", "ring", "pin").
bool isRiddleArtKind(const std::string& text);
// Reads one of them into the item (its kind Riddle, the drawing and its number); false when the
// word or its number is not one of them.
bool parseRiddleArt(const std::string& text, PictureItem& item);
void paintRiddleArt(Canvas& c, const PictureItem& item, Label& label);

// The stone arrangements (1..7) and gardens (1..6) that can be drawn.
constexpr int kStoneArrangements = 7, kZenGardens = 6;

}  // namespace makepicture
