#include "tools/makepicture/RiddleArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tools/makepicture/Picture.h"

namespace makepicture {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Colour kClear{0, 0, 0, 0}, kInk{40, 26, 16, 255}, kWhite{255, 255, 255, 255};
using Points = std::vector<std::pair<double, double>>;

// "WORD:N" with N in 1..most; false otherwise.
bool numbered(const std::string& text, const char* word, int most, int& n) {
    const std::string head = std::string(word) + ":";
    if (text.compare(0, head.size(), head) != 0) return false;
    char* end = nullptr;
    const long v = strtol(text.c_str() + head.size(), &end, 10);
    if (end == text.c_str() + head.size() || *end != 0 || v < 1 || v > most) return false;
    n = int(v);
    return true;
}

// A colour from hue (0..6), saturation and value.
Colour hsv(double hue, double s, double v) {
    hue = std::fmod(hue + 6, 6.0);
    const double f = hue - std::floor(hue), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (int(hue) % 6) {
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        case 5: r = v, g = p, b = q; break;
        default: break;
    }
    return {uint8_t(r * 255), uint8_t(g * 255), uint8_t(b * 255), 255};
}

double hueOf(Colour c) {
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    if (d <= 0) return 0;
    return hi == r ? std::fmod((g - b) / d + 6, 6.0) : hi == g ? (b - r) / d + 2 : (r - g) / d + 4;
}

// The proposition's number, light on a dark disc in the top left corner, as the hints name it.
void numberBadge(Canvas& c, Label& label, int n, double x, double y, double size) {
    c.shape(Canvas::Shape::Ellipse, x, y, size, size, Colour{30, 30, 34, 230}, kWhite, 1.5);
    label.draw(c, std::to_string(n), int(x + size * 0.2), int(y + size * 0.15), int(size * 0.6), int(size * 0.7), 40,
               kWhite, Colour{0, 0, 0, 200});
}

// A stone seen from above and a little in front: its shadow, its body, a light spot.
void stone(Canvas& c, double cx, double cy, double rx, double ry) {
    c.shape(Canvas::Shape::Ellipse, cx - rx + 3, cy - ry + 4, 2 * rx, 2 * ry, Colour{40, 36, 30, 110}, kClear, 0);
    c.shape(Canvas::Shape::Ellipse, cx - rx, cy - ry, 2 * rx, 2 * ry, Colour{112, 110, 104, 255},
            Colour{38, 36, 34, 255}, 2);
    c.shape(Canvas::Shape::Ellipse, cx - rx * 0.55, cy - ry * 0.7, rx * 0.6, ry * 0.5, Colour{190, 188, 180, 150},
            kClear, 0);
}

// ---- The stones: a tray of gravel with stones in a row --------------------------------------

struct Pebble {
    double cx, r;  // centre across the tray and half width (the three sizes below)
};
constexpr double kLarge = 30, kMedium = 20, kSmall = 13;

// Three stones, the middle one the largest, none touching, is arrangement 3; each other one
// breaks one of those: the sizes (1, 6, 7), the gaps (2, 5: two stones touch) or the count (4).
std::vector<Pebble> arrangement(int n) {
    switch (n) {
        case 1: return {{50, kLarge}, {113, kMedium}, {165, kSmall}};
        case 2: return {{44, kMedium}, {110, kLarge}, {158, kMedium}};
        case 3: return {{44, kMedium}, {110, kLarge}, {176, kMedium}};
        case 4: return {{32, 18}, {92, 28}, {144, 18}, {185, 12}};
        case 5: return {{62, kMedium}, {110, kLarge}, {176, kMedium}};
        case 6: return {{44, kMedium}, {110, kMedium}, {176, kMedium}};
        default: return {{48, kLarge}, {110, kSmall}, {172, kLarge}};
    }
}

void paintStones(Canvas& c, const PictureItem& item, Label& label, int n) {
    const double w = c.width(), h = c.height(), inset = 8;
    const Colour gravel = item.colour;
    c.shape(Canvas::Shape::RoundedBox, inset, inset, w - 2 * inset, h - 2 * inset, gravel, gravel.scaled(0.45), 3);
    // Raked gravel: faint straight furrows.
    for (double y = inset + 10; y < h - inset - 6; y += 8)
        c.line(inset + 8, y, w - inset - 8, y, 1.2, gravel.scaled(0.82).withAlpha(150));
    const double cy = h * 0.58, sx = w / 220.0;
    for (const Pebble& p : arrangement(n)) stone(c, p.cx * sx, cy, p.r * sx, p.r * sx * 0.72);
    numberBadge(c, label, n, inset + 4, inset + 4, 24);
}

// ---- The zen gardens: raked sand around stones -----------------------------------------------

struct Rock {
    double cx, cy, r;
    bool drawn = true;  // false: the circles turn around an empty spot
};
enum class Furrows { Straight, Wavy };
struct Garden {
    std::vector<Rock> rocks;
    Furrows elsewhere = Furrows::Straight;
    bool circles = true;  // circles raked around each rock
};

// Circles around one stone and straight lines elsewhere is garden 3; the others break it by
// the count of stones (1: two, 5: three, 6: none, the circles around an empty spot) or by the
// lines (2: waves elsewhere, 4: no circles, the lines run up to the stone).
Garden garden(int n) {
    switch (n) {
        case 1: return {{{60, 62, 10}, {124, 100, 12}}, Furrows::Straight, true};
        case 2: return {{{96, 80, 12}}, Furrows::Wavy, true};
        case 3: return {{{100, 80, 13}}, Furrows::Straight, true};
        case 4: return {{{90, 82, 13}}, Furrows::Straight, false};
        case 5: return {{{55, 56, 9}, {124, 62, 10}, {90, 108, 8}}, Furrows::Straight, true};
        default: return {{{92, 78, 12, false}}, Furrows::Straight, true};
    }
}

void paintZenGarden(Canvas& c, const PictureItem& item, Label& label, int n) {
    const int w = c.width(), h = c.height(), ix = 12, iy = 8, border = 5;
    const Colour sand = item.colour, wood{96, 64, 38, 255};
    c.fillRect(ix, iy, w - 2 * ix, h - 2 * iy, wood);
    const Garden g = garden(n);
    const double pitch = 6, ring = 18;  // furrows 6 pixels apart; three circles around a stone
    for (int y = iy + border; y < h - iy - border; ++y)
        for (int x = ix + border; x < w - ix - border; ++x) {
            double phase = (y - iy) / pitch;
            if (g.elsewhere == Furrows::Wavy) phase = (y - iy + 4 * std::sin(x / 7.0)) / pitch;
            for (const Rock& r : g.rocks) {
                const double d = std::hypot(x + 0.5 - r.cx, y + 0.5 - r.cy);
                if (g.circles && d < r.r + ring + 2) phase = (d - (r.drawn ? r.r : 0)) / pitch;
            }
            const double groove = std::clamp((std::cos(2 * kPi * phase) - 0.3) / 0.7, 0.0, 1.0);
            c.blend(x, y, sand);
            c.blend(x, y, sand.scaled(0.62), groove * 0.8);
        }
    for (const Rock& r : g.rocks)
        if (r.drawn) stone(c, r.cx, r.cy, r.r, r.r * 0.8);
    numberBadge(c, label, n, ix + border + 2, iy + border + 2, 22);
}

// ---- The marks: a ring round a choice and a pin on a point -----------------------------------

// A ring along the picture's edge, clear inside: the games centre it on the chosen piece,
// which shows through whole.
void paintRing(Canvas& c, const PictureItem& item) {
    const double w = c.width(), h = c.height(), t = std::max(2.0, std::min(w, h) / 22);
    c.shape(Canvas::Shape::RoundedBox, 0.5, 0.5, w - 1, h - 1, kClear, Colour{20, 16, 8, 230}, t + 2);
    c.shape(Canvas::Shape::RoundedBox, 1.5, 1.5, w - 3, h - 3, kClear, item.colour, t);
}

// A small ring with a dot in its middle (the pinned point), the rest clear: the game draws it
// enlarged over a piece and over the fresco, which show around and through it.
void paintPin(Canvas& c, const PictureItem& item) {
    const double w = c.width(), h = c.height(), r = std::min(w, h) * 0.18, cx = w / 2, cy = h / 2;
    const double t = std::max(1.0, r / 3.5);
    c.shape(Canvas::Shape::Ellipse, cx - r - 0.5, cy - r - 0.5, 2 * r + 1, 2 * r + 1, kClear, Colour{0, 0, 0, 220},
            t + 1);
    c.shape(Canvas::Shape::Ellipse, cx - r, cy - r, 2 * r, 2 * r, kClear, item.colour, t);
    const double d = std::max(0.8, r / 4);
    c.shape(Canvas::Shape::Ellipse, cx - d, cy - d, 2 * d, 2 * d, item.colour, Colour{0, 0, 0, 220}, 0.4);
}

// ---- The fresco ------------------------------------------------------------------------------

// Plaster whose hue turns across the wall and whose light falls from top to bottom, with a
// grain: no two places of it have the same colour, so a piece is told by its colour alone.
void plaster(Canvas& c, Colour base) {
    const int w = c.width(), h = c.height();
    const double hue0 = hueOf(base);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const double grain = double((seed >> 16) & 0xff) / 255.0 - 0.5;
            const double v = std::clamp(0.98 - 0.5 * y / h + grain * 0.05, 0.0, 1.0);
            c.fillRect(x, y, 1, 1, hsv(hue0 + 4.0 * x / w, 0.45, v));
        }
}

