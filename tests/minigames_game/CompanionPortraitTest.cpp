// The companion's portrait of the HUD stands where a hosted mini-game's panel has its Reset
// and Exit: a game hosted from a room whose companion is shown (the first room entered, the
// HUD up when its fade-in ends) draws no portrait over the panel, and the companion is back
// in the room once the game is closed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/director/ESceneDirector.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/player/EGlobalBank.h"
#include "tests/support/GameDriver.h"
#include "tests/support/MiniGameHarness.h"

namespace companion_portrait_test {

using minigameharness::MiniGameHarness;

// Pixels of the house companion's placeholder (#7090b0) in the HUD's bottom left corner,
// where it is drawn (19, 612).
int companionPixels(const platform::d3d9::Image& f) {
    int n = 0;
    for (uint32_t y = 612; y < 768; y++)
        for (uint32_t x = 19; x < 129; x++) {
            const uint32_t c = f.argb(x, y);
            const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
            n += std::abs(r - 0x70) < 12 && std::abs(g - 0x90) < 12 && std::abs(b - 0xb0) < 12;
        }
    return n;
}

TEST(CompanionPortrait, IsNotDrawnOverAHostedGamesPanel) {
    gamedriver::Options options;
    options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
    options.players = {"Ada"};
    options.fFrameMs = 50;
    gamedriver::GameDriver game(options);
    game.start();
    EGlobalBank::setValue("minijeu_tuto_help", "1");
    ESceneDirector* lpDirector = game.director();
    lpDirector->GoToScene("pirate", "", false);
    ASSERT_TRUE(game.runUntilScene("pirate"));
    game.runFor(2000);  // faded in, the HUD up: the companion beside it
    const int nInRoom = companionPixels(game.captureFrame());
    ASSERT_GT(nInRoom, 2000) << "no companion in the room";

    const EMiniJeuFactory::Entry* lpEntry = EMiniJeuFactory::Find(6);
    ASSERT_NE(lpEntry, nullptr);
    EMiniJeuFactory::Preload(6);
    lpDirector->GoToMiniGame(lpEntry->szGameName, EMiniJeuFactory::Build(6, {}), lpEntry->szHost);
    MiniGameHarness h(game);
    ASSERT_NE(h.game(), nullptr);
    h.runFor(1000);
    EXPECT_EQ(companionPixels(game.captureFrame()), 0) << "the companion over the panel";

    h.clickZone("cancelzone");
    ASSERT_TRUE(h.finish());
    game.runFor(1500);  // the room and its HUD back
    EXPECT_EQ(companionPixels(game.captureFrame()), nInRoom) << "the companion is not back in the room";
}

}  // namespace companion_portrait_test
