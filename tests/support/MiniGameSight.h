#pragma once
// What a player's eyes check before a click: that the screen shows the thing the click is
// about at that point. Two captured frames of the same moment are compared: the screen as
// shown, and the same screen with the game's own pieces left out (its background and the
// panel only).
//
// - A piece: the shown frame differs from the bare one around the point, so the game draws
//   something there that the background does not show (a piece whose picture is blank or
//   missing fails).
// - A place: the bare frame itself shows a mark there (a key drawn on the background, a
//   button's caption on the panel), told apart from its surroundings: the colour inside a
//   small disc at the point differs from the ring around it.
#include <string>

#include "platform/d3d9/Image.h"

namespace minigamesight {

enum class Target { Piece, Place };

// True when the shown frame differs from the bare one in at least a fifth of the pixels of
// the 7 by 7 square at (x, y); otherwise false with the reason in `why`.
bool showsPiece(const platform::d3d9::Image& shown, const platform::d3d9::Image& bare, int x, int y,
                std::string& why);

// True when the mean colour of the disc of radius nRadius / 2 at (x, y) of the frame differs
// clearly from the mean colour of the ring between 1.4 and 2 radii around it.
bool showsPlace(const platform::d3d9::Image& frame, int x, int y, int nRadius, std::string& why);

}  // namespace minigamesight
