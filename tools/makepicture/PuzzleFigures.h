#pragma once
// What some puzzles' pictures must show for their rules to be read from the screen: the
// points a figure is laid on, the cells of a board, the wires of a tile, a riddle. A list
// line asks for one with "KIND~FIGURE": the picture is drawn as KIND, then the figure over it
// (or in its place, for the figures that make the whole picture). This is the one way a list
// asks for a puzzle's figure: the riddle pictures (RiddleArt.h) and the drawings of pieces
// and boards (Drawings.h) and the game art (GameArt.h) are figures too, found here.
#include <string>

#include "tools/makepicture/Canvas.h"
#include "tools/makepicture/Label.h"

namespace makepicture {

struct PictureItem;

// True for a figure's name this tool draws ("wires:BRT", "fresco:1", "mirror:2" and the like
// included).
bool isPuzzleFigure(const std::string& figure);

// Draws item.figure on the canvas already painted as the item's kind (frame k of n for a
// sequence's frames).
void paintPuzzleFigure(Canvas& c, const PictureItem& item, Label& label, int k = 0, int n = 1);

}  // namespace makepicture
