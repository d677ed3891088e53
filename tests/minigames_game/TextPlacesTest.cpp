// Where two puzzles write their own lines, read off the screen: the colour code's switch
// label keeps the margin of the game's other texts from the screen's left edge and lies
// within the zone that takes its click.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/minigames/EMiniJeuMasterMind.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/TextSight.h"

namespace text_places_test {

using minigameharness::MiniGameHarness;

struct Box {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};

// The box of the glyphs of the first text on the screen whose characters hold `part`.
bool boxOf(const textsight::Look& look, const std::string& part, Box& box) {
    for (const textsight::DrawnText& text : look.texts) {
        if (text.intoTarget || text.text.find(part) == std::string::npos) continue;
        for (const textsight::Glyph& g : text.glyphs) {
            box.left = std::min(box.left, g.left), box.top = std::min(box.top, g.top);
            box.right = std::max(box.right, g.right), box.bottom = std::max(box.bottom, g.bottom);
        }
        return !text.glyphs.empty();
    }
    return false;
}

TEST(TextPlaces, TheColourBlindSwitchKeepsTheLegendsMarginFromTheLeftEdge) {
    MiniGameHarness h({.nEntry = 10, .nSeed = 3, .fFrameMs = 50});
    ASSERT_NE(h.game(), nullptr);
    h.runFor(1500);  // the game's screen faded in
    const textsight::Look look = textsight::lookAt(h.driver());
    Box label;
    ASSERT_TRUE(boxOf(look, "Colour-blind", label)) << textsight::listTexts(look);
    // A glyph's box starts a pixel or two right of the pen (its left bearing).
    const float fMargin = float(h.as<EMiniJeuMasterMind>()->_nLegendX);
    EXPECT_GE(label.left, fMargin - 2) << "the label starts at x " << label.left;
    EXPECT_LE(label.left, fMargin + 4) << "the label starts at x " << label.left;
    // And the whole label takes the click that switches (x 0 to 300).
    EXPECT_LE(label.right, 300) << "the label ends at x " << label.right;
}

}  // namespace text_places_test
