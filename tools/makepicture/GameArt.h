#pragma once
// Pieces and sceneries of games whose rules are read from what they show: a pick-up stick
// whose edge shows where another lies over it, the bonsai's tree with the boughs that lead to
// the branches to cut, the symbol match's cards and tiles (card N shows the figure of tile N)
// and the places under the cards where the tiles go, a burning torch, a scuttling crab and the
// HUD's pentacle. A list names one as the figure of "KIND~FIGURE" (PuzzleFigures.h): "stick",
// "bonsai", "glyphcard:N", "glyphtile:N" (N 1..5), "wells:X,Y,SIZE,COUNT,SPACING", "torch" and
// "crab" for a sequence (each frame its own flicker of the flame, its own swing of the legs), and
// "pentacle" (a ring and a star) or "pentacle:N" (N 1..5: the star's N-th point alone, an overlay
// over the ring and star).
#include <string>

#include "tools/makepicture/Canvas.h"

namespace makepicture {

struct PictureItem;

// The figures of symbol match: how many there are.
constexpr int kGlyphs = 5;

// True when the figure is one of these with its arguments.
bool isGameArtFigure(const std::string& figure);
// Paints item.figure when it is one of them (frame k of n for a sequence): the wells and the
// bonsai's tree over the scenery of their kind, every other one as the whole picture on a
// clear ground; false (nothing painted) otherwise.
bool paintGameArtFigure(Canvas& c, const PictureItem& item, int k = 0, int n = 1);

}  // namespace makepicture
