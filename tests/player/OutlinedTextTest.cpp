// The immediate outlined text: its 26 draws, the centred column and the face it leaves.
#include <gtest/gtest.h>

#include "game/player/DrawOutlinedText.h"
#include "tests/support/BoxTestDoubles.h"

namespace boxtest {
namespace {

// The outline is a 5 by 5 grid of offsets from -2 to 2, row by row (dy outer, dx inner), drawn
// black at one eighth of the blend alpha (0.6 gives 0.075), then the white text unshifted at the
// full blend alpha.
TEST(OutlinedText, OneLineIsTwentyFiveDarkCopiesThenWhite) {
    RecordingFace face;
    DrawOutlinedText(&face, "Hint", 40.5f, 60.25f, 999, false, 0.6f);
    const auto& draws = face.log->draws;
    ASSERT_EQ(draws.size(), 26u);
    int i = 0;
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++, i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(draws[i].op, "textF");
            EXPECT_FLOAT_EQ(draws[i].x1, 40.5f + dx);
            EXPECT_FLOAT_EQ(draws[i].y1, 60.25f + dy);
            EXPECT_FLOAT_EQ(draws[i].color[0], 0);
            EXPECT_FLOAT_EQ(draws[i].color[3], 0.6f * 0.125f);
            EXPECT_FLOAT_EQ(draws[i].opacity, 0.6f);
            EXPECT_FLOAT_EQ(draws[i].letterSpacing, 0);
        }
    EXPECT_FLOAT_EQ(draws[25].x1, 40.5f);
    EXPECT_FLOAT_EQ(draws[25].y1, 60.25f);
    for (int c = 0; c < 3; c++) EXPECT_FLOAT_EQ(draws[25].color[c], 1);
    EXPECT_FLOAT_EQ(draws[25].color[3], 0.6f);
}

TEST(OutlinedText, CentredWrapsInTheColumnAroundX) {
    RecordingFace face;
    // Centred, a 400-wide column around x 512 spans 312 to 712, and each of the 26 copies is drawn
    // as a box in it.
    DrawOutlinedText(&face, "Hint", 512, 100, 400, true, 1);
    const auto& draws = face.log->draws;
    ASSERT_EQ(draws.size(), 26u);
    int i = 0;
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++, i++) {
            EXPECT_EQ(draws[i].op, "box");
            EXPECT_EQ(int(draws[i].x1), 312 + dx);
            EXPECT_EQ(int(draws[i].x2), 712 + dx);
            EXPECT_EQ(int(draws[i].y1), 100 + dy);
        }
    const TextDraw& text = draws[25];
    EXPECT_EQ(int(text.x1), 312);
    EXPECT_EQ(int(text.x2), 712);
    EXPECT_EQ(int(text.y1), 100);
    // The white box is drawn unshifted with align 2, no letter spacing and line height -1.
    EXPECT_EQ(text.align, 2);
    EXPECT_FLOAT_EQ(text.letterSpacing, 0);
    EXPECT_FLOAT_EQ(text.lineHeight, -1);
}

TEST(OutlinedText, CentredColumnEdgesAreTruncatedSums) {
    RecordingFace face;
    DrawOutlinedText(&face, "x", 100.5f, 10.9f, 51, true, 1);
    const auto& draws = face.log->draws;
    ASSERT_EQ(draws.size(), 26u);
    EXPECT_EQ(int(draws[0].x1), 73);   // 100.5 - 25.5 - 2
    EXPECT_EQ(int(draws[0].x2), 124);  // 100.5 + 25.5 - 2
    EXPECT_EQ(int(draws[0].y1), 8);    // 10.9 - 2
    // The edges are summed before truncation: 100.5 ∓ 25.5 gives whole 75 and 126, and y 10.9
    // truncates to 10.
    EXPECT_EQ(int(draws[25].x1), 75);
    EXPECT_EQ(int(draws[25].x2), 126);
    EXPECT_EQ(int(draws[25].y1), 10);
}

// Whatever colour and opacity the face held, it is left white at opacity 1 for every blend and
// both modes, so the next draw on the face starts from white.
TEST(OutlinedText, LeavesTheFaceWhiteAndOpaqueWhateverItHeld) {
    const float blends[] = {0, 0.3f, 1};
    for (float blend : blends) {
        for (bool centred : {false, true}) {
            RecordingFace face;
            face.setColor(0.2f, 0.4f, 0.6f, 0.8f);
            face.setOpacity(0.1f);
            DrawOutlinedText(&face, "x", 10, 10, 100, centred, blend);
            for (float c : face.color) EXPECT_FLOAT_EQ(c, 1);
            EXPECT_FLOAT_EQ(face.opacity, 1);
        }
    }
}

TEST(OutlinedText, NoFaceOrTextDrawsNothing) {
    RecordingFace face;
    // A null face or null text returns before any draw, so nothing is recorded.
    DrawOutlinedText(nullptr, "x", 0, 0, 0, false, 1);
    DrawOutlinedText(&face, nullptr, 0, 0, 0, false, 1);
    EXPECT_TRUE(face.log->draws.empty());
}

}  // namespace
}  // namespace boxtest
