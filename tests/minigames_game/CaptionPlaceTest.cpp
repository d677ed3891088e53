// A mini-game's background names its puzzle in a small caption at its top edge (the demo
// data's scenery); the game never draws its own pieces or texts over that caption: in a
// captured frame of each game of the extras menu, the caption's plate looks the same with
// the game's pieces as without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/minigames/EMiniJeuBase.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/MiniGameHarness.h"

namespace caption_place_test {

using minigameharness::HarnessOptions;
using minigameharness::MiniGameHarness;

int light(const platform::d3d9::Image& f, uint32_t x, uint32_t y) {
    const uint32_t c = f.argb(x, y);
    return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF);
}

struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0
};

// The caption's dark plate in the top 40 rows (inside the scenery's frame): the pixels much
// darker than the middle pixel of their row, when they fill most of the box around them (a
// thin dark line, a turning picture's edge, is no plate).
Box captionOf(const platform::d3d9::Image& f) {
    Box box{int(f.width), int(f.height), -1, -1};
    int nDark = 0;
    for (uint32_t y = 6; y < 40; y++) {
        std::vector<int> row;
        for (uint32_t x = 6; x + 6 < f.width; x++) row.push_back(light(f, x, y));
        std::nth_element(row.begin(), row.begin() + long(row.size() / 2), row.end());
        const int middle = row[row.size() / 2];
        for (uint32_t x = 6; x + 6 < f.width; x++)
            if (light(f, x, y) * 10 < middle * 7 - 240 && ++nDark)
                box = {std::min(box.x0, int(x)), std::min(box.y0, int(y)), std::max(box.x1, int(x)), std::max(box.y1, int(y))};
    }
    if (box.x1 < box.x0 || nDark * 2 < (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1)) return Box{};
    return box;
}

class CaptionPlace : public ::testing::TestWithParam<int> {};

TEST_P(CaptionPlace, NothingTheGameDrawsLiesOnItsBackgroundsName) {
    MiniGameHarness h(HarnessOptions{.nEntry = GetParam(), .nSeed = 3, .fFrameMs = 50});
    ASSERT_NE(h.game(), nullptr);
    h.settleForCapture();
    const platform::d3d9::Image shown = h.driver().captureFrame();
    h.game()->SetPiecesHidden(true);
    const platform::d3d9::Image bare = h.driver().captureFrame();
    h.game()->SetPiecesHidden(false);
    const Box caption = captionOf(bare);
    if (caption.x1 < caption.x0) GTEST_SKIP() << "no caption at the top";
    int nCovered = 0;
    for (int y = std::max(0, caption.y0 - 4); y <= caption.y1 + 4; y++)
        for (int x = std::max(0, caption.x0 - 4); x <= std::min(int(shown.width) - 1, caption.x1 + 4); x++)
            nCovered += shown.argb(uint32_t(x), uint32_t(y)) != bare.argb(uint32_t(x), uint32_t(y));
    EXPECT_EQ(nCovered, 0) << "the game draws over its background's caption at " << caption.x0 << "," << caption.y0
                           << ".." << caption.x1 << "," << caption.y1;
}

INSTANTIATE_TEST_SUITE_P(ExtrasTable, CaptionPlace, ::testing::Range(1, 26),
                         [](const auto& info) { return "Entry" + std::to_string(info.param); });

}  // namespace caption_place_test
