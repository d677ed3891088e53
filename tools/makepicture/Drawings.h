#pragma once
// Drawings of puzzle pieces and boards that show a rule the game plays by: a screw whose
// rise reads off a gauge, the bench the screws stand in, a mirror as the line it is, a beam
// segment as the path it draws, and the mirror grid's board with its numbered strips.
// A list names one as "drawing:NAME[:ARGS]".
#include <string>

#include "tools/makepicture/Canvas.h"
#include "tools/makepicture/Label.h"

namespace makepicture {

struct PictureItem;

// True when NAME[:ARGS] is a drawing this file knows (`error` says why not otherwise);
// `transparent` tells whether it is drawn on a clear ground (a PNG) or is scenery.
bool parseDrawing(const std::string& spec, bool& transparent, std::string& error);

// Paints the drawing the item names (its `drawing` field) on the canvas.
void paintDrawing(Canvas& c, const PictureItem& item, Label& label);

}  // namespace makepicture
