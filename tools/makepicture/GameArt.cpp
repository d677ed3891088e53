#include "tools/makepicture/GameArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "tools/makepicture/FigureArgs.h"
#include "tools/makepicture/Picture.h"

namespace makepicture {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Colour kClear{0, 0, 0, 0}, kInk{24, 18, 12, 255};
using Points = std::vector<std::pair<double, double>>;

int glyphNumber(const std::string& args) {
    std::vector<int> a;
    return figureNumbers(args, a) && a.size() == 1 && a[0] >= 1 && a[0] <= kGlyphs ? a[0] : 0;
}

// ---- The pick-up sticks ----

// A stick along the picture: the colour with a dark edge all round (where a stick lies over
// another, its edge is the line between them), a light streak along it and two dark bands
// near each end. The game lays the picture as it is, so its edge is the edge of what a click
// takes.
void paintStick(Canvas& c, const PictureItem& item) {
    const double w = c.width(), h = c.height(), edge = std::max(2.0, h / 7);
    c.shape(Canvas::Shape::RoundedBox, 0.5, 0.5, w - 1, h - 1, item.colour, kInk, edge);
    c.line(h, h * 0.36, w - h, h * 0.36, std::max(1.0, h / 8), item.colour.scaled(1.4).withAlpha(210));
    const Colour band = item.colour.scaled(0.4);
    for (double x : {h * 0.9, h * 1.5, w - h * 0.9, w - h * 1.5}) c.line(x, edge, x, h - edge, std::max(2.0, h / 6), band);
}

// ---- The bonsai ----

// The game's branches (their pictures' top-left corners, 60 by 50) and the outline of the
// tree inside which a click that takes no branch spoils it (EMiniJeuBonzai.cpp).
const double kBranchBoxes[7][2] = {{458, 379}, {591, 365}, {517, 384}, {475, 86}, {372, 106}, {630, 114}, {342, 189}};
constexpr double kBranchW = 60, kBranchH = 50;
const double kCrown[9][2] = {{372, 121}, {522, 70}, {681, 90}, {792, 172}, {774, 342},
                             {622, 447}, {501, 448}, {445, 411}, {333, 221}};
// The trunk from the pot up, through the gap between the lower branches.
const double kTrunk[6][2] = {{586, 470}, {584, 400}, {572, 330}, {556, 260}, {540, 200}, {528, 150}};
// The trunk's point each bough leaves from, by branch.
const int kBoughFrom[7] = {1, 1, 1, 5, 3, 3, 2};

// A bough or the trunk: bark over a dark edge.
void limb(Canvas& c, double x0, double y0, double x1, double y1, double width) {
    const Colour bark{112, 78, 48, 255};
    c.line(x0, y0, x1, y1, width + 4, kInk);
    c.line(x0, y0, x1, y1, width, bark);
    c.line(x0 - width * 0.2, y0, x1 - width * 0.2, y1, std::max(1.0, width * 0.18), bark.scaled(1.35));
}

// The tree in its pot: its crown, the area a cut must keep out of but for the branches, in
// dark foliage with its edge drawn; the trunk; and a bough from the trunk into each branch's
// place, so that every branch the game draws grows out of the tree.
void paintBonsai(Canvas& c) {
    const Colour glaze{58, 80, 112, 255};
    // The pot on its table, under the crown.
    c.fillRect(380, 528, 400, 10, Colour{70, 52, 36, 255});
    c.polygon({{470, 470}, {702, 470}, {684, 528}, {488, 528}}, glaze, kInk, 2.5);
    c.shape(Canvas::Shape::RoundedBox, 456, 458, 260, 16, glaze.scaled(1.3), kInk, 2);
    c.shape(Canvas::Shape::Ellipse, 474, 455, 224, 12, Colour{62, 44, 30, 255}, kClear, 0);
    Points crown;
    for (const auto& p : kCrown) crown.emplace_back(p[0], p[1]);
    c.polygon(crown, Colour{26, 54, 24, 240}, Colour{12, 28, 10, 255}, 3);
    // Foliage on the crown: darker tufts that keep clear of the branches' places.
    for (int k = 0; k < 26; ++k) {
        const double x = 380 + std::fmod(k * 157.0, 390), y = 110 + std::fmod(k * 83.0, 320);
        bool onBranch = false;
        for (const auto& b : kBranchBoxes)
            onBranch |= x > b[0] - 20 && x < b[0] + kBranchW + 20 && y > b[1] - 16 && y < b[1] + kBranchH + 16;
        if (!onBranch) c.shape(Canvas::Shape::Ellipse, x - 16, y - 9, 32, 18, Colour{40, 80, 34, 170}, kClear, 0);
    }
    for (int i = 0; i < 7; ++i) {
        const auto& from = kTrunk[kBoughFrom[i]];
        const double tx = kBranchBoxes[i][0] + kBranchW / 2, ty = kBranchBoxes[i][1] + kBranchH / 2;
        limb(c, from[0], from[1], tx, ty, 7);
    }
    for (int k = 1; k < 6; ++k) limb(c, kTrunk[k - 1][0], kTrunk[k - 1][1], kTrunk[k][0], kTrunk[k][1], 22 - 2.6 * k);
}

// ---- Symbol match ----

// Each figure's colour: strong, so that it stands out on the card and on the tile alike.
const Colour kGlyphColours[kGlyphs] = {
    {236, 168, 20, 255}, {50, 96, 214, 255}, {206, 40, 44, 255}, {30, 150, 60, 255}, {150, 50, 180, 255}};

Points around(double cx, double cy, int count, const auto& radius) {
    Points pts;
    for (int k = 0; k < count; ++k) {
        const double a = 2 * kPi * k / count - kPi / 2;
        const double r = radius(k, a);
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return pts;
}

// Figure n (1 sun, 2 crescent moon, 3 star, 4 mountain, 5 heart) centred on (cx, cy), s across.
void glyph(Canvas& c, int n, double cx, double cy, double s) {
    const Colour fill = kGlyphColours[n - 1];
    const double ow = std::max(1.5, s / 30);
    switch (n) {
        case 1: {
            const Points rays = around(cx, cy, 24, [&](int k, double) { return k % 3 == 0 ? s * 0.5 : s * 0.3; });
            c.polygon(rays, fill, kInk, ow);
            c.shape(Canvas::Shape::Ellipse, cx - s * 0.26, cy - s * 0.26, s * 0.52, s * 0.52, fill, kInk, ow);
            break;
        }
        case 2: {
            // Between the left half of a circle and a half ellipse inside it, the horns up and down.
            Points moon;
            const double r = s * 0.46, x0 = cx + s * 0.14;
            for (int k = 0; k <= 24; ++k) {
                const double a = kPi / 2 + kPi * k / 24;
                moon.emplace_back(x0 + r * std::cos(a), cy + r * std::sin(a));
            }
            for (int k = 1; k < 24; ++k) {
                const double a = 3 * kPi / 2 - kPi * k / 24;
                moon.emplace_back(x0 + r * 0.45 * std::cos(a), cy + r * std::sin(a));
            }
            c.polygon(moon, fill, kInk, ow);
            break;
        }
        case 3:
            c.polygon(around(cx, cy + s * 0.05, 10, [&](int k, double) { return k % 2 ? s * 0.2 : s * 0.5; }), fill, kInk,
                      ow);
            break;
        case 4:
            c.polygon({{cx - s * 0.48, cy + s * 0.38}, {cx, cy - s * 0.44}, {cx + s * 0.48, cy + s * 0.38}}, fill, kInk, ow);
            break;
        default: {
            Points heart;
            for (int k = 0; k < 48; ++k) {
                const double t = 2 * kPi * k / 48, st = std::sin(t);
                const double x = 16 * st * st * st;
                const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
                heart.emplace_back(cx + x * s / 34, cy - y * s / 34 - s * 0.04);
            }
            c.polygon(heart, fill, kInk, ow);
            break;
        }
    }
}

// A card: paper in a dark frame, its figure large in the middle and small in its top-left
// corner (where the hint says it is).
void paintGlyphCard(Canvas& c, int n) {
    const double w = c.width(), h = c.height();
    const Colour paper{240, 230, 204, 255}, line{150, 118, 80, 255};
    c.shape(Canvas::Shape::RoundedBox, 0.5, 0.5, w - 1, h - 1, paper, Colour{78, 52, 28, 255}, 3);
    c.frameRect(int(w * 0.08), int(w * 0.08), int(w * 0.84), int(h - w * 0.16), 1, line);
    glyph(c, n, w * 0.22, w * 0.24, w * 0.26);
    glyph(c, n, w / 2, h * 0.58, w * 0.66);
}

// A tile: a stone square with its figure.
void paintGlyphTile(Canvas& c, int n) {
    const double w = c.width(), h = c.height();
    const Colour stone{132, 122, 108, 255};
    c.shape(Canvas::Shape::RoundedBox, 0.5, 0.5, w - 1, h - 1, stone, Colour{44, 38, 30, 255}, 3);
    c.line(w * 0.16, 5, w * 0.84, 5, 2, stone.scaled(1.4));
    glyph(c, n, w / 2, h / 2, std::min(w, h) * 0.74);
}

// The places the tiles are laid in: each a sunken square in a light frame just around it,
// which a tile laid there leaves in sight. Args: the first place's top-left corner, its size,
// how many, the space between two.
void paintWells(Canvas& c, const std::vector<int>& a) {
    const int x0 = a[0], y = a[1], size = a[2], count = a[3], spacing = a[4];
    for (int k = 0; k < count; ++k) {
        const int x = x0 + k * (size + spacing);
        c.fillRect(x - 6, y - 6, size + 12, size + 12, Colour{232, 214, 160, 255});
        c.frameRect(x - 6, y - 6, size + 12, size + 12, 1, kInk);
        c.fillRect(x - 1, y - 1, size + 2, size + 2, kInk);
        c.fillRect(x + 1, y + 1, size - 2, size - 2, Colour{36, 28, 20, 255});
        c.frameRect(x + 1, y + 1, size - 2, size - 2, 2, Colour{20, 14, 10, 255});
    }
}

// ---- A torch ----

// Frame k of n: a handle, its cup and a flame that sways and rises and falls from frame to
// frame; no mark or number that would read as a count.
void paintTorch(Canvas& c, int k, int n) {
    const double w = c.width(), h = c.height(), t = 2 * kPi * k / std::max(1, n);
    const Colour wood{104, 70, 40, 255}, iron{70, 66, 64, 255};
    const double cx = w / 2, cupTop = h * 0.42;
    c.line(cx, cupTop + 6, cx + w * 0.04, h - 3, std::max(4.0, w * 0.16) + 3, kInk);
    c.line(cx, cupTop + 6, cx + w * 0.04, h - 3, std::max(4.0, w * 0.16), wood);
    const double sway = std::sin(t) * w * 0.08, tall = h * (0.34 + 0.04 * std::cos(2 * t));
    const double fw = w * 0.36;
    c.shape(Canvas::Shape::Ellipse, cx - w * 0.45, cupTop - tall * 1.05, w * 0.9, tall * 1.1, Colour{255, 170, 60, 50},
            kClear, 0);
    c.polygon({{cx - fw, cupTop}, {cx - fw * 0.8, cupTop - tall * 0.5}, {cx + sway, cupTop - tall},
               {cx + fw * 0.8, cupTop - tall * 0.45}, {cx + fw, cupTop}},
              Colour{240, 110, 30, 255}, Colour{170, 50, 20, 255}, 1.2);
    c.polygon({{cx - fw * 0.5, cupTop}, {cx + sway * 0.6, cupTop - tall * 0.6}, {cx + fw * 0.5, cupTop}},
              Colour{255, 224, 90, 255}, Colour{255, 224, 90, 255}, 0.5);
    c.polygon({{cx - w * 0.3, cupTop - 2}, {cx + w * 0.3, cupTop - 2}, {cx + w * 0.18, cupTop + 10},
               {cx - w * 0.18, cupTop + 10}},
              iron, kInk, 1.5);
}

// ---- A crab ----

// Frame k of n: a crab seen from the front, its shell in the picture's colour, two eyes on
// stalks, two raised claws and four legs a side that swing from frame to frame, so that the
// sequence played reads as a crab scuttling; no mark or number.
void paintCrab(Canvas& c, const PictureItem& item, int k) {
    const double w = c.width(), h = c.height();
    const Colour shell = item.colour, dark = item.colour.scaled(0.55);
    const double cx = w / 2, cy = h * 0.56, rx = w * 0.27, ry = h * 0.22;
    const double stride = (k % 2 == 0 ? 1.0 : -1.0) * h * 0.06;
    const double leg = std::max(2.0, h / 18);
    for (int side : {-1, 1})
        for (int j = 0; j < 4; ++j) {
            const double sway = (j % 2 == 0 ? stride : -stride);
            const double x0 = cx + side * rx * 0.8, y0 = cy - ry * 0.3 + j * ry * 0.35;
            const double kneeX = cx + side * (rx + w * 0.09), kneeY = y0 - h * 0.05 + sway;
            const double footX = cx + side * (rx + w * 0.15 - j * w * 0.015), footY = h * 0.9 + sway * 0.6;
            c.line(x0, y0, kneeX, kneeY, leg + 2, kInk);
            c.line(kneeX, kneeY, footX, footY, leg + 2, kInk);
            c.line(x0, y0, kneeX, kneeY, leg, dark);
            c.line(kneeX, kneeY, footX, footY, leg, dark);
        }
    for (int side : {-1, 1}) {
        const double lift = (k % 2 == 0 ? side : -side) * h * 0.03;
        const double ax = cx + side * rx * 0.7, ay = cy - ry * 0.7, clawX = cx + side * w * 0.36;
        const double clawY = h * 0.22 + lift;
        c.line(ax, ay, clawX, clawY + h * 0.1, leg + 3, kInk);
        c.line(ax, ay, clawX, clawY + h * 0.1, leg + 1, shell);
        c.shape(Canvas::Shape::Ellipse, clawX - w * 0.07, clawY - h * 0.08, w * 0.14, h * 0.18, shell, kInk, 1.5);
        c.line(clawX, clawY - h * 0.08, clawX + side * w * 0.01, clawY + h * 0.02, 2, kInk);
    }
    for (int side : {-1, 1}) {
        const double ex = cx + side * rx * 0.35, ey = cy - ry - h * 0.12;
        c.line(ex, cy - ry * 0.8, ex, ey, 2.5, kInk);
        c.shape(Canvas::Shape::Ellipse, ex - 3.5, ey - 3.5, 7, 7, Colour{250, 250, 240, 255}, kInk, 1.2);
        c.fillRect(int(ex) - 1, int(ey) - 1, 2, 2, kInk);
    }
    c.shape(Canvas::Shape::Ellipse, cx - rx, cy - ry, rx * 2, ry * 2, shell, kInk, 2);
    c.line(cx - rx * 0.55, cy - ry * 0.25, cx + rx * 0.55, cy - ry * 0.25, 1.5, shell.scaled(1.3));
}

// ---- The pentacle ----

// The HUD's pentacle corner: a ring and a five-pointed star drawn in one stroke, on a clear
// ground, in the picture's top rows (its bottom rows stay clear for the Map button's caption
// under it); no word. Figure "pentacle:N" (N 1..5) is the overlay of a world set free: the
// star's N-th point (clockwise from the top) filled in the picture's colour, all else clear.
void paintPentacle(Canvas& c, const PictureItem& item, int point) {
    const double w = c.width(), cx = w / 2, r = std::min(w, double(c.height())) * 0.35, cy = r + 3;
    const auto at = [&](double degrees, double radius) {
        const double a = (degrees - 90) * kPi / 180;
        return std::make_pair(cx + radius * std::cos(a), cy + radius * std::sin(a));
    };
    const double inner = r * std::cos(72 * kPi / 180) / std::cos(36 * kPi / 180);
    if (point > 0) {
        const double tip = 72.0 * (point - 1);
        c.polygon({at(tip, r - 3), at(tip + 36, inner), at(tip - 36, inner)}, item.colour, kInk, 1.5);
        return;
    }
    const Colour gold = item.colour;
    c.shape(Canvas::Shape::Ellipse, cx - r - 2, cy - r - 2, 2 * r + 4, 2 * r + 4, Colour{0, 0, 0, 70}, kInk, 5);
    c.shape(Canvas::Shape::Ellipse, cx - r - 1, cy - r - 1, 2 * r + 2, 2 * r + 2, kClear, gold, 3);
    for (int k = 0; k < 5; ++k) {
        const auto [x0, y0] = at(72.0 * k, r - 3);
        const auto [x1, y1] = at(72.0 * (k + 2), r - 3);
        c.line(x0, y0, x1, y1, 5, kInk);
    }
    for (int k = 0; k < 5; ++k) {
        const auto [x0, y0] = at(72.0 * k, r - 3);
        const auto [x1, y1] = at(72.0 * (k + 2), r - 3);
        c.line(x0, y0, x1, y1, 3, gold);
    }
}

// ---- Light and water ----

// Frame k of n: rings on water that widen from the middle and fade as they go, faint, with no
// caption: they drift over a board without hiding what lies under them.
void paintRipple(Canvas& c, const PictureItem& item, int k, int n) {
    const double w = c.width(), h = c.height(), grow = double(k + 1) / std::max(1, n);
    for (double lag : {0.0, 0.3}) {
        const double t = grow - lag;
        if (t <= 0) continue;
        const double rx = w / 2 * t - 2, ry = h / 2 * t - 2;
        if (rx < 2 || ry < 2) continue;
        const uint8_t alpha = uint8_t(90 * (1 - t) + 20);
        c.shape(Canvas::Shape::Ellipse, w / 2 - rx, h / 2 - ry, 2 * rx, 2 * ry, kClear,
                item.colour.scaled(1.2).withAlpha(alpha), 2);
    }
}

// A glow around what the game draws in its middle: a soft ring of the colour, strongest a
// little inside the edge, clear over the middle two thirds so that what it lights (and its
// caption) stays in sight.
void paintGlow(Canvas& c, const PictureItem& item) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const double d = std::hypot((x + 0.5 - cx) / cx, (y + 0.5 - cy) / cy);
            const double peak = 0.86, inner = 0.66;
            if (d <= inner || d >= 1) continue;
            const double f = d < peak ? (d - inner) / (peak - inner) : (1 - d) / (1 - peak);
            c.blend(x, y, item.colour.withAlpha(uint8_t(200 * f * f)));
        }
}

}  // namespace

