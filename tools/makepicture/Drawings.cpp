#include "tools/makepicture/Drawings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "tools/makepicture/FigureArgs.h"
#include "tools/makepicture/Picture.h"

namespace makepicture {

namespace {

const Colour kInk{20, 20, 24, 255}, kPaper{236, 228, 206, 255}, kWhite{255, 255, 255, 255};
const Colour kOutGreen{40, 170, 60, 255};

// A thick bar from (x0, y0) to (x1, y1): filled, with a dark edge.
void bar(Canvas& c, double x0, double y0, double x1, double y1, double width, Colour fill, Colour edge) {
    const double dx = x1 - x0, dy = y1 - y0, len = std::max(1.0, std::hypot(dx, dy));
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    c.polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, fill, edge, 1.2);
}

// An arrow's shaft and head from (x0, y0) to (x1, y1).
void arrow(Canvas& c, double x0, double y0, double x1, double y1, Colour colour) {
    const double dx = x1 - x0, dy = y1 - y0, len = std::max(1.0, std::hypot(dx, dy));
    const double ux = dx / len, uy = dy / len, head = 14;
    c.line(x0, y0, x1 - ux * head, y1 - uy * head, 4, colour);
    c.polygon({{x1, y1}, {x1 - ux * head - uy * 8, y1 - uy * head + ux * 8}, {x1 - ux * head + uy * 8, y1 - uy * head - ux * 8}},
              colour, colour.scaled(0.5), 1);
}

// ---- The screw grid ----

// A screw seen from the side, its head at the top. The game shows the top rows only, more of
// them the further the screw is out: at position p the rows down to the rise of p plus 12.
// The 12 rows that come into sight at position p carry the number p, so the number just
// above the wood is how far the screw is out (0 in, 9 out); the rows of position 9 are a
// green collar marked OUT: a screw fully out shows it, any other does not.
void paintScrewGauge(Canvas& c) {
    const int w = c.width(), h = c.height();
    const double step = (h - 12) / 9.0;
    const double shaft = std::max(8.0, w * 0.5), sx = (w - shaft) / 2;
    const Colour steel{178, 180, 190, 255};
    c.fillRect(int(sx), 6, int(shaft), h - 6, steel);
    for (int p = 0; p <= 9; ++p) {
        const int top = int(step * p);
        if (p == 0) {
            // The head, as wide as the picture, with its slot.
            c.shape(Canvas::Shape::RoundedBox, 0, 0, w, 12, steel.scaled(0.8), kInk, 1.2);
            c.fillRect(w / 2 - 1, 1, 2, 4, kInk);
            continue;
        }
        if (p == 9) {
            c.fillRect(0, top, w, h - top, kOutGreen);
            c.frameRect(0, top, w, h - top, 1, kOutGreen.scaled(0.4));
            continue;
        }
        // A thread line between numbers, then the number on the shaft.
        c.fillRect(int(sx), top, int(shaft), 1, steel.scaled(0.45));
        c.fillRect(int(sx), top + 1, int(shaft), int(step) - 1, p % 2 ? steel : steel.scaled(0.88));
    }
    c.frameRect(int(sx), 12, int(shaft), int(step * 9) - 12, 1, steel.scaled(0.4));
}

// The numbers go on after the shapes (the label writes over what is there).
void labelScrewGauge(Canvas& c, Label& label) {
    const int w = c.width(), h = c.height();
    const double step = (h - 12) / 9.0;
    for (int p = 0; p <= 9; ++p) {
        const int top = int(step * p);
        if (p == 9)
            label.draw(c, "OUT", 1, top + 1, w - 2, 11, 11, kWhite, Colour{0, 0, 0, 160});
        else
            label.draw(c, std::to_string(p), 0, top + 1, w, 11, 11, kInk, Colour{255, 255, 255, 120});
    }
}

// The bench of the screw grid: scenery with a dark grid held by four wooden blocks, one
// under each screw's foot (the wood line 12 rows below the foot, where a screw leaves the
// wood), each block numbered in the order the screws drive one another, arrows from each
// screw to the next it turns, and a legend for the gauge. Args: the screw width, then the
// four feet "X,Y".
void paintScrewBench(Canvas& c, const PictureItem& item, Label& label, const std::vector<int>& a) {
    const int screwWidth = a[0];
    std::vector<std::pair<int, int>> feet;
    for (size_t i = 1; i + 1 < a.size(); i += 2) feet.emplace_back(a[i], a[i + 1]);
    const Colour wood{122, 86, 52, 255}, iron{52, 54, 60, 255};
    // The grid: iron bars between the four blocks.
    int left = 4096, right = 0, top = 4096, bottom = 0;
    for (const auto& [x, y] : feet) {
        left = std::min(left, x), right = std::max(right, x + screwWidth);
        top = std::min(top, y + 12), bottom = std::max(bottom, y + 12);
    }
    c.fillRect(left - 10, top + 30, right - left + 20, bottom - top - 10, iron.scaled(1.4));
    for (int x = left + 10; x < right; x += 36) c.fillRect(x, top + 30, 8, bottom - top - 10, iron);
    for (int y = top + 54; y < bottom + 10; y += 36) c.fillRect(left - 10, y, right - left + 20, 6, iron);
    c.frameRect(left - 10, top + 30, right - left + 20, bottom - top - 10, 4, iron.scaled(0.7));
    // A block under each screw, its top the wood line.
    for (size_t i = 0; i < feet.size(); ++i) {
        const auto [x, y] = feet[i];
        const int bx = x - 24, by = y + 12, bw = screwWidth + 48, bh = 46;
        c.fillRect(bx, by, bw, bh, wood);
        c.frameRect(bx, by, bw, bh, 2, wood.scaled(0.5));
        c.fillRect(bx, by, bw, 3, wood.scaled(1.4));
        c.shape(Canvas::Shape::Ellipse, bx + 3, by + 10, 20, 26, kPaper, kInk, 1.5);
        label.draw(c, std::to_string(i + 1), bx + 5, by + 13, 16, 20, 18, kInk, Colour{255, 255, 255, 0});
    }
    // Each screw turns the next one the other way: arrows from block to block.
    const Colour link{240, 210, 90, 255};
    for (size_t i = 0; i + 1 < feet.size(); ++i) {
        const double x0 = feet[i].first + screwWidth / 2.0, y0 = feet[i].second + 58 + 14;
        const double x1 = feet[i + 1].first + screwWidth / 2.0, y1 = feet[i + 1].second + 58 + 14;
        const double dx = x1 - x0, dy = y1 - y0, len = std::max(1.0, std::hypot(dx, dy));
        arrow(c, x0 + dx / len * 40, y0 + dy / len * 40, x1 - dx / len * 40, y1 - dy / len * 40, link);
    }
    // The legend, on a plate below the grid.
    const int lx = 150, ly = bottom + 80, lw = 724, lh = 58;
    c.shape(Canvas::Shape::RoundedBox, lx, ly, lw, lh, Colour{0, 0, 0, 150}, Colour{0, 0, 0, 190}, 1);
    label.draw(c, "The number just above the wood: how far a screw is out (0 in, 8 nearly out).", lx + 10, ly + 4,
               lw - 20, 24, 16, kPaper, kInk);
    label.draw(c, "OUT on green: fully out. An arrow: this screw turns the next one the other way.", lx + 10, ly + 30,
               lw - 20, 24, 16, kPaper, kInk);
    (void)item;
}

// ---- The mirror grid ----

// A mirror as the line it is: kind 1 from the bottom-left corner to the top-right (a slash),
// kind 2 from the top-left to the bottom-right (a backslash); a silver bar with a dark back.
void paintMirror(Canvas& c, int kind) {
    const double w = c.width(), h = c.height(), m = 3;
    const Colour glass{200, 225, 245, 255}, back{40, 50, 70, 255};
    if (kind == 1) {
        bar(c, m + 2, h - m + 2, w - m + 2, m + 2, 5, back, back);
        bar(c, m, h - m, w - m, m, 6, glass, back);
    } else {
        bar(c, m + 2, m - 2, w - m + 2, h - m - 2, 5, back, back);
        bar(c, m, m, w - m, h - m, 6, glass, back);
    }
}

// A beam segment through a cell: from the middle of one edge to the cell's middle and on to
// the middle of another (a straight one edge to edge). White, so that the game's yellow tint
// tells a second beam through the cell from the first.
void paintBeam(Canvas& c, const std::string& which) {
    const double w = c.width(), h = c.height(), mx = w / 2, my = h / 2;
    const std::pair<double, double> left{0, my}, right{w, my}, top{mx, 0}, bottom{mx, h};
    std::pair<double, double> a = left, b = right;
    if (which == "T1") a = left, b = top;
    if (which == "T2") a = bottom, b = right;
    if (which == "T3") a = left, b = bottom;
    if (which == "T4") a = top, b = right;
    if (which == "S2") a = top, b = bottom;
    const Colour halo{0, 0, 0, 110}, core{255, 255, 255, 255};
    for (const auto& [width, colour] : {std::pair<double, Colour>{7, halo}, {3.5, core}}) {
        if (which[0] == 'S') {
            c.line(a.first, a.second, b.first, b.second, width, colour);
        } else {
            c.line(a.first, a.second, mx, my, width, colour);
            c.line(mx, my, b.first, b.second, width, colour);
        }
    }
}

// The mirror grid's frame: the board's 8 by 8 cells (steel blue: darker than the mirrors and
// the beams, which show on them, and apart from the scenery's grey around the frame)
// and the four strips of 8 light cells around it where the game writes the numbers in black,
// all on a wooden frame. Args: the board's top-left corner in the picture, the cell size,
// the border and the spacing (a strip is one cell plus two borders deep).
void paintMirrorFrame(Canvas& c, const std::vector<int>& a) {
    const int bx = a[0], by = a[1], cell = a[2], border = a[3], spacing = a[4];
    const int pitch = cell + spacing, board = 2 * border + cell + pitch * 7, strip = 2 * border + cell;
    const Colour wood{110, 84, 56, 255};
    c.shape(Canvas::Shape::RoundedBox, 0, 0, c.width(), c.height(), wood, wood.scaled(0.5), 3);
    c.fillRect(bx - strip, by - strip, board + 2 * strip, board + 2 * strip, wood.scaled(0.45));
    c.fillRect(bx, by, board, board, Colour{28, 32, 44, 255});
    for (int r = 0; r < 8; ++r)
        for (int col = 0; col < 8; ++col)
            c.fillRect(bx + border + col * pitch, by + border + r * pitch, cell, cell,
                       (r + col) % 2 ? Colour{80, 98, 134, 255} : Colour{92, 112, 150, 255});
    for (int k = 0; k < 8; ++k) {
        const int along = border + k * pitch;
        c.fillRect(bx - strip + border, by + along, cell, cell, kPaper);          // left
        c.fillRect(bx + board + border, by + along, cell, cell, kPaper);          // right
        c.fillRect(bx + along, by - strip + border, cell, cell, kPaper);          // top
        c.fillRect(bx + along, by + board + border, cell, cell, kPaper);          // bottom
    }
}

// ---- The broken mirror ----

// The nine pieces of the broken mirror, each an outline of its own, in a frame of 150 by 130
// (a hole's size): a hole and the fragment that fits it draw the same outline and number, so
// that a player matches them by sight.
constexpr int kShards = 9;
const std::vector<std::pair<double, double>> kShardOutlines[kShards] = {
    {{75, 8}, {128, 118}, {22, 118}},                                         // 1 a triangle, point up
    {{14, 14}, {136, 14}, {75, 122}},                                         // 2 a triangle, point down
    {{75, 6}, {138, 65}, {75, 124}, {12, 65}},                                // 3 a diamond
    {{42, 18}, {108, 18}, {140, 116}, {10, 116}},                             // 4 a trapezoid
    {{75, 6}, {138, 52}, {116, 122}, {34, 122}, {12, 52}},                    // 5 a pentagon
    {{12, 12}, {138, 12}, {138, 118}, {90, 118}, {90, 60}, {12, 60}},         // 6 a hook
    {{12, 14}, {70, 14}, {140, 65}, {70, 116}, {12, 116}, {60, 65}},          // 7 a chevron
    {{12, 12}, {60, 12}, {60, 72}, {138, 72}, {138, 118}, {12, 118}},         // 8 an L
    {{75, 6}, {94, 46}, {140, 65}, {94, 84}, {75, 124}, {56, 84}, {10, 65}, {56, 46}},  // 9 a star
};

// Where each piece's number stands inside its outline, and how large (in the same frame).
struct ShardMark {
    double x, y, size;
};
const ShardMark kShardMarks[kShards] = {{75, 84, 50}, {75, 48, 56}, {75, 65, 56}, {75, 70, 56}, {75, 72, 56},
                                        {72, 36, 40}, {80, 65, 50}, {70, 96, 40}, {75, 65, 46}};

// The frame of 150 by 130 scaled into the box (x, y, w, h), whole and centred.
struct ShardFrame {
    double s, ox, oy;
    ShardFrame(double x, double y, double w, double h)
        : s(std::min(w / 150.0, h / 130.0)), ox(x + (w - 150 * s) / 2), oy(y + (h - 130 * s) / 2) {}
};

// The outline of piece n in the box.
std::vector<std::pair<double, double>> shardOutline(int n, double x, double y, double w, double h) {
    const ShardFrame f(x, y, w, h);
    std::vector<std::pair<double, double>> pts;
    for (const auto& [px, py] : kShardOutlines[n - 1]) pts.emplace_back(f.ox + px * f.s, f.oy + py * f.s);
    return pts;
}

// Its number, inside the outline.
void shardNumber(Canvas& c, Label& label, int n, double x, double y, double w, double h, Colour ink, Colour shadow) {
    const ShardFrame f(x, y, w, h);
    const ShardMark& m = kShardMarks[n - 1];
    const double side = m.size * f.s;
    label.draw(c, std::to_string(n), int(f.ox + m.x * f.s - side / 2), int(f.oy + m.y * f.s - side / 2), int(side),
               int(side), 60, ink, shadow);
}

const Colour kSilver{168, 182, 200, 255}, kGlass{214, 230, 244, 255}, kHoleDark{26, 26, 34, 255};

// The mirror's glass around a hole: the piece's outline cut dark out of it, a light edge round
// the cut, the piece's number in the hole and the caption below.
void paintShardHole(Canvas& c, const PictureItem& item, Label& label, int n) {
    const double w = c.width(), h = c.height(), capH = std::max(12.0, h * 0.16), ow = std::max(1.5, w / 60);
    c.shape(Canvas::Shape::RoundedBox, 0.5, 0.5, w - 1, h - 1, kSilver, kSilver.scaled(0.5), ow);
    const double bh = h - capH - 4;
    c.polygon(shardOutline(n, 4, 3, w - 8, bh), kHoleDark, kWhite, ow * 1.6);
    shardNumber(c, label, n, 4, 3, w - 8, bh, kWhite, Colour{0, 0, 0, 200});
    label.draw(c, item.label, 4, int(h - capH - 1), int(w - 8), int(capH), 14, kInk, Colour{255, 255, 255, 120});
}

// A fragment on a clear ground: the glass in the piece's outline with a dark edge and its
// number (the caption is the item's name in the bar).
void paintShard(Canvas& c, Label& label, int n) {
    const double w = c.width(), h = c.height(), ow = std::max(1.5, std::min(w, h) / 30);
    c.polygon(shardOutline(n, 1, 1, w - 2, h - 2), kGlass, kInk, ow);
    shardNumber(c, label, n, 1, 1, w - 2, h - 2, kInk, Colour{255, 255, 255, 160});
}

// A hole mended: the glass whole, the piece's outline a thin crack in it.
void paintShardMended(Canvas& c, int n) {
    const double w = c.width(), h = c.height(), ow = std::max(1.5, w / 60);
    c.shape(Canvas::Shape::RoundedBox, 0.5, 0.5, w - 1, h - 1, kGlass, kSilver.scaled(0.5), ow);
    c.polygon(shardOutline(n, 4, 3, w - 8, h - 6), kGlass.scaled(1.05), kSilver.scaled(0.7), 1);
}

int shardNumberOf(const std::string& args) {
    std::vector<int> a;
    return figureNumbers(args, a) && a.size() == 1 && a[0] >= 1 && a[0] <= kShards ? a[0] : 0;
}

// ---- The book jigsaw's scissors ----

// The open scissors that cut the book's picture into its pieces, blades toward the board, and
// under them the item's label on a dark plate that says so: scenery, drawn clear of the left
// fifth of the picture (the game draws it 40 pixels off the screen's left edge) and of its
// other edges, so that it reads as a thing of the scene and not as a button.
void paintScissors(Canvas& c, const PictureItem& item, Label& label) {
    const double w = c.width(), h = c.height(), x0 = w / 4, x1 = w - 4, s = std::min((x1 - x0) / 146, h / 120);
    const double py = 8 + 30 * s, px = x0 + 62 * s;  // the pivot
    const Colour steel{196, 198, 214, 255}, grip{176, 44, 40, 255};
    // Two blades from the pivot, their points apart, each a long narrow wedge.
    for (const double side : {-1.0, 1.0}) {
        const double tx = x1 - 2, ty = py + side * 20 * s, len = std::hypot(tx - px, ty - py);
        const double nx = -(ty - py) / len * 6 * s, ny = (tx - px) / len * 6 * s;  // half the blade's width
        c.polygon({{px + nx, py + ny}, {px + (tx - px) * 0.35 + nx * 0.9, py + (ty - py) * 0.35 + ny * 0.9}, {tx, ty},
                   {px - nx * 0.4, py - ny * 0.4}},
                  steel, kInk, 1.4 * s);
    }
    // The shanks and the ring handles behind the pivot.
    for (const double side : {-1.0, 1.0}) {
        c.line(px, py, x0 + 26 * s, py + side * 16 * s, 5 * s, grip);
        c.shape(Canvas::Shape::Ellipse, x0 + 4 * s, py + side * 16 * s - 11 * s, 26 * s, 22 * s, Colour{0, 0, 0, 0}, grip,
                6 * s);
    }
    c.shape(Canvas::Shape::Ellipse, px - 4 * s, py - 4 * s, 8 * s, 8 * s, kInk, kInk, 1);
    // What they are, on a plate of its own under them.
    const double top = py + 38 * s, plateH = h - 4 - top;
    c.shape(Canvas::Shape::RoundedBox, x0, top, x1 - x0, plateH, Colour{0, 0, 0, 170}, Colour{0, 0, 0, 200}, 1);
    const auto fits = [&](double bw, double bh) { return bw <= x1 - x0 - 8 && bh <= plateH - 4; };
    label.drawFitted(c, item.label, (x0 + x1) / 2, top + plateH / 2, 16, fits, kWhite, Colour{0, 0, 0, 200});
}

// ---- The mini-game panel ----

// The panel's halo: clear but for a soft glow of the colour rising from the bottom edge over
// a fifth of the height (what lies under its top, the hint icons, stays in sight).
void paintPanelGlow(Canvas& c, Colour colour) {
    const int w = c.width(), h = c.height(), band = std::max(1, h / 5);
    for (int k = 0; k < band; ++k)
        c.fillRect(0, h - 1 - k, w, 1, colour.withAlpha(uint8_t(200.0 * (band - k) / band)));
}

}  // namespace

