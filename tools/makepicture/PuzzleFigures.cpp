#include "tools/makepicture/PuzzleFigures.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "tools/makepicture/Drawings.h"
#include "tools/makepicture/GameArt.h"
#include "tools/makepicture/Picture.h"
#include "tools/makepicture/PuzzleFiguresShark.h"
#include "tools/makepicture/RiddleArt.h"

namespace makepicture {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Colour kClear{0, 0, 0, 0};
const Colour kRed{225, 50, 40, 255}, kBlue{60, 110, 240, 255}, kWireEdge{20, 16, 12, 255};

// The tangle's ten points, where the game lays its figure: the pentagram picture's top left
// (332, 190) plus (29, 43) plus each point's place in the figure.
const int kTanglePoints[10][2] = {{58, 2},   {244, 2},   {151, 70},  {94, 111},  {209, 111},
                                  {2, 178},  {115, 178}, {187, 178}, {301, 178}, {151, 287}};
constexpr int kTangleOriginX = 332 + 29, kTangleOriginY = 190 + 43;

// The six cells of the dice's cube net on its 3 by 4 grid of 42-pixel cells at (383, 98).
const int kDiceNet[6][2] = {{1, 0}, {1, 1}, {1, 2}, {2, 3}, {0, 1}, {2, 2}};
constexpr int kDiceGridX = 383, kDiceGridY = 98, kDiceCell = 42;

// The wire tiles: side codes (sides 0 to 3 face right, up, left and down on the unturned
// picture) and whether the wires turn to a neighbouring side or run straight across.
struct WireTile {
    const char* code;
    const char* sides;
    bool turn;
};
const WireTile kWireTiles[] = {{"BBT", "BBBB", true},  {"RRT", "RRRR", true},  {"BRS", "RBRB", false},
                               {"BRT", "BBRR", true},  {"RRS", "RRRR", false}, {"BBS", "BBBB", false}};

// The wire board: a staggered grid of 101-pixel cells at (259.5, 101.5), odd columns half a
// cell lower; its frame stands at (242, 85). The four wire ends: tile (row, column) and the
// direction (degrees, counter-clockwise from the right) in which the end leaves the tile.
struct WireEnd {
    int row, column, angle;
    bool red;
};
const WireEnd kWireEnds[] = {{0, 2, 135, true}, {3, 1, 225, true}, {0, 6, 45, false}, {3, 7, 315, false}};
constexpr double kBoardX = 259.5, kBoardY = 101.5, kBoardCell = 101, kFrameX = 242, kFrameY = 85;

const WireTile* wireTile(const std::string& code) {
    for (const WireTile& t : kWireTiles)
        if (code == t.code) return &t;
    return nullptr;
}

void ring(Canvas& c, double x, double y, double r, Colour fill, Colour outline, double width) {
    c.shape(Canvas::Shape::Ellipse, x - r, y - r, 2 * r, 2 * r, fill, outline, width);
}

// A wire along the points, over a dark edge, so that one laid across another stands above it.
void wire(Canvas& c, const std::vector<std::pair<double, double>>& pts, Colour colour, double width) {
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 1; i < pts.size(); ++i)
            c.line(pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second, pass == 0 ? width + 4 : width,
                   pass == 0 ? kWireEdge : colour);
}

// A quarter circle about (cx, cy) from angle a0 to a1 (degrees, y downward).
std::vector<std::pair<double, double>> arc(double cx, double cy, double r, double a0, double a1) {
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k <= 18; ++k) {
        const double a = (a0 + (a1 - a0) * k / 18) * kPi / 180;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return pts;
}

void paintTangle(Canvas& c) {
    for (const auto& p : kTanglePoints) {
        const double x = kTangleOriginX + p[0], y = kTangleOriginY + p[1];
        ring(c, x, y, 16, Colour{0, 0, 0, 90}, Colour{0, 0, 0, 0}, 1);
        ring(c, x, y, 12, Colour{0, 0, 0, 0}, Colour{236, 214, 140, 235}, 2.5);
        ring(c, x, y, 4, Colour{236, 214, 140, 235}, Colour{120, 100, 60, 255}, 1);
    }
}

