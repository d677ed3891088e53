#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/KText.h"
#include "tests/text/FontFixture.h"

using texttest::FontFixture;
using texttest::makeGlyph;
using Quad = testsupport::BatchQuad;

namespace {

// Each line drawn: its y, its first glyph's x and its characters ("#" for a code above 255).
struct Line {
    float y, x;
    std::string text;
    bool operator==(const Line& o) const { return y == o.y && x == o.x && text == o.text; }
};

std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << "{y " << l.y << ", x " << l.x << ", \"" << l.text << "\"}";
}

constexpr int kCjkMarker = 0xFF;

std::vector<Line> linesOf(const std::vector<Quad>& quads) {
    std::vector<Line> lines;
    for (const Quad& q : quads) {
        int code = int(q.sy1) / 20 * 16 + int(q.sx1) / 20;
        char c = (q.sy1 >= 300) ? '#' : static_cast<char>(code);
        if (lines.empty() || lines.back().y != q.y) lines.push_back({q.y, q.x, ""});
        lines.back().text += c;
    }
    return lines;
}

}  // namespace

// Every printable ASCII character 10 wide ("W" 50), a few CJK characters and the
// typographic quotes, all 10 wide; the box operations read UTF-8.
class KTextLayout : public FontFixture {
protected:
    void SetUp() override {
        FontFixture::SetUp();
        std::vector<KTextGlyph> glyphs;
        for (uint32_t c = 32; c < 127; c++) glyphs.push_back(makeGlyph(c, c == 'W' ? 50 : 10));
        for (uint32_t c : {0x3042u, 0x3044u, 0x4E00u, 0x201Cu, 0x201Du}) {
            KTextGlyph g = makeGlyph(c, 10);
            g.nY1 = 300, g.nY2 = 315;  // marks them for linesOf
            glyphs.push_back(g);
        }
        install(glyphs);
        g_nDefaultTextEncoding = K_ENCODING_UTF8;
    }
    std::vector<Line> draw(const char* text, int x1, int x2, int align, int y = 0) {
        batch.clear();
        font.drawTextBox(text, x1, x2, y, align, 0, -1);
        return linesOf(batch.quads);
    }
};

TEST_F(KTextLayout, HeightsOfLinesAndParagraphs) {
    EXPECT_EQ(font.getTextBoxHeight("", 0, 100, 0, 0, 0, -1), 20);
    EXPECT_TRUE(draw("", 0, 100, 0).empty());
    font.setLineSpacing(4);
    EXPECT_EQ(font.getTextBoxHeight("a\nb", 0, 100, 0, 0, 0, -1), 44);
    EXPECT_EQ(font.getTextBoxHeight("a\nb", 0, 100, 10, 0, 0, -1), 44);
    EXPECT_EQ(font.getTextBoxHeight("a\n\nb", 0, 100, 0, 0, 0, 30), 98);  // an empty paragraph is a line
    EXPECT_EQ(draw("a\nb", 0, 100, 0), (std::vector<Line>{{0, 0, "a"}, {24, 0, "b"}}));
}

TEST_F(KTextLayout, WrapsAtSpacesAndKeepsOverlongWordsWhole) {
    EXPECT_EQ(draw("aaa bbb ccc", 0, 75, 0), (std::vector<Line>{{0, 0, "aaa bbb"}, {20, 0, "ccc"}}));
    // Spaces at a break are trimmed at the line's end and skipped at the next line's start.
    EXPECT_EQ(draw("aaa    bbb", 0, 45, 0), (std::vector<Line>{{0, 0, "aaa"}, {20, 0, "bbb"}}));
    // An overlong word overflows on its own line; the words after it wrap again.
    EXPECT_EQ(draw("ab abcdefgh xy z", 0, 40, 0),
              (std::vector<Line>{{0, 0, "ab"}, {20, 0, "abcdefgh"}, {40, 0, "xy z"}}));
    EXPECT_EQ(font.getTextBoxWidth("ab abcdefgh xy z", 0, 40, 0, 0, 0, -1), 80);
}

