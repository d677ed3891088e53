#pragma once
// Particle sheets: square frames of soft sprites for the smoke emitters, drawn in a grid.
#include <string>

#include "tools/makepicture/Canvas.h"

namespace makepicture {

enum class ParticleLook { Puff, Flame, Glint };

// "puff", "flame" or "glint"; false for anything else.
bool parseParticleLook(const std::string& word, ParticleLook& look);

// Fills the canvas (square, its side divisible by `division`) with division by division
// frames, left to right and top to bottom, each a sprite of `look` in shades of `colour` on
// a transparent ground that stays clear at the frame's edge (so that no frame bleeds into its
// neighbour when the sheet is filtered). Frames differ a little from one another. A puff is a
// soft cloud; a flame is a tongue of fire, except in the last row, which holds embers; a
// glint is a four-pointed star.
void paintParticleSheet(Canvas& canvas, int division, ParticleLook look, Colour colour);

}  // namespace makepicture
