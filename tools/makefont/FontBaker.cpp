/*
 * Bakes a bitmap font in three stages. bake renders the requested codes. pack chooses one page
 * width for all pages and shelf-packs the glyph boxes, tallest first, onto at most kMaxPages
 * pages. It then paints each glyph's coverage into white RGBA pages. description and write only
 * read records_ and pages_, so they show what the last successful bake filled in. Each failure
 * leaves its message in error_.
 */
#include "tools/makefont/FontBaker.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "engine/core/KImageBuffer.h"
#include "engine/render/KText.h"
#include "tools/support/OutputFiles.h"

namespace makefont {

namespace {

// Transparent pixels kept around every glyph so linear filtering never picks up a
// neighbour.
constexpr int kGutter = 1;

// The smallest power of two not below v: 100 gives 128, and any v up to 1 gives 1.
int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Empty glyphs (the space) get a transparent box as wide as their advance, so a caret
// drawn in their cell has a sensible width.
int boxWidth(const GlyphImage& g) { return g.width > 0 ? g.width : std::max(1, g.advance); }
// Empty glyphs still take one row, so their inclusive box y1..y2 is never reversed.
int boxHeight(const GlyphImage& g) { return g.height > 0 ? g.height : 1; }

// Copies the page's RGBA bytes into a new pixel array given to setPixels. It encodes PNG at option
// 0, copies the encoded bytes into out and releases the encoder's buffer with delete[].
bool encodePng(const Page& page, std::vector<uint8_t>& out) {
    KImageBuffer image;
    auto* lpPixels = new uint32_t[page.rgba.size() / 4];
    memcpy(lpPixels, page.rgba.data(), page.rgba.size());
    image.setPixels(static_cast<uint32_t>(page.width), static_cast<uint32_t>(page.height), true, lpPixels);
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    if (!image.encode(K_IMAGE_PNG, lpData, nSize, 0)) return false;
    out.assign(lpData, lpData + nSize);
    delete[] lpData;
    return true;
}

}  // namespace

// Codes the rasterizer cannot render are dropped without a message; only an empty result is an
// error.
bool FontBaker::bake(GlyphRasterizer& rasterizer, const std::vector<uint32_t>& codes) {
    std::vector<GlyphImage> glyphs;
    for (uint32_t code : codes) {
        if (auto g = rasterizer.render(code)) glyphs.push_back(std::move(*g));
    }
    if (glyphs.empty()) {
        error_ = "the font has none of the requested characters";
        return false;
    }
    return pack(glyphs, rasterizer.lineHeight(), rasterizer.ascender());
}

// Picks the smallest power-of-two square, from 64, whose area exceeds the boxes' total area by a
// quarter. It is then widened to hold the widest box, capped at kMaxPageSide. Example: 100 boxes
// of 12x14 with gutters give 16800, and 16800*5/4 = 21000. 128 squared is 16384, too small, so the
// width is 256.
int FontBaker::chooseWidth(const std::vector<GlyphImage>& glyphs) {
    long area = 0;
    int widest = 0;
    for (const GlyphImage& g : glyphs) {
        area += static_cast<long>(boxWidth(g) + 2 * kGutter) * (boxHeight(g) + 2 * kGutter);
        widest = std::max(widest, boxWidth(g) + 2 * kGutter);
    }
    int side = 64;
    while (side < kMaxPageSide && static_cast<long>(side) * side < area * 5 / 4) side <<= 1;
    return std::max(side, std::min(nextPowerOfTwo(widest), kMaxPageSide));
}

// Shelf packing, tallest glyphs first; a shelf that no longer fits starts a new page.
bool FontBaker::pack(const std::vector<GlyphImage>& glyphs, int lineHeight, int ascender) {
    const int width = chooseWidth(glyphs);
    std::vector<size_t> order(glyphs.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable, so glyphs of equal height keep their requested order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return boxHeight(glyphs[a]) > boxHeight(glyphs[b]); });

