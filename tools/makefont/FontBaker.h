#pragma once
// Packs rendered glyphs onto page pictures and writes a bitmap font: the "%ktext "
// description and one PNG per page.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/support/GlyphRasterizer.h"
#include "tools/support/OutputFiles.h"

namespace makefont {

// One line of the description: code, box on the page (inclusive), advance, line height,
// page, spacing before, y offset.
struct GlyphRecord {
    uint32_t code = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int advance = 0;
    int lineHeight = 0;
    int page = 0;
    int spacingBefore = 0;
    int yOffset = 0;
};

struct Page {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // white, with the glyph coverage as alpha
};

class FontBaker {
public:
    static constexpr int kMaxPageSide = 1024;
    static constexpr int kMaxPages = 8;

    // Renders every code the face has and packs them; false with a message in error().
    bool bake(GlyphRasterizer& rasterizer, const std::vector<uint32_t>& codes);
    // Writes base + ".txt" and the pages: base + ".png", then the next numbered names; all of
    // them or none (false with a message).
    bool write(const std::string& base, std::string& error) const;
    // The same files added to `out`, which the caller commits with others.
    bool write(const std::string& base, toolsupport::OutputFiles& out, std::string& error) const;

    const std::vector<GlyphRecord>& records() const { return records_; }
    const std::vector<Page>& pages() const { return pages_; }
    const std::string& error() const { return error_; }

    // The description text for the records and page count.
    std::string description() const;

private:
    bool pack(const std::vector<GlyphImage>& glyphs, int lineHeight, int ascender);
    static int chooseWidth(const std::vector<GlyphImage>& glyphs);

    std::vector<GlyphRecord> records_;
    std::vector<Page> pages_;
    std::string error_;
};

}  // namespace makefont
