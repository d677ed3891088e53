// A profile the game cannot read (a line that is not "key value flag", as a newer version
// might write) is told as the player is loaded: before the mode choice or the intro would be
// played for what looks like a new player. The file is kept byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/player/ProfileFile.h"
#include "platform/system/Dialogs.h"
#include "tests/support/GameDriver.h"

namespace unreadable_profile_test {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(UnreadableProfile, IsToldAtTheStartBeforeTheModeChoiceAndKeptByteForByte) {
    gamedriver::Options options;
    options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
    options.players = {"Ada"};
    gamedriver::GameDriver game(options);
    game.start();
    game.quit();
    const std::string state = game.statePath();
    std::string bytes = profilefile::write("Ada", {{"__lastscene__", "pirate", false}});
    bytes.insert(bytes.find('\n') + 1, "[progress]\n");
    // A newer version wrote the save and its backup so.
    for (const char* szFile : {"/Ada.pro", "/Ada.bak"}) std::ofstream(state + szFile, std::ios::binary) << bytes;

    struct Box {
        std::string text;
        bool bDuringStart;
    };
    std::vector<Box> boxes;
    bool bStarted = false;
    platform::dialogs::setHandler([&](const platform::dialogs::Request& request) {
        boxes.push_back({request.text, !bStarted});
        return request.defaultButton;
    });
    game.restart();
    bStarted = true;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("The saved game of this player could not be read. It is kept as it is in " + state),
              std::string::npos)
        << boxes[0].text;
    EXPECT_TRUE(boxes[0].bDuringStart) << "told after the start";

    // The player goes on as a new player: the mode choice, and no second box there or at
    // the first scene's save.
    game.frame(5);
    game.clickAt(512, 384);
    ASSERT_TRUE(game.runUntilScene("loading"));
    ASSERT_TRUE(game.runUntilScene("menu", 3000));
    ASSERT_TRUE(game.clickObject("but_play"));
    ASSERT_TRUE(game.runUntilScene("mode"));
    EXPECT_EQ(boxes.size(), 1u);
    game.quit();
    platform::dialogs::setHandler(nullptr);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(readFile(state + "/Ada.pro"), bytes);
    EXPECT_EQ(readFile(state + "/Ada.bak"), bytes);
}

}  // namespace
}  // namespace unreadable_profile_test
