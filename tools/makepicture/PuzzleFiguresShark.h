#pragma once
// The treasure map's figures (PuzzleFigures.h asks for them as "KIND~FIGURE"): the pirate,
// which leaves the crossings around the one it stands on in sight; a planted flag, which
// leaves the lower half of its crossing in sight; the route's dashed trail, with no words.
#include <string>

#include "tools/makepicture/Canvas.h"

namespace makepicture {

bool isSharkFigure(const std::string& figure);
// Paints the whole picture (the kind's drawing is replaced).
void paintSharkFigure(Canvas& c, const std::string& figure);

}  // namespace makepicture
