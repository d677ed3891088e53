// Board grids in their seven layouts, the directions and the click polygon.
#include <gtest/gtest.h>

#include <vector>

#include "game/minigames/EMiniJeuGrid.h"
#include "game/minigames/EMiniJeuPolygon.h"
#include "tests/support/RecordingGraphic.h"

namespace {

EMiniJeuGrid makeGrid(int nLayout, int nCols, int nRows, float cw, float ch, float b, float sp) {
    EMiniJeuGrid g(nLayout, nCols, nRows, cw, ch, b, sp);
    g._fX = 100, g._fY = 100;
    return g;
}

TEST(Grid, EveryLayoutRoundTripsEachValidCell) {
    for (int nLayout = 0; nLayout <= 6; nLayout++) {
        EMiniJeuGrid g = makeGrid(nLayout, 5, 4, 40, 30, 3, 2);
        int nValid = 0;
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 5; c++) {
                if (!g.IsValidCell(c, r)) continue;
                nValid++;
                EPoint tl = g.CellToPixel(c, r);
                // The corner, the centre and the last pixel inside belong to the cell.
                for (EPoint p : {tl, EPoint(tl.x + 20, tl.y + 15), EPoint(tl.x + 39.5f, tl.y + 29.5f)}) {
                    if (nLayout >= 5 && p != EPoint(tl.x + 20, tl.y + 15)) continue;  // corners overlap
                    EXPECT_EQ(g.PixelToCell(p), EPoint(float(c), float(r)))
                        << "layout " << nLayout << " cell " << c << "," << r << " at " << p.x << "," << p.y;
                }
            }
        // Layout 2 shortens the three even columns, the others two columns or two rows.
        const int nExpected[7] = {20, 18, 17, 18, 18, 18, 18};
        EXPECT_EQ(nValid, nExpected[nLayout]) << "layout " << nLayout;
    }
}