void paintDiceNet(Canvas& c) {
    for (const auto& cell : kDiceNet) {
        const int x = kDiceGridX + cell[0] * kDiceCell, y = kDiceGridY + cell[1] * kDiceCell;
        c.fillRect(x, y, kDiceCell, kDiceCell, Colour{0, 0, 0, 120});
        c.frameRect(x, y, kDiceCell, kDiceCell, 2, Colour{224, 212, 170, 230});
    }
}

void paintWireTile(Canvas& c, const WireTile& t) {
    const double w = c.width(), h = c.height();
    c.fill(kClear);
    c.shape(Canvas::Shape::RoundedBox, 0.5, 0.5, w - 1, h - 1, Colour{74, 62, 48, 255}, Colour{32, 26, 20, 255}, 2);
    const double ww = std::max(5.0, w / 8);
    auto colour = [&](int side) { return t.sides[side] == 'R' ? kRed : kBlue; };
    if (t.turn) {
        wire(c, arc(w, 0, w / 2, 90, 180), colour(0), ww);  // right to top
        wire(c, arc(0, h, w / 2, 270, 360), colour(2), ww);  // left to bottom
    } else {
        wire(c, {{0, h / 2}, {w, h / 2}}, colour(0), ww);  // right to left
        wire(c, {{w / 2, 0}, {w / 2, h}}, colour(1), ww);  // top to bottom, over it
    }
}

// The board's frame, clear inside, with the four wire ends leading to their tiles' sides.
void paintWireFrame(Canvas& c) {
    const int w = c.width(), h = c.height();
    c.fill(kClear);
    c.frameRect(0, 0, w, h, 14, Colour{70, 50, 30, 255});
    c.frameRect(0, 0, w, h, 2, Colour{30, 20, 12, 255});
    c.frameRect(12, 12, w - 24, h - 24, 2, Colour{150, 120, 80, 255});
    for (const WireEnd& e : kWireEnds) {
        const double cx = kBoardX + kBoardCell / 2 * (e.column + 1) - kFrameX;
        const double cy = kBoardY + kBoardCell * e.row + kBoardCell / 2 + (e.column % 2 ? kBoardCell / 2 : 0) - kFrameY;
        const double dx = std::cos(e.angle * kPi / 180), dy = -std::sin(e.angle * kPi / 180);
        const Colour colour = e.red ? kRed : kBlue;
        wire(c, {{cx + 37 * dx, cy + 37 * dy}, {cx + 60 * dx, cy + 60 * dy}}, colour, 9);
        ring(c, cx + 64 * dx, cy + 64 * dy, 9, colour, Colour{240, 236, 220, 255}, 2.5);
    }
}

// The riddle's star: five points, each with its number; the riddle's line under it.
struct Star {
    double cx = 124, cy = 108, r = 84;
    std::pair<double, double> tip(int i) const {  // clockwise from the top
        const double a = (90 - 72.0 * i) * kPi / 180;
        return {cx + r * std::cos(a), cy - r * std::sin(a)};
    }
};

