/*
 * Drives KText's single-line drawing, measuring, number, edit-text, extent and hit-test calls
 * against the recording batch that FontFixture installs. Each test then checks the logged quads
 * and the begin, quad and end events. Glyph codes are read back from each quad's source box,
 * because makeGlyph places every glyph in a 20-pixel cell chosen by its code. The edit tests add a
 * static caret callback that writes its phase and user data into the same event list, so callback
 * calls can be checked in order against the drawing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/render/KText.h"
#include "tests/text/FontFixture.h"

using texttest::FontFixture;
using texttest::makeGlyph;
using Quad = testsupport::BatchQuad;

namespace {

// The code of a glyph made by makeGlyph, read back from its source box (codes below 256).
char codeAt(const Quad& q) { return static_cast<char>(int(q.sy1) / 20 * 16 + int(q.sx1) / 20); }

// Codes are joined in the order the batch received them, so text drawn from its last character
// reads backward.
std::string drawnText(const std::vector<Quad>& quads) {
    std::string s;
    for (const Quad& q : quads) s += codeAt(q);
    return s;
}

using Events = std::vector<std::string>;

}  // namespace

class KTextDraw : public FontFixture {};

TEST_F(KTextDraw, LeftAlignedGlyphsAreRoundedHalfUp) {
    installUniform(7);
    font.drawText("abc", 10, 5, 0.5f, -1);
    // With the 0.5 added after each glyph, pens at 10, 17.5 and 25 round half up to 10, 18 and 25.
    EXPECT_EQ(batch.xs(), (std::vector<float>{10, 18, 25}));
    EXPECT_EQ(batch.events, (Events{"begin", "quad", "quad", "quad", "end"}));
    const Quad& a = batch.quads[0];
    EXPECT_EQ(a.picture, &page0);
    EXPECT_EQ(a.y, 5);
    EXPECT_EQ(a.sx2 - a.sx1, 7);  // the region runs to the inclusive corner + 1
    EXPECT_EQ(a.sy2 - a.sy1, 16);
    EXPECT_EQ(a.zoom, 1);
    EXPECT_EQ(a.pivotX, 0);
}

TEST_F(KTextDraw, SpacingBeforeOnlyAfterTheFirstCharacterAndYOffset) {
    // Glyph a has spacing 2 and y offset 3 on page 0; b has spacing 2 on page 1. The first
    // character's spacing is skipped, so b lands at 10 + 2 = 12. The change of page ends one batch
    // and begins another.
    install({makeGlyph('a', 10, 0, 2, 3), makeGlyph('b', 10, 1, 2, 0)});
    font.drawText("ab", 0, 0, 0, -1);
    EXPECT_EQ(batch.xs(), (std::vector<float>{0, 12}));
    EXPECT_EQ(batch.quads[0].y, 3);
    EXPECT_EQ(batch.quads[1].picture, &page1);
    EXPECT_EQ(batch.events, (Events{"begin", "quad", "end", "begin", "quad", "end"}));
    // The width 22 is 10 + b's spacing 2 + 10.
    EXPECT_EQ(font.getTextWidth("ab", 0, 1, -1), 22);
    EXPECT_EQ(font.getCharAdvance('b', 1), 13);
    EXPECT_EQ(font.getCharSpacing('b'), 2);

    // Until the strings table enables them, pages, spacing and offsets are ignored.
    batch.clear();
    g_bGlyphPagesEnabled = false;
    font.drawText("ab", 0, 0, 0, -1);
    EXPECT_EQ(batch.xs(), (std::vector<float>{0, 10}));
    EXPECT_EQ(batch.quads[0].y, 0);
    EXPECT_EQ(batch.quads[1].picture, &page0);
}

TEST_F(KTextDraw, RightAlignedTextEndsAtX) {
    install({makeGlyph('a', 10, 0, 3), makeGlyph('b', 10)});
    // Drawing runs from the last character. b ends at 100, so it starts at 90, and a starts at 80.
    // a is the first character, so its spacing 3 is not used.
    font.drawTextRight("ab", 100, 0, 0);
    EXPECT_EQ(batch.xs(), (std::vector<float>{90, 80}));
    batch.clear();
    font.drawTextRightF("ba", 100.5f, 0, 0.25f);  // a: 100.5 - 10.25; its spacing 3 then moves b
    // 90.25, less b's advance of 10 plus 0.25, less a's spacing 3, gives 77. The F call does not
    // round.
    EXPECT_EQ(batch.xs(), (std::vector<float>{90.25f, 77}));
}

TEST_F(KTextDraw, CentredTextStartsAtTheIntegerMiddle) {
    install({makeGlyph('w', 101)});
    // (200 - 101) / 2 = 49.5. The integer call truncates this to 49, while the F call keeps 49.5.
    font.drawTextCentered("w", 0, 200, 0, 0);
    EXPECT_EQ(batch.xs(), (std::vector<float>{49}));
    batch.clear();
    font.drawTextCenteredF("w", 0, 200, 0, 0);
    EXPECT_EQ(batch.xs(), (std::vector<float>{49.5f}));
}

TEST_F(KTextDraw, ZoomedTextGrowsFromItsPosition) {
    install({makeGlyph('a', 7, 0, 0, 2), makeGlyph('b', 7, 0, 1, 0)});
    font.drawTextF("ab", 10.25f, 5, 1, 2, -1);
    ASSERT_EQ(batch.quads.size(), 2u);
    EXPECT_EQ(batch.quads[0].x, 10.25f);
    EXPECT_EQ(batch.quads[0].y, 9);       // 5 + 2 x offset 2
    EXPECT_EQ(batch.quads[1].x, 28.25f);  // + 2 x (7 + 1), + 2 x spacing 1
    EXPECT_EQ(batch.quads[0].zoom, 2);
    // The pivot is minus half the 7 by 16 source box.
    EXPECT_EQ(batch.quads[0].pivotX, -3.5f);
    EXPECT_EQ(batch.quads[0].pivotY, -8);
}

TEST_F(KTextDraw, NumbersAreBoundedAndDrawnAs8BitDigits) {
    installUniform(10);
    font.drawNumber(-42, 0, 0, 0);
    EXPECT_EQ(drawnText(batch.quads), "-42");
    batch.clear();
    // INT32_MIN has no positive counterpart, so this checks that all eleven characters still come
    // out.
    font.drawNumber(INT32_MIN, 0, 0, 0);
    EXPECT_EQ(drawnText(batch.quads), "-2147483648");
    batch.clear();
    g_nDefaultTextEncoding = K_ENCODING_UTF16_LE;  // digits still read as bytes
    // Digits are drawn from the last one, so '3' comes first, at 100 - 10.
    font.drawNumberRight(123, 100, 0, 0);
    EXPECT_EQ(drawnText(batch.quads), "321");
    EXPECT_EQ(batch.quads[0].x, 90);
    batch.clear();
    // A 10-wide digit centred in 0 to 30 starts at 10. drawNumberF places its digit at 1.5 without
    // rounding.
    font.drawNumberCentered(7, 0, 30, 0, 0);
    font.drawNumberF(5, 1.5f, 0, 0, 1);
    EXPECT_EQ(drawnText(batch.quads), "75");
    EXPECT_EQ(batch.xs(), (std::vector<float>{10, 1.5f}));
}

TEST_F(KTextDraw, CharactersWithoutGlyphCountButDrawNothing) {
    installUniform(10);
    // Code 1 has no glyph, so it measures 0, and in the string below b follows a directly at 10.
    EXPECT_EQ(font.getTextWidth("\x01", 0, 1, -1), 0);
    font.drawText("a\x01" "b", 0, 0, 0, -1);
    EXPECT_EQ(batch.xs(), (std::vector<float>{0, 10}));
    EXPECT_EQ(font.getTextWidthUpTo("a\x01" "bc", 3, 0, 2), 40);
    EXPECT_FALSE(font.hasChar(1));
    EXPECT_TRUE(font.hasChar('a'));
}

TEST_F(KTextDraw, ExtraSpaceWidthWidensDrawingNotMeasuring) {
    installUniform(10);
    // The extra 5 applies only to spaces while drawing left-aligned: b moves from 20 to 25, but
    // getTextWidth still gives 30, and the right-aligned glyphs below sit at 20, 10 and 0.
    font.setExtraSpaceWidth(5);
    font.drawText("a b", 0, 0, 0, -1);
    EXPECT_EQ(batch.xs(), (std::vector<float>{0, 10, 25}));
    EXPECT_EQ(font.getTextWidth("a b", 0, 1, -1), 30);
    batch.clear();
    font.drawTextRight("a b", 30, 0, 0);
    EXPECT_EQ(batch.xs(), (std::vector<float>{20, 10, 0}));
}

TEST_F(KTextDraw, DecodesTheCallsEncoding) {
    // Codes above the byte range are looked up as they are. In the wide string, the surrogate pair
    // decodes to the 12-wide glyph, which gives 12 + 10.
    install({makeGlyph(0xE9, 10), makeGlyph(0x1F600, 12)});
    font.drawText("\xC3\xA9\xF0\x9F\x98\x80", 0, 0, 0, K_ENCODING_UTF8);
    EXPECT_EQ(batch.xs(), (std::vector<float>{0, 10}));
    const char16_t wide[] = {0xD83D, 0xDE00, 0xE9, 0};
    EXPECT_EQ(font.getTextWidth(wide, 0, 1, K_ENCODING_WIDE), 22);
}

TEST_F(KTextDraw, ColourAndBlendingGoToEveryPage) {
    installUniform(10);
    // Colour and blend mode reach both page pictures as soon as they are set. Opacity shows up
    // instead on each quad drawn afterwards.
    font.setColor(0.5f, 0.25f, 1, 0.75f);
    font.setBlendMode(K_BLEND_ADDITIVE);
    EXPECT_EQ(page1.tint[1], 0.25f);
    EXPECT_EQ(page0.tint[3], 0.75f);
    EXPECT_EQ(page0.blendMode, K_BLEND_ADDITIVE);
    font.setOpacity(0.5f);
    font.drawText("a", 0, 0, 0, -1);
    EXPECT_EQ(batch.quads[0].opacity, 0.5f);
}

// ---- Edit text -------------------------------------------------------------------------

namespace {

// The callback is a plain function pointer with no object, so its state is static. lpEvents points
// at the batch's event list, so callback entries fall between the drawing events.
struct Caret {
    static Events* lpEvents;
    static std::vector<std::vector<float>> cells;
    static void callback(KText* lpFace, int nUserData, int nPhase, float x1, float y1, float x2, float y2) {
        lpEvents->push_back("cb" + std::to_string(nPhase) + ":" + std::to_string(nUserData));
        cells.push_back({x1, y1, x2, y2});
    }
};
Events* Caret::lpEvents = nullptr;
std::vector<std::vector<float>> Caret::cells;

}  // namespace

class KTextEdit : public FontFixture {
protected:
    // Cells are static and would otherwise carry over from one test to the next.
    void SetUp() override {
        FontFixture::SetUp();
        installUniform(10);
        Caret::lpEvents = &batch.events;
        Caret::cells.clear();
    }
};

TEST_F(KTextEdit, CursorCallbackPhasesAroundTheCursorCharacter) {
    // With the cursor at 1, each of the three glyphs is followed by one callback, with phases 0, 1
    // and 2 and user data 7. Every callback gets b's cell, x 10 to 20, with the line height 20.
    EXPECT_TRUE(font.drawEditText("abc", 0, 0, 100, 30, 0, 0, 0, 1, Caret::callback, 7, -1));
    EXPECT_EQ(batch.events, (Events{"begin", "quad", "end", "cb0:7", "begin", "quad", "end", "cb1:7", "begin",
                                    "quad", "end", "cb2:7"}));
    for (const auto& cell : Caret::cells) EXPECT_EQ(cell, (std::vector<float>{10, 0, 20, 20}));
}

TEST_F(KTextEdit, CursorAtTheEndGetsTheSpaceGlyphsCell) {
    // Cursor 3 is the terminator. Its cell takes the space glyph's width, 30 to 40, and is moved
    // down by the 5 passed before the cursor.
    EXPECT_TRUE(font.drawEditText("abc", 0, 0, 100, 30, 0, 5, 0, 3, Caret::callback, 0, -1));
    EXPECT_EQ(batch.quads.size(), 3u);  // the terminator is measured, never drawn
    ASSERT_EQ(Caret::cells.size(), 3u);
    EXPECT_EQ(Caret::cells[0], (std::vector<float>{30, 5, 40, 25}));

    Caret::cells.clear();
    // Cursor 9 is past the end, so the call returns false and makes no callback.
    EXPECT_FALSE(font.drawEditText("abc", 0, 0, 100, 30, 0, 0, 0, 9, Caret::callback, 0, -1));
    EXPECT_TRUE(Caret::cells.empty());
    // A character without a glyph still counts: index 1 is the position after it.
    EXPECT_TRUE(font.drawEditText("\x01", 0, 0, 100, 30, 0, 0, 0, 1, Caret::callback, 0, -1));
    EXPECT_EQ(Caret::cells[0][0], 0);
}

TEST_F(KTextEdit, GlyphsAreClippedToTheBox) {
    // The box spans x 15 to 35 and y 0 to 10, with a scroll of -5. a starts at 10, so its first 5
    // pixels are cut: it is drawn at 15 from nX1 + 5, and the box's bottom at 10 cuts its 16-pixel
    // height. c starts at 30 and keeps only 5 pixels.
    font.drawEditText("abc", 15, 0, 35, 10, -5, 0, 0, -1, nullptr, 0, -1);
    ASSERT_EQ(batch.quads.size(), 3u);
    const Quad& a = batch.quads[0];
    const KTextGlyph& ga = table['a' - 32];
    EXPECT_EQ(a.x, 15);
    EXPECT_EQ(a.sx1, ga.nX1 + 5);
    EXPECT_EQ(a.sx2, ga.nX1 + 10);
    EXPECT_EQ(a.sy2, ga.nY1 + 10);  // cut at the box's bottom
    const Quad& c = batch.quads[2];
    EXPECT_EQ(c.x, 30);
    EXPECT_EQ(c.sx2 - c.sx1, 5);

    // Scrolled above the box: nothing drawn; a box turned inside out is raised to empty.
    batch.clear();
    font.drawEditText("abc", 0, 100, 100, 130, 0, -40, 0, -1, nullptr, 0, -1);
    font.drawEditText("abc", 50, 0, 10, 30, 0, 0, 0, -1, nullptr, 0, -1);
    EXPECT_TRUE(batch.quads.empty());
}

TEST_F(KTextEdit, CharacterExtents) {
    int left = -1, right = -1;
    // The text is at 10 with a scroll of 5, so b spans 25 to 35 and the end, index 3, starts at
    // 45. Index 4 fails and sets both extents to the x of 10.
    EXPECT_TRUE(font.getCharExtent("abc", 10, 0, 5, 0, 1, &left, &right, -1));
    EXPECT_EQ(left, 25);
    EXPECT_EQ(right, 35);
    EXPECT_TRUE(font.getCharExtent("abc", 10, 0, 5, 0, 3, &left, &right, -1));  // the end
    EXPECT_EQ(left, 45);
    EXPECT_FALSE(font.getCharExtent("abc", 10, 0, 5, 0, 4, &left, &right, -1));
    EXPECT_EQ(left, 10);
    EXPECT_EQ(right, 10);
    float fl = 0, fr = 0;
    // With 0.5 after each glyph, index 2 starts at 10.5 + 2 × 10.5 = 31.5.
    EXPECT_TRUE(font.getCharExtentF("abc", 10.5f, 0, 0, 0.5f, 2, &fl, &fr, -1));
    EXPECT_EQ(fl, 31.5f);
    EXPECT_EQ(fr, 41.5f);
}

TEST_F(KTextEdit, HitTests) {
    struct Case { int x; bool clamp; int index; };
    const Case cases[] = {
        {25, false, 1}, {10, false, 0}, {45, false, 3},  // the end's cell
        {5, false, -1}, {5, true, 0}, {100, false, -1}, {100, true, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(font.getCharIndexAt("abc", 10, 0, 0, 0, c.x, c.clamp, -1), c.index) << "x " << c.x;
    // With 0.5 spacing each cell is 10.5 wide, so a spans 10 to 20.5 and 20.25 still hits it.
    EXPECT_EQ(font.getCharIndexAtF("abc", 10, 0, 0.5f, 0, 20.25f, false, -1), 0);
    EXPECT_EQ(font.getCharIndexAtF("abc", 10, 0, 0.5f, 0, 20.5f, false, -1), 1);
}
