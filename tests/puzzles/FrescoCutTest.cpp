// Cutting fresco pieces with a mask, pixel by pixel on a small fixture whose every pixel
// encodes its own position.
#include <gtest/gtest.h>

#include "engine/core/KImageBuffer.h"
#include "game/minigames/EFrescoCut.h"

namespace fresco_cut_test {

// Both sizes stay under 256, so uint8_t(x) and uint8_t(y) in at() never wrap and no two fixture
// pixels are equal.
constexpr int kW = 12, kH = 9;

uint32_t at(int x, int y) { return KImageBuffer::packPixel(uint8_t(x), uint8_t(y), 7, 255); }

std::vector<uint32_t> fixture() {
    // Pixels are stored row by row at index y * kW + x, the same layout the tests read back and
    // pass to EFrescoCut with kW as the row width.
    std::vector<uint32_t> p(kW * kH);
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) p[size_t(y * kW + x)] = at(x, y);
    return p;
}

// A 4 by 3 mask: a plus sign with an extra corner.
EFrescoCut::Mask plus() {
    EFrescoCut::Mask m;
    m.nWidth = 4, m.nHeight = 3;
    // Row 0 sets columns 1 and 3, row 1 all four, row 2 only column 1: seven set cells out of
    // twelve.
    const char* rows[3] = {".#.#", "####", ".#.."};
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 4; c++) m.bits.push_back(rows[r][c] == '#');
    return m;
}

TEST(FrescoCut, APieceTakesTheFrescoPixelsWhereTheMaskIsSet) {
    auto fresco = fixture();
    EFrescoCut::Mask m = plus();
    // Cutting at (5, 2) reads fresco columns 5 to 8 and rows 2 to 4, all inside the 12 by 9
    // fixture. For example, piece index 0 falls on a clear cell and must be 0, while index 1 must
    // be at(6, 2).
    auto piece = EFrescoCut::CutPiece(fresco.data(), kW, 5, 2, m);
    ASSERT_EQ(piece.size(), 12u);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 4; c++)
            EXPECT_EQ(piece[size_t(r * 4 + c)], m.At(c, r) ? at(5 + c, 2 + r) : 0u) << c << "," << r;
}

TEST(FrescoCut, AHoleIsTransparentExactlyUnderTheMask) {
    auto fresco = fixture();
    EFrescoCut::Mask m = plus();
    EFrescoCut::PunchHole(fresco.data(), kW, 5, 2, m);
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) {
            // For example, (5, 3) lies in the mask's full row and must become 0, while (5, 2)
            // falls on a clear cell and keeps at(5, 2).
            bool bInCut = x >= 5 && x < 9 && y >= 2 && y < 5;
            bool bHole = bInCut && m.At(x - 5, y - 2);
            EXPECT_EQ(fresco[size_t(y * kW + x)], bHole ? 0u : at(x, y)) << x << "," << y;
        }
}

TEST(FrescoCut, CutsOverlapWithinTheMaskSizeTouchingIncluded) {
    EFrescoCut::Mask m = plus();
    struct Case {
        int dx, dy;
        bool bOverlap;
    } cases[] = {{0, 0, true}, {4, 3, true}, {-4, -3, true}, {5, 0, false}, {0, 4, false}, {-5, 3, false}};
    // Going by these cases, two cuts at (20, 20) and (20 + dx, 20 + dy) overlap while |dx| is at
    // most the width 4 and |dy| at most the height 3. So (4, 3) and (-4, -3) count, while (5, 0),
    // (0, 4) and (-5, 3) do not.
    for (const Case& k : cases) EXPECT_EQ(EFrescoCut::Overlap(20, 20, 20 + k.dx, 20 + k.dy, m), k.bOverlap);
}

}  // namespace fresco_cut_test
