// The debug scenes, the test scene and the cinematic close-up through the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/app/KGameStrings.h"
#include "engine/render/KInputState.h"
#include "game/player/EGlobalBank.h"
#include "game/director/ESceneDirector.h"
#include "game/director/EWatchDog.h"
#include "game/assets/ThreadLoaderGlobals.h"
#include "game/director/debug/Scene_Debug_Preload.h"
#include "game/director/frontend/SceneMenu.h"
#include "game/director/frontend/Vignette_Cinematic.h"
#include "platform/window/TestHooks.h"
#include "tests/frontend/FrontEndTestSupport.h"
#include "tests/support/TextSight.h"

namespace {

namespace usage = platform::window::testing::usage;

constexpr int kUp = 82;
constexpr int kDigit0 = 39;
int letter(char c) { return usage::kA + (c - 'A'); }

class DebugScenes : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<gamedriver::GameDriver>(fetest::optionsWithPlayers({"Ada"}));
        game_->start();
        fetest::runToMenu(*game_);
    }
    // The seven keys of the menu's debug sequence, one after the other.
    void typeDebugSequence() {
        for (char c : std::string("BRUMEWO")) game_->pressKey(letter(c), 2);
    }
    std::unique_ptr<gamedriver::GameDriver> game_;
};

TEST_F(DebugScenes, TheMenusSequenceUnlocksTheDebugModeWrongKeysNeverResetIt) {
    auto* lpMenu = dynamic_cast<SceneMenu*>(game_->scene());
    ASSERT_NE(lpMenu, nullptr);
    EXPECT_EQ(lpMenu->getDebugHelp(), "Debug Mode");
    for (char c : std::string("BRU")) game_->pressKey(letter(c), 2);
    EXPECT_EQ(lpMenu->getDebugProgress(), 3);
    game_->pressKey(letter('Z'), 2);  // a wrong key changes nothing
    game_->pressKey(letter('R'), 2);  // nor a key out of turn
    EXPECT_EQ(lpMenu->getDebugProgress(), 3);
    for (char c : std::string("MEWO")) game_->pressKey(letter(c), 2);
    EXPECT_EQ(lpMenu->getDebugProgress(), 7);
    EXPECT_NE(lpMenu->getDebugHelp().find("**CHEAT**"), std::string::npos);
    game_->pressKey(letter('B'), 2);  // the first key starts over
    EXPECT_EQ(lpMenu->getDebugProgress(), 1);
}

TEST_F(DebugScenes, ThePreloadTestBuildsItsSeventyFourScenesWithoutAnError) {
    typeDebugSequence();
    game_->pressKey(kUp, 1);
    ASSERT_TRUE(game_->runUntilScene("debug_preload"));
    auto* lpTest = dynamic_cast<Scene_Debug_Preload*>(game_->scene());
    ASSERT_NE(lpTest, nullptr);
    EXPECT_FALSE(EWatchDog::_bEnabled);
    ASSERT_GE(Scene_Debug_Preload::_lstBuildTest.size(), 74u);
    const size_t nFirst = Scene_Debug_Preload::_lstBuildTest.size() - 74;

    game_->pressKey(usage::kF1 + 5, 1);  // F6
    ASSERT_TRUE(lpTest->isSceneTestRunning());
    game_->keyDown(kDigit0);  // no wait between two scenes
    std::vector<std::string> built;
    int nErrors = 0;
    game_->clearLog();
    for (int i = 0; i < 6000 && built.size() < 74; i++) {
        game_->frame();
        const std::string id = lpTest->getTestScene() ? lpTest->getTestId() : "";
        if (!id.empty() && (built.empty() || built.back() != id)) built.push_back(id);
        nErrors += fetest::countErrorLines();
        game_->clearLog();
    }
    game_->keyUp(kDigit0);
    EXPECT_EQ(nErrors, 0);
    ASSERT_EQ(built.size(), 74u);
    // In order from the second id, wrapping round to the first.
    for (size_t i = 0; i < 74; i++)
        EXPECT_EQ(built[i], Scene_Debug_Preload::_lstBuildTest[nFirst + (i + 1) % 74]) << i;
    EXPECT_EQ(std::set<std::string>(built.begin(), built.end()).size(), 74u);

    // A scene's message box (the attic's first visit shows one) waits for a click and holds
    // the Escape key back: the player's click closes it.
    if (game_->director()->isMessageBoxShown()) game_->director()->CloseMessageBox();
    game_->pressKey(usage::kEscape, 1);
    ASSERT_TRUE(game_->runUntilScene("menu"));
    EXPECT_TRUE(Loader::IsStarted());
    EXPECT_TRUE(EWatchDog::_bEnabled);
}

TEST_F(DebugScenes, TheCreditsScrollAndReturnToTheMenu) {
    ASSERT_TRUE(game_->clickObject("but_credits"));
    ASSERT_TRUE(game_->runUntilScene("vignette_cinematic"));
    auto* lpCredits = dynamic_cast<Vignette_Cinematic*>(game_->scene());
    ASSERT_NE(lpCredits, nullptr);
    EXPECT_EQ(lpCredits->GetAdditionalName(), "credits");
    EXPECT_EQ(game_->director()->getMusic(), 1);
    const float fStart = lpCredits->getScrollY();
    game_->runFor(1000);
    // 100 ticks a second, 0.2 pixels a tick.
    EXPECT_NEAR(fStart - lpCredits->getScrollY(), 20, 1.5);
    // The text scrolls away on its own, about 45 seconds for the credits (frames of 100 ms),
    // then the menu comes back.
    for (int i = 0; i < 90 && game_->sceneId() == "vignette_cinematic"; i++) game_->runFor(1000, 100);
    EXPECT_EQ(game_->sceneId(), "menu");
    ASSERT_TRUE(game_->runUntilScene("menu"));
}