void sun(Canvas& c, double cx, double cy, double r) {
    const Colour gold{236, 180, 40, 255}, ray{200, 110, 30, 255};
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6 + 0.2, len = r + (k % 2 ? 14 : 22);
        c.line(cx + std::cos(a) * (r + 4), cy + std::sin(a) * (r + 4), cx + std::cos(a) * len, cy + std::sin(a) * len,
               3.5, ray);
    }
    c.shape(Canvas::Shape::Ellipse, cx - r, cy - r, 2 * r, 2 * r, gold, kInk, 2.5);
    c.shape(Canvas::Shape::Ellipse, cx - r * 0.45, cy - r * 0.3, 6, 6, kInk, kInk, 1);
    c.shape(Canvas::Shape::Ellipse, cx + r * 0.2, cy - r * 0.3, 6, 6, kInk, kInk, 1);
    for (int k = 0; k <= 8; ++k) {
        const double a0 = 0.25 * kPi + k * 0.0625 * kPi, a1 = a0 + 0.0625 * kPi;
        c.line(cx + std::cos(a0) * r * 0.55, cy + std::sin(a0) * r * 0.5, cx + std::cos(a1) * r * 0.55,
               cy + std::sin(a1) * r * 0.5, 2.2, kInk);
    }
}

void condor(Canvas& c, double cx, double cy) {
    const Colour body{50, 44, 58, 255};
    c.polygon({{cx - 44, cy - 6},
               {cx - 20, cy - 14},
               {cx - 6, cy - 2},
               {cx, cy - 8},
               {cx + 6, cy - 2},
               {cx + 22, cy - 16},
               {cx + 46, cy - 4},
               {cx + 20, cy + 2},
               {cx + 4, cy + 12},
               {cx - 4, cy + 12},
               {cx - 20, cy + 2}},
              body, kInk, 1.5);
    c.shape(Canvas::Shape::Ellipse, cx - 4, cy - 14, 8, 8, Colour{230, 230, 220, 255}, kInk, 1);
}

