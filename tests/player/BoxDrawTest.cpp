// Picture boxes: the framed box's tiling (exact pieces, degenerate frames) and the picture
// box's placement.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "game/player/EImgBox.h"
#include "game/player/EImgExpendableBox.h"
#include "tests/support/BoxTestDoubles.h"

namespace boxtest {
namespace {

// A 64-pixel picture with 16-pixel borders on a 200 by 100 box at (30, 40). Down the box: picture
// rows 0..48 at 0 (top border and one middle band), 16..48 at 48, a band cut to 16..20 at 80, and
// the bottom border 48..64 at 84, ending at 100. Across: 0..48 at 0, four middle bands of 32 from
// 48 to 176, one cut to 8 pixels at 176, and the right border at 184, ending at 200.
TEST(BoxFrame, TilesA64PicturePieceByPieceAt200By100) {
    RecordingPicture picture(64, 64);
    EImgExpendableBox box(&picture, 16, 16, 16, 16, 0, 0, 0);
    box.MoveTo(30, 40);
    box.SetSize(200, 100);
    box.SetBlend(0.75f);
    picture.draws.clear();
    box.Draw();

    const std::vector<std::pair<float, float>> wantRows = {{0, 48}, {16, 48}, {16, 20}, {48, 64}};
    const std::vector<std::pair<float, float>> wantColumns = {{0, 48},  {16, 48}, {16, 48}, {16, 48},
                                                              {16, 48}, {16, 24}, {48, 64}};
    const int rowTops[] = {0, 48, 80, 84};
    const int columnLefts[] = {0, 48, 80, 112, 144, 176, 184};
    // Four rows by seven columns, drawn row by row.
    ASSERT_EQ(picture.draws.size(), wantRows.size() * wantColumns.size());
    for (size_t r = 0; r < wantRows.size(); r++)
        for (size_t c = 0; c < wantColumns.size(); c++) {
            const RegionDraw& d = picture.draws[r * wantColumns.size() + c];
            SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(c));
            EXPECT_EQ(d.y1, wantRows[r].first);
            EXPECT_EQ(d.y2, wantRows[r].second);
            EXPECT_EQ(d.x1, wantColumns[c].first);
            EXPECT_EQ(d.x2, wantColumns[c].second);
            EXPECT_EQ(d.dx, 30 + columnLefts[c]);
            EXPECT_EQ(d.dy, 40 + rowTops[r]);
            EXPECT_EQ(d.angle, 0);
            EXPECT_EQ(d.zoom, 1);
            EXPECT_FLOAT_EQ(d.opacity, 0.75f);
        }
}

// Margins read left 6, top 7, right 8, bottom 9; the middle is the picture less the borders, 64 -
// 6 - 8 = 50 and 48 - 7 - 9 = 32, and the minimum content is the two borders on each axis, 6 + 8 =
// 14 and 7 + 9 = 16.
TEST(BoxFrame, BordersBecomeTheMarginsAndTheMinimum) {
    RecordingPicture picture(64, 48);
    EImgExpendableBox box(&picture, 6, 7, 8, 9, 2, 0, 0);
    EXPECT_FLOAT_EQ(box._fMarginLeft, 6);
    EXPECT_FLOAT_EQ(box._fMarginRight, 8);
    EXPECT_FLOAT_EQ(box._fMarginTop, 7);
    EXPECT_FLOAT_EQ(box._fMarginBottom, 9);
    EXPECT_FLOAT_EQ(box._fMiddleWidth, 50);
    EXPECT_FLOAT_EQ(box._fMiddleHeight, 32);
    EXPECT_FLOAT_EQ(box._fMinContentWidth, 14);
    EXPECT_FLOAT_EQ(box._fMinContentHeight, 16);
    // The picture's size is the fixed size.
    EXPECT_FLOAT_EQ(box.GetWidth(), 64);
    EXPECT_FLOAT_EQ(box.GetHeight(), 48);
}

struct DegenerateFrame {
    std::string name;
    float pictureW, pictureH, border, boxW, boxH, x, y;
};

// Lets googletest show a case by its name instead of its bytes.
void PrintTo(const DegenerateFrame& f, std::ostream* os) { *os << f.name; }

class BoxFrameDegenerate : public ::testing::TestWithParam<DegenerateFrame> {};

// Every frame returns at once, and draws only pieces of positive size inside the box and
// inside the picture.
TEST_P(BoxFrameDegenerate, ReturnsAtOnceWithPiecesInsideTheBox) {
    const DegenerateFrame& f = GetParam();
    RecordingPicture picture(f.pictureW, f.pictureH);
    EImgExpendableBox box(&picture, f.border, f.border, f.border, f.border, 0, 0, 0);
    box.SetSize(0, 0);
    box._fX = f.x, box._fY = f.y;
    box._fWidth = f.boxW, box._fHeight = f.boxH;
    picture.draws.clear();
    box.Draw();
    EXPECT_LE(picture.draws.size(), 64u);
    // The size used for the bounds is capped at 32767, and a non-finite size counts as that cap;
    // placement is only checked for a finite origin within 1000 of zero.
    const float w = std::isfinite(f.boxW) ? std::fmin(f.boxW, 32767) : 32767;
    const float h = std::isfinite(f.boxH) ? std::fmin(f.boxH, 32767) : 32767;
    for (const RegionDraw& d : picture.draws) {
        EXPECT_GT(d.x2, d.x1);
        EXPECT_GT(d.y2, d.y1);
        EXPECT_GE(d.x1, 0);
        EXPECT_GE(d.y1, 0);
        EXPECT_LE(d.x2, f.pictureW);
        EXPECT_LE(d.y2, f.pictureH);
        if (std::isfinite(f.x) && std::fabs(f.x) < 1000) {
            EXPECT_GE(d.dx, int(f.x));
            EXPECT_LE(d.dx + (d.x2 - d.x1), int(f.x) + w);
        }
        if (std::isfinite(f.y) && std::fabs(f.y) < 1000) {
            EXPECT_GE(d.dy, int(f.y));
            EXPECT_LE(d.dy + (d.y2 - d.y1), int(f.y) + h);
        }
    }
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxFrameDegenerate,
    ::testing::Values(DegenerateFrame{"BordersCoverThePicture", 32, 32, 16, 200, 100, 10, 10},
                      DegenerateFrame{"BordersWiderThanThePicture", 32, 32, 40, 200, 100, 10, 10},
                      DegenerateFrame{"BoxSmallerThanItsBorders", 64, 64, 16, 20, 10, 10, 10},
                      DegenerateFrame{"BoxSmallerThanOneBorder", 64, 64, 16, 5, 5, 10, 10},
                      DegenerateFrame{"EmptyBox", 64, 64, 16, 0, 0, 10, 10},
                      DegenerateFrame{"NegativeBox", 64, 64, 16, -50, -20, 10, 10},
                      DegenerateFrame{"EmptyPicture", 0, 0, 16, 200, 100, 10, 10},
                      DegenerateFrame{"NotANumberSize", 64, 64, 16, kNaN, kNaN, 10, 10},
                      DegenerateFrame{"FarAwayCorner", 64, 64, 16, 100, 100, 1e20f, -kInf}),
    [](const auto& info) { return info.param.name; });

// With 16-pixel borders on a 32-pixel picture the middle is empty. The end borders sit at 100 - 16
// = 84 across and 60 - 16 = 44 down, and the last piece is the bottom-right corner taken from (16,
// 16).
TEST(BoxFrame, BordersCoveringThePictureKeepTheCornersAtTheBoxCorners) {
    RecordingPicture picture(32, 32);
    EImgExpendableBox box(&picture, 16, 16, 16, 16, 0, 0, 0);
    // Set directly: the box's own minimum (borders plus margins) would not let it shrink.
    box._fWidth = 100, box._fHeight = 60;
    picture.draws.clear();
    box.Draw();
    // Start border, then end border at the far edge, on both axes: four corner pieces.
    ASSERT_EQ(picture.draws.size(), 4u);
    EXPECT_EQ(picture.draws[0].dx, 0);
    EXPECT_EQ(picture.draws[1].dx, 84);
    EXPECT_EQ(picture.draws[2].dy, 44);
    EXPECT_EQ(picture.draws[3].x1, 16);
    EXPECT_EQ(picture.draws[3].y1, 16);
}

// Border 16 on a 40 by 30 box: the first band ends where the end border must start, 30 - 16 = 14
// down and 40 - 16 = 24 across, and the end borders come from picture offset 48 drawn at 24 and
// 14.
TEST(BoxFrame, ABoxSmallerThanTheFirstBandCutsIt) {
    RecordingPicture picture(64, 64);
    EImgExpendableBox box(&picture, 16, 16, 16, 16, 0, 0, 0);
    box._fWidth = 40, box._fHeight = 30;
    picture.draws.clear();
    box.Draw();
    // Rows: 0..14 then the bottom border; columns: 0..24 then the right border.
    ASSERT_EQ(picture.draws.size(), 4u);
    EXPECT_EQ(picture.draws[0].y2, 14);
    EXPECT_EQ(picture.draws[0].x2, 24);
    EXPECT_EQ(picture.draws[1].x1, 48);
    EXPECT_EQ(picture.draws[1].dx, 24);
    EXPECT_EQ(picture.draws[2].y1, 48);
    EXPECT_EQ(picture.draws[2].dy, 14);
}

// After drawing, the frame picture has pieces and the child's picture exactly one draw.
TEST(BoxFrame, DrawsChildrenAfterTheFrame) {
    RecordingPicture frame(64, 64), inner(10, 10);
    auto* box = new EImgExpendableBox(&frame, 16, 16, 16, 16, 0, 0, 0);
    auto* child = new EImgBox(&inner, 0, 0, 0);
    box->AddChild(child);
    box->Draw();
    EXPECT_FALSE(frame.draws.empty());
    EXPECT_EQ(inner.draws.size(), 1u);
    delete box;
}

// The whole picture, 100 by 60, is drawn at (200, 300) at full opacity, and growing the box with
// SetKeepCentred on leaves that position.
TEST(BoxPicture, DrawsCentredOnItsRectangleWithoutBeingMoved) {
    RecordingPicture picture(100, 60);
    EImgBox box(&picture, 5, 200, 300);
    box.Draw();
    ASSERT_EQ(picture.draws.size(), 1u);
    const RegionDraw& d = picture.draws[0];
    EXPECT_EQ(d.dx, 200);
    EXPECT_EQ(d.dy, 300);
    EXPECT_EQ(d.x2, 100);
    EXPECT_EQ(d.y2, 60);
    EXPECT_FLOAT_EQ(d.opacity, 1);
    // A larger box keeps the picture on the stored centre.
    box.SetKeepCentred(true);
    box.SetSize(300, 200);
    picture.draws.clear();
    box.Draw();
    EXPECT_EQ(picture.draws[0].dx, 200);
    EXPECT_EQ(picture.draws[0].dy, 300);
}

// The minimum stays 0 from the constructor; SetMargins sets it to the picture less its margins,
// 300 - 10 - 20 = 270 and 10 - 1 - 2 = 7.
TEST(BoxPicture, MinimumIsThePictureLessMarginsFromTheNextMarginChange) {
    RecordingPicture picture(300, 10);
    EImgBox box(&picture, 0, 0, 0);
    EXPECT_FLOAT_EQ(box._fMinContentWidth, 0);
    box.SetMargins(10, 20, 1, 2);
    EXPECT_FLOAT_EQ(box._fMinContentWidth, 270);
    EXPECT_FLOAT_EQ(box._fMinContentHeight, 7);
}

// A 300-pixel picture box without margins, side by side, holding a
// 100-wide child and a stretching child that computes to 20 wide.
TEST(BoxPicture, StretchingChildFillsThePictureWidth) {
    RecordingPicture picture(300, 10);
    EImgBox box(&picture, 0, 0, 0);
    box.SetDirection(EBOX_DIRECTION_HORIZONTAL);
    box.SetMargins(0, 0, 0, 0);
    auto* fixed = new EBox(0, 0, 100, 20, 0, 0, 0, 0);
    fixed->SetSizeMode(EBOX_SIZE_OWN);
    auto* stretch = new EBox(0, 0, 0, 0, 10, 10, 10, 10);
    stretch->SetSizeMode(EBOX_SIZE_STRETCH);
    box.AddChild(fixed);
    box.AddChild(stretch);
    EXPECT_FLOAT_EQ(stretch->_fFixedWidth, 200);
    EXPECT_FLOAT_EQ(stretch->GetWidth(), 200);
    EXPECT_FLOAT_EQ(stretch->_fX, 100);
}

// Neither box has a picture; only the child's picture is drawn, once.
TEST(BoxPicture, NoPictureDrawsOnlyChildren) {
    RecordingPicture inner(10, 10);
    EImgBox box(nullptr, 0, 0, 0);
    EImgExpendableBox frame(nullptr, 6, 6, 6, 6, 2, 0, 0);
    box.AddChild(new EImgBox(&inner, 0, 0, 0));
    box.Draw();
    frame.Draw();
    EXPECT_EQ(inner.draws.size(), 1u);
}

}  // namespace
}  // namespace boxtest