// The cinematic has no background of its own: each frame starts on black, so the text that
// scrolls up leaves nothing of the frames before behind it.
TEST_F(DebugScenes, TheCreditsLeaveNoTrail) {
    ASSERT_TRUE(game_->clickObject("but_credits"));
    ASSERT_TRUE(game_->runUntilScene("vignette_cinematic"));
    auto* lpCredits = dynamic_cast<Vignette_Cinematic*>(game_->scene());
    ASSERT_NE(lpCredits, nullptr);
    game_->runFor(10000, 100);
    const platform::d3d9::Image credits = game_->captureFrame();
    // The credits' first line, then an empty line: the rows of that empty line, which the
    // first line crossed on its way up, are black.
    const int nTop = static_cast<int>(lpCredits->getScrollY());
    ASSERT_GT(nTop, 300);
    int nBright = 0;
    for (int y = nTop + 26; y < nTop + 40; y++)
        for (uint32_t x = 490; x < 940; x++) {
            const uint32_t nArgb = credits.argb(x, static_cast<uint32_t>(y));
            nBright += ((nArgb >> 16) & 0xFF) > 60 || ((nArgb >> 8) & 0xFF) > 60 || (nArgb & 0xFF) > 60;
        }
    EXPECT_EQ(nBright, 0);
}

// "Click to close" stands on the frame's plain bottom band all the while the credits scroll up
// from under it: around its letters the screen stays the same from moment to moment, no line
// of the credits passing there (the longer ones used to pass under the words, half hidden).
TEST_F(DebugScenes, ClickToCloseLiesOverNoneOfTheScrollingCredits) {
    ASSERT_TRUE(game_->clickObject("but_credits"));
    ASSERT_TRUE(game_->runUntilScene("vignette_cinematic"));
    game_->runFor(1000, 100);  // faded in
    const std::string close = lookUpString("CINEMATIC_CLOSETXT", "");
    ASSERT_FALSE(close.empty());
    int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
    for (const textsight::InkedText& t : textsight::textsNow(*game_))
        if (t.text.text == close)
            for (const auto& [x, y] : t.ink)
                x1 = std::min(x1, x - 8), y1 = std::min(y1, y - 8), x2 = std::max(x2, x + 8), y2 = std::max(y2, y + 8);
    ASSERT_LT(x1, x2) << "no \"" << close << "\" seen";
    const platform::d3d9::Image first = game_->captureFrame();
    // Fifteen seconds: the credits' lines of the first 300 pixels pass the words' rows.
    for (int i = 1; i <= 15 && game_->sceneId() == "vignette_cinematic"; i++) {
        game_->runFor(1000, 100);
        const platform::d3d9::Image now = game_->captureFrame();
        int nChanged = 0;
        for (int y = std::max(0, y1); y <= std::min(int(now.height) - 1, y2); y++)
            for (int x = std::max(0, x1); x <= std::min(int(now.width) - 1, x2); x++) {
                const uint32_t a = first.argb(uint32_t(x), uint32_t(y)), b = now.argb(uint32_t(x), uint32_t(y));
                for (int nShift : {0, 8, 16})
                    if (std::abs(int((a >> nShift) & 0xFF) - int((b >> nShift) & 0xFF)) > 24) {
                        nChanged++;
                        break;
                    }
            }
        EXPECT_EQ(nChanged, 0) << "after " << i << " s, the credits show around \"" << close << "\"";
    }
}

TEST_F(DebugScenes, APrologueLeadsIntoItsSoulTunnelAtAClick) {
    game_->director()->GoToScene("vignette_cinematic", "inca", false);
    ASSERT_TRUE(game_->runUntilScene("vignette_cinematic"));
    auto* lpPrologue = dynamic_cast<Vignette_Cinematic*>(game_->scene());
    ASSERT_NE(lpPrologue, nullptr);
    game_->clickAt(512, 384);
    EXPECT_TRUE(lpPrologue->isLeaving());
    EXPECT_STREQ(EGlobalBank::getValue("cinematic_inca_done", ""), "1");
    ASSERT_TRUE(game_->runUntilScene("video_player"));
    EXPECT_EQ(game_->scene()->GetAdditionalName(), "soul_tunnel_inca");
}

TEST(CinematicText, ByAdditionalName) {
    EXPECT_STREQ(Vignette_Cinematic::TextIdFor("japan"), "CINEMATIC_JAPAN_PROLOG");
    EXPECT_STREQ(Vignette_Cinematic::TextIdFor("hell"), "CINEMATIC_HELL_PROLOG");
    EXPECT_STREQ(Vignette_Cinematic::TextIdFor(""), "CINEMATIC_CREDITS");
    EXPECT_STREQ(Vignette_Cinematic::TextIdFor("anything"), "CINEMATIC_CREDITS");
}

}  // namespace