void spiral(Canvas& c, double cx, double cy, double r, Colour ink) {
    double px = cx, py = cy;
    for (double a = 0; a < 4.5 * kPi; a += 0.15) {
        const double rr = r * a / (4.5 * kPi), x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
        c.line(px, py, x, y, 2.6, ink);
        px = x, py = y;
    }
}

void star(Canvas& c, double cx, double cy, double r, Colour fill) {
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4, rr = k % 2 ? r * 0.35 : r;
        pts.emplace_back(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    c.polygon(pts, fill, kInk, 1.2);
}

void pyramid(Canvas& c, double cx, double base) {
    // Each tier its own stone, its blocks of uneven lengths, a carved dot here and there.
    const Colour tiers[5] = {
        {188, 150, 104, 255}, {150, 120, 90, 255}, {200, 170, 120, 255}, {140, 104, 70, 255}, {178, 140, 110, 255}};
    for (int t = 0; t < 5; ++t) {
        const double half = 98 - 17 * t, top = base - 20 * (t + 1);
        c.fillRect(int(cx - half), int(top), int(2 * half), 20, tiers[t]);
        c.frameRect(int(cx - half), int(top), int(2 * half), 20, 2, kInk);
        int k = t;
        for (double x = cx - half + 8 + 5 * t; x < cx + half - 8; x += 14 + (k * 7) % 17, ++k) {
            c.fillRect(int(x), int(top) + 2, 2, 16, kInk);
            if (k % 3 == 0) c.shape(Canvas::Shape::Ellipse, x + 5, top + 7, 5, 5, tiers[t].scaled(0.5), kInk, 1);
        }
    }
    const double top = base - 100;
    c.fillRect(int(cx - 11), int(top), 22, 100, Colour{214, 190, 150, 255});
    c.frameRect(int(cx - 11), int(top), 22, 100, 2, kInk);
    for (double y = top + 6; y < base; y += 6) c.fillRect(int(cx - 10), int(y), 20, 1, kInk);
    c.fillRect(int(cx - 24), int(top - 22), 48, 22, Colour{200, 80, 50, 255});
    c.frameRect(int(cx - 24), int(top - 22), 48, 22, 2, kInk);
    c.fillRect(int(cx - 6), int(top - 16), 12, 16, kInk);
    c.polygon({{cx - 32, top - 22}, {cx, top - 40}, {cx + 32, top - 22}}, Colour{120, 40, 30, 255}, kInk, 2);
}

void mountains(Canvas& c, double left, double right, double base) {
    const double span = right - left;
    const std::vector<std::pair<double, double>> peaks = {{0, 0},     {0.1, 88},   {0.26, 62}, {0.5, 132},
                                                          {0.66, 76}, {0.84, 112}, {1, 40},    {1, 0}};
    std::vector<std::pair<double, double>> pts;
    for (const auto& [u, v] : peaks) pts.emplace_back(left + u * span, base - v);
    c.polygon(pts, Colour{96, 110, 140, 255}, kInk, 2);
    c.polygon({{left + 0.44 * span, base - 112}, {left + 0.5 * span, base - 132}, {left + 0.56 * span, base - 116}},
              Colour{245, 245, 250, 255}, kInk, 1.2);
    c.polygon({{left + 0.8 * span, base - 100}, {left + 0.84 * span, base - 112}, {left + 0.88 * span, base - 102}},
              Colour{245, 245, 250, 255}, kInk, 1.2);
}

void llama(Canvas& c, double x, double y) {
    const Colour wool{236, 226, 206, 255};
    for (double lx : {x + 8, x + 18, x + 44, x + 54}) c.line(lx, y + 20, lx + (lx > x + 30 ? 2 : -2), y + 48, 4, kInk);
    c.shape(Canvas::Shape::Ellipse, x, y, 64, 30, wool, kInk, 2);
    c.polygon({{x + 50, y + 8}, {x + 58, y - 34}, {x + 68, y - 34}, {x + 62, y + 10}}, wool, kInk, 2);
    c.shape(Canvas::Shape::Ellipse, x + 56, y - 44, 24, 14, wool, kInk, 2);
    c.line(x + 60, y - 42, x + 58, y - 56, 3, kInk);
    c.line(x + 66, y - 42, x + 68, y - 56, 3, kInk);
    c.shape(Canvas::Shape::Ellipse, x + 68, y - 41, 4, 4, kInk, kInk, 1);
    c.fillRect(int(x + 14), int(y + 4), 36, 6, Colour{190, 50, 60, 255});
}

void maize(Canvas& c, double x, double base, double height) {
    const Colour leaf{70, 130, 50, 255};
    c.line(x, base, x, base - height, 3, leaf);
    for (int k = 1; k <= 3; ++k) {
        const double y = base - height * k / 4.0, side = k % 2 ? 1 : -1;
        c.line(x, y, x + side * 16, y - 12, 3, leaf);
    }
    c.shape(Canvas::Shape::Ellipse, x - 5, base - height - 16, 10, 20, Colour{240, 200, 50, 255}, kInk, 1.5);
}

void river(Canvas& c, double y, double width) {
    const int w = c.width();
    for (int x = 8; x < w - 8; ++x) {
        const double cy = y + 7 * std::sin(x / 26.0);
        c.line(x, cy, x + 1, y + 7 * std::sin((x + 1) / 26.0), width, Colour{60, 150, 170, 255});
    }
    for (int x = 14; x < w - 14; x += 22) {
        const double cy = y + 7 * std::sin(x / 26.0);
        c.line(x, cy - 1, x + 9, cy + 2, 1.6, Colour{220, 245, 250, 255});
    }
}

// A step fret along the edge, the frame of the painting.
void fretBorder(Canvas& c) {
    const int w = c.width(), h = c.height(), t = 10;
    const Colour band{120, 50, 34, 255}, step{232, 196, 120, 255};
    c.frameRect(0, 0, w, h, t, band);
    for (int x = 4; x < w - 8; x += 16) {
        c.fillRect(x, 3, 6, 4, step), c.fillRect(x + 3, h - 7, 6, 4, step);
    }
    for (int y = 14; y < h - 14; y += 16) {
        c.fillRect(3, y, 4, 6, step), c.fillRect(w - 7, y + 3, 4, 6, step);
    }
}

// The fresco: a valley under the sun, a stepped temple, mountains, a llama, maize and a river,
// drawn over shifting plaster so that every place of it differs from every other and every
// line runs on across any cut. Fresco 2 is the same valley seen the other way round.
void paintFresco(Canvas& c, const PictureItem& item, int n) {
    const double w = c.width(), h = c.height(), sx = w / 520.0, sy = h / 260.0;
    plaster(c, item.colour);
    Canvas art(c.width(), c.height());
    const double ground = 226 * sy;
    art.line(10, ground, w - 10, ground, 2.5, kInk);
    sun(art, 78 * sx, 76 * sy, 26 * std::min(sx, sy));
    condor(art, 190 * sx, 72 * sy);
    spiral(art, 318 * sx, 70 * sy, 18, Colour{90, 60, 120, 255});
    spiral(art, 146 * sx, 128 * sy, 14, Colour{60, 110, 90, 255});
    star(art, 370 * sx, 112 * sy, 9, Colour{240, 220, 120, 255});
    star(art, 470 * sx, 58 * sy, 7, Colour{240, 220, 120, 255});
    star(art, 120 * sx, 170 * sy, 6, Colour{240, 150, 120, 255});
    pyramid(art, 262 * sx, ground);
    mountains(art, 372 * sx, w - 10, ground);
    llama(art, 40 * sx, 176 * sy);
    maize(art, 150 * sx, ground, 60 * sy);
    maize(art, 176 * sx, ground, 44 * sy);
    maize(art, 352 * sx, ground, 50 * sy);
    river(art, 240 * sy, 10);
    // The paint lets the plaster show through, so that a plain patch of it still differs from
    // the same patch further along.
    constexpr double kPaint = 0.55;
    const bool mirrored = n == 2;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const uint32_t p = art.pixels()[size_t(y) * c.width() + (mirrored ? c.width() - 1 - x : x)];
            c.blend(x, y, Colour{uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)}, kPaint);
        }
    fretBorder(c);
}

