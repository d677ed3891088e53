// The splash, loading, menu, mode and test scenes' own behaviour and guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/KPlatform.h"
#include "game/player/EGlobalBank.h"
#include "game/player/ProfileFile.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/director/frontend/SceneMenu.h"
#include "game/director/frontend/Scene_Loading.h"
#include "game/player/KUIPlayerListWindow.h"
#include "game/shell/EGameWindows.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace {

using gamedriver::GameDriver;

// Five frames let the splash take input before the click; the limit of 60 leaves the splash's own
// timer no time to be what moves the scene on.
TEST(Splash, AClickGoesToTheLoadingScreenAtOnce) {
    GameDriver game(fetest::optionsWithPlayers({"Ada"}));
    game.start();
    game.frame(5);
    game.clickAt(512, 384);
    ASSERT_TRUE(game.runUntilScene("loading", 60));  // well before the splash's 8 seconds
}

// With no preload queued, the loading screen must still be up after 4800, with no wend entry yet
// in the sequencer, and then hand over to the menu within 60 more.
TEST(Loading, NothingToLoadWaitsFiveSecondsThenTheMenuWithoutTheLastWait) {
    gamedriver::Options options = fetest::optionsWithPlayers({"Ada"});
    // The start's own loads done before each frame: on a loaded machine they could still be
    // queued when the loading screen counts what there is to load.
    options.bWaitForLoaders = true;
    GameDriver game(options);
    game.start();
    EGlobalBank::setValue("__lastscene__", "no_such_scene");  // a preload that queues nothing
    game.frame(5);
    game.clickAt(512, 384);
    ASSERT_TRUE(game.runUntilScene("loading"));
    game.runFor(4800);
    EXPECT_EQ(game.sceneId(), "loading");
    EXPECT_EQ(game.director()->getSequencer()->isAlready("wend"), nullptr);
    ASSERT_TRUE(game.runUntilScene("menu", 60));
}

// Drives Scene_Loading::NextStep with hand-built Progress values and no running game. Each row
// gives the timer, preload and leaving flags, the largest and current pending counts, the player
// count and the step expected.
TEST(Loading, EachFrameFollowsTheQueues) {
    using Step = Scene_Loading::Step;
    struct Case {
        bool bTimerDone, bPreloadRequested, bLeaving;
        int nLargest, nPending, nPlayers;
        Step expected;
    } const kCases[] = {
        {false, false, false, 0, 0, 1, Step::Show},
        {true, true, false, 0, 0, 1, Step::Menu},                // nothing queued: the menu at 5 s
        {true, true, false, 0, 0, 0, Step::AskForPlayer},        // ... once a player exists
        {true, true, true, 0, 0, 1, Step::Show},                 // already leaving
        {false, true, false, 12, 3, 1, Step::Show},              // still loading
        {false, true, false, 12, 0, 1, Step::MenuAfterWait},     // all loaded: the menu after 2 s
        {true, true, false, 12, 0, 1, Step::MenuAfterWait},
        {false, true, false, 12, 0, 0, Step::AskForPlayerLoaded},
        {false, true, true, 12, 0, 1, Step::Show},
        {false, false, false, 12, 0, 1, Step::Show},             // no preload asked yet
    };
    // Across the rows, leaving or no preload asked always yields Show. With 12 seen and none
    // pending the step is MenuAfterWait whether or not the timer is done. With no players, the
    // menu steps become the AskForPlayer ones.
    for (const Case& c : kCases) {
        Scene_Loading::Progress p;
        p.bTimerDone = c.bTimerDone;
        p.bPreloadRequested = c.bPreloadRequested;
        p.bLeaving = c.bLeaving;
        p.nLargestPending = c.nLargest;
        p.nPending = c.nPending;
        p.nPlayers = c.nPlayers;
        // The message prints the three flags as 0/1 digits followed by the two counts, enough to
        // tell the rows apart; the player count is not printed.
        EXPECT_EQ(Scene_Loading::NextStep(p), c.expected)
            << c.bTimerDone << c.bPreloadRequested << c.bLeaving << " " << c.nLargest << " " << c.nPending;
    }
}