bool isGameArtFigure(const std::string& figure) {
    const std::string name = figureName(figure), args = figureArgs(figure);
    std::vector<int> a;
    if (name == "stick" || name == "bonsai" || name == "torch" || name == "crab" || name == "ripple" ||
        name == "glow")
        return args.empty() && figure == name;
    if (name == "glyphcard" || name == "glyphtile") return glyphNumber(args) > 0;
    if (name == "wells") return figureNumbers(args, a) && a.size() == 5 && a[2] > 0 && a[3] > 0;
    if (name == "pentacle") return figure == name || (figureNumbers(args, a) && a.size() == 1 && a[0] >= 1 && a[0] <= 5);
    return false;
}

bool paintGameArtFigure(Canvas& c, const PictureItem& item, int k, int n) {
    if (!isGameArtFigure(item.figure)) return false;
    const std::string name = figureName(item.figure), args = figureArgs(item.figure);
    if (name == "wells") {
        std::vector<int> a;
        figureNumbers(args, a);
        paintWells(c, a);
        return true;
    }
    if (name == "bonsai") return paintBonsai(c), true;
    c.fill(kClear);
    if (name == "stick") paintStick(c, item);
    if (name == "glyphcard") paintGlyphCard(c, glyphNumber(args));
    if (name == "glyphtile") paintGlyphTile(c, glyphNumber(args));
    if (name == "torch") paintTorch(c, k, n);
    if (name == "crab") paintCrab(c, item, k);
    if (name == "pentacle") paintPentacle(c, item, args.empty() ? 0 : std::atoi(args.c_str()));
    if (name == "ripple") paintRipple(c, item, k, n);
    if (name == "glow") paintGlow(c, item);
    return true;
}

}  // namespace makepicture