TEST(Grid, PlainLayoutGapsAndEdges) {
    EMiniJeuGrid g = makeGrid(0, 3, 2, 50, 50, 5, 2);
    EXPECT_EQ(g.CellToPixel(2, 1), EPoint(209, 157));
    struct Case { float x, y, c, r; } cases[] = {
        {209, 157, 2, 1}, {207, 157, 1, 1},  // the gap belongs to the cell before it
        {104, 120, -1, -1}, {120, 104, -1, -1},  // border strips
        {259, 120, 2, 0}, {260.9f, 120, 2, 0}, {261, 120, -1, -1},  // up to the spacing past the edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(g.PixelToCell(c.x, c.y), EPoint(c.c, c.r)) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(g.GetWidth(), 2 * 5 + 52 * 2 + 50);
    EXPECT_FALSE(g.IsInside(104, 120));
    EXPECT_TRUE(g.IsInside(110, 110));
    EXPECT_FALSE(g.IsInside(99, 110));
}

TEST(Grid, ShiftedColumnsAndRows) {
    EMiniJeuGrid g1 = makeGrid(1, 3, 3, 40, 40, 0, 0);
    EXPECT_EQ(g1.RowsInColumn(1), 2);
    EXPECT_FALSE(g1.IsValidCell(1, 2));
    EXPECT_TRUE(g1.IsValidCell(2, 2));
    EXPECT_EQ(g1.CellToPixel(1, 0), EPoint(140, 120));
    EXPECT_EQ(g1.PixelToCell(150, 110), EPoint(-1, -1));  // above the shifted column
    EMiniJeuGrid g2 = makeGrid(2, 3, 3, 40, 40, 0, 0);
    EXPECT_FALSE(g2.IsValidCell(0, 2));
    EXPECT_TRUE(g2.IsValidCell(1, 2));
    EMiniJeuGrid g4 = makeGrid(4, 3, 3, 40, 40, 0, 0);
    EXPECT_EQ(g4.CellToPixel(0, 0), EPoint(120, 100));
    EXPECT_FALSE(g4.IsValidCell(2, 0));
    EXPECT_TRUE(g4.IsValidCell(2, 1));
}

TEST(Grid, StaggeredLayoutPicksTheNearestCentre) {
    EMiniJeuGrid g = makeGrid(5, 4, 3, 40, 40, 0, 0);
    EXPECT_FLOAT_EQ(g._fSpacing, 0);
    EXPECT_EQ(g.CellToPixel(1, 0), EPoint(120, 120));
    // (136, 130) lies in (0, 0) [centre 120,120] and (1, 0) [centre 140,140]: the second is nearer.
    EXPECT_EQ(g.PixelToCell(136, 130), EPoint(1, 0));
    // On a tie the first cell found (lowest row, then column) keeps the point.
    EXPECT_EQ(g.PixelToCell(135, 125), EPoint(0, 0));
    EXPECT_EQ(g.PixelToCell(121, 121), EPoint(0, 0));
    // The radius is half the diagonal: a point at exactly that distance is not picked.
    EMiniJeuGrid one = makeGrid(5, 2, 1, 40, 30, 0, 0);
    EXPECT_FLOAT_EQ(one._fPickRadius, 25);
    EXPECT_EQ(one.PixelToCell(100, 100), EPoint(-1, -1));
    EXPECT_EQ(one.PixelToCell(101, 101), EPoint(0, 0));
}

TEST(Grid, BadLayoutSizeAndInvalidCellsAreProgrammingErrors) {
    EXPECT_DEATH(EMiniJeuGrid(3, 1, 5, 10, 10, 0, 0), "EMiniJeuGrid");
    EMiniJeuGrid g = makeGrid(1, 3, 3, 40, 40, 0, 0);
    EXPECT_DEATH(g.CellToPixel(1, 2), "EMiniJeuGrid");
    EXPECT_DEATH(EMiniJeuHelper::DirectionVector(4), "EMiniJeuGrid");
}

TEST(Grid, Directions) {
    EXPECT_EQ(EMiniJeuHelper::DirectionVector(0), EPoint(-1, 0));
    EXPECT_EQ(EMiniJeuHelper::DirectionVector(1), EPoint(0, 1));
    EXPECT_EQ(EMiniJeuHelper::DirectionVector(2), EPoint(1, 0));
    EXPECT_EQ(EMiniJeuHelper::DirectionVector(3), EPoint(0, -1));
}

struct RectRecorder : testsupport::RecordingGraphic {
    struct Rect { float x1, y1, x2, y2, r, a; };
    std::vector<Rect> rects;
    void fillRect(float x1, float y1, float x2, float y2, float r, float, float, float a) override {
        rects.push_back({x1, y1, x2, y2, r, a});
    }
};

TEST(Grid, DrawingCellsWithShadingAndLines) {
    EMiniJeuGrid g = makeGrid(0, 2, 2, 50, 50, 5, 2);
    g._bShadeColumns = g._bShadeRows = true;
    RectRecorder painter;
    g.DrawCells(&painter, 1);
    // frame, background, 4 cells, column shading on 2 cells, row shading on 2 cells
    ASSERT_EQ(painter.rects.size(), 2u + 4 + 2 + 2);
    EXPECT_FLOAT_EQ(painter.rects[0].x2, 100 + 10 + 52 + 50);
    // cell (0, 0) is drawn then darkened twice
    EXPECT_FLOAT_EQ(painter.rects[3].r, 0.7f);
    EXPECT_FLOAT_EQ(painter.rects[4].r, 0.7f);
    EXPECT_FLOAT_EQ(painter.rects[4].a, 0.2f);
    painter.rects.clear();
    g.DrawLines(&painter, 0.5f);
    ASSERT_EQ(painter.rects.size(), 4u + 1 + 1);
    EXPECT_FLOAT_EQ(painter.rects[4].y1, 100 + 55);  // trunc(50 + 5 + 0)
    EXPECT_FLOAT_EQ(painter.rects[4].y2, 100 + 57);
}

TEST(Polygon, InsideOutsideAndVertexColumns) {
    EMiniJeuPolygon square;
    for (auto p : {EPoint(0, 0), EPoint(10, 0), EPoint(10, 10), EPoint(0, 10)}) square.AddPoint(p.x, p.y);
    EXPECT_TRUE(square.IsInside(5, 5));
    EXPECT_FALSE(square.IsInside(15, 5));
    EXPECT_FALSE(square.IsInside(5, -1));
    // A diamond whose top corner lies on the test segment of every point below it: the
    // corner's two edges count once together, so the column reads inside, not inverted.
    EMiniJeuPolygon diamond;
    for (auto p : {EPoint(50, 0), EPoint(100, 50), EPoint(50, 100), EPoint(0, 50)}) diamond.AddPoint(p.x, p.y);
    EXPECT_TRUE(diamond.IsInside(50, 50));
    EXPECT_TRUE(diamond.IsInside(50, 99));
    EXPECT_FALSE(diamond.IsInside(50, 101));
    EXPECT_TRUE(diamond.IsInside(0.5f, 50));
    EXPECT_FALSE(diamond.IsInside(100, 50));
    // A concave outline with a notch corner in the column x = 50.
    EMiniJeuPolygon notch;
    for (auto p : {EPoint(0, 0), EPoint(50, 40), EPoint(100, 0), EPoint(100, 100), EPoint(0, 100)})
        notch.AddPoint(p.x, p.y);
    EXPECT_TRUE(notch.IsInside(50, 60));
    EXPECT_FALSE(notch.IsInside(50, 20));
    EMiniJeuPolygon two;
    two.AddPoint(0, 0), two.AddPoint(10, 10);
    EXPECT_FALSE(two.IsInside(5, 5));
}

}  // namespace