// With a largest of 10, none pending gives 196, 5 pending gives 98 (half) and 10 pending gives 0.
// A largest of 0 or below gives 0 instead of a division, and more pending than the largest (4
// against 9) is held at 0.
TEST(Loading, TheBarNeverDividesByAnEmptyQueue) {
    EXPECT_EQ(Scene_Loading::ProgressWidth(0, 0), 0);
    EXPECT_EQ(Scene_Loading::ProgressWidth(-3, 0), 0);
    EXPECT_EQ(Scene_Loading::ProgressWidth(10, 10), 0);
    EXPECT_EQ(Scene_Loading::ProgressWidth(10, 5), 98);
    EXPECT_EQ(Scene_Loading::ProgressWidth(10, 0), 196);
    EXPECT_EQ(Scene_Loading::ProgressWidth(4, 9), 0);  // more pending than ever seen: not below 0
}

// With no player, the loading scene holds for the whole 3000 and the first-player request stays
// raised. Creating a player clears the request, the menu follows within 600, and the player list
// window stays hidden (blend 0).
TEST(Loading, WithNoPlayerItWaitsForOneThenGoesOn) {
    GameDriver game;
    game.start();
    fetest::runToNewPlayerWindow(game);
    game.runFor(3000);
    EXPECT_EQ(game.sceneId(), "loading");
    EXPECT_TRUE(game.director()->requests().isFirstPlayerNeeded());
    fetest::createPlayer(game, "Ada");
    EXPECT_FALSE(game.director()->requests().isFirstPlayerNeeded());
    ASSERT_TRUE(game.runUntilScene("menu", 600));
    EXPECT_EQ(fetest::windows()._lpPlayerList->getBlend(), 0.0f);  // the list is not shown
}

// The replacement menu.scn holds only the six buttons, so the picture and the two animations the
// menu looks up are absent; each absence must be logged as a WARNING, and Play must still lead to
// the mode scene.
TEST(Menu, AMenuFileWithoutItsObjectsIsLoggedAndTheMenuGoesOn) {
    gamedriver::Options options = fetest::optionsWithPlayers({"Ada"});
    // The buttons alone: without one of them the menu is a damaged install.
    options.extraFiles = {{"menu.scn",
                           "object:scene|universe:none|\n"
                           "object:image|file:menu_but_play.png|type:image|name:but_play|x:690|y:95|\n"
                           "object:image|file:menu_but_options.png|type:image|name:but_options|x:690|y:160|\n"
                           "object:image|file:menu_but_player.png|type:image|name:but_player|x:690|y:225|\n"
                           "object:image|file:menu_but_mg.png|type:image|name:but_mg|x:690|y:290|\n"
                           "object:image|file:menu_but_credits.png|type:image|name:but_credits|x:690|y:355|\n"
                           "object:image|file:menu_but_exit.png|type:image|name:but_exit|x:690|y:420|\n"}};
    GameDriver game(options);
    game.start();
    // The log is cleared after start so that only the messages from reaching the menu are checked.
    testsupport::clearLog();
    fetest::runToMenu(game);
    EXPECT_TRUE(testsupport::logHas("SceneMenu: no picture clqokz in scene menu, WARNING"));
    EXPECT_TRUE(testsupport::logHas("SceneMenu: no animation zezezuanim in scene menu, WARNING"));
    EXPECT_TRUE(testsupport::logHas("SceneMenu: no animation bg4anim in scene menu, WARNING"));
    game.frame(10);
    ASSERT_TRUE(game.clickObject("but_play"));
    EXPECT_TRUE(game.runUntilScene("mode"));
}

