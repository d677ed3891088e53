#include "tools/makepicture/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/KImageBuffer.h"
#include "tools/makepicture/PuzzleFigures.h"

namespace makepicture {

namespace {

constexpr int kMaxSide = 4096;
constexpr int kMaxFrames = 400;

const Colour kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

bool endsWith(const std::string& s, const char* tail) {
    const size_t n = strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

std::string baseName(const std::string& name) {
    std::string base = name.substr(name.find_last_of('/') + 1);
    return base.substr(0, base.find('.'));
}

// "sheet:N:LOOK": N frames across and down, each a particle of that look.
bool parseSheet(const std::string& text, Kind& kind, int& frames, ParticleLook& look) {
    const size_t second = text.find(':', 6);
    if (second == std::string::npos || !parseParticleLook(text.substr(second + 1), look)) return false;
    const std::string count = text.substr(6, second - 6);
    char* end = nullptr;
    const long n = strtol(count.c_str(), &end, 10);
    if (count.empty() || *end != 0 || n < 1 || n > 64) return false;
    frames = static_cast<int>(n);
    kind = Kind::Sheet;
    return true;
}

// "panel:X,Y,W,H[:X,Y,W,H...]": a dark box with light plates at those places; also
// "places:X,Y,W,H[:...]": scenery with numbered places (the word's length is skipped).
bool parsePanel(const std::string& text, PictureItem& item, Kind kind = Kind::Panel) {
    item.kind = kind;
    size_t at = text.find(':') + 1;
    // A panel's box of its own first ("WxH+X+Y"): the rest of the picture clear.
    if (kind == Kind::Panel) {
        const size_t next = text.find(':', at);
        const std::string box = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
        if (box.find('x') != std::string::npos) {
            char x = 0, rest = 0;
            if (sscanf(box.c_str(), "%d%c%d+%d+%d%c", &item.boxWidth, &x, &item.boxHeight, &item.boxX, &item.boxY,
                       &rest) != 5 ||
                x != 'x' || item.boxWidth < 1 || item.boxHeight < 1 || item.boxX < 0 || item.boxY < 0 ||
                next == std::string::npos)
                return false;
            at = next + 1;
        }
        // Its middle lowered ("dip=X0,X1,Y"): between X0 and X1 the box's top edge lies at row Y.
        if (text.compare(at, 4, "dip=") == 0) {
            const size_t next = text.find(':', at);
            char rest = 0;
            if (item.boxWidth < 1 || next == std::string::npos ||
                sscanf(text.substr(at + 4, next - at - 4).c_str(), "%d,%d,%d%c", &item.dipLeft, &item.dipRight,
                       &item.dipTop, &rest) != 3 ||
                item.dipLeft <= item.boxX || item.dipRight >= item.boxX + item.boxWidth ||
                item.dipLeft >= item.dipRight || item.dipTop <= item.boxY || item.dipTop >= item.boxY + item.boxHeight)
                return false;
            at = next + 1;
        }
    }
    while (at < text.size()) {
        const size_t next = text.find(':', at);
        const std::string rect = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
        PictureItem::Plate plate;
        char rest = 0;
        if (sscanf(rect.c_str(), "%d,%d,%d,%d%c", &plate.x, &plate.y, &plate.w, &plate.h, &rest) != 4 || plate.w < 1 ||
            plate.h < 1 || plate.x < 0 || plate.y < 0)
            return false;
        item.plates.push_back(plate);
        if (next == std::string::npos) break;
        at = next + 1;
    }
    return !item.plates.empty();
}

// "board:X,Y,COLUMNS,ROWS,CELL,BORDER,SPACING[:X,Y,W,H]": scenery with a board of square
// cells, and a cartouche where the game writes beside the board.
bool parseBoard(const std::string& text, PictureItem& item) {
    PictureItem::Board& b = item.board;
    const size_t colon = text.find(':', 6);
    if (colon != std::string::npos) {
        PictureItem cartouche;
        if (!parsePanel(text.substr(colon), cartouche, Kind::Paper) || cartouche.plates.size() != 1) return false;
        item.plates = cartouche.plates;
    }
    const std::string cells = text.substr(6, colon == std::string::npos ? std::string::npos : colon - 6);
    char rest = 0;
    if (sscanf(cells.c_str(), "%d,%d,%d,%d,%d,%d,%d%c", &b.x, &b.y, &b.columns, &b.rows, &b.cell, &b.border,
               &b.spacing, &rest) != 7 ||
        b.x < 0 || b.y < 0 || b.columns < 1 || b.rows < 1 || b.columns > 64 || b.rows > 64 || b.cell < 1 ||
        b.cell > kMaxSide || b.border < 0 || b.border > kMaxSide || b.spacing < 0 || b.spacing > kMaxSide)
        return false;
    item.kind = Kind::Board;
    return true;
}

// "button:WxH" or "button:WxH+X+Y": a button whose box is W by H at the picture's top left
// (or at X,Y), the rest clear; "object:WxH+X+Y" the same for a thing's shape and name.
bool parseButtonBox(const std::string& text, PictureItem& item, Kind kind = Kind::Button) {
    char x = 0, rest = 0;
    const int n = sscanf(text.c_str() + 7, "%d%c%d+%d+%d%c", &item.boxWidth, &x, &item.boxHeight, &item.boxX,
                         &item.boxY, &rest);
    if ((n != 3 && n != 5) || x != 'x' || item.boxWidth < 1 || item.boxHeight < 1 || item.boxX < 0 || item.boxY < 0)
        return false;
    if (n == 3 && text.find('+') != std::string::npos) return false;
    item.kind = kind;
    return true;
}

// "vignette:X,Y,W,H:#rrggbb": a vignette with the top of a plate of that colour in the
// rectangle (a plate the game draws just below it, carried on up to give its first line room).
bool parseVignetteCap(const std::string& text, PictureItem& item) {
    const size_t hash = text.rfind(":#");
    if (hash == std::string::npos || !parseColour(text.substr(hash + 1), item.capColour)) return false;
    if (!parsePanel(text.substr(0, hash), item, Kind::Vignette) || item.plates.size() != 1) return false;
    return true;
}

// "background:PLACE": where the scenery's name stands (top, tl, tr, bl, br, none).
bool parseCaptionPlace(const std::string& text, PictureItem& item) {
    const struct {
        const char* name;
        CaptionPlace place;
    } places[] = {{"top", CaptionPlace::Top},         {"tl", CaptionPlace::TopLeft},
                  {"tr", CaptionPlace::TopRight},     {"bl", CaptionPlace::BottomLeft},
                  {"br", CaptionPlace::BottomRight},  {"none", CaptionPlace::None},
                  {"large", CaptionPlace::Large}};
    for (const auto& p : places)
        if (text.substr(11) == p.name) return item.kind = Kind::Background, item.caption = p.place, true;
    return false;
}

// "bubble:X,H": a speech bubble whose body fills the top H rows and whose tail ends at X on
// the bottom edge.
bool parseBubble(const std::string& text, PictureItem& item) {
    char rest = 0;
    if (sscanf(text.c_str() + 7, "%d,%d%c", &item.tipX, &item.bodyHeight, &rest) != 2 || item.tipX < 0 ||
        item.bodyHeight < 8)
        return false;
    item.kind = Kind::Bubble;
    return true;
}

// The pointers' figures. Each names what a click does by its shape alone, with no caption
// (a caption under a pointer is cut at the screen's edge and covers the hover line under it);
// the point of each is the hot spot, so what the tip shows is what a click reaches: the
// topmost point of each, but the bottom tip of the back arrow, which points down.
const char* const kPointerFigures[] = {"arrow", "walk", "back", "door", "act", "take", "look", "info", "talk", "wait", "puzzle"};

// How far each figure reaches left, right, down and up from its hot spot.
struct PointerReach {
    int left = 0, right = 12, down = 16, up = 0;
};
PointerReach pointerReach(const std::string& figure) {
    if (figure == "wait") return {0, 28, 42};
    if (figure == "take") return {10, 28, 37};
    if (figure == "arrow") return {};
    if (figure == "back") return {16, 16, 0, 38};
    return {22, 22, 38};
}

bool isPointerFigure(const std::string& figure) {
    for (const char* szName : kPointerFigures)
        if (figure == szName) return true;
    return false;
}

// "cursor:X,Y" or "cursor:X,Y:FIGURE": a pointer whose figure's point, the point it shows,
// lies at X,Y (the game holds some pointers by a point near their top left and others by
// their middle); the figure tells what a click there does (an arrow by default).
bool parseCursor(const std::string& text, PictureItem& item) {
    char figure[16] = {0};
    const int n = sscanf(text.c_str() + 7, "%d,%d:%15[a-z]", &item.hotX, &item.hotY, figure);
    if (n < 2 || item.hotX < 0 || item.hotY < 0) return false;
    char rest = 0;
    if (n == 2 && sscanf(text.c_str() + 7, "%*d,%*d%c", &rest) == 1) return false;
    if (n == 3) {
        item.pointerFigure = figure;
        if (text.substr(text.find_last_of(':') + 1) != item.pointerFigure || !isPointerFigure(item.pointerFigure))
            return false;
    }
    item.kind = Kind::Cursor;
    return true;
}

bool parseKind(const std::string& text, Kind& kind, int& frames, ParticleLook& look) {
    if (text.compare(0, 6, "sheet:") == 0) return parseSheet(text, kind, frames, look);
    const size_t colon = text.find(':');
    const std::string word = text.substr(0, colon);
    frames = 1;
    if (colon != std::string::npos) {
        char* end = nullptr;
        long n = strtol(text.c_str() + colon + 1, &end, 10);
        if (*end != 0 || n < 1 || n > kMaxFrames || (word != "sequence" && word != "strip" && word != "slider"))
            return false;
        frames = static_cast<int>(n);
    }
    const struct {
        const char* name;
        Kind kind;
    } kinds[] = {{"background", Kind::Background}, {"object", Kind::Object},     {"button", Kind::Button},
                 {"cursor", Kind::Cursor},         {"mask", Kind::Mask},         {"sequence", Kind::Sequence},
                 {"strip", Kind::Strip},           {"vignette", Kind::Vignette}, {"checkbox", Kind::Checkbox},
                 {"slider", Kind::Slider},         {"book", Kind::Book},         {"page", Kind::Page},
                 {"motif", Kind::Motif},           {"gilt", Kind::Gilt},         {"cube", Kind::Cube},
                 {"plate", Kind::Plate},           {"hintarrow", Kind::HintArrow},
                 {"frame", Kind::Frame}};
    for (const auto& k : kinds)
        if (word == k.name)
            return kind = k.kind, (colon != std::string::npos) ==
                                      (k.kind == Kind::Sequence || k.kind == Kind::Strip || k.kind == Kind::Slider);
    return false;
}

Colour contrast(Colour c) { return c.isLight() ? kBlack : kWhite; }

// A label of spaces only: the game writes its own text there, so the picture writes none.
bool isBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }
Colour shadowOf(Colour c) { return c.isLight() ? Colour{255, 255, 255, 140} : Colour{0, 0, 0, 160}; }

// Scenery: sky to ground with a ground line and a faint grid.
void paintScenery(Canvas& c, const PictureItem& item) {
    const int w = c.width(), h = c.height(), ground = h * 7 / 10;
    c.verticalGradient(0, 0, w, ground, item.colour.scaled(1.3), item.colour.scaled(0.8));
    c.verticalGradient(0, ground, w, h - ground, item.colour.scaled(0.45), item.colour.scaled(0.25));
    for (int x = 64; x < w; x += 64) c.fillRect(x, 0, 1, h, Colour{255, 255, 255, 24});
    for (int y = 64; y < h; y += 64) c.fillRect(0, y, w, 1, Colour{255, 255, 255, 24});
    c.fillRect(0, ground - 2, w, 4, item.colour.scaled(1.6));
    c.frameRect(0, 0, w, h, std::max(1, std::min(w, h) / 150), item.colour.scaled(0.3));
}

// The scenery's name, small, on a dark plate at its place: the objects and the texts the
// game lays over the scenery stay the first things a player reads.
void paintCaption(Canvas& c, const PictureItem& item, Label& label) {
    if (isBlank(item.label) || item.caption == CaptionPlace::None) return;
    if (item.caption == CaptionPlace::Large) {
        const int w = c.width(), h = c.height();
        label.draw(c, item.label, w / 10, h / 6, w * 8 / 10, std::max(8, h / 4), 96, kWhite, Colour{0, 0, 0, 200});
        return;
    }
    const Rect plate = captionPlate(c.width(), c.height(), item.caption, label.width(item.label, kCaptionSize));
    if (plate.w <= 0) return;
    c.shape(Canvas::Shape::RoundedBox, plate.x, plate.y, plate.w, plate.h, Colour{0, 0, 0, 150}, Colour{0, 0, 0, 190}, 1);
    label.draw(c, item.label, plate.x + kCaptionPadding / 2, plate.y + 2, plate.w - kCaptionPadding, plate.h - 4,
               kCaptionSize, Colour{236, 232, 220, 255}, Colour{0, 0, 0, 200});
}

// Scenery with its name in a small caption (no size tag: a player sees the scenery, not how
// it was made).
void paintBackground(Canvas& c, const PictureItem& item, Label& label) {
    paintScenery(c, item);
    paintCaption(c, item, label);
}

Canvas::Shape shapeFor(const std::string& name) {
    unsigned hash = 2166136261u;
    for (unsigned char ch : name) hash = (hash ^ ch) * 16777619u;
    static const Canvas::Shape shapes[] = {Canvas::Shape::Ellipse, Canvas::Shape::RoundedBox, Canvas::Shape::Diamond,
                                           Canvas::Shape::Hexagon};
    return shapes[hash % 4];
}

// A thing of the scene on a transparent ground: an outlined shape with its name, whole and
// inside the shape's outline (around it the ground is clear, and the name would be lost on the
// scenery), on more lines when that lets it be larger.
void paintObject(Canvas& c, int x, int y, int w, int h, const PictureItem& item, const std::string& text, Label& label) {
    const double ow = std::max(1.5, std::min(w, h) / 30.0);
    // Named in a place of its own ("object:X,Y,W,H"): a box, which holds that place whole.
    const bool namedAt = item.kind == Kind::Object && item.plates.size() == 1;
    const Canvas::Shape shape = namedAt ? Canvas::Shape::RoundedBox : shapeFor(item.name);
    c.shape(shape, x + 1, y + 1, w - 2, h - 2, item.colour, item.colour.scaled(0.3), ow);
    if (namedAt) {
        const PictureItem::Plate& place = item.plates.front();
        const auto within = [&](double bw, double bh) { return bw <= place.w && bh <= place.h; };
        label.drawFitted(c, text, x + place.x + place.w / 2.0, y + place.y + place.h / 2.0,
                         std::min(48, place.h), within, contrast(item.colour), shadowOf(item.colour));
        return;
    }
    const double cx = x + w / 2.0, cy = y + h / 2.0, rx = (w - 2) / 2.0, ry = (h - 2) / 2.0, margin = ow + 1;
    // The shapes are convex and symmetric: a block whose corners lie inside lies inside.
    const auto inside = [&](double bw, double bh) {
        return Canvas::distanceTo(shape, cx + bw / 2, cy + bh / 2, cx, cy, rx, ry) <= -margin;
    };
    label.drawFitted(c, text, cx, cy, std::min(48, int(h * 0.4)), inside, contrast(item.colour), shadowOf(item.colour));
}

// A button or HUD piece: a bevelled rounded box with its caption, opaque over the box's own
// size (the whole picture unless the list gives the box a size of its own; the rest is clear).
void paintButton(Canvas& c, const PictureItem& item, Label& label) {
    const int w = item.boxWidth > 0 ? item.boxWidth : c.width(), h = item.boxHeight > 0 ? item.boxHeight : c.height();
    const int x = item.boxX, y = item.boxY;
    const double ow = std::max(1.0, std::min(w, h) / 25.0);
    c.shape(Canvas::Shape::RoundedBox, x, y, w, h, item.colour, item.colour.scaled(0.35), ow);
    const double r = std::min(w, h) * 0.15;
    c.line(x + r + ow, y + ow * 2.5, x + w - r - ow, y + ow * 2.5, std::max(1.0, ow * 0.8),
           item.colour.scaled(1.5).withAlpha(160));
    c.line(x + r + ow, y + h - ow * 2.5, x + w - r - ow, y + h - ow * 2.5, std::max(1.0, ow * 0.8),
           item.colour.scaled(0.6).withAlpha(160));
    label.draw(c, item.label, x + int(w * 0.08), y + int(h * 0.15), int(w * 0.84), int(h * 0.7), 40,
               contrast(item.colour), shadowOf(item.colour));
}

// A check box in its two states, one above the other, each half the height: empty, then
// ticked. The game shows the half that matches the setting.
void paintCheckbox(Canvas& c, const PictureItem& item) {
    const int w = c.width(), h = c.height() / 2;
    const double side = std::min(w, h) * 0.8, ow = std::max(2.0, side / 10);
    for (int state = 0; state < 2; ++state) {
        const double x = (w - side) / 2, y = state * h + (h - side) / 2;
        c.shape(Canvas::Shape::RoundedBox, x, y, side, side, item.colour, item.colour.scaled(0.3), ow);
        if (state == 0) continue;
        const Colour tick = contrast(item.colour).isLight() ? Colour{40, 200, 80, 255} : Colour{20, 110, 40, 255};
        c.line(x + side * 0.22, y + side * 0.52, x + side * 0.42, y + side * 0.74, ow * 1.6, tick);
        c.line(x + side * 0.42, y + side * 0.74, x + side * 0.8, y + side * 0.24, ow * 1.6, tick);
    }
}

// An open book seen from above: two pages with lines of writing, on a transparent ground;
// no label: the drawing says what it is.
void paintBook(Canvas& c, const PictureItem& item) {
    const double w = c.width(), h = c.height(), ow = std::max(1.5, std::min(w, h) / 30.0);
    const Colour cover = item.colour, page{244, 236, 214, 255}, ink = item.colour.scaled(0.5);
    c.shape(Canvas::Shape::RoundedBox, 1, h * 0.08, w - 2, h * 0.84, cover, cover.scaled(0.4), ow);
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? w * 0.07 : w * 0.5 + ow / 2, pw = w * 0.43 - ow / 2;
        c.shape(Canvas::Shape::RoundedBox, x, h * 0.14, pw, h * 0.72, page, cover.scaled(0.6), ow / 2);
        for (int row = 0; row < 5; ++row) {
            const double y = h * (0.26 + row * 0.11);
            c.line(x + pw * 0.14, y, x + pw * (row == 4 ? 0.55 : 0.86), y, std::max(1.0, ow * 0.7), ink);
        }
    }
    c.line(w / 2, h * 0.14, w / 2, h * 0.86, ow, cover.scaled(0.4));
}

// A sheet of paper: the colour all over, a little darker toward its edge (at most 6 pixels of
// it, so that a large page keeps its paper plain up to near its edge for the text written
// there), with a thin border; no label (the game writes its pages on it).
void paintPage(Canvas& c, const PictureItem& item) {
    const int w = c.width(), h = c.height(), edge = std::clamp(std::min(w, h) / 40, 2, 6);
    c.fill(item.colour);
    for (int k = 0; k < edge; ++k)
        c.frameRect(k, k, w - 2 * k, h - 2 * k, 1, item.colour.scaled(0.8 + 0.2 * k / edge));
    c.frameRect(0, 0, w, h, std::max(1, edge / 4), item.colour.scaled(0.45));
}

// A box the game stretches by its edges (its corners and borders kept, its middle spread): the
// colour all over and a light border 3 pixels wide inside a dark line, all within the outer 4
// pixels, so that the border reads as the box's edge wherever the box lies, against the
// screen's edge too; no label.
void paintFrameBox(Canvas& c, const PictureItem& item) {
    const int w = c.width(), h = c.height();
    c.fill(item.colour);
    c.frameRect(0, 0, w, h, 1, item.colour.scaled(0.4));
    c.frameRect(1, 1, w - 2, h - 2, 3, item.colour.scaled(1.5));
}

// A legend's plate the game writes on from its very top: the colour all over, plain up to the
// top edge (no border there for a first line to cross), a darker border down the sides and
// along the bottom; no label.
void paintPlate(Canvas& c, const PictureItem& item) {
    const int w = c.width(), h = c.height(), edge = std::max(1, std::min(w, h) / 60);
    c.fill(item.colour);
    const Colour border = item.colour.scaled(0.45);
    c.fillRect(0, 0, edge, h, border);
    c.fillRect(w - edge, 0, edge, h, border);
    c.fillRect(0, h - edge, w, edge, border);
}

// Gold leaf seen through a title's letters: bands 128 pixels high, light at their top, deep
// in the middle and catching the light again toward the bottom, so that a title drawn over
// a band's height reads as polished metal; no label or border (the letters are the shape).
void paintGilt(Canvas& c, const PictureItem& item) {
    const int w = c.width(), h = c.height();
    const Colour gold = item.colour;
    for (int y = 0; y < h; y += 128) {
        c.verticalGradient(0, y, w, 48, gold.scaled(1.45), gold);
        c.verticalGradient(0, y + 48, w, 40, gold.scaled(0.72), gold.scaled(1.15));
        c.verticalGradient(0, y + 88, w, 40, gold.scaled(1.15), gold.scaled(0.8));
    }
}

// A slider: its track over the width less the knob, then the knob alone at the right end
// (the game cuts the two apart).
void paintSlider(Canvas& c, const PictureItem& item) {
    const int knob = item.frames, track = c.width() - knob, h = c.height();
    const double ow = std::max(1.0, h / 20.0);
    c.shape(Canvas::Shape::RoundedBox, 2, h * 0.35, track - 4, h * 0.3, item.colour.scaled(0.45),
            item.colour.scaled(0.25), ow);
    c.shape(Canvas::Shape::RoundedBox, track + 4, 2, knob - 8, h - 4, item.colour.scaled(1.5), item.colour.scaled(0.3),
            ow * 1.5);
    for (int k = 1; k <= 3; ++k)
        c.line(track + knob * (0.25 + 0.125 * k), h * 0.3, track + knob * (0.25 + 0.125 * k), h * 0.7, ow,
               item.colour.scaled(0.6));
}

// A point every `step` degrees from a0 to a1 on the circle about (cx, cy) (y downward).
void arc(std::vector<std::pair<double, double>>& pts, double cx, double cy, double r, double a0, double a1) {
    const double kPi = 3.14159265358979323846, step = a1 > a0 ? 15 : -15;
    for (double a = a0; step > 0 ? a <= a1 : a >= a1; a += step)
        pts.emplace_back(cx + r * std::cos(a * kPi / 180), cy - r * std::sin(a * kPi / 180));
}

// A panel whose middle is lowered: two wings at the box's full height, the middle from row
// dipTop, joined by slanted sides, the outer corners rounded. Like a button's box: an outline,
// a light line along the top edge and a dark one along the bottom, inside.
void paintDippedBox(Canvas& c, const PictureItem& item) {
    const double ow = std::max(1.0, std::min(item.boxWidth, item.boxHeight) / 25.0), in = ow / 2;
    const double x0 = item.boxX + in, y0 = item.boxY + in, x1 = item.boxX + item.boxWidth - in;
    const double y1 = item.boxY + item.boxHeight - in, dy = item.dipTop + in;
    const double slant = (dy - y0) * 0.6, r = std::min(item.boxWidth, item.boxHeight) * 0.09;
    // The top edge, left to right, then the bottom corners.
    const std::vector<std::pair<double, double>> top = {{x0, y0},
                                                        {item.dipLeft - slant / 2, y0},
                                                        {item.dipLeft + slant / 2, dy},
                                                        {item.dipRight - slant / 2, dy},
                                                        {item.dipRight + slant / 2, y0},
                                                        {x1, y0}};
    std::vector<std::pair<double, double>> pts;
    arc(pts, x0 + r, y0 + r, r, 180, 90);
    for (size_t k = 1; k + 1 < top.size(); ++k) pts.push_back(top[k]);
    arc(pts, x1 - r, y0 + r, r, 90, 0);
    arc(pts, x1 - r, y1 - r, r, 0, -90);
    arc(pts, x0 + r, y1 - r, r, -90, -180);
    c.polygon(pts, item.colour, item.colour.scaled(0.35), ow);
    const double lw = std::max(1.0, ow * 0.8), d = ow * 2.5;
    const Colour light = item.colour.scaled(1.5).withAlpha(160), dark = item.colour.scaled(0.6).withAlpha(160);
    const std::vector<std::pair<double, double>> glint = {{x0 + r + ow, y0 + d},
                                                          {item.dipLeft - slant / 2 + d * 0.3, y0 + d},
                                                          {item.dipLeft + slant / 2 + d * 0.3, dy + d},
                                                          {item.dipRight - slant / 2 - d * 0.3, dy + d},
                                                          {item.dipRight + slant / 2 - d * 0.3, y0 + d},
                                                          {x1 - r - ow, y0 + d}};
    for (size_t k = 1; k < glint.size(); ++k)
        c.line(glint[k - 1].first, glint[k - 1].second, glint[k].first, glint[k].second, lw, light);
    c.line(x0 + r + ow, y1 - d, x1 - r - ow, y1 - d, lw, dark);
}

// A box like a button's, dark, with light plates where the game writes dark text (a yes/no
// box's buttons that have no picture of their own).
void paintPanel(Canvas& c, const PictureItem& item, Label& label) {
    if (item.dipTop > 0)
        paintDippedBox(c, item);
    else
        paintButton(c, item, label);
    const Colour plate{232, 224, 200, 255};
    for (const PictureItem::Plate& p : item.plates) {
        const double ow = std::max(1.0, std::min(p.w, p.h) / 20.0);
        c.shape(Canvas::Shape::RoundedBox, p.x, p.y, p.w, p.h, plate, item.colour.scaled(0.5), ow);
    }
}

// Scenery with places the game takes clicks on but draws nothing over (a piano's keys):
// each a light disc (an ellipse in its rectangle) with its number, 1 first, so a player sees
// where to click.
void paintPlaces(Canvas& c, const PictureItem& item, Label& label) {
    paintBackground(c, item, label);
    const Colour face{236, 228, 206, 255};
    for (size_t k = 0; k < item.plates.size(); ++k) {
        const PictureItem::Plate& p = item.plates[k];
        const double ow = std::max(1.5, std::min(p.w, p.h) / 12.0);
        c.shape(Canvas::Shape::Ellipse, p.x, p.y, p.w, p.h, face, item.colour.scaled(0.3), ow);
        label.draw(c, std::to_string(k + 1), p.x + p.w / 5, p.y + p.h / 5, p.w * 3 / 5, p.h * 3 / 5, 48, kBlack,
                   Colour{255, 255, 255, 140});
    }
}

// Scenery with a board of cells the game takes clicks on and draws nothing over until they
// are played (a dig grid's sand): each cell a square told apart from its four neighbours by
// its shade, light and dark in turn as on a chessboard, inside a dark frame whose lines run
// between the cells; the name small in the margin left of the board.
void paintBoard(Canvas& c, const PictureItem& item, Label& label) {
    PictureItem scenery = item;
    scenery.label = " ";
    paintBackground(c, scenery, label);
    const PictureItem::Board& b = item.board;
    const int pitch = b.cell + b.spacing;
    c.fillRect(b.x, b.y, b.width(), b.height(), item.colour.scaled(0.3));
    for (int row = 0; row < b.rows; ++row)
        for (int col = 0; col < b.columns; ++col)
            c.fillRect(b.x + b.border + col * pitch, b.y + b.border + row * pitch, b.cell, b.cell,
                       item.colour.scaled((col + row) % 2 == 0 ? 1.15 : 0.7));
    // The cartouche: a light plate with a thin dark border, where the game writes dark text.
    for (const PictureItem::Plate& p : item.plates) {
        const Colour paper{240, 230, 200, 255};
        c.fillRect(p.x, p.y, p.w, p.h, paper);
        c.frameRect(p.x, p.y, p.w, p.h, std::max(1, std::min(p.w, p.h) / 40), item.colour.scaled(0.3));
    }
    if (isBlank(item.label) || b.x < 24) return;
    label.draw(c, item.label, 8, b.y, b.x - 16, 64, 40, kWhite, Colour{0, 0, 0, 200});
}

// A picture a puzzle cuts into pieces: no two parts of it look alike, so a player can tell
// where each piece goes whatever the cut. The hue turns from left to right, starting from
// the list's colour, and the light falls from top to bottom; rings spread from the middle
// and the label is written across it.
void paintMotif(Canvas& c, const PictureItem& item, Label& label) {
    const int w = c.width(), h = c.height();
    const Colour base = item.colour;
    const double maxC = std::max({base.r, base.g, base.b}) / 255.0, minC = std::min({base.r, base.g, base.b}) / 255.0;
    double hue0 = 0;
    if (maxC > minC) {
        const double r = base.r / 255.0, g = base.g / 255.0, b = base.b / 255.0, d = maxC - minC;
        hue0 = maxC == r ? std::fmod((g - b) / d + 6, 6.0) : maxC == g ? (b - r) / d + 2 : (r - g) / d + 4;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double hue = std::fmod(hue0 + 4.8 * x / std::max(1, w - 1), 6.0);
            const double v = 0.95 - 0.5 * y / std::max(1, h - 1), s = 0.6;
            const double f = hue - std::floor(hue), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
            double rgb[3];
            switch (int(hue) % 6) {
                case 0: rgb[0] = v, rgb[1] = t, rgb[2] = p; break;
                case 1: rgb[0] = q, rgb[1] = v, rgb[2] = p; break;
                case 2: rgb[0] = p, rgb[1] = v, rgb[2] = t; break;
                case 3: rgb[0] = p, rgb[1] = q, rgb[2] = v; break;
                case 4: rgb[0] = t, rgb[1] = p, rgb[2] = v; break;
                default: rgb[0] = v, rgb[1] = p, rgb[2] = q; break;
            }
            c.fillRect(x, y, 1, 1, Colour{uint8_t(rgb[0] * 255), uint8_t(rgb[1] * 255), uint8_t(rgb[2] * 255), 255});
        }
    const double step = std::max(8, std::min(w, h) / 9);
    for (double r = step; r < std::hypot(w, h) / 2; r += step)
        c.shape(Canvas::Shape::Ellipse, w / 2.0 - r, h / 2.0 - r, 2 * r, 2 * r, Colour{0, 0, 0, 0},
                Colour{255, 255, 255, 110}, std::max(1.5, step / 12));
    c.frameRect(0, 0, w, h, std::max(1, std::min(w, h) / 150), Colour{0, 0, 0, 160});
    if (isBlank(item.label)) return;
    label.draw(c, item.label, w / 10, h * 3 / 8, w * 8 / 10, h / 4, 96, kWhite, Colour{0, 0, 0, 200});
}

namespace {

using Points = std::vector<std::pair<double, double>>;

// A figure drawn in offsets from the hot spot.
struct PointerPen {
    Canvas& c;
    double hx, hy;
    Colour fill;
    double ow = 1.5;
    void poly(const Points& offsets, Colour colour) const {
        Points points;
        for (const auto& [x, y] : offsets) points.emplace_back(hx + x, hy + y);
        c.polygon(points, colour, kBlack, ow);
    }
    void poly(const Points& offsets) const { poly(offsets, fill); }
    void box(Canvas::Shape s, double x, double y, double w, double h, Colour colour) const {
        c.shape(s, hx + x, hy + y, w, h, colour, kBlack, ow);
    }
    void box(Canvas::Shape s, double x, double y, double w, double h) const { box(s, x, y, w, h, fill); }
    void dot(double x, double y, double r, Colour colour) const {
        c.shape(Canvas::Shape::Ellipse, hx + x - r, hy + y - r, 2 * r, 2 * r, colour, colour, 0.5);
    }
    // A short spike from the hot spot down to a figure that has no point of its own.
    void spike(double depth) const { poly({{0, 0}, {4.5, depth}, {-4.5, depth}}); }
};

// The plain arrow, its tip at the hot spot, as large as the picture lets it be.
void paintArrowFigure(Canvas& c, const PictureItem& item, double hx, double hy) {
    const int w = c.width(), h = c.height();
    const double s = std::min({(w - hx) / 0.75, (h - hy) / 1.12, std::min(w, h) * 0.72});
    const Points shape = {{0, 0},           {0, s - 1},          {s * 0.28, s * 0.76}, {s * 0.45, s * 1.1},
                          {s * 0.58, s * 1.03}, {s * 0.42, s * 0.7}, {s * 0.72, s * 0.7}};
    Points arrow;
    for (const auto& [x, y] : shape) arrow.emplace_back(hx + x, hy + y);
    c.polygon(arrow, item.colour, kBlack, std::max(1.0, s / 24));
}

void paintPointerFigure(const PointerPen& pen, const std::string& figure) {
    using S = Canvas::Shape;
    if (figure == "walk") {  // an arrow pointing on, into the picture
        pen.poly({{0, 0}, {16, 17}, {6, 17}, {6, 37}, {-6, 37}, {-6, 17}, {-16, 17}});
    } else if (figure == "back") {  // an arrow pointing down, back the way the player came; its tip
        pen.poly({{0, 0}, {-16, -18}, {-5, -18}, {-5, -37}, {5, -37}, {5, -18}, {16, -18}});
    } else if (figure == "door") {  // a door under a pointed arch, its handle on the right
        pen.poly({{0, 0}, {9, 5}, {14, 13}, {14, 37}, {-14, 37}, {-14, 13}, {-9, 5}});
        pen.c.line(pen.hx, pen.hy + 8, pen.hx, pen.hy + 36, 1.2, kBlack);
        pen.dot(8, 24, 2.2, kBlack);
    } else if (figure == "act") {  // a hand pointing its finger at what it works
        pen.box(S::RoundedBox, -14, 17, 11, 9);                  // the thumb
        pen.box(S::RoundedBox, -6, 13, 22, 24);                  // the fist
        for (double y : {20.0, 26.0, 32.0}) pen.c.line(pen.hx + 4, pen.hy + y, pen.hx + 15, pen.hy + y, 1.2, kBlack);
        Points finger = {{-3.5, 22}};                             // the finger, its tip round
        for (int k = 0; k <= 8; ++k)
            finger.emplace_back(-3.5 * std::cos(3.14159265 * k / 8), 3.5 - 3.5 * std::sin(3.14159265 * k / 8));
        finger.emplace_back(3.5, 22);
        pen.poly(finger);
    } else if (figure == "take") {  // an open hand, fingers spread to grab
        Points hand = {{-4, 34}, {-4, 27}, {-10, 19.5}};
        const auto tip = [&hand](double cx, double top, double r, double base) {
            hand.emplace_back(cx - r, base);
            for (int k = 0; k <= 8; ++k)
                hand.emplace_back(cx - r * std::cos(3.14159265 * k / 8), top + r - r * std::sin(3.14159265 * k / 8));
            hand.emplace_back(cx + r, base);
        };
        hand.emplace_back(-10, 15.5);  // the thumb's tip, then back to the index finger's root
        hand.emplace_back(-6.5, 12.5);
        tip(0, 0, 3.5, 19);
        tip(8, 1, 3.5, 18);
        tip(16, 4, 3.5, 18);
        tip(23.5, 9, 3, 20);
        hand.insert(hand.end(), {{26.5, 30}, {23, 36}, {0, 36}});
        pen.poly(hand);
    } else if (figure == "look") {  // an eye
        pen.spike(12);
        Points eye;
        for (int k = 0; k <= 20; ++k) eye.emplace_back(-22 + 2.2 * k, 23 - 12 * std::sin(3.14159265 * k / 20));
        for (int k = 20; k >= 0; --k) eye.emplace_back(-22 + 2.2 * k, 23 + 12 * std::sin(3.14159265 * k / 20));
        pen.poly(eye, Colour{250, 250, 245, 255});
        pen.box(S::Ellipse, -8, 15, 16, 16);
        pen.dot(0, 23, 3.5, kBlack);
    } else if (figure == "info") {  // an "i" in a round sign
        pen.spike(8);
        pen.box(S::Ellipse, -15, 7, 30, 30);
        pen.dot(0, 14.5, 2.6, kBlack);
        pen.c.fillRect(int(pen.hx) - 2, int(pen.hy) + 19, 4, 13, kBlack);
    } else if (figure == "talk") {  // a speech bubble, its tail up to the tip
        pen.box(S::RoundedBox, -22, 10, 44, 26);
        pen.poly({{0, 0}, {9, 12}, {-1, 12}});
        for (double x : {-10.0, 0.0, 10.0}) pen.dot(x, 23, 2.6, kBlack);
    } else if (figure == "wait") {  // an hourglass, its sand running
        pen.poly({{3, 5}, {25, 5}, {16, 21}, {25, 37}, {3, 37}, {12, 21}}, Colour{235, 240, 250, 255});
        pen.poly({{14, 23}, {22, 35}, {6, 35}}, Colour{220, 170, 60, 255});
        pen.poly({{8, 9}, {20, 9}, {14, 17}}, Colour{220, 170, 60, 255});
        pen.box(S::RoundedBox, 0, 0, 28, 6);
        pen.box(S::RoundedBox, 0, 36, 28, 6);
    } else if (figure == "puzzle") {  // a jigsaw piece
        pen.spike(8);
        pen.box(S::Ellipse, -6, 5, 12, 12);
        pen.box(S::Ellipse, 10, 18, 12, 12);
        pen.box(S::RoundedBox, -14, 11, 28, 27);
        pen.c.shape(S::Ellipse, pen.hx - 4.5, pen.hy + 6.5, 9, 9, pen.fill, pen.fill, 0.5);
        pen.c.shape(S::Ellipse, pen.hx + 11.5, pen.hy + 19.5, 9, 9, pen.fill, pen.fill, 0.5);
    }
}

}  // namespace

// A pointer: its figure's point at the hot spot, nothing written on it.
void paintCursor(Canvas& c, const PictureItem& item) {
    const double hx = std::max(1, item.hotX), hy = std::max(1, item.hotY);
    if (item.pointerFigure.empty() || item.pointerFigure == "arrow") return paintArrowFigure(c, item, hx, hy);
    paintPointerFigure(PointerPen{c, hx, hy, item.colour}, item.pointerFigure);
}

void paintMask(Canvas& c, const PictureItem& item, Label& label) {
    c.fill(kBlack);
    c.shape(Canvas::Shape::Ellipse, c.width() * 0.1, c.height() * 0.1, c.width() * 0.8, c.height() * 0.8, kWhite, kWhite, 1);
    label.draw(c, item.label, c.width() / 6, c.height() / 3, c.width() * 2 / 3, c.height() / 3, 40,
               Colour{128, 128, 128, 255}, kBlack);
}

// A frame laid over the whole screen: clear in the middle, the colour growing opaque toward
// the top and bottom edges (a fifth of the height each) and a thin border at the sides.
void paintVignette(Canvas& c, const PictureItem& item) {
    const int w = c.width(), h = c.height(), band = std::max(1, h / 5);
    for (int y = 0; y < h; ++y) {
        const int edge = std::min(y, h - 1 - y);
        const double cover = edge >= band ? 0.0 : 1.0 - double(edge) / band;
        if (cover > 0) c.fillRect(0, y, w, 1, item.colour.withAlpha(uint8_t(255 * cover)));
    }
    c.frameRect(0, 0, w, h, std::max(1, w / 100), item.colour);
    // The top of a plate drawn below it: its colour, with a border along its top and sides as
    // the plate's own (Kind::Plate) down its sides.
    for (const PictureItem::Plate& p : item.plates) {
        const Colour border = item.capColour.scaled(0.45);
        const int edge = std::max(1, std::min(p.w, p.h) / 6);
        c.fillRect(p.x, p.y, p.w, p.h, item.capColour);
        c.fillRect(p.x, p.y, p.w, edge, border);
        c.fillRect(p.x, p.y, edge, p.h, border);
        c.fillRect(p.x + p.w - edge, p.y, edge, p.h, border);
    }
}

// Frame k of n: the object with a mark that moves left to right, and the frame's number.
void paintFrame(Canvas& c, int x, int y, int w, int h, const PictureItem& item, int k, int n, Label& label) {
    char text[64];
    snprintf(text, sizeof text, "%s %d/%d", item.label.c_str(), k + 1, n);
    paintObject(c, x, y, w, h, item, text, label);
    const double t = n > 1 ? double(k) / (n - 1) : 0.5;
    const double r = std::max(2.0, std::min(w, h) / 10.0);
    const double mx = x + r + 2 + t * (w - 2 * r - 4), my = y + h * 0.8;
    c.shape(Canvas::Shape::Ellipse, mx - r, my - r, 2 * r, 2 * r, Colour{255, 230, 40, 255}, kBlack, std::max(1.0, r / 4));
}

// A speech bubble: a rounded body over the top rows, where the game centres its text, and a
// tail from the body down to its tip at the bottom edge (the speaker).
void paintBubble(Canvas& c, const PictureItem& item) {
    const double w = c.width(), h = c.height(), body = item.bodyHeight, ow = 3;
    const double tip = std::clamp(double(item.tipX), 24.0, w - 24), half = std::min(18.0, (h - body) + 10);
    const Colour fill = item.colour, edge = item.colour.scaled(2.2);
    c.polygon({{tip - half, body - 2 * ow}, {tip + half, body - 2 * ow}, {tip, h - 1}}, fill, edge, ow);
    c.shape(Canvas::Shape::RoundedBox, 1, 0, w - 2, body, fill, edge, ow);
    // The tail joins the body: no outline across its root.
    c.polygon({{tip - half + 2.5 * ow, body - 3 * ow}, {tip + half - 2.5 * ow, body - 3 * ow}, {tip, h - 1 - 2.5 * ow}}, fill,
              fill.withAlpha(0), 1);
}

// A cube seen from above at the lattice's angle: its top face light, its two sides darker.
// A hint arrow pointing right, its tip 7/32 of the width past the picture's middle (14 pixels
// of 64): the game centres the picture on the spot it points at and turns it about that spot,
// so the arrow lies beside what it shows, its tip reaching just into it: a spot at the edge of
// a thing (the tutorial's arrows at the top edge of a HUD button or an inventory item) puts
// the tip on the thing. Right of the tip is clear.
void paintHintArrow(Canvas& c, const PictureItem& item) {
    const double w = c.width(), h = c.height(), tipX = w / 2 + std::round(w * 7 / 32), midY = h / 2;
    const double head = std::min(w / 2 * 0.55, h * 0.45), halfHead = h * 0.3, halfShaft = h * 0.1;
    const std::vector<std::pair<double, double>> arrow = {
        {2, midY - halfShaft},           {tipX - head, midY - halfShaft}, {tipX - head, midY - halfHead},
        {tipX - 1, midY},                {tipX - head, midY + halfHead},  {tipX - head, midY + halfShaft},
        {2, midY + halfShaft}};
    c.polygon(arrow, item.colour, kBlack, std::max(1.0, h / 24));
}

void paintCube(Canvas& c, const PictureItem& item) {
    const double w = c.width(), h = c.height(), top = std::min(h * 0.47, w * 0.34);
    const double front = w * 0.46, back = w * 0.54, side = top / 2;
    const Colour outline = item.colour.scaled(0.3);
    const double ow = std::max(1.0, w / 60);
    c.polygon({{0, side}, {front, top}, {front, h - 1}, {0, h - 1 - side}}, item.colour, outline, ow);
    c.polygon({{front, top}, {w - 1, side}, {w - 1, h - 1 - side}, {front, h - 1}}, item.colour.scaled(0.7), outline, ow);
    c.polygon({{0, side}, {back, 0}, {w - 1, side}, {front, top}}, item.colour.scaled(1.3), outline, ow);
}

// Scenery with an open book lying in the rectangle: its cover, two blank pages (the game
// writes on them) and the spine; the scenery's name as a caption.
void paintOpenBook(Canvas& c, const PictureItem& item, Label& label) {
    paintScenery(c, item);
    const PictureItem::Plate& b = item.plates.front();
    const Colour cover = item.colour.scaled(0.6), page{244, 236, 214, 255};
    const double ow = std::max(2.0, std::min(b.w, b.h) / 120.0), inset = std::max(6, std::min(b.w, b.h) / 25);
    c.shape(Canvas::Shape::RoundedBox, b.x, b.y, b.w, b.h, cover, cover.scaled(0.4), ow);
    const int pw = int((b.w - 2 * inset) / 2), ph = int(b.h - 2 * inset), top = int(b.y + inset);
    for (int side = 0; side < 2; ++side) {
        const int x = int(b.x + inset) + side * pw;
        c.fillRect(x, top, pw, ph, page);
        c.frameRect(x, top, pw, ph, std::max(1, int(ow / 2)), page.scaled(0.7));
    }
    c.line(b.x + b.w / 2.0, b.y + inset, b.x + b.w / 2.0, b.y + b.h - inset, ow, page.scaled(0.55));
    paintCaption(c, item, label);
}

// Scenery with a sheet of paper in the rectangle (a page the game writes on); the scenery's
// name as a caption.
void paintPaper(Canvas& c, const PictureItem& item, Label& label) {
    paintScenery(c, item);
    const PictureItem::Plate& p = item.plates.front();
    const Colour paper{240, 230, 200, 255};
    c.fillRect(p.x, p.y, p.w, p.h, paper);
    c.frameRect(p.x, p.y, p.w, p.h, std::max(1, std::min(p.w, p.h) / 40), paper.scaled(0.6));
    paintCaption(c, item, label);
}

// Scenery with a slate in the rectangle: a dark plate the game writes light text on (a
// question and its answer), over the ground line; the scenery's name as a caption.
void paintSlate(Canvas& c, const PictureItem& item, Label& label) {
    paintScenery(c, item);
    const PictureItem::Plate& p = item.plates.front();
    const Colour slate = item.colour.scaled(0.55);
    c.fillRect(p.x, p.y, p.w, p.h, slate);
    c.frameRect(p.x, p.y, p.w, p.h, std::max(1, std::min(p.w, p.h) / 40), item.colour.scaled(1.4));
    paintCaption(c, item, label);
}

}  // namespace

