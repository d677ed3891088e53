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
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

// Pixels of the screen found by one of the checks below: how many, and the box around them.
struct Spots {
    int n = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    void add(int x, int y);
    std::string where() const;  // "N pixels in (x0, y0)-(x1, y1)"
};

// The pixels of a picture of the pak ("pictures/x.png") that its caption's ink covers whole:
// opaque, every channel `nInk` (255 on a dark thing, 0 on a light one); empty when the picture
// cannot be read.
std::vector<std::pair<int, int>> captionPixels(const std::string& path, uint8_t nInk);

// How many of those pixels, the picture drawn with its top left corner at (x, y), the frame
// shows in the ink's colour (each channel within 25 of it).
size_t captionShown(const platform::d3d9::Image& frame, const std::vector<std::pair<int, int>>& caption, int x,
                    int y, uint8_t nInk);

// One moment of a game captured four times, in turn with its pieces left out and shown: a
// pixel the pieces change in every shown frame against every bare one is theirs; scenery that
// moves on its own (a torch, turning clouds) changes a pixel in one frame only, and is no piece.
struct Moment {
    platform::d3d9::Image bare, shown, bareAgain, shownAgain;
};

// What the game's pieces draw that the panel hides: the pixels the pieces change in the moment
// captured with the panel left out (`clear`), inside the panel (from row nPanelTop, where the
// bare frames with and without it differ), that they do not change in the moment with the
// panel (`withPanel`).
Spots hiddenByPanel(const Moment& withPanel, const Moment& clear, int nPanelTop);

// What the game's pieces draw within nBand pixels of the screen's top edge (bTop) or its left
// and right edges (bSides): a piece cut by the edge, or pressed against it.
Spots atScreenEdge(const Moment& moment, int nBand, bool bTop, bool bSides);

}  // namespace minigamesight