// The first Play shows the mode scene, and Continue without a pick stores the adventure mode and
// goes to the stored scene, pirate. A second Play from the menu skips the mode scene and goes
// straight to pirate, logging the SetVisible line for barremenu on the way.
TEST(Menu, PlayGoesToTheModeChoiceOnceThenToTheStoredScene) {
    GameDriver game(fetest::optionsWithPlayers({"Ada"}));
    game.start();
    fetest::runToMenu(game);
    ASSERT_TRUE(game.clickObject("but_play"));
    ASSERT_TRUE(game.runUntilScene("mode"));
    // Continue with no choice shown: the adventure mode; the intro video already seen.
    EGlobalBank::setValue("__storyline_intro_video__", "1");
    EGlobalBank::setValue("__lastscene__", "pirate");
    ASSERT_TRUE(game.clickObject("but_continue"));
    EXPECT_STREQ(EGlobalBank::getValue("__mode_adventure__", ""), "1");
    EXPECT_FALSE(EGlobalBank::hasValue("__mode_casual__"));
    ASSERT_TRUE(game.runUntilScene("pirate"));

    game.director()->GoToScene("menu", "", false);
    ASSERT_TRUE(game.runUntilScene("menu"));
    game.clearLog();
    ASSERT_TRUE(game.clickObject("but_play"));
    EXPECT_TRUE(game.logHas("SetVisible(barremenu,0,0);"));
    ASSERT_TRUE(game.runUntilScene("pirate"));
}

// The pointing hand shows over what a click works (the house, a button), never over the
// menu's decorations: the figure and the mist beside and under the house, the light, Zezezu.
TEST(Menu, ThePointingHandShowsOnlyOverWhatAClickWorks) {
    GameDriver game(fetest::optionsWithPlayers({"Ada"}));
    game.start();
    fetest::runToMenu(game);
    game.runFor(500);
    struct Spot {
        const char* what;
        int x, y;
        bool bHand;
    } const kSpots[] = {{"the house", 245, 410, true},   {"Play", 810, 125, true},    {"the figure", 500, 500, false},
                        {"the figure's top", 500, 410, false}, {"the mist", 560, 380, false}, {"the mist under", 300, 650, false},
                        {"the light", 100, 100, false}, {"Zezezu", 610, 200, false}};
    // At each spot the pointer is moved and three frames run before the pointer picture is read.
    for (const Spot& spot : kSpots) {
        game.moveTo(spot.x, spot.y);
        game.frame(3);
        // Comparing the result with bHand covers both cases in one check: the hand must show where
        // bHand is true and must not where it is false.
        EXPECT_EQ(game.director()->getPointerPicture() == ESceneDirector::POINTER_ACTION, spot.bHand) << spot.what;
    }
}

// WelcomeLine joins the greeting and the name with one space. A 300-character greeting yields
// exactly 255 characters, and two null parts yield a lone space, so a null part counts as empty.
TEST(Menu, TheWelcomeLineIsCutToItsBuffer) {
    EXPECT_EQ(SceneMenu::WelcomeLine("Welcome,", "Ada"), "Welcome, Ada");
    const std::string line = SceneMenu::WelcomeLine(std::string(300, 'w').c_str(), "Ada");
    EXPECT_EQ(line.size(), 255u);
    EXPECT_EQ(SceneMenu::WelcomeLine(nullptr, nullptr), " ");
}

// Cancel after picking mode 2 must return to the menu without storing any __mode_choice__ key.
TEST(Mode, CancelReturnsToTheMenu) {
    GameDriver game(fetest::optionsWithPlayers({"Ada"}));
    game.start();
    fetest::runToMenu(game);
    ASSERT_TRUE(game.clickObject("but_play"));
    ASSERT_TRUE(game.runUntilScene("mode"));
    ASSERT_TRUE(game.clickObject("but_mode_2"));
    game.runFor(400);
    ASSERT_TRUE(game.clickObject("but_cancel"));
    ASSERT_TRUE(game.runUntilScene("menu"));
    EXPECT_FALSE(EGlobalBank::hasValue("__mode_choice__"));
}

// Goes straight to pirate and expects isIHMShown to be true; a click on the ship must then log no
// line starting with "ObjectClicked(".
TEST(TestScene, ThePirateSceneNeverTakesAClick) {
    GameDriver game(fetest::optionsWithPlayers({"Ada"}));
    game.start();
    fetest::runToMenu(game);
    game.director()->GoToScene("pirate", "", false);
    ASSERT_TRUE(game.runUntilScene("pirate"));
    EXPECT_TRUE(game.director()->isIHMShown());
    game.clearLog();
    ASSERT_TRUE(game.clickObject("ship"));
    // rfind with position 0 can only match at the start, so this tests whether each log line
    // starts with the prefix.
    for (const std::string& line : game.log()) EXPECT_EQ(line.rfind("ObjectClicked(", 0), std::string::npos) << line;
}

}  // namespace