// A hut of the village: walls, a thatched roof, a door.
void hut(Canvas& c, double x, double base, double size) {
    const Colour wall{214, 176, 120, 255}, thatch{168, 120, 40, 255};
    c.fillRect(int(x), int(base - size * 0.6), int(size), int(size * 0.6), wall);
    c.frameRect(int(x), int(base - size * 0.6), int(size), int(size * 0.6), 2, kInk);
    c.polygon({{x - size * 0.15, base - size * 0.58}, {x + size / 2, base - size * 1.05}, {x + size * 1.15, base - size * 0.58}},
              thatch, kInk, 2);
    c.fillRect(int(x + size * 0.38), int(base - size * 0.34), int(size * 0.24), int(size * 0.34), kInk);
}

// A reed boat on the river: its hull and a sail.
void boat(Canvas& c, double cx, double y) {
    c.polygon({{cx - 40, y - 8}, {cx + 40, y - 8}, {cx + 28, y + 4}, {cx - 28, y + 4}}, Colour{190, 150, 70, 255}, kInk, 2);
    c.line(cx, y - 8, cx, y - 44, 2.5, kInk);
    c.polygon({{cx + 2, y - 42}, {cx + 26, y - 14}, {cx + 2, y - 12}}, Colour{236, 230, 214, 255}, kInk, 1.5);
}

