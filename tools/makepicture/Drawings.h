#pragma once
// Drawings of puzzle pieces and boards that show a rule the game plays by: a screw whose
// rise reads off a gauge, the bench the screws stand in, a mirror as the line it is, a beam
// segment as the path it draws, the mirror grid's board with its numbered strips, and the
// broken mirror's holes and fragments, which match by their outline and number, and the book
// jigsaw's scissors with a plate that says what they did.
// A list names one as the figure of "KIND~FIGURE" (PuzzleFigures.h): "screwgauge", "scissors",
// "screwbench:W:X,Y:...", "mirror:1"/"2", "beam:T1".."T4"/"S1"/"S2", "mirrorframe:X,Y,CELL,BORDER,SPACING",
// "panelglow", "shard:N", "shardhole:N" (its caption below the hole), "shardmended:N" (N 1..9).
#include <string>

#include "tools/makepicture/Canvas.h"
#include "tools/makepicture/Label.h"

namespace makepicture {

struct PictureItem;

// True when the figure is one of these drawings with its arguments.
bool isDrawingFigure(const std::string& figure);

// Paints item.figure when it is one of them: the screw bench over the scenery of its kind
// ("background"), every other one as the whole picture on a clear ground (KIND "object");
// false (nothing painted) otherwise.
bool paintDrawingFigure(Canvas& c, const PictureItem& item, Label& label);

}  // namespace makepicture
