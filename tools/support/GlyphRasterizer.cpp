/*
 * Renders glyphs through FreeType, holding the library and one face as void pointers so the header
 * needs no FreeType types. A caller constructs the object, calls open with a font and a pixel
 * size, then calls render for each character code. render returns a grey coverage bitmap with
 * whole-pixel metrics. Calling open again replaces the face, and the destructor frees the face
 * before the library.
 */
#include "tools/support/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace makefont {

namespace {
// 26.6 fixed point to whole pixels, rounded.
int toPixels(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }
}  // namespace

GlyphRasterizer::GlyphRasterizer() {
    FT_Library lib = nullptr;
    // When initialisation fails, library_ stays null and open reports it.
    if (FT_Init_FreeType(&lib) == 0) library_ = lib;
}

GlyphRasterizer::~GlyphRasterizer() {
    closeFace();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void GlyphRasterizer::closeFace() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    face_ = nullptr;
}

bool GlyphRasterizer::open(const std::string& fontPath, int pixelSize) {
    // The old face is closed first, so a failed open leaves no face from an earlier call.
    closeFace();
    if (!library_) {
        error_ = "FreeType could not be started";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library_), fontPath.c_str(), 0, &face) != 0) {
        error_ = "cannot open font " + fontPath + " (scripts/deps installs the DejaVu fonts the demo data uses)";
        return false;
    }
    // Stored before sizing, so a face that cannot be sized is still freed by closeFace or the
    // destructor.
    face_ = face;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        error_ = "font " + fontPath + " cannot be sized to " + std::to_string(pixelSize);
        return false;
    }
    // Metrics are in 26.6 fixed point; for example 832 becomes (832 + 32) >> 6 = 13 pixels.
    ascender_ = toPixels(face->size->metrics.ascender);
    lineHeight_ = toPixels(face->size->metrics.height);
    return true;
}

std::optional<GlyphImage> GlyphRasterizer::render(uint32_t code) {
    FT_Face face = static_cast<FT_Face>(face_);
    if (!face) return std::nullopt;
    FT_UInt index = FT_Get_Char_Index(face, code);
    // Glyph index 0 means the face has no glyph for this code.
    if (index == 0) return std::nullopt;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return std::nullopt;
    FT_GlyphSlot slot = face->glyph;
    // A bitmap with zero rows, such as the space, passes whatever its mode; any other non-grey
    // bitmap is refused.
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && slot->bitmap.rows != 0) return std::nullopt;

    GlyphImage g;
    g.code = code;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.advance = toPixels(slot->advance.x);
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; y++) {
        // Rows are stepped by pitch, which can exceed the width, and only `width` bytes are copied
        // from each row.
        const unsigned char* row = slot->bitmap.buffer + static_cast<long>(y) * slot->bitmap.pitch;
        for (int x = 0; x < g.width; x++) g.coverage[static_cast<size_t>(y) * g.width + x] = row[x];
    }
    return g;
}

}  // namespace makefont