    // Records are indexed by the glyph's original position, so records_[i] describes glyphs[i]
    // when painting below.
    records_.assign(glyphs.size(), GlyphRecord{});
    // Each entry holds the rows used on one page; packing starts with one empty page.
    std::vector<int> pageHeights(1, 0);
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        const GlyphImage& g = glyphs[i];
        int w = boxWidth(g) + 2 * kGutter, h = boxHeight(g) + 2 * kGutter;
        // A box wider than the page width, or taller than a page, fails the whole bake.
        if (w > width || h > kMaxPageSide) {
            error_ = "a glyph is larger than a page";
            return false;
        }
        // A new shelf starts below the tallest box of the current one.
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // A box that no longer fits below the last shelf starts a new page at its top-left corner,
        // while the page count allows one.
        if (y + h > kMaxPageSide) {
            if (static_cast<int>(pageHeights.size()) == kMaxPages) {
                error_ = "the glyphs do not fit on " + std::to_string(kMaxPages) + " pages";
                return false;
            }
            pageHeights.push_back(0);
            x = y = shelf = 0;
        }
        GlyphRecord& r = records_[i];
        r.code = g.code;
        r.page = static_cast<int>(pageHeights.size()) - 1;
        // The box excludes the gutter and its corners are inclusive: a 10-pixel-wide glyph placed
        // at x = 0 spans 1..10.
        r.x1 = x + kGutter;
        r.y1 = y + kGutter;
        r.x2 = r.x1 + boxWidth(g) - 1;
        r.y2 = r.y1 + boxHeight(g) - 1;
        r.lineHeight = lineHeight;
        // The left bearing becomes spacingBefore and is taken off the advance: advance 9 with left
        // 1 stores 1 and 8. Empty glyphs keep their whole advance.
        r.spacingBefore = g.width > 0 ? g.left : 0;
        r.advance = g.advance - r.spacingBefore;
        // The offset is ascender minus the glyph's top, for example 12 - 9 = 3; empty glyphs get
        // 0.
        r.yOffset = g.width > 0 ? ascender - g.top : 0;
        x += w;
        shelf = std::max(shelf, h);
        pageHeights.back() = std::max(pageHeights.back(), y + shelf);
    }

    pages_.clear();
    for (int used : pageHeights) {
        Page p;
        p.width = width;
        // Every page shares the chosen width. Its height is the power of two holding its used
        // rows, at least 1 and at most kMaxPageSide.
        p.height = std::min(nextPowerOfTwo(std::max(used, 1)), kMaxPageSide);
        p.rgba.assign(static_cast<size_t>(p.width) * p.height * 4, 0);
        // Every pixel starts white with alpha 0; only the alpha bytes are written below.
        for (size_t k = 0; k + 3 < p.rgba.size(); k += 4) p.rgba[k] = p.rgba[k + 1] = p.rgba[k + 2] = 255;
        pages_.push_back(std::move(p));
    }
    for (size_t i = 0; i < glyphs.size(); i++) {
        const GlyphImage& g = glyphs[i];
        const GlyphRecord& r = records_[i];
        Page& p = pages_[static_cast<size_t>(r.page)];
        // Only the glyph's own width by height coverage is copied, into alpha; empty glyphs copy
        // nothing and their box stays transparent.
        for (int gy = 0; gy < g.height; gy++)
            for (int gx = 0; gx < g.width; gx++)
                p.rgba[(static_cast<size_t>(r.y1 + gy) * p.width + r.x1 + gx) * 4 + 3] =
                    g.coverage[static_cast<size_t>(gy) * g.width + gx];
    }
    return true;
}

std::string FontBaker::description() const {
    // The header gives format 1, the page count and the record count. The records follow, sorted
    // by code whatever their packing order.
    std::string out = "%ktext 1 " + std::to_string(pages_.size()) + " " + std::to_string(records_.size()) + "\n";
    std::vector<GlyphRecord> sorted = records_;
    std::sort(sorted.begin(), sorted.end(), [](const GlyphRecord& a, const GlyphRecord& b) { return a.code < b.code; });
    char line[160];
    for (const GlyphRecord& r : sorted) {
        snprintf(line, sizeof line, "%u %d %d %d %d %d %d %d %d %d\n", r.code, r.x1, r.y1, r.x2, r.y2,
                 r.advance, r.lineHeight, r.page, r.spacingBefore, r.yOffset);
        out += line;
    }
    return out;
}

bool FontBaker::write(const std::string& base, std::string& error) const {
    toolsupport::OutputFiles out;
    // The description and its pages appear together or not at all.
    return write(base, out, error) && (out.commit() || (error = out.error(), false));
}

bool FontBaker::write(const std::string& base, toolsupport::OutputFiles& out, std::string& error) const {
    // Page names are numbered on by the engine's own rule, within its name length.
    if (base.size() + 4 > static_cast<size_t>(KText::kMaxFileName)) return error = "the name is too long", false;
    const std::string text = description();
    if (!out.add(base + ".txt", text.data(), text.size())) return error = out.error(), false;
    char name[KText::kMaxFileName + 1];
    snprintf(name, sizeof name, "%s.png", base.c_str());
    for (size_t i = 0; i < pages_.size(); i++) {
        std::vector<uint8_t> png;
        // The name buffer holds the first page's name. For each later page it is advanced in
        // place, and failure means the numbering ran out within the length.
        if (i > 0 && !KText::nextNumberedFileName(name)) return error = "too many pages for the name", false;
        if (!encodePng(pages_[i], png)) return error = "cannot encode a page", false;
        // The first failing add or encoding stops here. This overload never commits; the caller
        // does.
        if (!out.add(name, png)) return error = out.error(), false;
    }
    return true;
}

}  // namespace makefont
