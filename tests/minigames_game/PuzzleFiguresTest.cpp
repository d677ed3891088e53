// What some puzzles need the screen to show, read back from the frames the game draws over
// the demo data: the tangle's ten points, the dice's cube net, the wires of every tile as the
// game routes them, the wire ends, a board wholly above the panel, plus and minus buttons
// that take a click where they are drawn, and which of two crossing sticks lies on top.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "game/minigames/EMiniJeuConnect.h"
#include "game/minigames/EMiniJeuDemelage.h"
#include "game/minigames/EMiniJeuDice.h"
#include "game/minigames/EMiniJeuMikado.h"
#include "game/minigames/EMiniJeuPlantAddition.h"
#include "engine/render/KGraphic.h"
#include "tests/support/MiniGameHarness.h"

namespace {

using minigameharness::HarnessOptions;
using minigameharness::MiniGameHarness;

constexpr double kPi = 3.14159265358979323846;
// The interface panel is drawn from this height down, over the game.
constexpr float kPanelTop = 561;

struct Rgb {
    int r, g, b;
    int luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

Rgb pixel(const platform::d3d9::Image& frame, double x, double y) {
    const uint32_t p = frame.argb(uint32_t(x), uint32_t(y));
    return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}

// The background alone, as the game draws it under its pieces.
platform::d3d9::Image backgroundOnly(MiniGameHarness& h) {
    h.game()->SetPiecesHidden(true);
    h.frame();
    return h.driver().captureFrame();
}

// Each of the ten points the nodes must cover is marked: a light ring about it and a light
// dot on it, on the background's darker ground.
TEST(PuzzleFigures, TheTangleBackgroundMarksTheTenPointsToCover) {
    MiniGameHarness h({.nEntry = 24, .nSeed = 3, .fFrameMs = 50});
    auto* g = h.as<EMiniJeuDemelage>();
    ASSERT_NE(g, nullptr);
    const auto frame = backgroundOnly(h);
    ASSERT_EQ(g->_vAnchors.size(), 10u);
    for (const EPoint& a : g->_vAnchors) {
        const int ground = pixel(frame, a.x + 7, a.y).luma();
        EXPECT_GT(pixel(frame, a.x, a.y).luma(), ground + 60) << a.x << "," << a.y;
        for (int k = 0; k < 8; k++) {
            const double t = k * kPi / 4;
            EXPECT_GT(pixel(frame, a.x + 10.5 * std::cos(t), a.y + 10.5 * std::sin(t)).luma(), ground + 60)
                << a.x << "," << a.y << " at " << k * 45 << " degrees";
        }
    }
}

// Every cell of the net's 3 by 4 grid: a cell of the cube net is framed in light with a dark
// inside; the six cells that never take a die are plain ground.
TEST(PuzzleFigures, TheDiceBackgroundShowsTheSixCellsOfTheNet) {
    MiniGameHarness h({.nEntry = 17, .nSeed = 3, .fFrameMs = 50});
    auto* g = h.as<EMiniJeuDice>();
    ASSERT_NE(g, nullptr);
    const auto frame = backgroundOnly(h);
    const float cell = g->_lpNetGrid->_fCellWidth;
    int nNet = 0;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 3; c++) {
            const EPoint tl = g->_lpNetGrid->CellToPixel(c, r);
            bool bNet = false;
            for (const EPoint& n : g->_vNetCells) bNet = bNet || n == EPoint(float(c), float(r));
            nNet += bNet;
            // The middle of each edge, one pixel in, against the cell's middle.
            const int inside = pixel(frame, tl.x + cell / 2, tl.y + cell / 2).luma();
            const Rgb edges[] = {pixel(frame, tl.x + 1, tl.y + cell / 2), pixel(frame, tl.x + cell - 2, tl.y + cell / 2),
                                 pixel(frame, tl.x + cell / 2, tl.y + 1), pixel(frame, tl.x + cell / 2, tl.y + cell - 2)};
            for (const Rgb& e : edges) {
                if (bNet)
                    EXPECT_GT(e.luma(), inside + 80) << "net cell " << c << "," << r;
                else
                    EXPECT_LT(std::abs(e.luma() - inside), 30) << "cell " << c << "," << r << " is no cell of the net";
            }
        }
    EXPECT_EQ(nNet, 6);
}

bool isRed(const Rgb& p) { return p.r > p.b + 80 && p.r > p.g + 80; }
bool isBlue(const Rgb& p) { return p.b > p.r + 80 && p.b > p.g + 40; }

// Each tile shows, at each of its four sides, the colour the game routes through that side
// in the tile's present turn, and a straight tile's wires cross at its middle where a turn
// tile has none; the four wire ends are drawn in their colours beyond their tiles; the board
// and its frame stand above the panel. Checked at the start and after a click on every tile.
TEST(PuzzleFigures, TheWireTilesShowTheWiresTheGameRoutes) {
    MiniGameHarness h({.nEntry = 18, .nSeed = 3, .fFrameMs = 50});
    auto* g = h.as<EMiniJeuConnect>();
    ASSERT_NE(g, nullptr);
    auto settled = [&] {
        for (auto& row : g->_board)
            for (EConnectPart* t : row)
                if (t && t->_bRotating) return false;
        return true;
    };
    EXPECT_LE(g->_fFrameY + g->_lpFrame->getHeight(), kPanelTop);
    for (int pass = 0; pass < 2; pass++) {
        ASSERT_TRUE(h.runUntil(settled, 400));
        h.moveTo(5, 5);  // the pointer off the board
        h.frame();
        const auto frame = h.driver().captureFrame();
        int nTiles = 0;
        for (auto& row : g->_board)
            for (EConnectPart* t : row) {
                if (!t) continue;
                nTiles++;
                const EPoint c = t->GetCenter();
                EXPECT_LE(c.y + t->_fHeight * std::sqrt(0.5f), kPanelTop) << "a tile under the panel";
                for (int s = 0; s < 4; s++) {
                    const double a = (s * 90 + 45) * kPi / 180;
                    const Rgb p = pixel(frame, c.x + 28 * std::cos(a), c.y - 28 * std::sin(a));
                    const bool bRed = t->_sides[s].fColour == 0;
                    EXPECT_TRUE(bRed ? isRed(p) : isBlue(p))
                        << "tile at " << c.x << "," << c.y << " side " << s << " (" << t->_szSides << ", state "
                        << t->NormalState() << ") shows " << p.r << "," << p.g << "," << p.b;
                }
                const bool bStraight = int(t->_sides[0].fLink) == 2;
                const Rgb m = pixel(frame, c.x, c.y);
                EXPECT_EQ(isRed(m) || isBlue(m), bStraight) << "the middle of the tile at " << c.x << "," << c.y;
            }
        EXPECT_EQ(nTiles, 37);
        for (const WirePoint* e : {g->_lpRed1.get(), g->_lpRed2.get(), g->_lpBlue1.get(), g->_lpBlue2.get()}) {
            const double a = e->_fAngle * kPi / 180;
            const Rgb p = pixel(frame, e->_fStartX + 64 * std::cos(a), e->_fStartY - 64 * std::sin(a));
            EXPECT_TRUE(e->_nColour == 0 ? isRed(p) : isBlue(p)) << "the wire end at " << e->_fAngle << " degrees";
        }
        // Every tile turned a quarter, and looked at again.
        for (auto& row : g->_board)
            for (EConnectPart* t : row)
                if (t) h.click(t->GetCenter().x, t->GetCenter().y);
    }
}

// A click anywhere on the middle of a plus or minus button as drawn (the points a quarter in
// from its edges) turns its number.
TEST(PuzzleFigures, ThePlantSumsButtonsTakeAClickOnTheirMiddle) {
    MiniGameHarness h({.nEntry = 21, .nSeed = 3, .fFrameMs = 50});
    auto* g = h.as<EMiniJeuPlantAddition>();
    ASSERT_NE(g, nullptr);
    const float w = g->_lpPlus->getWidth(), ht = g->_lpPlus->getHeight();
    for (int k = 0; k < 4; k++) {
        const EPoint box = g->_lpDigitGrid->CellToPixel(k, 0);
        for (const auto& [fx, fy] : {std::pair{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}) {
            const int before = g->_vDigits[size_t(k)];
            h.click(box.x + 100 + w * fx, box.y + 28 + ht * fy);
            EXPECT_EQ(g->_vDigits[size_t(k)], (before + 1) % 9) << "plus of box " << k << " at " << fx << "," << fy;
            h.click(box.x + 100 + w * fx, box.y + 114 + ht * fy);
            EXPECT_EQ(g->_vDigits[size_t(k)], before) << "minus of box " << k << " at " << fx << "," << fy;
        }
    }
}

// Two sticks crossing: the one on top has a dark edge along it and casts its shadow on the
// one under it (down and right), so that which lies on which is seen where they cross.
TEST(PuzzleFigures, WhereTwoSticksCrossTheOneOnTopShowsItself) {
    MiniGameHarness h({.nEntry = 4, .nSeed = 3, .fFrameMs = 50});
    auto* g = h.as<EMiniJeuMikado>();
    ASSERT_NE(g, nullptr);
    g->_vSticks.clear();
    g->_vSticks.push_back(std::make_unique<EMikadoPart>(500.0f, 300.0f, 0.0));   // under, across
    g->_vSticks.push_back(std::make_unique<EMikadoPart>(500.0f, 300.0f, 90.0));  // on top, upright
    const auto frame = h.driver().captureFrame();
    const float half = float(g->_vSticks[1]->_dHalfThickness);
    // The lower stick's own colour, away from the crossing, against it in the shadow.
    const int lower = pixel(frame, 560, 300).luma();
    EXPECT_LT(pixel(frame, 500 + half + 2, 300).luma(), lower - 30) << "no shadow on the stick under";
    // Along the upper stick: its edge darker than its middle, on the lower stick too.
    const int upper = pixel(frame, 500, 240).luma();
    EXPECT_LT(pixel(frame, 500 - half + 1, 240).luma(), upper - 40) << "the upper stick has no edge";
    EXPECT_LT(pixel(frame, 500 - half + 1, 300).luma(), lower - 30) << "no edge where the sticks cross";
}

}  // namespace
