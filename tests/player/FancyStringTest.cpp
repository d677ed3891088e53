// Fancy strings: single-line, multi-line and revealing kinds, their outline and the face
// they leave behind; the reveal's pace at several frame times.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/player/EFancyString.h"
#include "game/player/EFancyStringAnim.h"
#include "game/player/EFancyStringMultiline.h"
#include "tests/support/BoxTestDoubles.h"

namespace boxtest {
namespace {

// Checks that a draw left the face as it found it: all four colour components and the opacity back
// at 1, whatever colour or outline the string used.
void expectWhiteAndOpaque(const RecordingFace& face) {
    for (float c : face.color) EXPECT_FLOAT_EQ(c, 1);
    EXPECT_FLOAT_EQ(face.opacity, 1);
}

TEST(FancyString, DrawsOnceInItsColourAndLeavesTheFaceWhite) {
    RecordingFace face;
    EFancyString s(&face, "Hi", 10.5f, 20.25f, 0.5f, 1, 0.25f, 0);
    EXPECT_EQ(s._nTag, 0);
    EXPECT_FALSE(s._bOutline);
    s.Draw();
    ASSERT_EQ(face.log->draws.size(), 1u);
    const TextDraw& d = face.log->draws[0];
    EXPECT_EQ(d.op, "textF");
    EXPECT_FLOAT_EQ(d.x1, 10.5f);
    EXPECT_FLOAT_EQ(d.y1, 20.25f);
    EXPECT_FLOAT_EQ(d.letterSpacing, 0);
    EXPECT_FLOAT_EQ(d.color[0], 1);
    EXPECT_FLOAT_EQ(d.color[1], 0.25f);
    EXPECT_FLOAT_EQ(d.color[3], 0.5f);
    EXPECT_FLOAT_EQ(d.opacity, 0.5f);  // untouched without the outline: the face's own
    expectWhiteAndOpaque(face);
}

// With alpha 0.8, each of the 25 dark copies gets 0.8 / 8 = 0.1 alpha while the face opacity stays
// 0.8; the 26th draw is the text itself at the unshifted position.
TEST(FancyString, OutlineIsTwentyFiveDarkCopiesOnAFiveByFiveGridThenTheText) {
    RecordingFace face;
    EFancyString s(&face, "Hi", 100, 200, 0.8f, 0, 1, 0);
    s._bOutline = true;
    s.Draw();
    const auto& draws = face.log->draws;
    ASSERT_EQ(draws.size(), 26u);
    int i = 0;
    // Rows outer, columns inner, so draw i sits at offset ((i % 5) - 2, (i / 5) - 2): i = 0 is
    // (98, 198), i = 12 is (100, 200).
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++, i++) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(draws[i].x1, 100.0f + dx);
            EXPECT_FLOAT_EQ(draws[i].y1, 200.0f + dy);
            EXPECT_FLOAT_EQ(draws[i].color[0], 0);
            EXPECT_FLOAT_EQ(draws[i].color[2], 0);
            EXPECT_FLOAT_EQ(draws[i].color[3], 0.8f / 8);
            EXPECT_FLOAT_EQ(draws[i].opacity, 0.8f);
        }
    EXPECT_FLOAT_EQ(draws[25].x1, 100);
    EXPECT_FLOAT_EQ(draws[25].y1, 200);
    EXPECT_FLOAT_EQ(draws[25].color[1], 1);
    EXPECT_FLOAT_EQ(draws[25].color[3], 0.8f);
    // The outline offsets are applied to the draws only; the stored position stays where it was.
    EXPECT_FLOAT_EQ(s._fX, 100);
    EXPECT_FLOAT_EQ(s._fY, 200);
    expectWhiteAndOpaque(face);
}

TEST(FancyString, SingleLineMeasuresWithTheFace) {
    // A face of 10-pixel letters and 16-pixel lines: "abc" measures 3 × 10 = 30 wide. An empty
    // string still has one line's height and still issues one draw.
    RecordingFace face(10, 16);
    EFancyString s(&face, "abc", 0, 0, 1, 1, 1, 1);
    EXPECT_FLOAT_EQ(s.GetHeight(), 16);
    EXPECT_FLOAT_EQ(s.GetWidth(), 30);
    EFancyString empty(&face, "", 0, 0, 1, 1, 1, 1);
    EXPECT_FLOAT_EQ(empty.GetWidth(), 0);
    EXPECT_FLOAT_EQ(empty.GetHeight(), 16);
    empty.Draw();
    ASSERT_EQ(face.log->draws.size(), 1u);
    EXPECT_EQ(face.log->draws[0].text, "");
    // The text is a copy.
    std::string text = "copied";
    // The string keeps its own copy, so changing the caller's buffer afterwards leaves the stored
    // text alone.
    EFancyString copy(&face, text.c_str(), 0, 0, 1, 1, 1, 1);
    text[0] = 'X';
    EXPECT_STREQ(copy._szText.get(), "copied");
}