// A painted jar standing on the ground, with a band of zigzags.
void jar(Canvas& c, double cx, double base) {
    const Colour clay{184, 96, 56, 255};
    c.polygon({{cx - 8, base - 40}, {cx + 8, base - 40}, {cx + 6, base - 34}, {cx + 16, base - 22}, {cx + 12, base},
               {cx - 12, base}, {cx - 16, base - 22}, {cx - 6, base - 34}},
              clay, kInk, 2);
    for (int k = 0; k < 4; ++k)
        c.line(cx - 12 + 6 * k, base - 24 + 4 * (k % 2), cx - 6 + 6 * k, base - 24 + 4 * ((k + 1) % 2), 2, kInk);
}

// A cloud: three puffs side by side.
void cloud(Canvas& c, double cx, double cy, double size) {
    const Colour puff{246, 244, 240, 255};
    for (int k = 0; k < 3; ++k) {
        const double x = cx + (k - 1) * size * 0.4, r = size * (k == 1 ? 0.32 : 0.24);
        c.shape(Canvas::Shape::Ellipse, x - r, cy - r * (k == 1 ? 1.1 : 0.8), 2 * r, 2 * r * (k == 1 ? 1 : 0.8), puff,
                kInk, 1.5);
    }
}

// A small motif of the painted ground: a bird, a flower, a dot cluster, a diamond, a small
// star or a leaf, in one of the paint's colours; its kind and colour turn from one to the
// next, so that two neighbours differ.
void motif(Canvas& c, double x, double y, int k) {
    const Colour colours[5] = {{200, 70, 50, 255}, {60, 120, 170, 255}, {220, 180, 50, 255}, {70, 140, 80, 255},
                               {130, 70, 140, 255}};
    const Colour col = colours[(k * 3) % 5];
    switch (k % 6) {
        case 0:
            c.line(x - 10, y - 3, x, y + 3, 2.4, kInk);
            c.line(x, y + 3, x + 10, y - 4, 2.4, kInk);
            break;
        case 1:
            for (int p = 0; p < 5; ++p) {
                const double a = p * 2 * kPi / 5;
                c.shape(Canvas::Shape::Ellipse, x + 6 * std::cos(a) - 4, y + 6 * std::sin(a) - 4, 8, 8, col, kInk, 1);
            }
            c.shape(Canvas::Shape::Ellipse, x - 3, y - 3, 6, 6, Colour{250, 230, 120, 255}, kInk, 1);
            break;
        case 2:
            for (int p = 0; p < 3; ++p)
                c.shape(Canvas::Shape::Ellipse, x - 9 + p * 7, y - 3 + (p % 2) * 6, 6, 6, col, kInk, 1);
            break;
        case 3: c.shape(Canvas::Shape::Diamond, x - 8, y - 11, 16, 22, col, kInk, 1.5); break;
        case 4: star(c, x, y, 9, col); break;
        default:
            c.polygon({{x - 10, y + 6}, {x - 2, y - 8}, {x + 10, y - 6}, {x + 2, y + 8}}, col, kInk, 1.5);
            c.line(x - 8, y + 5, x + 8, y - 5, 1.2, kInk);
            break;
    }
}

