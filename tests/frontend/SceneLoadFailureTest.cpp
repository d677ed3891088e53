// A scene whose file cannot be loaded never leaves the player in front of an empty screen:
// the resource box names the file and lets the player go back or quit.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/KPlatform.h"
#include "game/scene/EScene.h"
#include "game/assets/EResourceError.h"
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

// The demo data's file of that name, as the build made it.
std::string demoFile(const std::string& name) {
    const std::vector<uint8_t> bytes =
        testsupport::readFile(std::string(KPlatform::getDataPath()) + "/../demo-data/" + name);
    return std::string(bytes.begin(), bytes.end());
}

// The menu's scene file with each of its lines changed by `change`.
template <class Change>
std::string menuWith(Change change) {
    std::string out, line;
    for (char c : demoFile("menu.scn")) {
        if (c != '\n') {
            line += c;
            continue;
        }
        out += change(line) + "\n";
        line.clear();
    }
    return out + change(line);
}

// A button line without its place (x and y read as 0).
std::string withoutPlaces(const std::string& line) {
    if (line.find("name:but_") == std::string::npos) return line;
    std::string out;
    size_t nAt = 0;
    while (nAt < line.size()) {
        size_t nBar = line.find('|', nAt);
        if (nBar == std::string::npos) nBar = line.size() - 1;
        const std::string pair = line.substr(nAt, nBar + 1 - nAt);
        if (pair.rfind("x:", 0) != 0 && pair.rfind("y:", 0) != 0) out += pair;
        nAt = nBar + 1;
    }
    return out;
}

// The play button's line with `from` replaced by `to`.
auto playButton(std::string from, std::string to) {
    return [from, to](const std::string& line) {
        if (line.find("name:but_play|") == std::string::npos) return line;
        std::string out = line;
        const size_t nAt = out.find(from);
        EXPECT_NE(nAt, std::string::npos) << line;
        if (nAt != std::string::npos) out.replace(nAt, from.size(), to);
        return out;
    };
}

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
        {"menu.scn of zero bytes", {{"menu.scn", std::string(1500, '\0')}}, "menu.scn"},
        {"the buttons piled at the top left", {{"menu.scn", menuWith(withoutPlaces)}}, "menu.scn"},
        {"the play button off screen", {{"menu.scn", menuWith(playButton("x:690|y:95|", "x:1100|y:95|"))}}, "menu.scn"},
        {"the play button hidden", {{"menu.scn", menuWith(playButton("y:95|", "y:95|visible:false|"))}}, "menu.scn"},
        {"the play button disabled", {{"menu.scn", menuWith(playButton("y:95|", "y:95|disable:true|"))}}, "menu.scn"},
        {"the play button under the quit button",
         {{"menu.scn", menuWith(playButton("x:690|y:95|", "x:690|y:420|"))}}, "menu.scn"},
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

// The player's state after the game ended: written again at the end (the files were removed
// just before it), so nothing held in the game was lost.
void expectSavedAtTheEnd(gamedriver::GameDriver& game, const char* szLabel) {
    EXPECT_TRUE(fetest::stateFileExists(game, "settings.ini")) << szLabel;
    EXPECT_NE(game.readStateFile("Ada.pro").find("__lastscene__"), std::string::npos) << szLabel;
}

void removeStateFiles(gamedriver::GameDriver& game) {
    for (const char* szName : {"settings.ini", "Ada.pro"}) std::filesystem::remove(game.statePath() + "/" + szName);
}

// A player past the mode choice, whose Play leads to the house's door (parvis).
gamedriver::Options adaAtTheDoor() {
    gamedriver::Options options = fetest::optionsWithPlayers({"Ada"});
    options.firstPlayerValues = {{"__mode_choice__", "1"}};
    return options;
}

// The room's scene file damaged: the resource box names it once, "Back" leads to the menu,
// the game runs on and saves what it holds when it ends.
TEST(SceneLoadFailure, ADamagedRoomFileIsToldOnceAndThePlayerGoesBack) {
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"an empty file", ""},
        {"zero bytes", std::string(2000, '\0')},
        {"without its image objects", "object:scene|universe:house|\n"},
        {"a record cut short", "object:scene|universe:house|\nobject:image|file:house/parvis_bg.jpg|type:ima"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        gamedriver::Options options = adaAtTheDoor();
        options.extraFiles = {{"parvis.scn", c.bytes}};
        gamedriver::GameDriver game(options);
        Boxes boxes;
        boxes.answers = {0};  // "Back"
        boxes.install();
        game.start();
        fetest::runToMenu(game);
        ASSERT_TRUE(game.clickObject("but_play"));
        ASSERT_TRUE(game.runUntil([&] { return !boxes.shown.empty(); }, 3000));
        ASSERT_TRUE(game.runUntilScene("menu", 3000));
        game.runFor(2000);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "The game could not load parvis.scn. Please reinstall the game.");
        EXPECT_EQ(boxes.shown[0].buttons, (std::vector<std::string>{"Back", "Quit"}));
        ASSERT_TRUE(game.running());
        removeStateFiles(game);
        game.quit();
        expectSavedAtTheEnd(game, c.label);
    }
}

