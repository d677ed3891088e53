/*
 * Writes text on a canvas through a GlyphRasterizer, sizing it by measuring once at a 64-pixel
 * reference and scaling the widths. draw fits one line into a box. drawFitted tries one to three
 * line breaks of the words, each chosen to make the widest line narrowest, and keeps the largest
 * size the caller's test, or failing that the canvas, accepts. Each method opens its own
 * rasterizer, reopens it at the chosen size, then draws the shadow one pixel down and right before
 * the text. A face that fails to open sets error_.
 */
#include "tools/makepicture/Label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/support/GlyphRasterizer.h"

namespace makepicture {

namespace {

using makefont::GlyphRasterizer;

// Only advances are summed, so characters the face cannot render add no width.
int measure(GlyphRasterizer& raster, const std::string& text) {
    int width = 0;
    for (unsigned char c : text)
        if (auto g = raster.render(c)) width += g->advance;
    return width;
}

// Each glyph's coverage blends as alpha at the pen plus the glyph's left bearing, with its top row
// ascending from the baseline; the pen moves by the advance even where coverage is zero.
void drawText(Canvas& canvas, GlyphRasterizer& raster, const std::string& text, int penX, int baseline, Colour c) {
    for (unsigned char ch : text) {
        auto g = raster.render(ch);
        if (!g) continue;
        for (int gy = 0; gy < g->height; ++gy)
            for (int gx = 0; gx < g->width; ++gx) {
                const uint8_t cover = g->coverage[size_t(gy) * g->width + gx];
                if (cover) canvas.blend(penX + g->left + gx, baseline - g->top + gy, c, cover / 255.0);
            }
        penX += g->advance;
    }
}

// Runs of spaces give empty pieces, which are dropped: "a  b" gives {"a", "b"}.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t space = text.find(' ', at);
        const size_t end = space == std::string::npos ? text.size() : space;
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The words on `count` lines, broken where the widest line is the narrowest.
std::vector<std::string> breakInto(GlyphRasterizer& raster, const std::vector<std::string>& words, size_t count) {
    std::vector<std::string> best;
    int bestWidth = 0;
    // Each line's first word, the first line's at 0: every way of choosing the others.
    std::vector<size_t> starts(count);
    // Each line's start runs from just after the previous one, leaving one word for every later
    // line. With 4 words on 3 lines the middle and last starts are (1,2), (1,3) or (2,3). Ties
    // keep the first split found; the caller keeps count within the word count, so best is never
    // left empty.
    const auto tryBreaks = [&](auto& self, size_t line, size_t from) -> void {
        if (line == count) {
            std::vector<std::string> lines(count);
            int widest = 0;
            for (size_t k = 0; k < count; ++k) {
                const size_t end = k + 1 < count ? starts[k + 1] : words.size();
                for (size_t i = starts[k]; i < end; ++i) lines[k] += (i > starts[k] ? " " : "") + words[i];
                widest = std::max(widest, measure(raster, lines[k]));
            }
            if (best.empty() || widest < bestWidth) best = lines, bestWidth = widest;
            return;
        }
        for (size_t i = from; i + (count - line) <= words.size(); ++i) {
            starts[line] = i;
            self(self, line + 1, i + 1);
        }
    };
    starts[0] = 0;
    tryBreaks(tryBreaks, 1, 1);
    return best;
}

}  // namespace

bool Label::drawFitted(Canvas& canvas, const std::string& text, double cx, double cy, int maxSize,
                       const std::function<bool(double, double)>& fits, Colour colour, Colour shadow) {
    const std::vector<std::string> words = wordsOf(text);
    if (words.empty()) return true;
    GlyphRasterizer raster;
    constexpr int kReference = 64, kSmallest = 6;
    if (!raster.open(fontPath_, kReference)) return error_ = raster.error(), false;
    struct Layout {
        std::vector<std::string> lines;
        int refWidth = 0;
    };
    std::vector<Layout> layouts;
    // Layouts run from fewest lines to most, so on equal sizes the fewer lines win.
    for (size_t count = 1; count <= std::min<size_t>(3, words.size()); ++count) {
        Layout layout{breakInto(raster, words, count), 0};
        for (const std::string& line : layout.lines) layout.refWidth = std::max(layout.refWidth, measure(raster, line));
        layouts.push_back(layout);
    }
    const int refLine = raster.lineHeight();
    // The block of a layout at a size (widths grow almost linearly with the size), its
    // shadow included.
    const auto blockFits = [&](const Layout& l, int size, const std::function<bool(double, double)>& test) {
        // The +1 on each side leaves room for the shadow's offset.
        return test(double(l.refWidth) * size / kReference + 1, double(refLine) * size / kReference * l.lines.size() + 1);
    };
    // The block, centred on (cx, cy), must lie wholly inside the canvas.
    const auto canvasFits = [&](double w, double h) {
        return std::abs(cx - canvas.width() / 2.0) + w / 2 <= canvas.width() / 2.0 &&
               std::abs(cy - canvas.height() / 2.0) + h / 2 <= canvas.height() / 2.0;
    };
    const Layout* chosen = nullptr;
    int size = 0;
    // The null entry stands for the canvas test, which is tried only when the caller's test
    // accepts no layout at any size.
    for (const auto* test : {&fits, static_cast<const std::function<bool(double, double)>*>(nullptr)}) {
        const std::function<bool(double, double)> within = test ? *test : canvasFits;
        for (const Layout& l : layouts)
            for (int s = std::max(maxSize, kSmallest); s >= kSmallest && s > size; --s)
                if (blockFits(l, s, within)) {
                    chosen = &l, size = s;
                    break;
                }
        if (chosen) break;
    }
    if (!chosen) chosen = &layouts.back(), size = kSmallest;  // clipped by the canvas: nothing smaller reads
    if (!raster.open(fontPath_, size)) return error_ = raster.error(), false;
    const int lineHeight = raster.lineHeight();
    // The block is centred vertically, with each baseline one ascender below its line's top.
    const double top = cy - lineHeight * double(chosen->lines.size()) / 2;
    for (size_t k = 0; k < chosen->lines.size(); ++k) {
        const std::string& line = chosen->lines[k];
        const int penX = int(std::lround(cx - measure(raster, line) / 2.0));
        const int baseline = int(std::lround(top)) + int(k) * lineHeight + raster.ascender();
        drawText(canvas, raster, line, penX + 1, baseline + 1, shadow);
        drawText(canvas, raster, line, penX, baseline, colour);
    }
    return true;
}

int Label::width(const std::string& text, int size) {
    GlyphRasterizer raster;
    if (!raster.open(fontPath_, size)) return error_ = raster.error(), 0;
    return measure(raster, text);
}

bool Label::draw(Canvas& canvas, const std::string& text, int x, int y, int w, int h, int maxSize, Colour colour,
                 Colour shadow) {
    if (text.empty() || w <= 0 || h <= 0) return true;
    GlyphRasterizer raster;
    // Measure once at a reference size and scale: widths grow almost linearly with the size.
    constexpr int kReference = 64;
    if (!raster.open(fontPath_, kReference)) return error_ = raster.error(), false;
    const int refWidth = std::max(1, measure(raster, text));
    // The width bound scales the reference width. A reference width of 320 in a 100-pixel box
    // gives floor(0.92 * 100 * 64 / 320) = 18.
    int size = std::min({maxSize, int(h * 0.8), int(std::floor(0.92 * w * kReference / refWidth))});
    // The 6-pixel floor can make the text overflow the box.
    size = std::max(size, 6);
    if (!raster.open(fontPath_, size)) return error_ = raster.error(), false;
    const int width = measure(raster, text);
    const int penX = x + (w - width) / 2;
    const int baseline = y + (h - raster.lineHeight()) / 2 + raster.ascender();
    drawText(canvas, raster, text, penX + 1, baseline + 1, shadow);
    drawText(canvas, raster, text, penX, baseline, colour);
    return true;
}

}  // namespace makepicture