// How much of the square of that half size around (x, y) the art already covers (0..1).
double covered(const Canvas& art, int x, int y, int half) {
    int n = 0, on = 0;
    for (int j = std::max(0, y - half); j < std::min(art.height(), y + half); j += 2)
        for (int i = std::max(0, x - half); i < std::min(art.width(), x + half); i += 2, ++n)
            on += (art.pixels()[size_t(j) * art.width() + i] >> 24) > 60;
    return n ? double(on) / n : 1;
}

// The long frieze the photographs are taken of: the valley of the fresco drawn out along a
// wall three times as long as it is high (the sun, the llama and the maize, the temple, a
// village under the mountains, a boat on the river, clouds and birds), and wherever a piece
// could still be cut from bare plaster, a small motif that differs from its neighbours: every
// place of the frieze shows a drawing of its own. Frieze 4 is the same the other way round.
void paintFrieze(Canvas& c, const PictureItem& item, int n) {
    const double w = c.width(), h = c.height(), sx = w / 860.0, sy = h / 300.0;
    plaster(c, item.colour);
    Canvas art(c.width(), c.height());
    const double ground = 262 * sy;
    art.line(10, ground, w - 10, ground, 2.5, kInk);
    mountains(art, 560 * sx, w - 14, ground);
    // Terraced fields up the mountain's flank and a path climbing them to the high pass.
    for (int k = 0; k < 4; ++k) {
        const double y = ground - 56 - 20 * k, x0 = (600 + 18 * k) * sx, x1 = (820 - 14 * k) * sx;
        for (double x = x0; x < x1; x += 26) art.line(x, y + std::fmod(x * 0.37, 5.0), x + 18, y + 2, 3, kInk);
    }
    const Points path = {{690, 258}, {744, 222}, {668, 196}, {732, 166}, {700, 140}};
    for (size_t k = 1; k < path.size(); ++k)
        art.line(path[k - 1].first * sx, path[k - 1].second * sy, path[k].first * sx, path[k].second * sy, 3,
                 Colour{150, 96, 56, 255});
    for (double x : {600.0, 660.0, 712.0}) hut(art, x * sx, ground, 40);
    cloud(art, 250 * sx, 46 * sy, 60);
    cloud(art, 500 * sx, 90 * sy, 52);
    cloud(art, 760 * sx, 40 * sy, 56);
    sun(art, 78 * sx, 76 * sy, 30 * std::min(sx, sy));
    condor(art, 170 * sx, 130 * sy);
    condor(art, 640 * sx, 70 * sy);
    spiral(art, 392 * sx, 52 * sy, 18, Colour{70, 40, 100, 255});
    spiral(art, 470 * sx, 190 * sy, 15, Colour{30, 80, 60, 255});
    pyramid(art, 330 * sx, ground);
    llama(art, 40 * sx, 206 * sy);
    jar(art, 128 * sx, ground);
    maize(art, 160 * sx, ground, 70 * sy);
    maize(art, 192 * sx, ground, 50 * sy);
    maize(art, 214 * sx, ground, 62 * sy);
    maize(art, 520 * sx, ground, 56 * sy);
    river(art, 284 * sy, 10);
    boat(art, 600 * sx, 282 * sy);
    // Bare plaster left where a piece could be cut: a motif in each such place.
    uint32_t seed = 777;
    int k = 0;
    for (int y = 22; y < c.height() - 14; y += 30)
        for (int x = 22; x < c.width() - 14; x += 30) {
            seed = seed * 1103515245u + 12345u;
            const int jx = x + int((seed >> 16) % 9) - 4, jy = y + int((seed >> 8) % 9) - 4;
            if (covered(art, jx, jy, 22) < 0.06) motif(art, jx, jy, k++);
        }
    constexpr double kPaint = 0.6;
    const bool mirrored = n == 4;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const uint32_t p = art.pixels()[size_t(y) * c.width() + (mirrored ? c.width() - 1 - x : x)];
            c.blend(x, y, Colour{uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)}, kPaint);
        }
    fretBorder(c);
}

}  // namespace

