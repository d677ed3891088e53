// Text boxes: the font copy, measuring in the inner width, the fitting width, outline and
// text drawing; a tutorial-style panel built from a frame and text boxes.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/player/EImgBox.h"
#include "game/player/EImgExpendableBox.h"
#include "game/player/ETextBox.h"
#include "tests/support/BoxTestDoubles.h"
#include "tests/support/TestSupport.h"

namespace boxtest {
namespace {

// Words of 50, 30 and 50 pixels with 10-pixel spaces, in 20-pixel lines.
const char* kText = "hello big world";

class BoxText : public ::testing::Test {
protected:
    void SetUp() override { ETextBox::SetFontCopier(&RecordingFace::copy); }
    void TearDown() override { ETextBox::SetFontCopier(nullptr); }
    RecordingFace face;
};

TEST_F(BoxText, KeepsItsOwnCopyOfTheFontAndTheText) {
    char text[] = "hello big world";
    ETextBox box(&face, text, 350, -1);
    EXPECT_EQ(face.log->copies, 1);
    ASSERT_NE(box._lpFont.get(), nullptr);
    EXPECT_NE(box._lpFont.get(), static_cast<KTextFace*>(&face));
    EXPECT_EQ(box._nLineHeight, 20);
    text[0] = 'j';
    EXPECT_STREQ(box._szText.get(), kText);
    EXPECT_EQ(box._nStyle, 2);
    EXPECT_EQ(box._nOutlineThickness, 0);
    EXPECT_FLOAT_EQ(box._fTextColor[0], -1);
    EXPECT_FLOAT_EQ(box._fOutlineColor[0], -1);
}

TEST_F(BoxText, MeasuresTheTextInItsInnerWidth) {
    ETextBox box(&face, kText, 350, -1);
    EXPECT_FLOAT_EQ(box.GetWidth(), 350);
    EXPECT_FLOAT_EQ(box._fTextHeight, 20);
    EXPECT_FLOAT_EQ(box._fTextWidth, 150);
    EXPECT_FLOAT_EQ(box.GetHeight(), 20);
    // An 80-pixel column holds one word a line.
    box.SetSize(100, -1);
    box.SetMargins(10, 10, 4, 6);
    EXPECT_FLOAT_EQ(box._fTextHeight, 60);
    EXPECT_FLOAT_EQ(box._fTextWidth, 50);
    EXPECT_FLOAT_EQ(box.GetHeight(), 70);
    // A fixed height larger than the text stays.
    box.SetHeight(200);
    EXPECT_FLOAT_EQ(box.GetHeight(), 200);
}

TEST_F(BoxText, FittingWidthIsTheWidestWordMeasuredOnce) {
    ETextBox box(&face, kText, 0, -1);
    EXPECT_FLOAT_EQ(box._fFittingWidth, 50);
    EXPECT_FLOAT_EQ(box._fMinContentWidth, 50);
    // Without a fixed width the box is as narrow as its widest word.
    EXPECT_FLOAT_EQ(box.GetWidth(), 50);
    EXPECT_FLOAT_EQ(box._fTextHeight, 60);
    const int measures = face.log->boxMeasures;
    EXPECT_FLOAT_EQ(box.GetContentMinWidth(), 50);
    EXPECT_EQ(face.log->boxMeasures, measures);
    // A new text or font is measured again.
    box.SetText("a bb ccc");
    EXPECT_FLOAT_EQ(box._fFittingWidth, 30);
    RecordingFace wide(20, 24);
    box.SetFont(&wide);
    EXPECT_FLOAT_EQ(box._fFittingWidth, 60);
    EXPECT_EQ(box._nLineHeight, 24);
}

TEST_F(BoxText, EmptyTextOrNoFontMeasuresNothing) {
    ETextBox empty(&face, "", 100, -1);
    EXPECT_FLOAT_EQ(empty._fFittingWidth, 0);
    EXPECT_FLOAT_EQ(empty._fTextHeight, 0);
    EXPECT_FLOAT_EQ(empty.GetHeight(), 0);
    ETextBox none(nullptr, kText, 100, -1);
    EXPECT_EQ(none._lpFont, nullptr);
    EXPECT_EQ(none._nLineHeight, 0);
    EXPECT_FLOAT_EQ(none._fTextHeight, 0);
    ETextBox nullText(&face, nullptr, 100, -1);
    EXPECT_STREQ(nullText._szText.get(), "");
    none.SetFont(&face);
    EXPECT_EQ(none._nLineHeight, 20);
    EXPECT_FLOAT_EQ(none._fTextHeight, 40);  // two lines in 100 pixels
    none.SetFont(nullptr);
    EXPECT_EQ(none._lpFont, nullptr);
    EXPECT_EQ(none._nLineHeight, 0);
}

TEST_F(BoxText, WithoutACopierTheBoxTakesNoFontAndSaysSo) {
    ETextBox::SetFontCopier(nullptr);
    testsupport::clearLog();
    ETextBox box(&face, kText, 100, -1);
    EXPECT_EQ(box._lpFont, nullptr);
    EXPECT_TRUE(testsupport::logHas("ETextBox: no font copier is installed, the box keeps no font, ERROR"));
    box.Draw();
    EXPECT_TRUE(face.log->draws.empty());
}

TEST_F(BoxText, OutlineOfThicknessTwoIsTwentyFourCopiesThenTheText) {
    ETextBox box(&face, kText, 300, -1);
    box.SetMargins(30, 30, 15, 15);
    box.MoveTo(100.7f, 50.2f);
    box._nOutlineThickness = 2;
    const float textColor[4] = {0.1f, 0.2f, 0.3f, 1};
    const float outlineColor[4] = {1, 1, 1, 0.5f};
    for (int i = 0; i < 4; i++) box._fTextColor[i] = textColor[i], box._fOutlineColor[i] = outlineColor[i];
    box.SetBlend(0.8f);
    box.Draw();

    const auto& draws = face.log->draws;
    ASSERT_EQ(draws.size(), 25u);
    const int x1 = 130, x2 = 100 + 270, y = 65;  // 100.7 + 30, 100.7 + 300 - 30, 50.2 + 15, truncated
    std::set<std::pair<int, int>> offsets;
    for (size_t i = 0; i < 24; i++) {
        const TextDraw& d = draws[i];
        EXPECT_EQ(d.op, "box");
        EXPECT_EQ(d.x2 - d.x1, x2 - x1);
        offsets.insert({int(d.x1) - x1, int(d.y1) - y});
        EXPECT_FLOAT_EQ(d.color[0], 1);
        EXPECT_FLOAT_EQ(d.color[3], 0.5f * 0.8f);
        EXPECT_FLOAT_EQ(d.opacity, 0.8f);
    }
    EXPECT_EQ(offsets.size(), 24u);
    EXPECT_EQ(offsets.count({0, 0}), 0u);
    EXPECT_EQ(*offsets.begin(), std::make_pair(-2, -2));
    EXPECT_EQ(*offsets.rbegin(), std::make_pair(2, 2));
    const TextDraw& text = draws[24];
    EXPECT_EQ(text.text, kText);
    EXPECT_EQ(int(text.x1), x1);
    EXPECT_EQ(int(text.x2), x2);
    EXPECT_EQ(int(text.y1), y);
    EXPECT_EQ(text.align, 2);
    EXPECT_FLOAT_EQ(text.letterSpacing, 0);
    EXPECT_FLOAT_EQ(text.lineHeight, 20);
    for (int i = 0; i < 4; i++) EXPECT_FLOAT_EQ(text.color[i], textColor[i]);
    EXPECT_FLOAT_EQ(text.opacity, 0.8f);
}

TEST_F(BoxText, WithoutATextColourNeitherOutlineNorColourChange) {
    ETextBox box(&face, kText, 300, -1);
    box._nOutlineThickness = 2;
    box._nStyle = 0;
    box.SetBlend(0.6f);
    box.Draw();
    ASSERT_EQ(face.log->draws.size(), 1u);
    const TextDraw& d = face.log->draws[0];
    EXPECT_EQ(d.align, 0);
    EXPECT_FLOAT_EQ(d.opacity, 0.6f);
    for (int i = 0; i < 4; i++) EXPECT_FLOAT_EQ(d.color[i], face.color[i]);  // the copy's own colour
}

TEST_F(BoxText, WithoutAFontNothingIsDrawnNotEvenTheChildren) {
    RecordingPicture picture(10, 10);
    ETextBox box(nullptr, kText, 300, -1);
    box.AddChild(new EImgBox(&picture, 0, 0, 0));
    box.Draw();
    EXPECT_TRUE(picture.draws.empty());
    box.SetFont(&face);
    box.Draw();
    EXPECT_EQ(picture.draws.size(), 1u);
    EXPECT_EQ(face.log->draws.size(), 1u);
    // An empty text draws the children only.
    box.SetText("");
    box.Draw();
    EXPECT_EQ(picture.draws.size(), 2u);
    EXPECT_EQ(face.log->draws.size(), 1u);
}

// The tutorial box's recipe: a frame with borders 6 and margin 2, 500 wide, holding the
// message (350 wide, then twice as wide, margins 30, 30, 15, 15, height fixed) and the hint
// line (margins 4).
TEST_F(BoxText, TutorialStylePanelHoldsItsTextsInsideTheFrame) {
    RecordingPicture frame(64, 64);
    EImgExpendableBox panel(&frame, 6, 6, 6, 6, 2, 0, 0);
    panel.SetWidth(500);
    auto* message = new ETextBox(&face, "the door is locked, find a key somewhere in the hall", 350, -1);
    message->SetWidth(message->GetWidth() * 2);
    message->SetMargins(30, 30, 15, 15);
    message->SetParent(&panel);
    message->SetHeight(message->GetHeight());
    auto* hint = new ETextBox(nullptr, "click anywhere", 350, -1);
    RecordingFace small(6, 12);
    hint->SetFont(&small);
    hint->SetParent(&panel);
    hint->SetMargins(4, 4, 4, 4);
    panel.SetCenter(512, 384);

    EXPECT_EQ(panel._lpChildren.size(), 2u);
    // The message fits the panel's inner width (500 - 12) and wraps in it.
    EXPECT_FLOAT_EQ(message->GetWidth(), 488);
    EXPECT_FLOAT_EQ(message->_fTextHeight, 40);
    EXPECT_FLOAT_EQ(message->GetHeight(), 70);
    EXPECT_FLOAT_EQ(panel.GetWidth(), 500);
    // The hint's margins come after it joined: the panel counts it 12 high until it is
    // refreshed, as the tutorial box leaves it.
    EXPECT_FLOAT_EQ(hint->GetHeight(), 20);
    EXPECT_FLOAT_EQ(panel.GetHeight(), 12 + 70 + 12);
    // Stacked top to bottom inside the borders.
    EXPECT_FLOAT_EQ(message->_fX, panel._fX + 6);
    EXPECT_FLOAT_EQ(message->_fY, panel._fY + 6);
    EXPECT_FLOAT_EQ(hint->_fY, message->_fY + 70);
    EXPECT_FLOAT_EQ(panel._fX, 512 - 250);

    panel.UpdateSize();
    EXPECT_FLOAT_EQ(panel.GetHeight(), 12 + 70 + 20);

    panel.SetBlend(0.5f);
    panel.Draw();
    EXPECT_FALSE(frame.draws.empty());
    ASSERT_EQ(face.log->draws.size(), 1u);
    EXPECT_EQ(int(face.log->draws[0].x1), int(panel._fX) + 6 + 30);
    EXPECT_FLOAT_EQ(face.log->draws[0].opacity, 0.5f);
    ASSERT_EQ(small.log->draws.size(), 1u);
    EXPECT_EQ(int(small.log->draws[0].y1), int(hint->_fY) + 4);
}

}  // namespace
}  // namespace boxtest