Rect captionPlate(int width, int height, CaptionPlace place, int textWidth) {
    if (place == CaptionPlace::None || place == CaptionPlace::Large) return {};
    const int w = std::min(textWidth + kCaptionPadding * 2, std::max(0, width * 2 / 5));
    const int h = std::min(kCaptionHeight, std::max(0, height - 2 * kCaptionMargin));
    const bool left = place == CaptionPlace::TopLeft || place == CaptionPlace::BottomLeft;
    const bool right = place == CaptionPlace::TopRight || place == CaptionPlace::BottomRight;
    const bool bottom = place == CaptionPlace::BottomLeft || place == CaptionPlace::BottomRight;
    const int x = left ? kCaptionMargin : right ? width - kCaptionMargin - w : (width - w) / 2;
    return {x, bottom ? height - kCaptionMargin - h : kCaptionMargin, w, h};
}

bool parsePictureLine(const toolsupport::ListLine& line, PictureItem& item, std::string& error) {
    auto w = line.words;
    if (w.size() < 4) return error = "expected NAME WxH KIND #rrggbb [LABEL]", false;
    item = PictureItem{};
    if (const size_t tilde = w[2].find('~'); tilde != std::string::npos) {
        item.figure = w[2].substr(tilde + 1), w[2].resize(tilde);
        if (!isPuzzleFigure(item.figure)) return error = "no puzzle figure '" + item.figure + "'", false;
    }
    item.name = w[0];
    if (!toolsupport::isSafeName(item.name)) return error = "'" + item.name + "' is no plain name inside the folder", false;
    char x = 0;
    char rest = 0;
    if (sscanf(w[1].c_str(), "%d%c%d%c", &item.width, &x, &item.height, &rest) != 3 || x != 'x' || item.width < 1 ||
        item.height < 1 || item.width > kMaxSide || item.height > kMaxSide)
        return error = "bad size '" + w[1] + "' (WIDTHxHEIGHT, at most 4096)", false;
    const bool panel = w[2].compare(0, 6, "panel:") == 0, box = w[2].compare(0, 7, "button:") == 0;
    const bool places = w[2].compare(0, 7, "places:") == 0, board = w[2].compare(0, 6, "board:") == 0;
    const bool openBook = w[2].compare(0, 9, "openbook:") == 0, bubble = w[2].compare(0, 7, "bubble:") == 0;
    const bool paper = w[2].compare(0, 6, "paper:") == 0, cursor = w[2].compare(0, 7, "cursor:") == 0;
    const bool slate = w[2].compare(0, 6, "slate:") == 0, namedAt = w[2].compare(0, 7, "object:") == 0;
    const bool captioned = w[2].compare(0, 11, "background:") == 0, capped = w[2].compare(0, 9, "vignette:") == 0;
    const bool kindRead = panel ? parsePanel(w[2], item)
                          : places ? parsePanel(w[2], item, Kind::Places)
                          : openBook ? parsePanel(w[2], item, Kind::OpenBook) && item.plates.size() == 1
                          : paper ? parsePanel(w[2], item, Kind::Paper) && item.plates.size() == 1
                          : slate ? parsePanel(w[2], item, Kind::Slate) && item.plates.size() == 1
                          : namedAt && w[2].find('x') != std::string::npos ? parseButtonBox(w[2], item, Kind::Object)
                          : namedAt ? parsePanel(w[2], item, Kind::Object) && item.plates.size() == 1
                          : bubble ? parseBubble(w[2], item)
                          : cursor ? parseCursor(w[2], item)
                          : captioned ? parseCaptionPlace(w[2], item)
                          : capped ? parseVignetteCap(w[2], item)
                          : board  ? parseBoard(w[2], item)
                          : box ? parseButtonBox(w[2], item)
                                : parseKind(w[2], item.kind, item.frames, item.look);
    if (!kindRead)
        return error = "bad kind '" + w[2] +
                       "' (background, background:top|tl|tr|bl|br|none|large, object, object:X,Y,W,H, object:WxH+X+Y, button, button:WxH[+X+Y], cursor, cursor:X,Y, mask, vignette, "
                       "vignette:X,Y,W,H:#rrggbb, checkbox, book, page, plate, frame, gilt, cube, bubble:X,H, slider:N, panel:[WxH+X+Y:[dip=X0,X1,Y:]]X,Y,W,H[:...], "
                       "places:X,Y,W,H[:...], openbook:X,Y,W,H, paper:X,Y,W,H, slate:X,Y,W,H, "
                       "board:X,Y,COLUMNS,ROWS,CELL,BORDER,SPACING[:X,Y,W,H], motif, sequence:N, strip:N, "
                       "sheet:N:puff|flame|glint; any of them ~FIGURE)",
               false;
    if (!parseColour(w[3], item.colour)) return error = "bad colour '" + w[3] + "' (#rrggbb)", false;
    for (size_t i = 4; i < w.size(); ++i) item.label += (i > 4 ? " " : "") + w[i];
    if (item.label.empty()) item.label = baseName(item.name);
    if (item.kind == Kind::Sequence) {
        if (baseName(item.name) != item.name.substr(item.name.find_last_of('/') + 1))
            return error = "a sequence is named without an extension: its frames are NAME/STEM0001.png ...", false;
        return true;
    }
    item.jpeg = endsWith(item.name, ".jpg") || endsWith(item.name, ".jpeg");
    if (!item.jpeg && !endsWith(item.name, ".png")) return error = "'" + item.name + "' must end in .png or .jpg", false;
    const bool transparent = item.kind == Kind::Object || item.kind == Kind::Cursor || item.kind == Kind::Strip ||
                             item.kind == Kind::Sheet || item.kind == Kind::Vignette || item.kind == Kind::Checkbox ||
                             item.kind == Kind::Slider || item.kind == Kind::Book || item.kind == Kind::Bubble ||
                             item.kind == Kind::Cube || item.kind == Kind::HintArrow || item.boxWidth > 0;
    if (item.jpeg && transparent) return error = "a picture with a transparent ground must be a PNG", false;
    for (const PictureItem::Plate& plate : item.plates)
        if (plate.x + plate.w > item.width || plate.y + plate.h > item.height)
            return error = "a panel's plate or a place lies outside the picture", false;
    if (item.kind == Kind::Board &&
        (item.board.x + item.board.width() > item.width || item.board.y + item.board.height() > item.height))
        return error = "a board lies outside the picture", false;
    if (item.boxX + item.boxWidth > item.width || item.boxY + item.boxHeight > item.height)
        return error = "a button's box is larger than its picture", false;
    if (item.kind == Kind::Bubble && (item.bodyHeight >= item.height || item.tipX >= item.width))
        return error = "a bubble's body must end above its picture's bottom and its tip lie inside it", false;
    if (item.kind == Kind::Cursor && (item.hotX + 12 > item.width || item.hotY + 16 > item.height))
        return error = "a pointer's hot spot leaves no room for its arrow", false;
    if (item.kind == Kind::Cursor && !item.pointerFigure.empty()) {
        const PointerReach reach = pointerReach(item.pointerFigure);
        if (item.hotX < reach.left || item.hotX + reach.right > item.width || item.hotY + reach.down > item.height ||
            item.hotY < reach.up)
            return error = "a pointer's hot spot leaves no room for its figure", false;
    }
    if (item.kind == Kind::Slider && item.frames >= item.width)
        return error = "a slider's knob is narrower than the picture", false;
    if (item.kind == Kind::Checkbox && item.height < 2)
        return error = "a check box picture holds two states, one above the other", false;
    if (item.kind == Kind::Strip && item.width % item.frames != 0)
        return error = "a strip's width must divide by its number of frames", false;
    if (item.kind == Kind::Sheet && (item.width != item.height || item.width % item.frames != 0))
        return error = "a sheet is square and its side divides by its number of frames across", false;
    return true;
}

