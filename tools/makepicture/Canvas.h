#pragma once
// An RGBA picture in memory and the few shapes the placeholder pictures are drawn with.
#include <cstdint>
#include <string>
#include <vector>

namespace makepicture {

struct Colour {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    Colour scaled(double f) const;     // lighter above 1, darker below
    Colour withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    bool isLight() const { return r * 299 + g * 587 + b * 114 > 140000; }
};

// "#rrggbb" or "#rrggbbaa".
bool parseColour(const std::string& text, Colour& colour);

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels as the engine's image buffer keeps them: bytes R, G, B, A.
    const std::vector<uint32_t>& pixels() const { return pixels_; }

    // Blends `c` over the pixel by its alpha times `cover` (0..1).
    void blend(int x, int y, Colour c, double cover = 1.0);
    void fill(Colour c);
    void fillRect(int x, int y, int w, int h, Colour c);
    // Top colour to bottom colour.
    void verticalGradient(int x, int y, int w, int h, Colour top, Colour bottom);
    void frameRect(int x, int y, int w, int h, int thickness, Colour c);
    // Shapes inside the box (x, y, w, h), filled and outlined, with soft edges.
    enum class Shape { Ellipse, RoundedBox, Diamond, Hexagon };
    void shape(Shape s, double x, double y, double w, double h, Colour fillColour, Colour outline, double outlineWidth);
    void line(double x0, double y0, double x1, double y1, double width, Colour c);
    // A polygon (points in order), filled with soft edges, then outlined.
    void polygon(const std::vector<std::pair<double, double>>& points, Colour fillColour, Colour outline,
                 double outlineWidth);

    // Signed distance from a point to a shape centred on (cx, cy) with half-sizes rx, ry:
    // negative inside.
    static double distanceTo(Shape s, double px, double py, double cx, double cy, double rx, double ry);

private:

    int width_, height_;
    std::vector<uint32_t> pixels_;
};

}  // namespace makepicture
