#pragma once
// Renders the glyphs of one TrueType face at one pixel size with FreeType.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace makefont {

struct GlyphImage {
    uint32_t code = 0;
    int width = 0;    // bitmap columns (0 for an empty glyph such as the space)
    int height = 0;   // bitmap rows
    int left = 0;     // pen to the bitmap's left edge
    int top = 0;      // baseline to the bitmap's top row, upward
    int advance = 0;  // pen advance, whole pixels
    std::vector<uint8_t> coverage;  // width x height, 0 transparent .. 255 opaque
};

class GlyphRasterizer {
public:
    GlyphRasterizer();
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    // Opens the face and sets its size in pixels per em; false with a message in error().
    bool open(const std::string& fontPath, int pixelSize);
    // Nothing for a character the face does not have.
    std::optional<GlyphImage> render(uint32_t code);

    int ascender() const { return ascender_; }
    int lineHeight() const { return lineHeight_; }
    const std::string& error() const { return error_; }

private:
    void closeFace();

    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    int ascender_ = 0;
    int lineHeight_ = 0;
    std::string error_;
};

}  // namespace makefont
