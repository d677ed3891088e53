#pragma once
// A KText with a glyph table built in code, two recording page pictures and the recording
// batch installed as the shared text batch.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/KText.h"
#include "tests/support/RecordingBatch.h"
#include "tests/support/RecordingGraphic.h"

namespace texttest {

constexpr int kLineHeight = 20;

// A glyph whose box is as wide as its advance, 16 pixels high, placed by its code.
inline KTextGlyph makeGlyph(uint32_t code, int advance, int page = 0, int spacingBefore = 0, int yOffset = 0) {
    KTextGlyph g{};
    g.nCode = code;
    g.nX1 = static_cast<int16_t>((code % 16) * 20);
    g.nY1 = static_cast<int16_t>(((code / 16) % 16) * 20);
    g.nX2 = static_cast<int16_t>(g.nX1 + (advance > 0 ? advance : 1) - 1);
    g.nY2 = static_cast<int16_t>(g.nY1 + 15);
    g.nAdvance = static_cast<int16_t>(advance);
    g.nLineHeight = kLineHeight;
    g.nPage = page;
    g.nSpacingBefore = spacingBefore;
    g.nYOffset = yOffset;
    return g;
}

class FontFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedBatch_ = g_lpSharedTextBatch;
        savedEncoding_ = g_nDefaultTextEncoding;
        savedPages_ = g_bGlyphPagesEnabled;
        batch.logQuads = true;  // the draw tests read the quads between the calls around them
        g_lpSharedTextBatch = &batch;
        g_nDefaultTextEncoding = K_ENCODING_ANSI;
        g_bGlyphPagesEnabled = true;
    }
    void TearDown() override {
        g_lpSharedTextBatch = savedBatch_;
        g_nDefaultTextEncoding = savedEncoding_;
        g_bGlyphPagesEnabled = savedPages_;
    }

    // Installs the glyphs (a terminator record is added) and the two page pictures.
    void install(std::vector<KTextGlyph> glyphs) {
        table = std::move(glyphs);
        table.push_back(KTextGlyph{});
        font.setGlyphTable(table.data());
        font.setPagePicture(0, &page0);
        font.setPagePicture(1, &page1);
    }
    // Every printable ASCII character with the same advance.
    void installUniform(int advance) {
        std::vector<KTextGlyph> glyphs;
        for (uint32_t c = 32; c < 127; c++) glyphs.push_back(makeGlyph(c, advance));
        install(glyphs);
    }

    testsupport::RecordingBatch batch;
    testsupport::RecordingGraphic page0, page1;
    std::vector<KTextGlyph> table;  // declared before the font, which must not outlive it
    KText font;

private:
    KBatch* savedBatch_ = nullptr;
    int savedEncoding_ = 0;
    bool savedPages_ = false;
};

}  // namespace texttest