bool isDrawingFigure(const std::string& figure) {
    const std::string name = figureName(figure), args = figureArgs(figure);
    std::vector<int> a;
    if (name == "screwgauge" || name == "panelglow" || name == "scissors") return args.empty();
    if (name == "screwbench") return figureNumbers(args, a) && a.size() == 9 && a[0] > 0;
    if (name == "mirror") return args == "1" || args == "2";
    if (name == "beam")
        return args == "T1" || args == "T2" || args == "T3" || args == "T4" || args == "S1" || args == "S2";
    if (name == "mirrorframe") return figureNumbers(args, a) && a.size() == 5 && a[2] > 0;
    if (name == "shard" || name == "shardhole" || name == "shardmended") return shardNumberOf(args) > 0;
    return false;
}

bool paintDrawingFigure(Canvas& c, const PictureItem& item, Label& label) {
    if (!isDrawingFigure(item.figure)) return false;
    const std::string name = figureName(item.figure), args = figureArgs(item.figure);
    std::vector<int> a;
    figureNumbers(args, a);
    // The screw bench stands on the scenery its kind drew; every other drawing is the whole
    // picture, on a clear ground.
    if (name == "screwbench") return paintScrewBench(c, item, label, a), true;
    c.fill(Colour{0, 0, 0, 0});
    if (name == "screwgauge") {
        paintScrewGauge(c);
        labelScrewGauge(c, label);
    } else if (name == "mirror") {
        paintMirror(c, args == "1" ? 1 : 2);
    } else if (name == "beam") {
        paintBeam(c, args);
    } else if (name == "mirrorframe") {
        paintMirrorFrame(c, a);
    } else if (name == "panelglow") {
        paintPanelGlow(c, item.colour);
    } else if (name == "shard") {
        paintShard(c, label, shardNumberOf(args));
    } else if (name == "shardhole") {
        paintShardHole(c, item, label, shardNumberOf(args));
    } else if (name == "shardmended") {
        paintShardMended(c, shardNumberOf(args));
    } else if (name == "scissors") {
        paintScissors(c, item, label);
    }
    return true;
}

}  // namespace makepicture