namespace {

enum class Riddle { None, Fresco, Stones, ZenGarden, Ring, Pin };

// Which riddle figure the name asks for, and its number (which fresco, arrangement or garden).
Riddle riddleOf(const std::string& figure, int& n) {
    if (numbered(figure, "fresco", 4, n)) return Riddle::Fresco;
    if (numbered(figure, "stones", kStoneArrangements, n)) return Riddle::Stones;
    if (numbered(figure, "zengarden", kZenGardens, n)) return Riddle::ZenGarden;
    if (figure == "ring") return Riddle::Ring;
    if (figure == "pin") return Riddle::Pin;
    return Riddle::None;
}

}  // namespace

bool isRiddleFigure(const std::string& figure) {
    int n = 0;
    return riddleOf(figure, n) != Riddle::None;
}

bool paintRiddleFigure(Canvas& c, const PictureItem& item, Label& label) {
    int n = 0;
    const Riddle riddle = riddleOf(item.figure, n);
    if (riddle == Riddle::None) return false;
    // A riddle figure makes the whole picture, on a clear ground.
    c.fill(kClear);
    switch (riddle) {
        case Riddle::Fresco: n <= 2 ? paintFresco(c, item, n) : paintFrieze(c, item, n); break;
        case Riddle::Stones: paintStones(c, item, label, n); break;
        case Riddle::ZenGarden: paintZenGarden(c, item, label, n); break;
        case Riddle::Ring: paintRing(c, item); break;
        case Riddle::Pin: paintPin(c, item); break;
        case Riddle::None: break;
    }
    return true;
}

}  // namespace makepicture