void paintRiddle(Canvas& c, const PictureItem& item, Label& label, const char* const numbers[5], const char* line) {
    const Star s;
    c.fill(kClear);
    c.shape(Canvas::Shape::RoundedBox, 1, 1, c.width() - 2, c.height() - 2, item.colour, item.colour.scaled(0.4), 3);
    const Colour ink{60, 36, 20, 255};
    for (int i = 0; i < 5; ++i) {
        auto [x0, y0] = s.tip(i);
        auto [x1, y1] = s.tip((i + 2) % 5);
        c.line(x0, y0, x1, y1, 3, ink);
    }
    for (int i = 0; i < 5; ++i) {
        auto [x, y] = s.tip(i);
        const bool unknown = std::strcmp(numbers[i], "?") == 0;
        ring(c, x, y, 18, unknown ? Colour{250, 220, 200, 255} : Colour{246, 238, 212, 255}, ink, 2);
        label.draw(c, numbers[i], int(x) - 15, int(y) - 12, 30, 24, 22, unknown ? Colour{190, 20, 20, 255} : ink,
                   Colour{255, 255, 255, 120});
    }
    label.draw(c, line, 8, 208, c.width() - 16, 32, 19, ink, Colour{255, 255, 255, 120});
}

// Over the riddle: the way along the star's lines, each step adding six.
void paintRiddleHint(Canvas& c, Label& label) {
    const Star s;
    c.fill(kClear);
    const Colour glow{90, 210, 255, 255};
    const int order[5] = {0, 2, 4, 1, 3};
    for (int k = 0; k < 4; ++k) {
        auto [x0, y0] = s.tip(order[k]);
        auto [x1, y1] = s.tip(order[k + 1]);
        const double len = std::hypot(x1 - x0, y1 - y0), ux = (x1 - x0) / len, uy = (y1 - y0) / len;
        const double ax = x0 + ux * 22, ay = y0 + uy * 22, bx = x1 - ux * 24, by = y1 - uy * 24;
        c.line(ax, ay, bx, by, 4, glow);
        c.polygon({{bx + ux * 4, by + uy * 4}, {bx - ux * 10 - uy * 7, by - uy * 10 + ux * 7},
                   {bx - ux * 10 + uy * 7, by - uy * 10 - ux * 7}},
                  glow, glow, 1);
        const double lx = x0 + ux * 44 + uy * 14, ly = y0 + uy * 44 - ux * 14;
        ring(c, lx, ly, 12, Colour{10, 40, 70, 220}, glow, 1.5);
        label.draw(c, "+6", int(lx) - 10, int(ly) - 8, 20, 16, 15, Colour{255, 255, 255, 255}, Colour{0, 0, 0, 160});
    }
}

}  // namespace

bool isPuzzleFigure(const std::string& figure) {
    if (isRiddleFigure(figure) || isDrawingFigure(figure) || isGameArtFigure(figure)) return true;
    if (figure.compare(0, 6, "wires:") == 0) return wireTile(figure.substr(6)) != nullptr;
    if (isSharkFigure(figure)) return true;
    for (const char* name : {"tangle", "dicenet", "wireframe", "riddle", "riddlehint", "riddleeasy"})
        if (figure == name) return true;
    return false;
}

void paintPuzzleFigure(Canvas& c, const PictureItem& item, Label& label, int k, int n) {
    if (paintRiddleFigure(c, item, label) || paintDrawingFigure(c, item, label) || paintGameArtFigure(c, item, k, n))
        return;
    const std::string& f = item.figure;
    if (isSharkFigure(f)) return paintSharkFigure(c, f);
    if (f == "tangle") return paintTangle(c);
    if (f == "dicenet") return paintDiceNet(c);
    if (f == "wireframe") return paintWireFrame(c);
    if (f.compare(0, 6, "wires:") == 0) {
        if (const WireTile* t = wireTile(f.substr(6))) paintWireTile(c, *t);
        return;
    }
    if (f == "riddle") {
        // Along the lines from 6: 6, 12, 18, 24 and then 30.
        const char* const numbers[5] = {"6", "24", "12", "?", "18"};
        return paintRiddle(c, item, label, numbers, "Along the star's lines: ? =");
    }
    if (f == "riddleeasy") {
        const char* const numbers[5] = {"2", "4", "6", "8", "?"};
        return paintRiddle(c, item, label, numbers, "Round the star: ? =");
    }
    if (f == "riddlehint") paintRiddleHint(c, label);
}

}  // namespace makepicture
