// Text by sight on the loading screen: "Loading..." is written from y 600 and the progress bar
// drawn from y 650; the line's ink, its "g" the lowest, ends above the bar, and the line reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/director/ESceneDirector.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TextSight.h"

namespace loading_text_by_sight_test {

constexpr int kBarTop = 650;

// The lowest row where the line's glyphs differ between the screen and the screen without
// its texts: its ink's bottom (-1 when none shows).
int inkBottom(const textsight::Look& look, const textsight::DrawnText& text) {
    int bottom = -1;
    for (const textsight::Glyph& g : text.glyphs)
        for (int y = std::max(0, int(g.top)); y <= int(g.bottom) && y < int(look.shown.height); ++y)
            for (int x = std::max(0, int(g.left)); x <= int(g.right) && x < int(look.shown.width); ++x) {
                const uint32_t a = look.shown.argb(uint32_t(x), uint32_t(y));
                const uint32_t b = look.bare.argb(uint32_t(x), uint32_t(y));
                for (int shift : {16, 8, 0})
                    if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > textsight::kInkStep)
                        bottom = std::max(bottom, y);
            }
    return bottom;
}

TEST(TextBySight, TheLoadingLineEndsAboveItsBar) {
    gamedriver::GameDriver game;
    game.start();
    ASSERT_TRUE(game.runUntilScene("loading"));
    // The line and the bar show once the screen has faded in, while the loader works.
    textsight::Look look;
    const textsight::DrawnText* lpLine = nullptr;
    for (int n = 0; n < 600 && !lpLine && game.sceneId() == "loading"; ++n) {
        game.frame();
        if (!ESceneDirector::isFadeInDone(game.scene())) continue;
        look = textsight::lookAt(game);
        for (const textsight::DrawnText& text : look.texts)
            if (text.text.find("Loading") != std::string::npos) lpLine = &text;
    }
    ASSERT_NE(lpLine, nullptr) << "the loading screen showed no \"Loading...\" line";
    const int nBottom = inkBottom(look, *lpLine);
    ASSERT_GE(nBottom, 600);
    EXPECT_LT(nBottom, kBarTop - 2) << "the line's ink reaches row " << nBottom << ", the bar starts at row "
                                    << kBarTop;
    // The line itself is judged here. (The version label in the corner, once wholly faded in,
    // which depends on how long the loader takes, touches the background's frame: a finding of
    // its own, not of this line.)
    std::vector<textsight::Finding> findings = textsight::checkShowing(look, "Loading");
    std::erase_if(findings, [](const textsight::Finding& f) { return f.text.find("Loading") == std::string::npos; });
    EXPECT_EQ(textsight::describe(findings), "") << textsight::listTexts(look);
}

}  // namespace loading_text_by_sight_test
