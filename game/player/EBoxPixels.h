#pragma once
#include <cstdint>
#include <vector>

// Whole-pixel helpers shared by the picture boxes.
namespace boxpixels {

// A float coordinate as a short screen destination: truncated toward zero and kept inside
// the short range (a float outside it has no integer conversion at all).
int16_t toDestination(float f);

// A coordinate truncated toward zero to an integer, kept within +-2^30 (NaN gives 0).
int toInt(float f);

// A size in whole pixels: truncated, never negative, at most 32767.
int toSize(float f);

// One piece of a framed picture along one axis: picture pixels [source, source + length)
// go to box pixels [offset, offset + length).
struct FramePiece {
    int nSource;
    int nLength;
    int nOffset;
};

// Covers a box length with pieces of a picture axis cut into a start border, a middle band
// and an end border: the start border with one middle band, then the middle band repeated
// (tiled, never scaled), the piece before the end border cut to fit, then the end border.
// Every piece has a length above 0 and lies inside the box. When the band is empty (the
// borders cover the picture) nothing is repeated and the end border sits at the box's end,
// so a degenerate frame returns at once; borders wider than the box are cut to nothing.
std::vector<FramePiece> splitFrameAxis(int nBoxLength, int nPictureLength, int nStart, int nEnd);

}  // namespace boxpixels
