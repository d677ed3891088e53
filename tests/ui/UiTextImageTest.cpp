// The two drawing leaves: wrapped, aligned and outlined text; cropped and sliced pictures.
#include <string>

#include "engine/ui/KUIImage.h"
#include "engine/ui/KUIText.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

// Each text sits at (10, 10) and is 200 by 40, with a recording face. drawn() returns only the
// calls of the frame just drawn, whose rectangles run from x 0 to 200 across the element.
class TextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        face.lineSpacing = 7;  // the face's own, restored after each use
        text = new KUIText(nullptr);
        text->setPosition(10, 10);
        text->setSize(200, 40);
        text->setFont(&face, -1);
    }
    std::vector<TextDraw> drawn() {
        face.draws.clear();
        drawFrame();
        return face.draws;
    }
    RecordingFace face;
    KUIText* text = nullptr;
};

TEST_F(TextTest, VerticalAlignmentPlacesTheMeasuredText) {
    text->setText("one\ntwo\nthree");  // three lines of 20 with the text's line spacing 2: 64
    struct Case {
        int32_t align;
        float top;
    };
    // Align 0 keeps the top at 0, align 1 puts the bottom on 40 (40 - 64 = -24), and align 2
    // centres the block ((40 - 64) / 2 = -12).
    for (const Case& c : {Case{0, 0}, Case{1, -24}, Case{2, -12}}) {
        SCOPED_TRACE(c.align);
        text->setTextVAlignment(c.align);
        const std::vector<TextDraw> d = drawn();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].y1, c.top);
        EXPECT_EQ(d[0].y2, c.top + 64);  // a taller text is not cut
        EXPECT_EQ(d[0].x1, 0);
        EXPECT_EQ(d[0].x2, 200);
        EXPECT_EQ(d[0].lineSpacing, 2);
        EXPECT_EQ(d[0].cursor, -1);
        EXPECT_EQ(d[0].text, U"one\ntwo\nthree");
    }
    // The text's spacing of 2 reaches the face only for the draw, and afterwards the face's own 7
    // is back.
    EXPECT_EQ(face.lineSpacing, 7);
}

TEST_F(TextTest, AnOutlineOfTwoDrawsTwentyFourPassesInsideTheElement) {
    text->setText("Hi");
    text->setOutlineSize(2);
    text->setOutlineColor(0, 0, 0, 0.5f);
    text->setTextColor(1, 0, 0, 1);
    text->setBlend(0.5f);
    std::vector<TextDraw> d = drawn();
    // An outline of size 2 draws one pass at every offset from -2 to 2 on both axes except the
    // centre, 5 x 5 - 1 = 24 passes, and then the text itself last.
    ASSERT_EQ(d.size(), 25u);
    for (int i = 0; i < 24; i++) {
        EXPECT_FLOAT_EQ(d[i].color[3], 0.25f);  // alpha times the blend
        EXPECT_GE(d[i].x1, 0);
        EXPECT_LE(d[i].x1, 4);
    }
    EXPECT_EQ(d[0].x1, 0);  // offset (-2, -2) from the shifted origin
    EXPECT_EQ(d[0].y1, -2);
    EXPECT_EQ(d[24].x1, 2);  // left alignment: two pixels right
    EXPECT_EQ(d[24].y1, 0);
    EXPECT_FLOAT_EQ(d[24].color[0], 1);
    EXPECT_FLOAT_EQ(d[24].color[3], 0.5f);
    EXPECT_FLOAT_EQ(face.color[0], 1);  // back to white
    EXPECT_FLOAT_EQ(face.color[1], 1);

    // Alignment 1 puts the main pass at x -2, shifted by the outline size the other way.
    text->setTextAlignment(1);
    d = drawn();
    EXPECT_EQ(d.back().x1, -2);
    EXPECT_EQ(d.back().align, 1);
    text->setTextAlignment(7);  // unknown: left
    EXPECT_EQ(drawn().back().align, 0);
}

TEST_F(TextTest, OnlySettingsThatChangeTheHeightMeasureAgain) {
    text->setText("a");
    // boxHeightCalls counts measurements on the face. Alignment, colour and an unchanged size
    // reuse the last height, while a new width and each spacing change measure once.
    const int before = face.boxHeightCalls;
    text->setTextVAlignment(2);
    text->setTextColor(0, 0, 0, 1);
    text->setSize(200, 40);
    EXPECT_EQ(face.boxHeightCalls, before);
    text->setSize(120, 40);
    EXPECT_EQ(face.boxHeightCalls, before + 1);
    text->setLineSpacing(4);
    text->setLetterSpacing(1);
    EXPECT_EQ(face.boxHeightCalls, before + 3);
}

TEST_F(TextTest, TextsAreKeptWholeInEveryEncoding) {
    // setText takes a byte pointer that is read in the face's encoding, here four-byte units, so a
    // character beyond the 16-bit range arrives whole.
    face.encoding = K_ENCODING_UCS4;
    const char32_t wide[] = U"\U0001F600ab";
    text->setText(reinterpret_cast<const char*>(wide));
    EXPECT_EQ(drawn()[0].text, U"\U0001F600ab");
    face.encoding = K_ENCODING_WIDE;
    // With the wide encoding the same pointer is read as 16-bit units.
    const char16_t narrow[] = u"xyz\u00e9";
    text->setText(reinterpret_cast<const char*>(narrow));
    EXPECT_EQ(drawn()[0].text, U"xyz\u00e9");
}