// "Quit" in that box ends the game as the menu's Quit does: the state is written.
TEST(SceneLoadFailure, QuitInTheBoxOfADamagedRoomEndsTheGameAndSaves) {
    gamedriver::Options options = adaAtTheDoor();
    options.extraFiles = {{"parvis.scn", "object:scene|universe:house|\n"}};
    gamedriver::GameDriver game(options);
    Boxes boxes;
    boxes.answers = {1};  // "Quit"
    boxes.install();
    game.start();
    fetest::runToMenu(game);
    removeStateFiles(game);
    ASSERT_TRUE(game.clickObject("but_play"));
    g_lpGame = &game;
    EXPECT_NONFATAL_FAILURE(g_lpGame->runUntil([] { return !g_lpGame->running(); }, 3000), "the game loop ended");
    g_lpGame = nullptr;
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_FALSE(game.running());
    expectSavedAtTheEnd(game, "quit");
}

// The archive cut short (to half, to nothing) while the game runs: the next room cannot be
// read, and the box tells it. "Back" leads to the menu; when the menu cannot be read either,
// its box offers only "Quit" (going back again would lead round), which ends the game. Either
// way the game stays up until the player quits, and writes the player's state.
TEST(SceneLoadFailure, AnArchiveCutShortUnderTheRunningGameIsToldAndTheGameRunsOn) {
    const std::filesystem::path built = std::filesystem::path(KPlatform::getDataPath()).parent_path() / "files.pak";
    for (const double fKept : {0.5, 0.0}) {
        SCOPED_TRACE(fKept);
        testsupport::TempDir dir;
        const std::filesystem::path pak = dir.path() / "files.pak";
        std::filesystem::copy_file(built, pak);
        gamedriver::Options options = adaAtTheDoor();
        options.archive = pak.string();
        gamedriver::GameDriver game(options);
        // "Back" where it is offered, else "Quit".
        std::vector<platform::dialogs::Request> shown;
        platform::dialogs::setHandler([&](const platform::dialogs::Request& r) {
            shown.push_back(r);
            for (size_t i = 0; i < r.buttons.size(); ++i)
                if (r.buttons[i] == "Back") return static_cast<int>(i);
            return 0;
        });
        game.start();
        fetest::runToMenu(game);
        removeStateFiles(game);
        std::filesystem::resize_file(
            pak, static_cast<uintmax_t>(static_cast<double>(std::filesystem::file_size(pak)) * fKept));
        ASSERT_TRUE(game.clickObject("but_play"));
        g_lpGame = &game;
        ASSERT_TRUE(g_lpGame->runUntil([&] { return !shown.empty(); }, 3000));
        // The menu's own box, when it comes, ends the game (a failure of the driver's frame).
        testing::TestPartResultArray ended;
        {
            testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &ended);
            g_lpGame->runFor(3000);
        }
        g_lpGame = nullptr;
        platform::dialogs::setHandler(nullptr);

        std::string told;
        int nRoomBoxes = 0, nMenuBoxes = 0;
        for (const platform::dialogs::Request& r : shown) {
            told += "\n  " + r.text + " [" + r.buttons.back() + "]";
            nRoomBoxes += r.text == "The game could not load parvis.scn. Please reinstall the game.";
            if (r.text == "The game could not load menu.scn. Please reinstall the game.") {
                ++nMenuBoxes;
                EXPECT_EQ(r.buttons, std::vector<std::string>{"Quit"});
            }
        }
        EXPECT_EQ(shown[0].text, "The game could not load parvis.scn. Please reinstall the game.") << told;
        EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Back", "Quit"}));
        EXPECT_EQ(nRoomBoxes, 1) << told;
        EXPECT_LE(nMenuBoxes, 1) << told;
        if (nMenuBoxes == 0) {
            EXPECT_EQ(ended.size(), 0) << told;
            ASSERT_TRUE(game.running());
            EXPECT_EQ(game.sceneId(), "menu");
            game.quit();
        } else {
            EXPECT_FALSE(game.running()) << told;
        }
        expectSavedAtTheEnd(game, "cut short");
    }
}

// A room's background that cannot be decoded is told as every other damaged picture is, once,
// and the room stays playable.
TEST(SceneLoadFailure, ADamagedRoomBackgroundIsToldOnce) {
    std::string noise;
    uint32_t nSeed = 777;
    for (int i = 0; i < 30000; ++i) {
        nSeed = nSeed * 1103515245u + 12345u;
        noise += static_cast<char>(nSeed >> 24);
    }
    gamedriver::Options options = adaAtTheDoor();
    options.extraFiles = {{"pictures/house/parvis_bg.jpg", noise}};
    gamedriver::GameDriver game(options);
    Boxes boxes;
    boxes.answers = {0};
    boxes.install();
    game.start();
    fetest::runToMenu(game);
    ASSERT_TRUE(game.clickObject("but_play"));
    ASSERT_TRUE(game.runUntilScene("parvis", 3000));
    game.runFor(2000);
    std::string told;
    for (const platform::dialogs::Request& r : boxes.shown) told += "\n  " + r.text;
    ASSERT_EQ(boxes.shown.size(), 1u) << told;
    // The box names the file by its whole path, which gives way in its middle when the game's
    // folder is a long one: the file's own name stays.
    const std::string path = KPlatform::makeDataPath("pictures/house/parvis_bg.jpg");
    EXPECT_EQ(boxes.shown[0].text,
              FormatResourceError("The game could not load %s. Please reinstall the game.", path.c_str()));
    EXPECT_NE(boxes.shown[0].text.find("/parvis_bg.jpg. Please reinstall the game."), std::string::npos);
    EXPECT_TRUE(game.running());
    EXPECT_EQ(game.sceneId(), "parvis");
    game.quit();
}

}  // namespace scene_load_failure_test
