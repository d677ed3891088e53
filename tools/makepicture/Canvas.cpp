/*
 * A software RGBA canvas with its colour helpers. Each pixel is one uint32_t with R in the lowest
 * byte and A in the highest, and every drawing call ends in blend, a source-over composite scaled
 * by a coverage between 0 and 1. Soft edges come from fractional coverage: shape turns the signed
 * distance from distanceTo into coverage, line uses the distance to a segment, and polygon counts
 * four samples per pixel and then outlines with line.
 */
#include "tools/makepicture/Canvas.h"

#include <algorithm>
#include <cmath>

namespace makepicture {

namespace {

// Rounds to the nearest integer and then clamps, so -3.2 gives 0 and 300.4 gives 255.
uint8_t clampByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// unpack below is the exact inverse of this layout.
uint32_t pack(Colour c) { return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24; }

Colour unpack(uint32_t p) {
    return {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Distance from the point to the segment.
double segmentDistance(double px, double py, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double len2 = dx * dx + dy * dy;
    // t is where the point projects onto the segment, clamped to the ends below; a zero-length
    // segment uses t = 0, the distance to (x0, y0).
    double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

}  // namespace

Colour Colour::scaled(double f) const {
    // Above 1, each channel moves toward 255 by (f - 1) of its gap: r = 100 with f = 1.5 gives 100
    // + 155 * 0.5, which rounds to 178. Alpha is kept in both branches.
    if (f >= 1) return {clampByte(r + (255 - r) * (f - 1)), clampByte(g + (255 - g) * (f - 1)),
                        clampByte(b + (255 - b) * (f - 1)), a};
    return {clampByte(r * f), clampByte(g * f), clampByte(b * f), a};
}

bool parseColour(const std::string& text, Colour& colour) {
    // Only lengths 7 and 9 pass, so the loop below always has a second digit at text[i + 1]; six
    // digits leave alpha at 255.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        v[k] = static_cast<uint8_t>(hi * 16 + lo);
    }
    colour = {v[0], v[1], v[2], v[3]};
    return true;
}

void Canvas::blend(int x, int y, Colour c, double cover) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Zero coverage or a clear colour returns early and leaves the pixel untouched.
    const double a = c.a / 255.0 * std::clamp(cover, 0.0, 1.0);
    if (a <= 0) return;
    uint32_t& p = pixels_[size_t(y) * width_ + x];
    const Colour d = unpack(p);
    const double da = d.a / 255.0;
    // Source-over on unpremultiplied channels, divided by the result alpha: white at a = 0.5 over
    // a clear pixel gives oa = 0.5, channels 255, and alpha 128.
    const double oa = a + da * (1 - a);
    auto mix = [&](uint8_t s, uint8_t t) { return oa > 0 ? clampByte((s * a + t * da * (1 - a)) / oa) : uint8_t(0); };
    p = pack({mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), clampByte(oa * 255)});
}

// Overwrites without blending, so filling with a clear colour really clears.
void Canvas::fill(Colour c) { std::fill(pixels_.begin(), pixels_.end(), pack(c)); }

void Canvas::fillRect(int x, int y, int w, int h, Colour c) {
    // Clipped to the canvas first; a zero or negative w or h draws nothing.
    for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width_, x + w); ++i) blend(i, j, c);
}

void Canvas::verticalGradient(int x, int y, int w, int h, Colour top, Colour bottom) {
    for (int j = 0; j < h; ++j) {
        // t runs from 0 on the first row to 1 on the last; with h = 5, row 2 is halfway. A single
        // row takes the top colour.
        const double t = h > 1 ? double(j) / (h - 1) : 0;
        Colour c{clampByte(top.r + (bottom.r - top.r) * t), clampByte(top.g + (bottom.g - top.g) * t),
                 clampByte(top.b + (bottom.b - top.b) * t), clampByte(top.a + (bottom.a - top.a) * t)};
        fillRect(x, y + j, w, 1, c);
    }
}

void Canvas::frameRect(int x, int y, int w, int h, int t, Colour c) {
    // Top and bottom strips span the full width, and the sides fit between them, so the corners
    // are blended only once.
    fillRect(x, y, w, t, c);
    fillRect(x, y + h - t, w, t, c);
    fillRect(x, y + t, t, h - 2 * t, c);
    fillRect(x + w - t, y + t, t, h - 2 * t, c);
}

