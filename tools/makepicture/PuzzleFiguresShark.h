#pragma once
// The treasure map's pirate: a figure that leaves the crossings around the one it stands on
// in sight (PuzzleFigures.h asks for it as "KIND~pirate").
#include <string>

#include "tools/makepicture/Canvas.h"

namespace makepicture {

bool isSharkFigure(const std::string& figure);
// Paints the whole picture (the kind's drawing is replaced).
void paintSharkFigure(Canvas& c, const std::string& figure);

}  // namespace makepicture
