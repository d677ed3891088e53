// Where two puzzles write their own lines, read off the screen: the colour code's switch
// label keeps the margin of the game's other texts from the screen's left edge and lies
// within the zone that takes its click; the herb garden's countdown shows whole, not cut by
// the panel's top edge, and the herb its question asks for leaves the sample frame's caption
// to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/minigames/EMemoryPlantCellQuery.h"
#include "game/minigames/EMiniJeuMasterMind.h"
#include "game/minigames/EMiniJeuMemoryPlant.h"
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

// The rows of a glyph's box where the screen shows its ink (the frames with and without the
// texts differ there by more than the ink step in a channel).
int inkedRows(const textsight::Look& look, const textsight::Glyph& g) {
    int nRows = 0;
    for (int y = int(g.top); y < int(g.bottom); y++) {
        bool bInk = false;
        for (int x = int(g.left); x < int(g.right) && !bInk; x++) {
            const uint32_t a = look.shown.argb(uint32_t(x), uint32_t(y)), b = look.bare.argb(uint32_t(x), uint32_t(y));
            for (int nShift : {0, 8, 16})
                bInk |= std::abs(int((a >> nShift) & 0xFF) - int((b >> nShift) & 0xFF)) > textsight::kInkStep;
        }
        nRows += bInk;
    }
    return nRows;
}

TEST(TextPlaces, TheHerbGardensCountdownShowsWholeOverThePanel) {
    MiniGameHarness h({.nEntry = 20, .nSeed = 3, .fFrameMs = 50});
    auto* g = h.as<EMiniJeuMemoryPlant>();
    ASSERT_NE(g, nullptr);
    h.runFor(1500);
    const EMiniJeuPart& start = *g->_lpStartButton;
    h.click(int(start._fX + start._fWidth / 2), int(start._fY + 40));
    ASSERT_TRUE(h.runUntil([&] { return g->_nShownSeconds <= 28; }, 400)) << "no countdown";
    const textsight::Look look = textsight::lookAt(h.driver());
    // The countdown line: the text drawn from 82 pixels below the START button's top.
    const float fLineY = start._fY + 82;
    const textsight::DrawnText* lpLine = nullptr;
    for (const textsight::DrawnText& text : look.texts)
        if (!text.intoTarget && !text.glyphs.empty() && text.glyphs.front().top >= fLineY - 2 &&
            text.glyphs.front().top < fLineY + 16)
            lpLine = &text;
    ASSERT_NE(lpLine, nullptr) << textsight::listTexts(look);
    // Each glyph's ink shows down to the bottom rows of its box.
    int nGlyphs = 0;
    for (const textsight::Glyph& glyph : lpLine->glyphs) {
        const int nRows = int(glyph.bottom) - int(glyph.top);
        if (nRows < 6 || glyph.right - glyph.left < 3) continue;  // a space
        nGlyphs++;
        EXPECT_GE(inkedRows(look, glyph), nRows * 3 / 4)
            << "the glyph at (" << glyph.left << "," << glyph.top << ")-(" << glyph.right << "," << glyph.bottom
            << ") is cut";
    }
    EXPECT_GE(nGlyphs, 4);
}

// The question of the first variant shows the asked herb inside the sample frame: the frame's
// caption still reads around it (its white ink shows on the screen where the frame has it).
TEST(TextPlaces, TheAskedHerbLeavesTheSampleFramesCaptionToRead) {
    MiniGameHarness h({.nEntry = 30, .nSeed = 3, .fFrameMs = 50});
    auto* g = h.as<EMiniJeuMemoryPlant>();
    ASSERT_NE(g, nullptr);
    h.settleForCapture();
    const EMiniJeuPart& start = *g->_lpStartButton;
    h.click(int(start._fX + start._fWidth / 2), int(start._fY + start._fHeight / 2));
    h.runFor(3100);
    for (int i = 0; i < 100 && g->IsDisplaying(); i++) {
        h.click(900, 300);  // a click in the countdown ends the display
        h.runFor(300);
    }
    h.runFor(1000);
    ASSERT_TRUE(g->IsAsking());
    auto* q = dynamic_cast<EMemoryPlantCellQuery*>(g->_lpQuery.get());
    ASSERT_NE(q, nullptr);
    // The frame is dark: its name is written in white.
    const auto ink = minigamesight::captionPixels("pictures/mg_memorygrid_case_variante.png", 255);
    ASSERT_GT(ink.size(), 20u) << "the sample frame carries no caption";
    const size_t nShown =
        minigamesight::captionShown(h.driver().captureFrame(), ink, int(q->_fSideX), int(q->_fSideY), 255);
    EXPECT_LE(ink.size() - nShown, 3u) << nShown << " of the caption's " << ink.size() << " pixels show";
}

}  // namespace text_places_test