bool paintPicture(const PictureItem& item, Label& label, std::vector<OutputPicture>& out, std::string& error) {
    out.clear();
    if (item.kind == Kind::Sequence) {
        const std::string stem = item.name.substr(item.name.find_last_of('/') + 1);
        for (int k = 0; k < item.frames; ++k) {
            char frame[32];
            snprintf(frame, sizeof frame, "%04d.png", k + 1);
            out.push_back({item.name + "/" + stem + frame, Canvas(item.width, item.height), false});
            paintFrame(out.back().canvas, 0, 0, item.width, item.height, item, k, item.frames, label);
            if (!item.figure.empty()) paintPuzzleFigure(out.back().canvas, item, label, k, item.frames);
        }
    } else {
        out.push_back({item.name, Canvas(item.width, item.height), item.jpeg});
        Canvas& c = out.back().canvas;
        switch (item.kind) {
            case Kind::Background: paintBackground(c, item, label); break;
            case Kind::Object:
                if (item.boxWidth > 0)
                    paintObject(c, item.boxX, item.boxY, item.boxWidth, item.boxHeight, item, item.label, label);
                else
                    paintObject(c, 0, 0, c.width(), c.height(), item, item.label, label);
                break;
            case Kind::Button: paintButton(c, item, label); break;
            case Kind::Cursor: paintCursor(c, item); break;
            case Kind::Mask: paintMask(c, item, label); break;
            case Kind::Vignette: paintVignette(c, item); break;
            case Kind::Strip: {
                const int fw = item.width / item.frames;
                for (int k = 0; k < item.frames; ++k) paintFrame(c, k * fw, 0, fw, item.height, item, k, item.frames, label);
                break;
            }
            case Kind::Sheet: paintParticleSheet(c, item.frames, item.look, item.colour); break;
            case Kind::Checkbox: paintCheckbox(c, item); break;
            case Kind::Book: paintBook(c, item); break;
            case Kind::Page: paintPage(c, item); break;
            case Kind::Gilt: paintGilt(c, item); break;
            case Kind::HintArrow: paintHintArrow(c, item); break;
            case Kind::Slider: paintSlider(c, item); break;
            case Kind::Panel: paintPanel(c, item, label); break;
            case Kind::Places: paintPlaces(c, item, label); break;
            case Kind::Motif: paintMotif(c, item, label); break;
            case Kind::Board: paintBoard(c, item, label); break;
            case Kind::Bubble: paintBubble(c, item); break;
            case Kind::Cube: paintCube(c, item); break;
            case Kind::OpenBook: paintOpenBook(c, item, label); break;
            case Kind::Paper: paintPaper(c, item, label); break;
            case Kind::Slate: paintSlate(c, item, label); break;
            case Kind::Plate: paintPlate(c, item); break;
            case Kind::Frame: paintFrameBox(c, item); break;
            case Kind::Sequence: break;
        }
        if (!item.figure.empty()) paintPuzzleFigure(c, item, label);
    }
    if (!label.error().empty()) return error = label.error(), false;
    return true;
}

bool encodePicture(const OutputPicture& picture, std::vector<uint8_t>& bytes) {
    const Canvas& c = picture.canvas;
    auto* pixels = new uint32_t[c.pixels().size()];
    std::memcpy(pixels, c.pixels().data(), c.pixels().size() * sizeof(uint32_t));
    KImageBuffer image;
    image.setPixels(uint32_t(c.width()), uint32_t(c.height()), !picture.jpeg, pixels);
    unsigned char* data = nullptr;
    uint32_t size = 0;
    if (!image.encode(picture.jpeg ? K_IMAGE_JPG : K_IMAGE_PNG, data, size, 85)) return false;
    bytes.assign(data, data + size);
    delete[] data;
    return true;
}

}  // namespace makepicture