TEST_F(KTextLayout, Alignments) {
    EXPECT_EQ(draw("ab cd", 0, 100, K_TEXTBOX_ALIGN_RIGHT), (std::vector<Line>{{0, 50, "ab cd"}}));
    EXPECT_EQ(draw("ab cd", 0, 101, K_TEXTBOX_ALIGN_CENTER), (std::vector<Line>{{0, 26, "ab cd"}}));
    EXPECT_EQ(draw("ab cd", 10, 100, K_TEXTBOX_ALIGN_LEFT), (std::vector<Line>{{0, 10, "ab cd"}}));

    // Justified: the line's spare 5 pixels go into its one space; the last line stays left.
    draw("ab cd ef", 0, 55, K_TEXTBOX_ALIGN_JUSTIFY);
    EXPECT_EQ(batch.xs(), (std::vector<float>{0, 10, 20, 35, 45, 0, 10}));
    // Justified by characters: 5 spare pixels spread over 3 gaps.
    draw("abcdef", 0, 45, K_TEXTBOX_ALIGN_JUSTIFY_CHARS);
    EXPECT_EQ(batch.xs(), (std::vector<float>{0, 12, 23, 35, 0, 10}));
    // Left-aligned text never gets extra space.
    draw("ab cd ef", 0, 55, K_TEXTBOX_ALIGN_LEFT);
    EXPECT_EQ(batch.xs(), (std::vector<float>{0, 10, 20, 30, 40, 0, 10}));
}

TEST_F(KTextLayout, KeepSpaceAlignmentKeepsBlanksAtLineEnds) {
    EXPECT_EQ(linesOf((draw("ab  cd", 0, 35, K_TEXTBOX_ALIGN_JUSTIFY_KEEPSPACE), batch.quads)),
              (std::vector<Line>{{0, 0, "ab "}, {20, 0, " cd"}}));
    EXPECT_EQ(draw("ab  cd", 0, 35, K_TEXTBOX_ALIGN_JUSTIFY_CHARS),
              (std::vector<Line>{{0, 0, "ab"}, {20, 0, "cd"}}));
}

TEST_F(KTextLayout, BreaksAnywhereOnlyInCjkText) {
    // After its first ideograph or kana a paragraph may break between any two characters.
    EXPECT_EQ(draw("\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE4\xB8\x80", 0, 35, 0),
              (std::vector<Line>{{0, 0, "###"}, {20, 0, "##"}}));
    // Typographic quotes are not such characters: the line breaks at the space.
    EXPECT_EQ(draw("\xE2\x80\x9C" "ab cd\xE2\x80\x9D", 0, 45, 0),
              (std::vector<Line>{{0, 0, "#ab"}, {20, 0, "cd#"}}));
}

TEST_F(KTextLayout, EveryLineTakesAtLeastOneCharacter) {
    // Each "W" is wider than the box; breaking anywhere must still move on.
    EXPECT_EQ(draw("WW", 0, 30, K_TEXTBOX_ALIGN_JUSTIFY_CHARS),
              (std::vector<Line>{{0, 0, "W"}, {20, 0, "W"}}));
    EXPECT_EQ(draw("WW", 0, 30, K_TEXTBOX_ALIGN_JUSTIFY_KEEPSPACE),
              (std::vector<Line>{{0, 0, "W"}, {20, 0, "W"}}));
    EXPECT_EQ(font.getTextBoxHeight("\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80", 0, 5, 0, 0, 0, -1), 60);
    EXPECT_EQ(draw("ab", 10, 0, 0), (std::vector<Line>{{0, 10, "ab"}}));  // a box turned inside out
}

TEST_F(KTextLayout, DropsCarriageReturnsTabsAndByteOrderMarks) {
    EXPECT_EQ(draw("a\r\tb\xEF\xBB\xBF" "c\r\n", 0, 100, 0), (std::vector<Line>{{0, 0, "abc"}}));
    // A tab is no break point.
    EXPECT_EQ(draw("aaa\tbbb", 0, 45, 0), (std::vector<Line>{{0, 0, "aaabbb"}}));
}

TEST_F(KTextLayout, LongParagraphsAreCut) {
    std::string text(5000, 'a');
    EXPECT_EQ(font.getTextBoxWidth(text.c_str(), 0, 100000, 0, 0, 0, -1), 40940);
}

// ---- Edit cursor, cells and hit tests ------------------------------------------------------

namespace {
std::vector<std::vector<float>> g_cells;
void recordCell(KText*, int, int nPhase, float x1, float y1, float x2, float y2) {
    if (nPhase == 0) g_cells.push_back({x1, y1, x2, y2});
}
}  // namespace

