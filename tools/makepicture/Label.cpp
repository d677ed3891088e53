#include "tools/makepicture/Label.h"

#include <algorithm>
#include <cmath>

#include "tools/support/GlyphRasterizer.h"

namespace makepicture {

namespace {

using makefont::GlyphRasterizer;

int measure(GlyphRasterizer& raster, const std::string& text) {
    int width = 0;
    for (unsigned char c : text)
        if (auto g = raster.render(c)) width += g->advance;
    return width;
}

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

}  // namespace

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
    int size = std::min({maxSize, int(h * 0.8), int(std::floor(0.92 * w * kReference / refWidth))});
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
