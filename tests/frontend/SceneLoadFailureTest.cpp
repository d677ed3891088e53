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

// A damaged menu (its file, or its buttons' pictures) is a damaged install: the resource box
// names the file, and its "Quit" ends the game; the player never faces a menu without a way
// on or out.
TEST(SceneLoadFailure, ADamagedMenuGetsTheBoxAndQuitWorks) {
    std::string noise;
    uint32_t nSeed = 12345;
    for (int i = 0; i < 4000; ++i) {
        nSeed = nSeed * 1103515245u + 12345u;
        noise += static_cast<char>(nSeed >> 24);
    }
    const std::string damaged = "\x89PNG damaged";
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, std::string>> files;
        const char* named;
    } cases[] = {
        {"menu.scn of random bytes", {{"menu.scn", noise}}, "menu.scn"},
        {"menu.scn without its buttons", {{"menu.scn", "object:scene|universe:none|\n"}}, "menu.scn"},
        {"a damaged play button", {{"pictures/menu_but_play.png", damaged}}, "pictures/menu_but_play.png"},
        {"the quit button missing", {{"pictures/menu_but_exit.png", ""}}, "pictures/menu_but_exit.png"},
        {"every button damaged",
         {{"pictures/menu_but_play.png", damaged}, {"pictures/menu_but_options.png", damaged},
          {"pictures/menu_but_player.png", damaged}, {"pictures/menu_but_mg.png", damaged},
          {"pictures/menu_but_credits.png", damaged}, {"pictures/menu_but_exit.png", damaged}},
         "pictures/menu_but_play.png"},
    };
    for (const Case& c : cases) {
        gamedriver::Options options = fetest::optionsWithPlayers({"Ada"});
        options.extraFiles = c.files;
        gamedriver::GameDriver game(options);
        std::vector<platform::dialogs::Request> shown;
        platform::dialogs::setHandler([&](const platform::dialogs::Request& r) {
            shown.push_back(r);
            for (size_t i = 0; i < r.buttons.size(); ++i)
                if (r.buttons[i] == "Quit") return static_cast<int>(i);
            return 0;
        });
        game.start();
        game.frame(5);
        game.clickAt(512, 384);
        const std::string text = std::string("The game could not load ") + c.named + ". Please reinstall the game.";
        auto quitBox = [&] {
            for (const platform::dialogs::Request& r : shown)
                if (r.text == text && !r.buttons.empty() && r.buttons.back() == "Quit") return true;
            return false;
        };
        g_lpGame = &game;
        SCOPED_TRACE(c.label);
        EXPECT_NONFATAL_FAILURE(g_lpGame->runUntil([] { return !g_lpGame->running(); }, 3000), "the game loop ended");
        g_lpGame = nullptr;
        platform::dialogs::setHandler(nullptr);
        std::string told;
        for (const platform::dialogs::Request& r : shown) told += "\n  " + r.text + " [" + r.buttons.back() + "]";
        EXPECT_TRUE(quitBox()) << c.label << ": boxes:" << told;
        EXPECT_FALSE(game.running()) << c.label;
    }
}

}  // namespace scene_load_failure_test
