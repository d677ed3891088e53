// The new-player window of a first run (no player yet): the game's pointer drawn over it,
// and what Escape, Cancel and OK without a name do there.
#include <gtest/gtest.h>

#include "engine/render/KInputState.h"
#include "game/player/EPlayerList.h"
#include "game/player/KUIMyButton.h"
#include "game/player/KUIMyEditField.h"
#include "game/player/KUINewPlayerWindow.h"
#include "game/player/PlayerWindowText.h"
#include "game/director/ESceneDirector.h"
#include "game/shell/EGameWindows.h"
#include "platform/window/TestHooks.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace first_player_window_test {

namespace pw = platform::window;
using fetest::windows;

// Pixels of the rectangle at (x, y) that differ between two frames.
int differingPixels(const platform::d3d9::Image& a, const platform::d3d9::Image& b, int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            if (a.argb(uint32_t(i), uint32_t(j)) != b.argb(uint32_t(i), uint32_t(j))) n++;
    return n;
}

class FirstPlayerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        game.start();
        fetest::runToNewPlayerWindow(game);
    }
    // A plain part of the window, left of the name field (window coordinates).
    int windowX(float x) { return static_cast<int>(windows()._lpNewPlayer->getX() + x); }
    int windowY(float y) { return static_cast<int>(windows()._lpNewPlayer->getY() + y); }
    // The window stays, at rest and taking input, with that note and the name as typed.
    void expectStaysSaying(const char* szText, const char* szTyped) {
        game.frame(3);
        const KUINewPlayerWindow& window = *windows()._lpNewPlayer;
        EXPECT_EQ(window.getBlend(), 1.0f);
        EXPECT_TRUE(windows().isNewPlayerOpen());
        EXPECT_EQ(window.getNote(), szText);
        EXPECT_STREQ(window._lpNameField->getText(), szTyped);
        EXPECT_FALSE(game.director()->isMessageBoxShown());
        EXPECT_EQ(game.sceneId(), "loading") << "the scene behind the window changed";
        EXPECT_EQ(g_nPlayerCount, 0);
    }

    gamedriver::GameDriver game;
};

// The game's pointer, not the desktop's, from the first screen: where the mouse stands over
// the window the frame shows the pointer's picture, and nowhere else.
TEST_F(FirstPlayerWindow, ThePointerIsDrawnOverTheWindow) {
    EXPECT_TRUE(KInputState::isCursorHidden()) << "the desktop's pointer would show beside the game's";
    const int x1 = windowX(60), y1 = windowY(180), x2 = windowX(60), y2 = windowY(40);
    game.moveTo(x1, y1);
    game.frame(3);
    const platform::d3d9::Image there = game.captureFrame();
    game.moveTo(x2, y2);
    game.frame(3);
    const platform::d3d9::Image away = game.captureFrame();
    // The pointer picture is 48 by 48 pixels (the arrow, no caption), its tip 4 pixels in from
    // its left edge: held there, not by its middle.
    EXPECT_GT(differingPixels(there, away, x1 - 4, y1, 48, 48), 100) << "no pointer drawn at the mouse";
    EXPECT_GT(differingPixels(there, away, x2 - 4, y2, 48, 48), 100) << "no pointer drawn at the mouse";
    EXPECT_EQ(differingPixels(there, away, x1 - 28, y1 - 28, 24, 28), 0) << "the pointer is held by its middle";
    EXPECT_EQ(differingPixels(there, away, windowX(600), windowY(20), 200, 40), 0);
}

// No player yet: the window cannot be cancelled into nothing. Escape and Cancel keep it and
// say why, OK without a name asks for one; what was typed stays. A name then goes on.
TEST_F(FirstPlayerWindow, EscapeCancelAndAnEmptyOkSayWhyTheWindowStays) {
    const std::string firstPlayer = std::string(playerwindows::GetText("UI_FIRSTPLAYER"));
    game.clearLog();
    game.pressKey(pw::testing::usage::kEscape, 20);  // held: one press
    expectStaysSaying(firstPlayer.c_str(), "");
    EXPECT_TRUE(game.logHas("MyGame -- a first player is needed: " + firstPlayer));

    fetest::typeText(game, "Ad");
    fetest::clickElement(game, windows()._lpNewPlayer->_lpCancelButton);
    expectStaysSaying(firstPlayer.c_str(), "Ad");

    windows()._lpNewPlayer->_lpNameField->setText("");
    fetest::clickElement(game, windows()._lpNewPlayer->_lpOkButton);
    expectStaysSaying(std::string(playerwindows::GetText("UI_MISSINGNAME")).c_str(), "");

    fetest::createPlayer(game, "Ada");
    EXPECT_EQ(g_nPlayerCount, 1);
    EXPECT_EQ(windows()._lpNewPlayer->getNote(), "");
    ASSERT_TRUE(game.runUntilScene("menu", 3000));
}

}  // namespace first_player_window_test
