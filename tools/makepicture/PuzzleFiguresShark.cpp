#include "tools/makepicture/PuzzleFiguresShark.h"

#include <algorithm>

namespace makepicture {

namespace {

// The pirate walks the map with its feet on a crossing: the game sets the picture's bottom
// middle on the crossing's centre. Its 90 rows would reach over the next crossing up (one
// lies 86 pixels above another), so the pirate is drawn in the bottom rows only, no wider
// than a cross, and clear everywhere else: every other crossing stays in sight, and a yellow
// tip between its boots points at the one it stands on.
constexpr int kFigureTop = 90 - 60;  // the rows above are clear

void paintPirate(Canvas& c) {
    c.fill(Colour{0, 0, 0, 0});
    const double w = c.width(), h = c.height();
    const double s = std::min(w / 60.0, h / 90.0), mx = w / 2;
    auto y = [&](double v) { return h - (90 - v) * s; };  // rows of the 60 by 90 design
    auto x = [&](double v) { return mx + (v - 30) * s; };
    const Colour ink{28, 20, 14, 255}, coat{150, 36, 32, 255}, skin{236, 196, 156, 255}, tip{255, 226, 60, 255};
    // Legs and boots, apart, so that the cross under the pirate shows between them.
    c.line(x(25), y(70), x(23), y(84), 4 * s, ink);
    c.line(x(35), y(70), x(37), y(84), 4 * s, ink);
    c.shape(Canvas::Shape::Ellipse, x(17), y(82), 9 * s, 6 * s, ink, ink, 1);
    c.shape(Canvas::Shape::Ellipse, x(34), y(82), 9 * s, 6 * s, ink, ink, 1);
    // The coat, the belt, the arms.
    c.shape(Canvas::Shape::RoundedBox, x(20), y(50), 20 * s, 22 * s, coat, ink, 1.5 * s);
    c.fillRect(int(x(20)), int(y(63)), int(20 * s), std::max(1, int(2 * s)), ink);
    c.line(x(21), y(53), x(14), y(66), 3.5 * s, coat);
    c.line(x(39), y(53), x(46), y(66), 3.5 * s, coat);
    // The head, an eye patch, the hat.
    c.shape(Canvas::Shape::Ellipse, x(22.5), y(36), 15 * s, 15 * s, skin, ink, 1.2 * s);
    c.line(x(23), y(40), x(37), y(44), 1.5 * s, ink);
    c.shape(Canvas::Shape::Ellipse, x(30), y(42), 4 * s, 4 * s, ink, ink, 1);
    c.polygon({{x(14), y(39)}, {x(46), y(39)}, {x(38), y(kFigureTop)}, {x(30), y(kFigureTop + 4)}, {x(22), y(kFigureTop)}},
              ink, ink, 1);
    c.shape(Canvas::Shape::Ellipse, x(28), y(33), 4 * s, 4 * s, Colour{240, 236, 220, 255}, ink, 0.5);
    // The tip under the pirate's feet, on the point it stands on.
    c.polygon({{x(25), y(78)}, {x(35), y(78)}, {x(30), h}}, tip, ink, 1.2 * s);
}

// A planted flag: the game centres the picture on its crossing, so the pole's foot stands in
// the middle of the picture and the flag is drawn above it only. The crossing's lower half,
// where the crossing names itself, stays in sight under a flag, as it does under the pirate.
void paintFlag(Canvas& c) {
    c.fill(Colour{0, 0, 0, 0});
    const double w = c.width(), h = c.height(), mx = w / 2, foot = h / 2;
    const double s = std::min(w / 30.0, foot / 30.0);
    const Colour ink{40, 28, 16, 255}, cloth{224, 224, 32, 255};
    c.line(mx, foot - 28 * s, mx, foot, 2.5 * s, ink);
    c.polygon({{mx, foot - 28 * s}, {std::min(w - 1, mx + 14 * s), foot - 22 * s}, {mx, foot - 15 * s}}, cloth, ink,
              1.2 * s);
    c.shape(Canvas::Shape::Ellipse, mx - 3 * s, foot - 3 * s, 6 * s, 3 * s, ink, ink, 1);
}

// The route drawn on the map, a strip the game draws from one crossing to the next (as long
// as the way between them): dashes along its middle, the same all along and with no words,
// whatever length of it is shown.
void paintTrail(Canvas& c) {
    c.fill(Colour{0, 0, 0, 0});
    const double w = c.width(), h = c.height(), thick = std::max(2.0, h * 0.6);
    const Colour ink{96, 48, 16, 255};
    for (double x = 0; x < w; x += 16) c.line(x + thick / 2, h / 2, std::min(w, x + 10) - thick / 2, h / 2, thick, ink);
}

}  // namespace

bool isSharkFigure(const std::string& figure) { return figure == "pirate" || figure == "flag" || figure == "trail"; }

void paintSharkFigure(Canvas& c, const std::string& figure) {
    if (figure == "pirate") paintPirate(c);
    if (figure == "flag") paintFlag(c);
    if (figure == "trail") paintTrail(c);
}

}  // namespace makepicture
