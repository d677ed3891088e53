// A scene whose file cannot be loaded never leaves the player in front of an empty screen:
// the resource box names the file and lets the player go back or quit.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <deque>
#include <string>
#include <vector>

#include "game/scene/EScene.h"
#include "game/assets/ESceneParser.h"
#include "platform/system/Dialogs.h"
#include "tests/frontend/FrontEndTestSupport.h"
#include "tests/support/GameDriver.h"

namespace scene_load_failure_test {

// The boxes shown, and the buttons pressed in them, in order (the last answer repeats).
struct Boxes {
    std::vector<platform::dialogs::Request> shown;
    std::deque<int> answers;
    void install() {
        platform::dialogs::setHandler([this](const platform::dialogs::Request& r) {
            shown.push_back(r);
            int nAnswer = answers.front();
            if (answers.size() > 1) answers.pop_front();
            return nAnswer;
        });
    }
    ~Boxes() { platform::dialogs::setHandler(nullptr); }
};

// A menu file over the scene files' size limit: refused unread, as a missing one is.
gamedriver::Options withOversizedMenu() {
    gamedriver::Options options = fetest::optionsWithPlayers({"Ada"});
    std::string menu = "object:scene|universe:none|\n";
    while (menu.size() <= ESceneParser::kMaxFileBytes) menu += "# padding line of an oversized scene file\n";
    options.extraFiles = {{"menu.scn", menu}};
    return options;
}

gamedriver::GameDriver* g_lpGame = nullptr;  // for the failure checks below, which take no locals

TEST(SceneLoadFailure, TheResourceBoxLetsThePlayerGoBackThenQuit) {
    gamedriver::GameDriver game(withOversizedMenu());
    Boxes boxes;
    boxes.answers = {0, 1};  // "Back", then "Quit"
    boxes.install();
    game.start();
    game.frame(5);
    game.clickAt(512, 384);
    ASSERT_TRUE(game.runUntilScene("loading"));
    ASSERT_TRUE(game.runUntil([&] { return !boxes.shown.empty(); }, 3000));

    const platform::dialogs::Request& box = boxes.shown[0];
    EXPECT_EQ(box.caption, "Brumewold Nocturne");
    EXPECT_EQ(box.text, "The game could not load menu.scn. Please reinstall the game.");
    EXPECT_EQ(box.buttons, (std::vector<std::string>{"Back", "Quit"}));
    // Back where the player came from; the loading screen leads to the menu once more, and
    // the player quits there.
    ASSERT_TRUE(game.runUntilScene("loading", 600));
    g_lpGame = &game;
    EXPECT_NONFATAL_FAILURE(g_lpGame->runUntil([] { return !g_lpGame->running(); }, 3000), "the game loop ended");
    g_lpGame = nullptr;
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_FALSE(game.running());
}

// The first scene of a run has nothing to go back to: the box offers only "Quit".
TEST(SceneLoadFailure, WithNothingToGoBackToTheBoxOnlyQuits) {
    gamedriver::Options options = fetest::optionsWithPlayers({"Ada"});
    std::string splash(ESceneParser::kMaxFileBytes + 1, '#');
    options.extraFiles = {{"title_splashscreen.scn", splash}};
    gamedriver::GameDriver game(options);
    Boxes boxes;
    boxes.answers = {0};
    boxes.install();
    game.start();
    g_lpGame = &game;
    EXPECT_NONFATAL_FAILURE(g_lpGame->frame(3), "the game loop ended");
    g_lpGame = nullptr;
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "The game could not load title_splashscreen.scn. Please reinstall the game.");
    EXPECT_EQ(boxes.shown[0].buttons, std::vector<std::string>{"Quit"});
    EXPECT_FALSE(game.running());
}

}  // namespace scene_load_failure_test