TEST_F(TextTest, ATextSetWithoutAFontIsLoggedAndKept) {
    // A text set before any font is logged and kept. Once a font arrives it is drawn, at the
    // height given to setFont.
    auto* bare = new KUIText(nullptr);
    bare->setSize(100, 20);
    bare->setText("later");
    EXPECT_TRUE(testsupport::logHas("UI: KUIText::setText() called without a font set"));
    bare->setFont(&face, 30);
    const std::vector<TextDraw> d = drawn();
    ASSERT_EQ(d.size(), 1u);  // the fixture's own element has no text and draws nothing
    EXPECT_EQ(d[0].text, U"later");
    EXPECT_EQ(d[0].fontHeight, 30);
}

class ImageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        image = new KUIImage(nullptr);
        image->setSize(100, 40);
    }
    std::vector<Draw> drawn() {
        picture.draws.clear();
        drawFrame();
        return picture.draws;
    }
    RecordingGraphic picture;
    KUIImage* image = nullptr;
};

TEST_F(ImageTest, APictureWiderThanTheElementIsCropped) {
    image->setSize(60, 40);
    // A 100-wide source over a 60-wide element is cut at 60 rather than scaled, and the blend
    // becomes the draw's opacity.
    image->setGraphic(&picture, 0, 0, 100, 30);
    image->setBlend(0.75f);
    const std::vector<Draw> d = drawn();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].op, "region");
    EXPECT_EQ(d[0].src[2], 60);
    EXPECT_EQ(d[0].src[3], 30);
    EXPECT_FLOAT_EQ(d[0].opacity, 0.75f);
}

TEST_F(ImageTest, AStretchedPictureKeepsItsEnds) {
    image->setGraphic(&picture, 0, 0, 30, 30);
    // The horizontal band 10 to 20 keeps both 10-wide ends at their size and stretches the middle
    // over 100 - 20 = 80, from 10 to 90.
    image->setStretch(true, 10, 20, false, 0, 0);
    const std::vector<Draw> d = drawn();
    ASSERT_EQ(d.size(), 3u);
    const float cols[3][4] = {{0, 10, 0, 10}, {10, 20, 10, 90}, {20, 30, 90, 100}};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d[i].op, "stretch");
        EXPECT_EQ(d[i].src[0], cols[i][0]);
        EXPECT_EQ(d[i].src[2], cols[i][1]);
        EXPECT_EQ(d[i].dst[0], cols[i][2]);
        EXPECT_EQ(d[i].dst[2], cols[i][3]);
        EXPECT_EQ(d[i].dst[1], 0);
        EXPECT_EQ(d[i].dst[3], 30);  // not stretched along y
    }
}

TEST_F(ImageTest, StretchingBothWaysDrawsNinePiecesAndSkipsEmptyEnds) {
    image->setGraphic(&picture, 0, 0, 30, 30);
    image->setStretch(true, 10, 20, true, 5, 25);
    std::vector<Draw> d = drawn();
    ASSERT_EQ(d.size(), 9u);
    // The last piece is the bottom-right corner: 10 wide and 30 - 25 = 5 high, so it lands at
    // 90..100 by 35..40.
    EXPECT_EQ(d[8].dst[0], 90);
    EXPECT_EQ(d[8].dst[1], 35);
    EXPECT_EQ(d[8].dst[2], 100);
    EXPECT_EQ(d[8].dst[3], 40);
    // A band reaching the picture's edges leaves no end slices; a reversed band is closed.
    image->setStretch(true, -5, 50, true, 20, 10);
    d = drawn();
    ASSERT_EQ(d.size(), 3u);  // the middle column only; the empty middle row is still drawn
    // The x band is clamped to 0..30 and the y band 20..10 closes to 20..20. The top row, 0..20,
    // keeps its 20, the bottom row, 20..30, keeps its 10, and the empty middle takes the 10
    // between them.
    const float rows[3][4] = {{0, 20, 0, 20}, {20, 20, 20, 30}, {20, 30, 30, 40}};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d[i].dst[0], 0);
        EXPECT_EQ(d[i].dst[2], 100);
        EXPECT_EQ(d[i].src[1], rows[i][0]);
        EXPECT_EQ(d[i].src[3], rows[i][1]);
        EXPECT_EQ(d[i].dst[1], rows[i][2]);
        EXPECT_EQ(d[i].dst[3], rows[i][3]);
    }
}

TEST_F(ImageTest, NoPictureOrAnEmptyRectangleDrawsNothing) {
    // A null picture, a zero-width source (10 to 10) and a source whose bottom lies above its top
    // (30 to 0) each produce no draw at all.
    image->setGraphic(nullptr, 0, 0, 30, 30);
    EXPECT_TRUE(drawn().empty());
    image->setGraphic(&picture, 10, 0, 10, 30);
    EXPECT_TRUE(drawn().empty());
    image->setGraphic(&picture, 0, 30, 30, 0);
    EXPECT_TRUE(drawn().empty());
}

}  // namespace
}  // namespace uitest
