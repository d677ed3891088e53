#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class KGraphic;

// Cutting pieces out of a fresco picture with a mask shape, for the two fresco puzzles.
// Pixels are 32-bit words, bytes red, green, blue, alpha, row by row.
namespace EFrescoCut {

struct Mask {
    int nWidth = 0, nHeight = 0;
    std::vector<bool> bits;  // bit r x width + c: the mask pixel (c, r) has a non-zero alpha
    bool At(int c, int r) const { return bits[size_t(r) * size_t(nWidth) + size_t(c)]; }
};

// The mask picture "pictures/" + name; a missing or empty picture is a fatal data error.
Mask LoadMask(const char* szName);
// A cut's top-left along one axis: trunc(random x R) modulo R + nMargin, with
// R = nSize - 10 - 2 x nMargin (at least nMargin before the cut and 11 after it). A fresco
// too small for its mask is a fatal data error.
int RandomOffset(int nSize, int nMargin);
// The piece cut at (x0, y0): the fresco's pixels where the mask is set, transparent black
// elsewhere; mask-sized.
std::vector<uint32_t> CutPiece(const uint32_t* lpFresco, int nFrescoWidth, int x0, int y0, const Mask& mask);
// Clears (to transparent black) the fresco pixels of a cut at (x0, y0).
void PunchHole(uint32_t* lpFresco, int nFrescoWidth, int x0, int y0, const Mask& mask);
// Two cuts of one mask size overlap (touching counts).
bool Overlap(int x0, int y0, int x1, int y1, const Mask& mask);
// A new picture of the renderer made from pixels (true colour with alpha, untiled).
std::unique_ptr<KGraphic> MakePicture(const std::vector<uint32_t>& pixels, int nWidth, int nHeight);

}  // namespace EFrescoCut
