// The companion's portrait of the HUD stands where a hosted mini-game's panel has its Reset
// and Exit: a game hosted from a room whose companion is shown (the first room entered, the
// HUD up when its fade-in ends) draws no portrait over the panel, and the companion is back
// in the room once the game is closed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/director/ESceneDirector.h"
#include "engine/ui/KUIButton.h"
#include "game/director/ESceneDirectorHud.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/player/EGlobalBank.h"
#include "tests/support/GameDriver.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/StoryDriver.h"
#include "tests/support/StorySight.h"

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

// Ada's game in a window, at frames of 50 ms.
gamedriver::Options adaInAWindow() {
    gamedriver::Options options;
    options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
    options.players = {"Ada"};
    options.fFrameMs = 50;
    return options;
}

TEST(CompanionPortrait, IsNotDrawnOverAHostedGamesPanel) {
    gamedriver::GameDriver game(adaInAWindow());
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

// Each companion (the house's and each world's) stands at the bar's left end clear of the Hint
// button (from just above its row, 740, down, none of the portrait's colour shows) and its
// picture says whose portrait it is.
struct Companion {
    const char* szUniverse;
    uint32_t rgb;        // the placeholder's colour
    const char* szWhose;  // a word of its caption
};

int pixelsOf(const platform::d3d9::Image& f, uint32_t rgb, uint32_t y0, uint32_t y1) {
    int n = 0;
    for (uint32_t y = y0; y < y1; y++)
        for (uint32_t x = 0; x < 160; x++) {
            const uint32_t c = f.argb(x, y);
            bool bSame = true;
            for (int shift : {16, 8, 0})
                bSame = bSame && std::abs(int((c >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) < 12;
            n += bSame;
        }
    return n;
}

TEST(CompanionPortrait, StandsClearOfTheHintButtonAndSaysWhoseItIs) {
    static const Companion kCompanions[] = {
        {"house", 0x7090b0, "Zezezu"},   {"island", 0x40a0a0, "Murray"},     {"japan", 0xc05060, "Natsumi"},
        {"inca", 0xc09030, "Yumanco"},   {"middleage", 0x708040, "monk"},    {"egypt", 0xd0b060, "Neferes"},
        {"hell", 0xa03020, "Zezezu"}};
    gamedriver::GameDriver game(adaInAWindow());
    game.start();
    ESceneDirector* lpDirector = game.director();
    lpDirector->GoToScene("pirate", "", false);
    ASSERT_TRUE(game.runUntilScene("pirate"));
    game.runFor(2000);  // faded in, the HUD up
    for (const Companion& c : kCompanions) {
        lpDirector->SetUniverseCharacter(c.szUniverse);
        game.runFor(1500);  // the previous portrait faded out, this one in
        const platform::d3d9::Image frame = game.captureFrame();
        EXPECT_GT(pixelsOf(frame, c.rgb, 480, 768), 1000) << c.szUniverse << ": no portrait";
        EXPECT_EQ(pixelsOf(frame, c.rgb, 738, 768), 0) << c.szUniverse << ": the portrait stands over the Hint button";
        const std::string caption = storysight::captionOf(std::string("pictures/character_ihm_") + c.szUniverse + ".png");
        EXPECT_NE(caption.find(c.szWhose), std::string::npos) << c.szUniverse << "'s portrait reads \"" << caption << "\"";
    }
}

// The portrait comes and goes with the bar: the HUD's Menu button takes it away with the bar
// (the menu shows no companion, the house's included, whose portrait the menu's own universe
// would keep), and from the menu through its Play button the companion stands beside the bar
// as it did before, also in a room whose bar comes up only after its fade-in (the tomb queues
// its priest's picture as it opens).
TEST(CompanionPortrait, LeavesForTheMenuAndIsBackAfterPlay) {
    struct Place {
        const char* szScene;
        storytest::Values values;
        uint32_t rgb;  // the companion's placeholder colour
    };
    const Place kPlaces[] = {{"kitchen", storytest::endOfHouseFirstChapter(), 0x7090b0},
                             {"egypt_tomb", {{"task_egypt_entertomb", "1"}, {"task_egypt_meetheres", "1"}}, 0xd0b060}};
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.szScene);
        gamedriver::GameDriver game(storytest::longFrames());
        storytest::Story story(game);
        auto portraitPixels = [&] {
            story.settle();
            EXPECT_TRUE(game.runUntil([&] { return game.director()->isIHMShown(); }, 300));
            game.runFor(1500);  // faded in
            return pixelsOf(game.captureFrame(), place.rgb, 480, 768);
        };
        story.start(place.szScene, place.values);
        EXPECT_GT(portraitPixels(), 1000) << "no portrait in the room";

        ASSERT_TRUE(game.clickElement(game.director()->getHud()->getButton(ESceneDirectorHud::BUTTON_MENU)));
        ASSERT_TRUE(story.runUntilScene("menu"));
        game.runFor(1500);  // the bar and the portrait faded out
        EXPECT_TRUE(game.director()->getDrawnPortraits().empty()) << "a portrait stays over the menu";
        EXPECT_EQ(pixelsOf(game.captureFrame(), place.rgb, 480, 768), 0) << "the portrait stays over the menu";

        ASSERT_TRUE(game.clickObject("but_play"));
        ASSERT_TRUE(story.runUntilScene(place.szScene));
        EXPECT_GT(portraitPixels(), 1000) << "the portrait is not back after the menu";
    }
}

}  // namespace companion_portrait_test
