// A new player's way from an empty state folder to the first scene of the story.
#include <gtest/gtest.h>

#include "game/player/EGlobalBank.h"
#include "game/player/EPlayerList.h"
#include "game/player/EUserProfile.h"
#include "game/director/ESceneDirector.h"
#include "game/director/Scene_Video_Player.h"
#include "engine/media/KVideo.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace {

// The menu's welcome colour (0.92, 0.88, 0.76) somewhere in the welcome line's band.
bool welcomeDrawn(const platform::d3d9::Image& frame) {
    // Scans a band 259 pixels wide and 45 high (x 666 to 924, y 495 to 539) for any pixel within 6
    // per channel of (234, 224, 193), the welcome colour scaled to 0–255 (0.92 × 255 = 234.6, kept
    // as 234), returning at the first match.
    for (int y = 495; y < 540; y++)
        for (int x = 666; x < 925; x++) {
            const uint32_t p = frame.argb(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            // The red, green and blue bytes of the packed ARGB value; alpha plays no part in the
            // match.
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (std::abs(r - 234) <= 6 && std::abs(g - 224) <= 6 && std::abs(b - 193) <= 6) return true;
        }
    return false;
}

// Creates the first player from an empty state, reaches the menu, picks the first mode, watches
// the dream past 8.5 seconds, clicks through the title card to house_out, then reads the profile
// as text to check what was stored.
TEST(FirstRun, FromTheSplashToTheFirstSceneTheProfileKeepsEverything) {
    gamedriver::GameDriver game;
    game.start();
    fetest::runToNewPlayerWindow(game);
    EXPECT_EQ(game.sceneId(), "loading");
    // The profile file appears only once OK is pressed with a name in the new-player window.
    EXPECT_FALSE(fetest::stateFileExists(game, "Alice.pro"));
    fetest::createPlayer(game, "Alice");
    EXPECT_TRUE(fetest::stateFileExists(game, "Alice.pro"));
    EXPECT_STREQ(g_lpCurrentPlayer->_szName, "Alice");
    EXPECT_EQ(g_nPlayerCount, 1);

    ASSERT_TRUE(game.runUntilScene("menu", 3000));
    EXPECT_TRUE(welcomeDrawn(game.captureFrame()));

    ASSERT_TRUE(game.clickObject("but_play"));
    ASSERT_TRUE(game.runUntilScene("mode"));
    ASSERT_TRUE(game.clickObject("but_mode_1"));
    game.runFor(400);
    ASSERT_TRUE(game.clickObject("but_continue"));
    ASSERT_TRUE(game.runUntilScene("video_player"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "dream");
    auto* lpPlayer = dynamic_cast<Scene_Video_Player*>(game.scene());
    ASSERT_NE(lpPlayer, nullptr);
    // Runs half-second steps, at most 40 of them (20 seconds of game time), until the video's
    // clock reaches 8.5 seconds; the ASSERT below fails if it never does.
    for (int i = 0; i < 40 && lpPlayer->getVideo()->getTime() < 8.5; i++) game.runFor(500, 100);
    ASSERT_GE(lpPlayer->getVideo()->getTime(), 8.5);
    game.clickAt(512, 384);
    ASSERT_TRUE(game.runUntilScene("title", 2000));
    ASSERT_TRUE(game.runUntilScene("house_out", 2000));

    const std::string profile = game.readStateFile("Alice.pro");
    // The stored keys expected: casual mode written as "1 0", the mode choice 1, the intro video
    // seen and the last scene house_out, with no adventure key since mode 1 was chosen.
    EXPECT_NE(profile.find("__mode_casual__ 1 0"), std::string::npos) << profile;
    EXPECT_NE(profile.find("__mode_choice__ 1"), std::string::npos) << profile;
    EXPECT_NE(profile.find("__storyline_intro_video__ 1"), std::string::npos) << profile;
    EXPECT_NE(profile.find("__lastscene__ house_out"), std::string::npos) << profile;
    EXPECT_EQ(profile.find("__mode_adventure__"), std::string::npos) << profile;
}

// The dream left before its end, by Escape or by the program's end: Play goes on where the
// dream leads (the title card, then the car and its tutorial question), not to the door past
// them. The dream itself is not played again.
TEST(FirstRun, ADreamLeftEarlyGoesOnWhereItLeadsAtPlay) {
    constexpr int kEscape = 41;  // keyboard usage of Escape
    const struct {
        const char* label;
        bool bRestart;
    } cases[] = {{"Escape", false}, {"the program ended", true}};
    // Each case builds a fresh game with Ada present, and SCOPED_TRACE tags any failure with the
    // case's label.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        gamedriver::GameDriver game(fetest::optionsWithPlayers({"Ada"}));
        game.start();
        fetest::runToMenu(game);
        ASSERT_TRUE(game.clickObject("but_play"));
        ASSERT_TRUE(game.runUntilScene("mode"));
        ASSERT_TRUE(game.clickObject("but_continue"));
        ASSERT_TRUE(game.runUntilScene("video_player"));
        game.runFor(2000);
        if (c.bRestart) {
            // The restart stands for the program ending mid-dream; the game then starts again from
            // the splash.
            game.restart();
            fetest::runToMenu(game);
        } else {
            game.pressKey(kEscape);
            ASSERT_TRUE(game.runUntilScene("menu"));
        }
        // With "(none)" as the fallback, this holds only when leaving the dream stored no last
        // scene.
        EXPECT_EQ(game.global("__lastscene__", "(none)"), "(none)");

        ASSERT_TRUE(game.clickObject("but_play"));
        // The title must come within 300 and house_out within 1000 more, without the dream being
        // played again.
        ASSERT_TRUE(game.runUntilScene("title", 300));
        ASSERT_TRUE(game.runUntilScene("house_out", 1000));
        EXPECT_TRUE(game.runUntil([&] { return game.director()->isMessageBoxShown(); }, 200))
            << "the tutorial question";
        // The map objective is still "0" and no tutorial reply is stored, so the question shown is
        // not yet answered.
        EXPECT_EQ(game.global("objective_house_getmap"), "0");
        EXPECT_EQ(game.global("__reply_tutorial__", "(none)"), "(none)");
        EXPECT_EQ(game.global("__lastscene__"), "house_out");
    }
}

}  // namespace