TEST(FancyString, MultilineWrapsInItsColumnLeftAligned) {
    RecordingFace face;  // 10 pixels a letter, 11 with the letter spacing of 1
    // "hello" and "world" are 5 × 11 = 55 wide and "big" 33, so "hello big" needs 55 + 11 + 33 =
    // 99, more than the 81-pixel column. Each word therefore takes a line: three 20-pixel lines
    // give height 60, and the widest line gives width 55. The corners land on whole pixels, 10.7
    // at 10 and 20.9 at 20.
    EFancyStringMultiline s(&face, "hello big world", 10.7f, 80.6f, 20.9f, 1, 1, 1, 1);
    // Column 10..91: 55-pixel words one a line.
    EXPECT_FLOAT_EQ(s.GetHeight(), 60);
    EXPECT_FLOAT_EQ(s.GetWidth(), 55);
    s.Draw();
    ASSERT_EQ(face.log->draws.size(), 1u);
    const TextDraw& d = face.log->draws[0];
    EXPECT_EQ(d.op, "box");
    EXPECT_FLOAT_EQ(d.x1, 10);
    EXPECT_FLOAT_EQ(d.x2, 91);
    EXPECT_FLOAT_EQ(d.y1, 20);
    EXPECT_EQ(d.align, 0);
    EXPECT_FLOAT_EQ(d.letterSpacing, 1);
    EXPECT_FLOAT_EQ(d.lineHeight, -1);
}

class FancyStringReveal : public ::testing::Test {
protected:
    // The frame window is shared by every revealing string, so it is cleared after each test.
    void SetUp() override { EFancyStringAnim::SetFrameWindow(&window); }
    void TearDown() override { EFancyStringAnim::SetFrameWindow(nullptr); }
    FrameWindow window;
    RecordingFace face;  // two 20-pixel lines: full height 40
};

struct RevealPace {
    double frameMs;
    int growingFrames;
    double finalHeight;
};

// Each draw adds frameMs / 15, and growth continues while the height is below 42, with the last
// step not clamped. At 16.67 ms, 37 steps reach 41.1, so a 38th step gives 42.2. At 100 ms, 6
// steps reach 40 and a 7th gives 46.7.
TEST_F(FancyStringReveal, GrowsByFrameTimeOverFifteenUntilTwoPastTheFullHeight) {
    const RevealPace paces[] = {
        {15, 42, 42},
        {16.67, 38, 38 * 16.67 / 15},
        {30, 21, 42},
        {100, 7, 7 * 100 / 15.0},
    };
    for (const RevealPace& p : paces) {
        SCOPED_TRACE(p.frameMs);
        EFancyStringAnim s(&face, "first\nsecond", 10, 200, 30, 1, 1, 1, 1);
        ASSERT_EQ(s._nFullHeight, 40);
        window.frameTime = p.frameMs;
        int growing = 0;
        for (int frame = 0; frame < 200; frame++) {
            const double before = s._fRevealedHeight;
            s.Draw();
            const double step = s._fRevealedHeight - before;
            if (step > 0) {
                EXPECT_NEAR(step, p.frameMs / 15, 1e-9);
                growing++;
            }
        }
        EXPECT_EQ(growing, p.growingFrames);
        EXPECT_NEAR(s._fRevealedHeight, p.finalHeight, 1e-9);
        // The reported height follows the revealed part, not the full text.
        EXPECT_FLOAT_EQ(s.GetHeight(), float(s._fRevealedHeight));
    }
}

TEST_F(FancyStringReveal, DrawsTheRevealedRectangle) {
    EFancyStringAnim s(&face, "first\nsecond", 10.5f, 200, 30.5f, 1, 1, 1, 1);
    // A 112.5 ms frame reveals 7.5 pixels in one draw, so the bottom edge is 30.5 + 7.5 = 38.
    window.frameTime = 15 * 7.5;
    s.Draw();
    ASSERT_EQ(face.log->draws.size(), 1u);
    const TextDraw& d = face.log->draws[0];
    EXPECT_EQ(d.op, "boxEdit");
    EXPECT_FLOAT_EQ(d.x1, 10);
    EXPECT_FLOAT_EQ(d.y1, 30);
    EXPECT_FLOAT_EQ(d.x2, 210);
    EXPECT_FLOAT_EQ(d.y2, 38);  // 30.5 + 7.5
    EXPECT_EQ(d.align, 0);
    EXPECT_FLOAT_EQ(d.letterSpacing, 0);
    EXPECT_FLOAT_EQ(d.lineHeight, -1);
    // "second", the longest line, is 6 × 11 = 66 wide.
    EXPECT_FLOAT_EQ(s.GetWidth(), 66);  // "second" with letter spacing 1
}

TEST_F(FancyStringReveal, GrowsOnlyWhenDrawnAndReplaysFromZero) {
    EFancyStringAnim s(&face, "first\nsecond", 0, 200, 0, 1, 1, 1, 1);
    window.frameTime = 15;
    for (int i = 0; i < 5; i++) s.Draw();
    EXPECT_DOUBLE_EQ(s._fRevealedHeight, 5);
    // Changing the frame time without drawing adds nothing; only Draw advances the reveal.
    window.frameTime = 1000;  // time passes, nothing is drawn
    window.frameTime = 15;
    // Setting the revealed height back to zero restarts the reveal from the top.
    s._fRevealedHeight = 0;
    s.Draw();
    EXPECT_DOUBLE_EQ(s._fRevealedHeight, 1);
    // Without a frame window nothing grows.
    EFancyStringAnim::SetFrameWindow(nullptr);
    s.Draw();
    EXPECT_DOUBLE_EQ(s._fRevealedHeight, 1);
}

// With no face, Draw issues nothing, even with the outline on, and both measures are zero.
TEST(FancyStringFace, WithoutAFaceNothingIsDrawn) {
    EFancyString s(nullptr, "x", 0, 0, 1, 1, 1, 1);
    s._bOutline = true;
    s.Draw();
    EXPECT_FLOAT_EQ(s.GetWidth(), 0);
    EXPECT_FLOAT_EQ(s.GetHeight(), 0);
}

}  // namespace
}  // namespace boxtest