TEST_F(KTextLayout, EditCursorOfEachParagraph) {
    struct Case { int cursor; std::vector<float> cell; };
    const Case cases[] = {
        {0, {0, 0, 10, 20}},
        {5, {50, 0, 60, 20}},    // just after "ab cd": the end of the paragraph's last line
        {6, {0, 20, 10, 40}},    // "e", on the second paragraph's line
        {8, {20, 20, 30, 40}},   // the end of the text
    };
    for (const Case& c : cases) {
        g_cells.clear();
        font.drawTextBoxEdit("ab cd\nef", 0, 0, 100, 100, 0, 0, 0, 0, c.cursor, recordCell, 0, -1);
        ASSERT_EQ(g_cells.size(), 1u) << "cursor " << c.cursor;
        EXPECT_EQ(g_cells[0], c.cell) << "cursor " << c.cursor;
    }
    // A line scrolled out of the box is not drawn.
    batch.clear();
    font.drawTextBoxEdit("ab cd\nef", 0, 0, 100, 30, 0, 0, -25, 0, -1, nullptr, 0, -1);
    EXPECT_EQ(linesOf(batch.quads), (std::vector<Line>{{0, 0, "ef"}}));
}

TEST_F(KTextLayout, CharacterCellsAndHitTests) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_TRUE(font.getTextBoxCharPosition("ab cd\nef", 10, 5, 110, 100, 0, 0, 0, 0, 6, &x1, &y1, &x2, &y2, -1));
    EXPECT_EQ(std::vector<int>({x1, y1, x2, y2}), (std::vector<int>{10, 20, 20, 40}));
    EXPECT_FALSE(font.getTextBoxCharPosition("ab", 10, 5, 110, 100, 0, 0, 0, 0, 7, &x1, &y1, &x2, &y2, -1));

    struct Case { int x, y, index; };
    const Case cases[] = {
        {15, 25, 6},   // "e": x in the box's coordinates, y from its top edge
        {35, 5, 2},    // the space of the first line
        {95, 5, 5},    // right of the first line: its end
        {5, 5, 0},     // left of the text: its first character
        {15, 100, -1}, // below every line
    };
    for (const Case& c : cases)
        EXPECT_EQ(font.getTextBoxCharIndexAt("ab cd\nef", 10, 5, 110, 100, 0, 0, 0, 0, c.x, c.y, -1), c.index)
            << c.x << "," << c.y;
}

TEST_F(KTextLayout, AFontWithoutGlyphsDoesNothing) {
    KText empty;
    EXPECT_EQ(empty.getTextBoxHeight("ab", 0, 100, 0, 0, 0, -1), 0);
    EXPECT_EQ(empty.getTextBoxCharIndexAt("ab", 0, 0, 100, 100, 0, 0, 0, 0, 1, 1, -1), -1);
    EXPECT_EQ(empty.getLineHeight(), 0);
}

// A description may give a glyph spacing near the int range: widths, positions and heights
// that add up past it are held at its ends rather than wrapping or overflowing.
TEST_F(KTextLayout, MetricsPastTheIntRangeAreHeld) {
    std::vector<KTextGlyph> glyphs;
    for (uint32_t c = 32; c < 127; c++) glyphs.push_back(makeGlyph(c, 10, 0, INT32_MAX));
    install(glyphs);
    EXPECT_EQ(font.getTextBoxWidth("abc", 0, 60, 0, 0, 0, -1), INT32_MAX);
    font.drawTextCentered("abc", 0, 100, 0, 0);
    font.drawNumberCentered(123, 0, 100, 0, 0);
    for (int nAlign = 0; nAlign <= 5; nAlign++) {
        batch.clear();
        font.drawTextBox("abc def", 0, 60, 0, nAlign, 0, -1);
        EXPECT_FALSE(batch.quads.empty()) << "alignment " << nAlign;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        EXPECT_TRUE(font.getTextBoxCharPosition("abc def", 0, 0, 60, 100, nAlign, 0, 0, 0, 6, &x1, &y1, &x2, &y2, -1))
            << "alignment " << nAlign;
        EXPECT_LE(x1, x2);
    }
    // Lines so tall that their tops pass the int range.
    EXPECT_EQ(font.getTextBoxHeight("a\nb\nc", 0, 60, 0, 0, 0, 1.5e9f), INT32_MAX);
}