double Canvas::distanceTo(Shape s, double px, double py, double cx, double cy, double rx, double ry) {
    const double dx = std::abs(px - cx), dy = std::abs(py - cy);
    switch (s) {
        case Shape::Ellipse: {
            // Scaled distance: close enough to the true one for soft edges of placeholders.
            const double k = std::hypot(dx / rx, dy / ry);
            // Exact on the axes: at dx = rx, dy = 0, k = 1 and the distance is 0.
            return (k - 1) * std::min(rx, ry);
        }
        case Shape::Diamond: return (dx / rx + dy / ry - 1) * std::min(rx, ry) * 0.7;
        case Shape::Hexagon: return std::max(dy - ry, (dx / rx + 0.5 * dy / ry - 1) * rx * 0.9);
        case Shape::RoundedBox: {
            const double r = std::min(rx, ry) * 0.3;
            const double qx = dx - (rx - r), qy = dy - (ry - r);
            // Rounded box with a corner radius of 30% of the smaller half-size. With rx = ry = 10
            // (r = 3) and the point at dx = 10, dy = 0: qx = 3, qy = -7, giving 3 + 0 - 3 = 0, on
            // the edge.
            return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
        }
    }
    // A distance of 1 gives shape no coverage.
    return 1;
}

void Canvas::shape(Shape s, double x, double y, double w, double h, Colour fillColour, Colour outline, double ow) {
    const double cx = x + w / 2, cy = y + h / 2, rx = w / 2, ry = h / 2;
    // The loop bounds reach one pixel before the box and two past it, so the soft rim is covered.
    for (int j = std::max(0, int(y) - 1); j < std::min(height_, int(y + h) + 2); ++j)
        for (int i = std::max(0, int(x) - 1); i < std::min(width_, int(x + w) + 2); ++i) {
            const double d = distanceTo(s, i + 0.5, j + 0.5, cx, cy, rx, ry);
            // A pixel centre on the edge (d = 0) gets 0.5; d <= -0.5 gets full coverage.
            const double inside = std::clamp(0.5 - d, 0.0, 1.0);
            if (inside <= 0) continue;
            blend(i, j, fillColour, inside);
            // The outline band lies inside the shape, from d = -ow to 0. With ow = 2 it is full at
            // d = -1 and 0.5 at d = 0, and it is capped by inside so it never spills past the
            // fill.
            const double edge = std::clamp(0.5 - std::abs(d + ow / 2) + ow / 2, 0.0, 1.0);
            blend(i, j, outline, std::min(edge, inside));
        }
}

void Canvas::line(double x0, double y0, double x1, double y1, double w, Colour c) {
    const int left = int(std::floor(std::min(x0, x1) - w)), right = int(std::ceil(std::max(x0, x1) + w));
    const int top = int(std::floor(std::min(y0, y1) - w)), bottom = int(std::ceil(std::max(y0, y1) + w));
    // Coverage below is w/2 + 0.5 minus the distance from the pixel centre, so pixels within w/2 -
    // 0.5 are solid.
    for (int j = std::max(0, top); j <= std::min(height_ - 1, bottom); ++j)
        for (int i = std::max(0, left); i <= std::min(width_ - 1, right); ++i)
            blend(i, j, c, std::clamp(w / 2 + 0.5 - segmentDistance(i + 0.5, j + 0.5, x0, y0, x1, y1), 0.0, 1.0));
}

void Canvas::polygon(const std::vector<std::pair<double, double>>& pts, Colour fillColour, Colour outline, double ow) {
    double minY = 1e9, maxY = -1e9, minX = 1e9, maxX = -1e9;
    for (auto [px, py] : pts) {
        minX = std::min(minX, px), maxX = std::max(maxX, px), minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
    // Four samples a pixel for the fill's coverage (even-odd rule).
    for (int j = std::max(0, int(minY)); j <= std::min(height_ - 1, int(maxY)); ++j)
        for (int i = std::max(0, int(minX)); i <= std::min(width_ - 1, int(maxX)); ++i) {
            int hits = 0;
            for (int s = 0; s < 4; ++s) {
                // The samples sit at quarter offsets: s = 0 to 3 give (0.25, 0.25), (0.75, 0.25),
                // (0.25, 0.75), (0.75, 0.75).
                const double sx = i + 0.25 + 0.5 * (s & 1), sy = j + 0.25 + 0.5 * (s >> 1);
                bool in = false;
                // b starts at the last point, so the closing edge is tested too.
                for (size_t a = 0, b = pts.size() - 1; a < pts.size(); b = a++) {
                    auto [ax, ay] = pts[a];
                    auto [bx, by] = pts[b];
                    // Straddling means ay != by, so the division is by a nonzero value; each
                    // crossing to the right toggles in, which gives the even-odd rule.
                    if ((ay > sy) != (by > sy) && sx < (bx - ax) * (sy - ay) / (by - ay) + ax) in = !in;
                }
                hits += in;
            }
            // Three hits of four give a coverage of 0.75.
            if (hits) blend(i, j, fillColour, hits / 4.0);
        }
    // Drawn after the fill and centred on each edge, so half the outline lies outside the fill.
    for (size_t a = 0, b = pts.size() - 1; a < pts.size(); b = a++)
        line(pts[b].first, pts[b].second, pts[a].first, pts[a].second, ow, outline);
}

}  // namespace makepicture
